// rilo render FILE: shows a text file in a memo on a headless form, with a
// given font, width and alignment, and saves what the memo paints as a PNG
// picture.
#include <cstdint>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "Command.h"
#include "KeysFile.h"
#include "Highlighters.h"
#include "editing/Rilomemo.h"
#include "platform/Forms.h"
#include "platform/SysUtils.h"
#include "platform/gdi/Fonts.h"

namespace {

// What the command line asks for. Zero can stand for "not given" in Height and LineHeight because
// their options accept nothing below 1.
struct RenderOptions {
  std::string Input;
  std::string Output;
  std::string Font = "DejaVu Sans";
  Integer Size = 11;
  Integer Width = 400;
  Integer Height = 0;      // 0: as high as the text
  Integer LineHeight = 0;  // 0: from the font
  Integer TopLine = 0;
  // Needed beside the two numbers because 0:0 is a legal selection and equals their defaults.
  bool Select = false;
  Integer SelStart = 0;
  Integer SelLength = 0;
  std::string Keys;
  TAlignment Alignment = taLeftJustify;
  Boolean Justified = false;
  Boolean WordWrap = true;
  // When set, Run chooses alignment and justification itself for each block, and the two fields
  // above no longer matter for the picture.
  Boolean AllAlignments = false;  // the four alignments stacked
  std::string Highlighter;         // empty: none
};

constexpr Integer kMaxSide = 32767;  // the largest bitmap side
// The limit is 67108864 pixels in all. At the full width of 32767 this allows 2048 rows, so a wide
// picture meets this limit long before the one for its height.
constexpr int64_t kMaxPixels = int64_t(1) << 26;
constexpr Integer kRule = 3;  // grey rule between the blocks of --align all

// Option is the name shown in the message. The number must fill the whole text: "12px" is refused
// because 2 of 4 characters were used. Reading into a long long lets 3000000000 fail the range
// check instead of wrapping in the cast.
Integer ParseInteger(const std::string& Option, const std::string& Value, Integer Min, Integer Max) {
  size_t used = 0;
  long long n = 0;
  try {
    n = std::stoll(Value, &used);
  } catch (const std::exception&) {
    // Makes the length comparison below fail. Empty text has length 0 as well, hence the separate
    // test for it.
    used = 0;
  }
  if (used != Value.size() || Value.empty() || n < Min || n > Max)
    throw UsageError(Option + " needs a whole number from " + std::to_string(Min) + " to " + std::to_string(Max) +
                     ", not '" + Value + "'");
  return static_cast<Integer>(n);
}

// One command-line option: its name, the word shown for its value (nullptr
// for a flag) and what it sets. Adding an option is adding a row.
struct RenderOption {
  const char* Name;
  const char* Value;
  // Affects the usage text alone, where optional entries get brackets; that --out is present is
  // checked in ParseArguments.
  bool Required;
  // Receives the option's name as well, so that its error messages can quote it.
  std::function<void(RenderOptions&, const std::string& Option, const std::string& Value)> Apply;
};

// The one table behind both parsing and the usage line. It is built on the first call, which comes
// from RenderUsage while the command is being registered, and is not changed afterwards, so
// pointers to its rows stay valid.
const std::vector<RenderOption>& OptionTable() {
  static const std::vector<RenderOption> table = {
      {"--out", "FILE.png", true, [](RenderOptions& o, const std::string&, const std::string& v) { o.Output = v; }},
      {"--font", "NAME", false, [](RenderOptions& o, const std::string&, const std::string& v) { o.Font = v; }},
      {"--size", "PT", false,
       [](RenderOptions& o, const std::string& n, const std::string& v) { o.Size = ParseInteger(n, v, 1, 400); }},
      {"--width", "PX", false,
       [](RenderOptions& o, const std::string& n, const std::string& v) { o.Width = ParseInteger(n, v, 1, kMaxSide); }},
      {"--height", "PX", false,
       [](RenderOptions& o, const std::string& n, const std::string& v) {
         o.Height = ParseInteger(n, v, 1, kMaxSide);
       }},
      {"--line-height", "PX", false,
       [](RenderOptions& o, const std::string& n, const std::string& v) {
         o.LineHeight = ParseInteger(n, v, 1, kMaxSide);
       }},
      {"--top-line", "N", false,
       [](RenderOptions& o, const std::string& n, const std::string& v) {
         o.TopLine = ParseInteger(n, v, 0, MaxInt);
       }},
      {"--select", "START:LEN", false,
       [](RenderOptions& o, const std::string& n, const std::string& v) {
         // Splits at the first colon: "5:-3" gives start 5 and length -3, a selection that runs
         // backwards from offset 5.
         const size_t colon = v.find(':');
         if (colon == std::string::npos) throw UsageError(n + " takes START:LEN, not '" + v + "'");
         o.Select = true;
         o.SelStart = ParseInteger(n + " START", v.substr(0, colon), 0, MaxInt);
         // The lower limit is -MaxInt, so the range is symmetric and a length in it can be negated
         // without overflow.
         o.SelLength = ParseInteger(n + " LEN", v.substr(colon + 1), -MaxInt, MaxInt);
       }},
      {"--keys", "FILE", false, [](RenderOptions& o, const std::string&, const std::string& v) { o.Keys = v; }},
      {"--highlighter", "none|extended|pascal|html|url|number", false,
       [](RenderOptions& o, const std::string&, const std::string& v) { o.Highlighter = v; }},
      {"--no-wrap", nullptr, false, [](RenderOptions& o, const std::string&, const std::string&) { o.WordWrap = false; }},
      {"--align", "left|right|center|justify|all", false,
       [](RenderOptions& o, const std::string&, const std::string& v) {
         // "justify" and "all" are flags of their own rather than alignment values, which is why
         // they set other fields.
         if (v == "left") o.Alignment = taLeftJustify;
         else if (v == "right") o.Alignment = taRightJustify;
         else if (v == "center" || v == "centre") o.Alignment = taCenter;
         else if (v == "justify") o.Justified = true;
         else if (v == "all") o.AllAlignments = true;
         else throw UsageError("--align takes left, right, center, justify or all, not '" + v + "'");
       }},
  };
  return table;
}

// Looks up each argument in the table by its full name. A repeated option is applied again, so a
// later value replaces an earlier one.
RenderOptions ParseArguments(const std::vector<std::string>& Args) {
  RenderOptions o;
  for (size_t i = 0; i < Args.size(); ++i) {
    const std::string& a = Args[i];
    const RenderOption* option = nullptr;
    for (const RenderOption& r : OptionTable())
      if (a == r.Name) option = &r;
    if (option != nullptr) {
      std::string value;
      // Flags such as --no-wrap take no further argument and get an empty value.
      if (option->Value != nullptr) {
        if (i + 1 >= Args.size()) throw UsageError(a + " needs a value");
        // Taken as it stands: "--font --size" makes "--size" the font name.
        value = Args[++i];
      }
      option->Apply(o, a, value);
    } else if (!a.empty() && a[0] == '-') {
      // A lone "-" is refused here too, so this command does not read standard input.
      throw UsageError("unknown option '" + a + "'");
    } else if (o.Input.empty()) {
      o.Input = a;
    } else {
      throw UsageError("expected one FILE, got '" + o.Input + "' and '" + a + "'");
    }
  }
  if (o.Input.empty()) throw UsageError("missing FILE");
  if (o.Output.empty()) throw UsageError("missing --out FILE.png");
  return o;
}

// Builds the argument line from the table, in its order: "FILE --out FILE.png [--font NAME]" and
// so on. A flag shows its name alone, as in "[--no-wrap]".
std::string UsageArguments() {
  std::string s = "FILE";
  for (const RenderOption& r : OptionTable()) {
    s += r.Required ? std::string(" ") + r.Name : std::string(" [") + r.Name;
    if (r.Value) s += std::string(" ") + r.Value;
    if (!r.Required) s += "]";
  }
  return s;
}

// Says so when the font asked for is not on this system and another face
// stands in for it.
void ReportFontFallback(TRiloMemo& Memo, const std::string& Asked, std::ostream& Err) {
  const LOGFONTA log = Memo.getFont()->LogFont();
  const std::shared_ptr<const TRealisedFont> font = RealiseFont(log);
  const std::string wanted = MapFaceName(Asked, log.lfPitchAndFamily);
  // Compares with the mapped name rather than the one typed, so a name that MapFaceName turns into
  // an installed face brings no notice. Case does not count. The run goes on with the substitute
  // either way.
  if (font && !SameText(font->Family, wanted))
    Err << "rilo render: no font named '" << Asked << "' is installed; drawing with '" << font->Family
        << "' instead\n";
}

// Callers use this before they narrow a height to Integer and before they create the bitmap. The
// sides are tested first, and the product is formed in 64 bits, so it cannot overflow by the time
// it is computed.
void CheckPictureSize(int64_t Width, int64_t Height) {
  if (Width < 1 || Height < 1)
    throw std::runtime_error("the picture would be empty (" + std::to_string(Width) + " x " + std::to_string(Height) +
                             " pixels)");
  if (Width > kMaxSide || Height > kMaxSide || Width * Height > kMaxPixels)
    throw std::runtime_error("the picture would be " + std::to_string(Width) + " x " + std::to_string(Height) +
                             " pixels; the largest is " + std::to_string(kMaxSide) + " pixels a side and " +
                             std::to_string(kMaxPixels) + " pixels in all (--height and --top-line draw a part)");
}

// Height of the memo's client area: the given one, or every line from the top line on.
int64_t ClientHeightFor(const RenderOptions& o, TRiloMemo& Memo) {
  if (o.Height > 0) return o.Height;
  return (int64_t(Memo.TotalLines) - o.TopLine) * Memo.getLineHeight();
}

// Paints the memo's whole client area into Picture at row Y.
void PaintInto(TRiloMemo& Memo, TBitmap& Picture, Integer Y) {
  HDC dc = Picture.DC();
  POINT old;
  // The memo paints from its own row 0; moving the viewport origin makes that land on row Y of the
  // picture.
  SetViewportOrgEx(dc, 0, Y, &old);
  // The device context travels in the message's first parameter, so the painting goes into the
  // picture instead of a window.
  Memo.Perform(WM_PAINT, reinterpret_cast<WPARAM>(dc), 0);
  // Puts the origin back, so that the rules between blocks and the next block are not shifted as
  // well.
  SetViewportOrgEx(dc, old.X, old.Y, nullptr);
}

// Height must have passed CheckPictureSize, or the cast could lose digits. The size is set before
// the top line is chosen.
void ShowAt(const RenderOptions& o, TRiloMemo& Memo, int64_t Height) {
  Memo.SetBounds(0, 0, o.Width, static_cast<Integer>(Height));
  if (o.TopLine > 0) Memo.setTopLine(o.TopLine);
}

// Lays the text out at a provisional height, measures it, then resizes the memo and paints. The
// size depends on the line count, and the line count depends on the width, so these steps cannot
// change places.
int Run(const std::vector<std::string>& Args, std::ostream& Out, std::ostream& Err) {
  const RenderOptions o = ParseArguments(Args);
  TMemoryStream bytes;
  bytes.LoadFromFile(o.Input);
  bytes.setPosition(0);

  // The highlighter outlives the form and its memo.
  const std::unique_ptr<TRiloHighlighter> highlighter = MakeHighlighter(o.Highlighter.empty() ? "none" : o.Highlighter);
  TForm form(nullptr);
  // The form is the memo's owner and frees it, so there is no delete here.
  auto* memo = new TRiloMemo(&form);
  memo->setBorderStyle(bsNone);
  memo->setScrollBars(ssNone);
  memo->setUpdateMode(umImmediate);
  memo->getFont()->setName(o.Font);
  memo->getFont()->setSize(o.Size);
  memo->getAltFont()->setName("DejaVu Serif");
  memo->getAltFont()->setSize(o.Size);
  memo->setWordWrap(o.WordWrap);
  memo->setAlignment(o.Alignment);
  memo->setJustified(o.Justified);
  if (o.LineHeight > 0) memo->setLineHeight(o.LineHeight);
  if (!o.Keys.empty()) LoadKeysFile(o.Keys, *memo);
  memo->setHighlighter(highlighter.get());
  memo->LoadFromStream(&bytes);
  ReportFontFallback(*memo, o.Font, Err);
  // At least one pixel must remain for text: with margins of 4 and 4, a width of 8 is refused and
  // 9 is accepted.
  if (o.Width <= memo->getLeftMargin() + memo->getRightMargin())
    throw std::runtime_error("--width " + std::to_string(o.Width) + " leaves no room for text between the margins (" +
                             std::to_string(memo->getLeftMargin()) + " + " + std::to_string(memo->getRightMargin()) +
                             " pixels)");

  // The height of 100 is provisional; only the width matters for breaking lines, and the real
  // height is set once they are counted.
  form.SetBounds(0, 0, o.Width, 100);
  memo->setParent(&form);
  memo->SetBounds(0, 0, o.Width, 100);
  memo->HandleNeeded();  // lays the text out for the width
  // Top lines count from 0, so a text of 30 lines accepts 0 to 29. The count is that of display
  // lines, known only after the layout above.
  if (o.TopLine >= memo->TotalLines)
    throw std::runtime_error("--top-line " + std::to_string(o.TopLine) + " lies beyond the text's " +
                             std::to_string(memo->TotalLines) + " lines");
  if (int64_t(o.TopLine) * memo->getLineHeight() > MaxInt)
    throw std::runtime_error("--top-line " + std::to_string(o.TopLine) + " lies more than 2147483647 pixels down");
  if (o.Select) {
    // A start equal to the text length is allowed and means the very end of the text.
    if (o.SelStart > memo->TextLength)
      throw std::runtime_error("--select starts at " + std::to_string(o.SelStart) + ", beyond the text's " +
                               std::to_string(memo->TextLength) + " characters");
    memo->setHideSelection(false);  // the memo has no focus here
    // The start goes first, since the length is counted from it.
    memo->setSelStart(o.SelStart);
    memo->setSelLength(o.SelLength);
  }

  std::unique_ptr<TBitmap> picture;
  if (!o.AllAlignments) {
    const int64_t height = ClientHeightFor(o, *memo);
    // Checked before the height is narrowed and the bitmap is created, so a very long text gives a
    // message instead of a huge allocation.
    CheckPictureSize(o.Width, height);
    form.SetBounds(0, 0, o.Width, static_cast<Integer>(height));
    ShowAt(o, *memo, height);
    picture = std::make_unique<TBitmap>(o.Width, static_cast<Integer>(height));
    PaintInto(*memo, *picture, 0);
  } else {
    // Left, centred, right and justified, one block under the other.
    const TAlignment order[] = {taLeftJustify, taCenter, taRightJustify, taLeftJustify};
    std::vector<int64_t> heights;
    int64_t total = 0;
    // The first pass only measures, because the picture must be created in its full height before
    // the first block is painted. Four blocks of 480 pixels with three rules of 3 give 1929.
    for (int i = 0; i < 4; ++i) {
      memo->setAlignment(order[i]);
      // The fourth block is left-aligned with justification switched on. The flag is set in each
      // round, because the memo keeps it from one block to the next and the second pass starts
      // over.
      memo->setJustified(i == 3);
      heights.push_back(ClientHeightFor(o, *memo));
      // Each block has to fit by itself, as its height is narrowed to Integer later; the total is
      // checked once more after the loop.
      CheckPictureSize(o.Width, heights.back());
      total += heights.back() + (i > 0 ? kRule : 0);
    }
    CheckPictureSize(o.Width, total);
    picture = std::make_unique<TBitmap>(o.Width, static_cast<Integer>(total));
    // The row where the next block starts. With blocks of 480 these are 0, 483, 966 and 1449, and
    // the last block ends at 1929, the total from the first pass.
    Integer y = 0;
    for (int i = 0; i < 4; ++i) {
      memo->setAlignment(order[i]);
      memo->setJustified(i == 3);
      form.SetBounds(0, 0, o.Width, static_cast<Integer>(heights[i]));
      ShowAt(o, *memo, heights[i]);
      PaintInto(*memo, *picture, y);
      y += static_cast<Integer>(heights[i]);
      if (i < 3) {
        TCanvas* canvas = picture->Canvas();
        canvas->Brush()->setColor(RGB(160, 160, 160));
        // The bottom edge is exclusive, so just the middle row of the three is painted grey: after
        // a block that ends at 480 it is row 481, with one row of space above and below.
        canvas->FillRect(TRect(0, y + 1, o.Width, y + 2));
        y += kRule;
      }
    }
  }
  // The file is written after all checks and painting, so an earlier error leaves an existing
  // picture alone.
  if (!WriteBitmapPng(picture->Handle(), o.Output)) throw std::runtime_error("cannot write " + o.Output);
  // With --align all the line count is that of the justified block, the last one laid out.
  Out << o.Output << ": " << picture->getWidth() << " x " << picture->getHeight() << " pixels, " << memo->TotalLines
      << " lines\n";
  return kExitOk;
}

// Keeps the text in a static string, because registration receives a bare character pointer; the
// pointer of a temporary string would be dead once the statement ends.
const std::string& RenderUsage() {
  static const std::string usage = UsageArguments();
  return usage;
}

// Initialising this constant at program start registers the command, and that also builds the
// option table.
const bool registered = RegisterCommand(
    {"render", RenderUsage().c_str(), "shows a text file in a memo and saves what it paints as a PNG picture", &Run});

// Unlike the usage line, this text is written by hand, so a new row in the option table needs its
// entry here too, as does a changed default or range.
const bool helped = RegisterCommandHelp(
    "render",
    "The picture is the memo's window: the text laid out for the width, from the\n"
    "top line down, with its static styles and its highlighting.\n"
    "\n"
    "options:\n"
    "  --out FILE.png          the picture to write\n"
    "  --font NAME             font face (default DejaVu Sans); a face that is not\n"
    "                          installed is reported and another stands in\n"
    "  --size PT               font size in points, 1 to 400 (default 11)\n"
    "  --width PX              window width in pixels, 1 to 32767 (default 400)\n"
    "  --height PX             window height in pixels (default: every line from\n"
    "                          the top line on)\n"
    "  --line-height PX        distance between lines (default: from the font)\n"
    "  --top-line N            the display line shown at the top, from 0\n"
    "  --select START:LEN      show a selection of LEN characters from offset\n"
    "                          START (a negative LEN selects backwards)\n"
    "  --keys FILE             keywords and start-stop pairs to highlight, one a\n"
    "                          line (\"keyword begin bold fg=#000080\",\n"
    "                          \"pair { } italic fg=clGreen\")\n"
    "  --highlighter NAME      none, extended, pascal, html, url or\n"
    "                          number (default none)\n"
    "  --no-wrap               do not wrap lines at the width\n"
    "  --align MODE            left, right, center, justify, or all: the four\n"
    "                          alignments one under the other\n"
    "  --help                  show this text\n");

}  // namespace
