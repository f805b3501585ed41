// rilo import IN -o OUT: loads a native stream and writes its text as plain
// text with the chosen paragraph break. "-o -" writes to standard output.
#include <memory>
#include <ostream>
#include <string>

#include "Command.h"
#include "FileIo.h"
#include "OutputStream.h"
#include "editing/Rilomemo.h"

namespace {

// Names are compared exactly, so "CRLF" in capitals is refused like an unknown word.
TRiloLineBreak ParseLineBreak(const std::string& Name) {
  if (Name == "crlf") return rbCRLF;
  if (Name == "lfcr") return rbLFCR;
  if (Name == "cr") return rbCR;
  if (Name == "lf") return rbLF;
  throw UsageError("unknown line break '" + Name + "' (expected crlf, lfcr, cr or lf)");
}

// Arguments are checked completely first, then the input is loaded, and the output is opened last,
// so a usage error or a refused input leaves an existing OUT as it was.
int Run(const std::vector<std::string>& Args, std::ostream& Out, std::ostream& Err) {
  std::string input, output;
  TRiloLineBreak lineBreak = rbCRLF;
  for (size_t i = 0; i < Args.size(); ++i) {
    const std::string& a = Args[i];
    // Moves i on to the value, so the loop does not see it again as an argument. The reference a
    // stays bound to the option's own text.
    auto value = [&]() -> const std::string& {
      if (i + 1 >= Args.size()) throw UsageError(a + " needs a value");
      return Args[++i];
    };
    if (a == "-o") {
      output = value();
    } else if (a == "--line-break") {
      lineBreak = ParseLineBreak(value());
    } else if (a.size() > 1 && a[0] == '-') {
      throw UsageError("unknown option '" + a + "'");
    } else if (input.empty()) {
      input = a;
    } else {
      throw UsageError("expected one IN file, got '" + input + "' and '" + a + "'");
    }
  }
  // An empty argument counts as missing too, because emptiness is what marks IN as not yet given.
  if (input.empty()) throw UsageError("missing IN file");
  if (output.empty()) throw UsageError("missing -o OUT (\"-\" for standard output)");

  TRiloMemo memo(nullptr);
  memo.setUpdateMode(umOnNeed);
  {
    // The input is in memory before OpenOutput truncates anything, so IN and OUT may name the same
    // file.
    TStringStream in(ReadWholeFile(input));
    memo.LoadFromNativeStream(&in, false);
  }
  memo.setLineBreak(lineBreak);
  std::unique_ptr<TStream> out = OpenOutput(output, Out);
  memo.SaveToStream(out.get());
  // Destroys the stream, which closes a file, before the report is printed. The report goes to Err
  // when the text itself went to standard output, so the two do not mix.
  out.reset();
  (output == "-" ? Err : Out) << (output == "-" ? "rilo import: " : "wrote " + output + ": ") << memo.GetParCount()
                              << " paragraphs, " << memo.TextLength << " characters\n";
  return kExitOk;
}

// Registration is a side effect of initialising this constant at program start; the value itself
// is not read here.
const bool registered = RegisterCommand({"import", "IN -o OUT [--line-break crlf|lfcr|cr|lf]",
                                         "writes the text of a native stream as plain text (OUT \"-\": standard output)",
                                         &Run});

const bool helped = RegisterCommandHelp(
    "import",
    "IN is a native stream (as \"rilo export --format native\" writes it); a stream\n"
    "that contradicts itself is refused with the fault and its offset. Its text,\n"
    "inline style codes included, is written as plain text. IN may be - for\n"
    "standard input, OUT - for standard output.\n"
    "\n"
    "options:\n"
    "  -o OUT                        the file to write\n"
    "  --line-break crlf|lfcr|cr|lf  the paragraph break to write (default crlf)\n"
    "  --help                        show this text\n");

}  // namespace
