// rilo render FILE: lays a text file out at a given width with a given font and
// alignment and draws the laid-out lines into a PNG picture.
#include <ostream>
#include <string>

#include "Command.h"
#include "editing/Rilomemo.h"
#include "layout/LinePreview.h"

namespace {

struct RenderOptions {
  std::string Input;
  std::string Output;
  std::string Font = "DejaVu Sans";
  Integer Size = 11;
  Integer Width = 400;
  TAlignment Alignment = taLeftJustify;
  Boolean Justified = false;
  Boolean WordWrap = true;
  Boolean AllAlignments = false;  // the four alignments stacked
};

Integer ParsePositive(const std::string& Option, const std::string& Value, Integer Max) {
  size_t used = 0;
  long n = 0;
  try {
    n = std::stol(Value, &used);
  } catch (const std::exception&) {
    used = 0;
  }
  if (used != Value.size() || n < 1 || n > Max)
    throw UsageError(Option + " needs a whole number from 1 to " + std::to_string(Max) + ", not '" + Value + "'");
  return static_cast<Integer>(n);
}

RenderOptions ParseArguments(const std::vector<std::string>& Args) {
  RenderOptions o;
  for (size_t i = 0; i < Args.size(); ++i) {
    const std::string& a = Args[i];
    auto value = [&]() -> const std::string& {
      if (i + 1 >= Args.size()) throw UsageError(a + " needs a value");
      return Args[++i];
    };
    if (a == "--font") {
      o.Font = value();
    } else if (a == "--size") {
      o.Size = ParsePositive(a, value(), 400);
    } else if (a == "--width") {
      o.Width = ParsePositive(a, value(), 16000);
    } else if (a == "--out") {
      o.Output = value();
    } else if (a == "--no-wrap") {
      o.WordWrap = false;
    } else if (a == "--align") {
      const std::string& v = value();
      if (v == "left") o.Alignment = taLeftJustify;
      else if (v == "right") o.Alignment = taRightJustify;
      else if (v == "center" || v == "centre") o.Alignment = taCenter;
      else if (v == "justify") o.Justified = true;
      else if (v == "all") o.AllAlignments = true;
      else throw UsageError("--align takes left, right, center, justify or all, not '" + v + "'");
    } else if (!a.empty() && a[0] == '-') {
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

int Run(const std::vector<std::string>& Args, std::ostream& Out, std::ostream&) {
  const RenderOptions o = ParseArguments(Args);
  TMemoryStream bytes;
  bytes.LoadFromFile(o.Input);
  bytes.setPosition(0);

  TRiloMemo memo(nullptr);
  memo.getFont()->setName(o.Font);
  memo.getFont()->setSize(o.Size);
  memo.getAltFont()->setName("DejaVu Serif");
  memo.getAltFont()->setSize(o.Size);
  memo.setWordWrapValue(o.WordWrap);
  memo.setAlignmentValue(o.Alignment);
  memo.setJustifiedValue(o.Justified);
  memo.LoadFromStream(&bytes);

  HBITMAP bitmap = o.AllAlignments ? TLinePreview::RenderAlignments(memo, o.Width) : TLinePreview::Render(memo, o.Width);
  const TSize size = GetBitmapDimension(bitmap);
  const bool written = WriteBitmapPng(bitmap, o.Output);
  DeleteObject(bitmap);
  if (!written) throw std::runtime_error("cannot write " + o.Output);
  Out << o.Output << ": " << size.cx << " x " << size.cy << " pixels, " << memo.TotalLines << " lines\n";
  return kExitOk;
}

const bool registered = RegisterCommand(
    {"render", "FILE --out FILE.png [--font NAME] [--size PT] [--width PX] [--align left|right|center|justify|all] [--no-wrap]",
     "lays a text file out and draws its lines into a PNG picture", &Run});

const bool helped = RegisterCommandHelp(
    "render",
    "options:\n"
    "  --out FILE.png  the picture to write\n"
    "  --font NAME     font face (default DejaVu Sans)\n"
    "  --size PT       font size in points, 1 to 400 (default 11)\n"
    "  --width PX      layout width in pixels, 1 to 16000 (default 400)\n"
    "  --align MODE    left, right, center, justify, or all four stacked\n"
    "  --no-wrap       do not wrap lines at the width\n"
    "  --help          show this text\n");

}  // namespace
