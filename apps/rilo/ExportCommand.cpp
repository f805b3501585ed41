// rilo export --format rtf|html|native [--highlighter NAME] IN -o OUT: loads a
// text file into a memo, highlights it and writes it as an RTF or HTML
// document or as a native stream (text, display lines and dynamic styles).
// "-o -" writes to standard output.
#include <memory>
#include <ostream>
#include <string>

#include "Command.h"
#include "FileIo.h"
#include "Highlighters.h"
#include "OutputStream.h"
#include "editing/Rilomemo.h"
#include "io/RiloToFormat.h"
#include "platform/gdi/Fonts.h"

namespace {

// Format, Input and Output have no default: empty means not given, and ParseArguments refuses to
// return them that way. The other fields hold what applies when their option is absent.
struct ExportOptions {
  std::string Format;
  std::string Highlighter = "none";
  std::string Input;
  std::string Output;
  std::string Font = "Liberation Sans";
  Integer Size = 11;
  Integer Width = 640;  // laying out the native stream's lines
};

// Accepts Value only if stol used up all of it and the number lies from 1 to Max. "12x" fails
// because 2 of 3 characters were used. An empty string passes the length test, 0 against 0, but
// fails because n is still 0. A number too large for long throws and is refused the same way.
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

// Goes through the arguments once, options and IN in any order. When an option is repeated, the
// last value wins, while a second IN is an error.
ExportOptions ParseArguments(const std::vector<std::string>& Args) {
  ExportOptions o;
  for (size_t i = 0; i < Args.size(); ++i) {
    const std::string& a = Args[i];
    // Takes the argument after the option and moves i past it, so the loop does not see it again.
    // The reference a stays on the option's name for the messages. The value is not examined here,
    // which is why "-o -" works.
    auto value = [&]() -> const std::string& {
      if (i + 1 >= Args.size()) throw UsageError(a + " needs a value");
      return Args[++i];
    };
    if (a == "--format") {
      o.Format = value();
      if (o.Format != "rtf" && o.Format != "html" && o.Format != "native")
        throw UsageError("--format takes rtf, html or native, not '" + o.Format + "'");
    } else if (a == "--highlighter") {
      o.Highlighter = value();
    } else if (a == "-o") {
      o.Output = value();
    } else if (a == "--font") {
      o.Font = value();
    } else if (a == "--size") {
      o.Size = ParsePositive(a, value(), 400);
    } else if (a == "--width") {
      o.Width = ParsePositive(a, value(), 16000);
    } else if (a.size() > 1 && a[0] == '-') {
      // A lone "-" is one character long, so it does not land here but becomes IN.
      throw UsageError("unknown option '" + a + "'");
    } else if (o.Input.empty()) {
      o.Input = a;
    } else {
      throw UsageError("expected one IN file, got '" + o.Input + "' and '" + a + "'");
    }
  }
  if (o.Format.empty()) throw UsageError("missing --format rtf|html|native");
  if (o.Input.empty()) throw UsageError("missing IN file");
  if (o.Output.empty()) throw UsageError("missing -o OUT (\"-\" for standard output)");
  return o;
}

int Run(const std::vector<std::string>& Args, std::ostream& Out, std::ostream& Err) {
  const ExportOptions o = ParseArguments(Args);
  // Declared before the memo and therefore destroyed after it, as the memo only borrows the
  // pointer.
  std::unique_ptr<TRiloHighlighter> highlighter = MakeHighlighter(o.Highlighter);

  TRiloMemo memo(nullptr);
  memo.setUpdateMode(umOnNeed);
  memo.getFont()->setName(o.Font);
  memo.getFont()->setSize(o.Size);
  memo.getAltFont()->setName("Liberation Mono");
  memo.getAltFont()->setSize(o.Size);
  memo.setHighlighter(highlighter.get());
  {
    TStringStream in(ReadWholeFile(o.Input));
    memo.LoadFromStream(&in);
  }

  // The output is opened only after the input has been read and loaded, so a missing IN file ends
  // the command before OUT is touched.
  std::unique_ptr<TStream> out = OpenOutput(o.Output, Out);
  if (o.Format == "native") {
    // The stream carries display lines: lay the text out (parsing and
    // matching every paragraph on the way) as a window o.Width pixels wide.
    HDC dc = CreateScreenDC();
    memo.FormatWithDC(dc, o.Width);
    // The memo has to let go of the device context before it is deleted.
    memo.setMeasureDC(nullptr, 0);
    DeleteDC(dc);
    memo.SaveToNativeStream(out.get());
  } else if (o.Format == "rtf") {
    TRiloToRTF rtf(nullptr);
    rtf.setRiloMemo(&memo);
    rtf.SaveToStream(out.get());
  } else {
    TRiloToHTML html(nullptr);
    html.setRiloMemo(&memo);
    html.SaveToStream(out.get());
  }
  // Ends the stream before the summary is printed, so whatever its destructor still does comes
  // first.
  out.reset();
  memo.setHighlighter(nullptr);
  // With the document on standard output, the summary goes to Err so that it does not end up
  // inside the document.
  if (o.Output == "-")
    Err << "rilo export: " << memo.GetParCount() << " paragraphs as " << o.Format << '\n';
  else
    Out << "wrote " << o.Output << ": " << memo.GetParCount() << " paragraphs as " << o.Format << '\n';
  return kExitOk;
}

// Initialising this constant is what adds the command, so no other code has to name Run.
const bool registered = RegisterCommand(
    {"export", "--format rtf|html|native [--highlighter NAME] [--font NAME] [--size PT] [--width PX] IN -o OUT",
     "writes a text file as RTF, HTML or a native stream (OUT \"-\": standard output)", &Run});

// The limits and defaults in this text are typed by hand and must change together with
// ExportOptions and the ParsePositive calls: 400 and 11 for the size, 16000 and 640 for the width.
const bool helped = RegisterCommandHelp(
    "export",
    "IN is a plain-text file, read with any paragraph break. RTF and HTML carry\n"
    "the text with its inline styles and the highlighting; a native stream also\n"
    "keeps the display lines, laid out for a window --width pixels wide, and is\n"
    "read back by \"rilo import\". IN may be - for standard input, OUT - for\n"
    "standard output.\n"
    "\n"
    "options:\n"
    "  --format rtf|html|native  what to write\n"
    "  -o OUT                    the file to write\n"
    "  --highlighter NAME        none, extended, pascal, html, url or number\n"
    "                            (default none)\n"
    "  --font NAME               font face (default Liberation Sans)\n"
    "  --size PT                 font size in points, 1 to 400 (default 11)\n"
    "  --width PX                layout width of a native stream, 1 to 16000\n"
    "                            (default 640)\n"
    "  --help                    show this text\n");

}  // namespace
