// rilo stats FILE: loads a text file into a memo and reports its paragraphs,
// characters, the kinds of paragraph break found and the load time.
#include <chrono>
#include <cstdio>
#include <ostream>

#include "Command.h"
#include "FileIo.h"
#include "editing/Rilomemo.h"

namespace {

struct BreakCounts {
  long long CRLF = 0, LFCR = 0, CR = 0, LF = 0;
};

// Classifies breaks with the loader's pairing rule: a CR or LF directly after
// the other kind, with nothing in between, completes a pair; the text ends at
// the first NUL byte, as it does for the loader.
BreakCounts CountBreaks(const unsigned char* Bytes, size_t Size) {
  BreakCounts n;
  unsigned char last = 0;  // break just counted as single, while nothing followed it
  for (size_t i = 0; i < Size; ++i) {
    const unsigned char c = Bytes[i];
    if (c == 0) break;
    if (c != 13 && c != 10) {
      last = 0;
      continue;
    }
    if (last != 0 && last != c) {
      if (last == 13) { --n.CR; ++n.CRLF; } else { --n.LF; ++n.LFCR; }
      last = 0;
      continue;
    }
    if (c == 13) ++n.CR; else ++n.LF;
    last = c;
  }
  return n;
}

int Run(const std::vector<std::string>& Args, std::ostream& Out, std::ostream&) {
  if (Args.size() != 1) throw UsageError(Args.empty() ? "missing FILE" : "expected exactly one FILE");
  const std::string& path = Args[0];
  const std::string content = ReadWholeFile(path);
  TProtMemStream bytes(content.data(), static_cast<int64_t>(content.size()));

  TRiloMemo memo(nullptr);
  const auto t0 = std::chrono::steady_clock::now();
  memo.LoadFromStream(&bytes);
  const auto t1 = std::chrono::steady_clock::now();
  const double ms = std::chrono::duration<double, std::milli>(t1 - t0).count();

  const BreakCounts b = CountBreaks(reinterpret_cast<const unsigned char*>(content.data()), content.size());
  const long long pars = memo.GetParCount();
  const long long chars = static_cast<long long>(memo.GetTextLen()) - 2 * (pars - 1);
  char timeText[32];
  std::snprintf(timeText, sizeof timeText, "%.3f ms", ms);
  Out << "file:        " << (path == kStandardStream ? std::string("standard input") : path) << '\n'
      << "bytes:       " << content.size() << '\n'
      << "paragraphs:  " << pars << '\n'
      << "characters:  " << chars << '\n'
      << "breaks:      CR LF " << b.CRLF << ", LF CR " << b.LFCR << ", CR " << b.CR << ", LF " << b.LF << '\n'
      << "load time:   " << timeText << '\n';
  const size_t nul = content.find('\0');
  if (nul != std::string::npos)
    Out << "note:        the text ends at the NUL byte at offset " << nul << "; the " << content.size() - nul
        << " bytes from there on are not counted\n";
  return kExitOk;
}

const bool registered = RegisterCommand(
    {"stats", "FILE", "paragraphs, characters, paragraph-break kinds and load time of a text file", &Run});

const bool helped = RegisterCommandHelp(
    "stats",
    "FILE may be - for standard input; pipes and files such as those under /proc\n"
    "are read to their end. A NUL byte ends a memo's text: what follows it is\n"
    "reported but not counted.\n");

}  // namespace
