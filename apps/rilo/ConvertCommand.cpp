// rilo convert --line-break crlf|lfcr|cr|lf IN OUT: loads IN into a memo and
// saves it to OUT with the chosen paragraph break.
#include <ostream>

#include "Command.h"
#include "editing/Rilomemo.h"

namespace {

TRiloLineBreak ParseLineBreak(const std::string& Name) {
  if (Name == "crlf") return rbCRLF;
  if (Name == "lfcr") return rbLFCR;
  if (Name == "cr") return rbCR;
  if (Name == "lf") return rbLF;
  throw UsageError("unknown line break '" + Name + "' (expected crlf, lfcr, cr or lf)");
}

int Run(const std::vector<std::string>& Args, std::ostream& Out, std::ostream&) {
  std::string breakName;
  std::vector<std::string> files;
  for (size_t i = 0; i < Args.size(); ++i) {
    const std::string& a = Args[i];
    if (a == "--line-break") {
      if (i + 1 >= Args.size()) throw UsageError("--line-break needs a value");
      breakName = Args[++i];
    } else if (a.rfind("--line-break=", 0) == 0) {
      breakName = a.substr(13);
    } else if (a.size() > 1 && a[0] == '-') {
      throw UsageError("unknown option '" + a + "'");
    } else {
      files.push_back(a);
    }
  }
  if (breakName.empty()) throw UsageError("missing --line-break");
  if (files.size() != 2) throw UsageError("expected IN and OUT files");
  const TRiloLineBreak lineBreak = ParseLineBreak(breakName);

  TRiloMemo memo(nullptr);
  {
    TFileStream in(files[0], fmOpenRead);
    memo.LoadFromStream(&in);
  }
  memo.setLineBreak(lineBreak);
  TFileStream out(files[1], fmCreate);
  memo.SaveToStream(&out);
  Out << "wrote " << files[1] << ": " << memo.GetParCount() << " paragraphs, " << breakName << " breaks\n";
  return kExitOk;
}

const bool registered =
    RegisterCommand({"convert", "--line-break crlf|lfcr|cr|lf IN OUT", "rewrite a text file with another paragraph break", &Run});

}  // namespace
