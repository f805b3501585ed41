// rilo convert --line-break crlf|lfcr|cr|lf IN OUT: loads IN into a memo and
// saves it to OUT with the chosen paragraph break. Every byte other than the
// breaks comes through unchanged: style codes are kept as they are, and a NUL,
// which ends a memo's text, is refused unless a replacement is given.
#include <ostream>
#include <string>

#include "Command.h"
#include "FileIo.h"
#include "editing/Rilomemo.h"

namespace {

TRiloLineBreak ParseLineBreak(const std::string& Name) {
  if (Name == "crlf") return rbCRLF;
  if (Name == "lfcr") return rbLFCR;
  if (Name == "cr") return rbCR;
  if (Name == "lf") return rbLF;
  throw UsageError("unknown line break '" + Name + "' (expected crlf, lfcr, cr or lf)");
}

Char ParseReplacement(const std::string& Value) {
  if (Value.size() != 1 || Value[0] == 0)
    throw UsageError("--null-replacement needs one character other than NUL, not '" + Value + "'");
  return Value[0];
}

int Run(const std::vector<std::string>& Args, std::ostream& Out, std::ostream& Err) {
  std::string breakName;
  Char replacement = 0;
  std::vector<std::string> files;
  for (size_t i = 0; i < Args.size(); ++i) {
    const std::string& a = Args[i];
    if (a == "--line-break") {
      if (i + 1 >= Args.size()) throw UsageError("--line-break needs a value");
      breakName = Args[++i];
    } else if (a.rfind("--line-break=", 0) == 0) {
      breakName = a.substr(13);
    } else if (a == "--null-replacement") {
      if (i + 1 >= Args.size()) throw UsageError("--null-replacement needs a value");
      replacement = ParseReplacement(Args[++i]);
    } else if (a.rfind("--null-replacement=", 0) == 0) {
      replacement = ParseReplacement(a.substr(19));
    } else if (a.size() > 1 && a[0] == '-') {
      throw UsageError("unknown option '" + a + "'");
    } else {
      files.push_back(a);
    }
  }
  if (breakName.empty()) throw UsageError("missing --line-break");
  if (files.size() != 2) throw UsageError("expected IN and OUT files");
  const TRiloLineBreak lineBreak = ParseLineBreak(breakName);

  const std::string bytes = ReadWholeFile(files[0]);
  const size_t nul = bytes.find('\0');
  if (nul != std::string::npos && replacement == 0)
    throw std::runtime_error((files[0] == kStandardStream ? std::string("standard input") : files[0]) +
                             " holds a NUL byte at offset " + std::to_string(nul) +
                             ", where a memo's text ends; nothing was written (--null-replacement CHAR keeps "
                             "what follows, with CHAR in place of each NUL)");

  TRiloMemo memo(nullptr);
  // Style codes stay plain characters, so saving drops none of them.
  memo.setStaticFormat(false);
  memo.setNullReplacement(replacement);
  {
    TProtMemStream in(bytes.data(), static_cast<int64_t>(bytes.size()));
    memo.LoadFromStream(&in);
  }
  memo.setLineBreak(lineBreak);
  TStringStream out;
  memo.SaveToStream(&out);
  ReplaceFileContent(files[1], out.DataString());
  // With the text on standard output, the report goes with the other messages.
  std::ostream& report = files[1] == kStandardStream ? Err : Out;
  report << "wrote " << (files[1] == kStandardStream ? std::string("standard output") : files[1]) << ": "
         << memo.GetParCount() << " paragraphs, " << breakName << " breaks\n";
  return kExitOk;
}

const bool registered = RegisterCommand(
    {"convert", "--line-break crlf|lfcr|cr|lf [--null-replacement CHAR] IN OUT",
     "rewrite a text file with another paragraph break", &Run});

const bool helped = RegisterCommandHelp(
    "convert",
    "A paragraph break is read as CR LF, LF CR, a lone CR or a lone LF and written\n"
    "as the one break chosen; every other byte, style codes included, is written\n"
    "as it was read. IN or OUT may be - for standard input or output, and may be\n"
    "the same file: OUT is replaced only once the whole text is written.\n"
    "\n"
    "options:\n"
    "  --line-break crlf|lfcr|cr|lf  the paragraph break to write\n"
    "  --null-replacement CHAR       write CHAR for every NUL byte; without it a\n"
    "                                text holding a NUL is refused, since a memo's\n"
    "                                text ends at a NUL\n"
    "  --help                        show this text\n");

}  // namespace
