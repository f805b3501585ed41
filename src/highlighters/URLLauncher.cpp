/*
 * Turns an address into a running opener program. OpenURL reduces the address with SafeURL and
 * passes the result to whatever URLLauncher holds, by default SpawnProgram. An empty string from
 * SafeURL is the one sign of refusal, and OpenURL then starts nothing.
 */
#include "highlighters/URLLauncher.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>
#include <thread>

#include "platform/Cp1252.h"
#include "platform/SysUtils.h"
#include "text/Records.h"

extern char** environ;

TURLLauncher URLLauncher = SpawnProgram;
std::string URLOpenerPath = "/usr/bin/xdg-open";

namespace {

const char* const kSchemes[] = {"http", "https", "mailto", "news", "nntp", "ftp", "gopher", "telnet", "tn3270", "wais",
                                "prospero"};

}  // namespace

std::string SafeURL(const std::string& Address) {
  std::string s;
  s.reserve(Address.size());
  // Style codes go first, so the checks below see the text as it will be handed on: a "-" behind a
  // code still counts as leading.
  for (char c : Address)
    if (!IsStyleCode(c)) s.push_back(c);
  if (s.empty() || s[0] == '-') return std::string();
  for (char c : s) {
    const unsigned char u = static_cast<unsigned char>(c);
    if (u < 0x20 || u == 0x7F || u == 0xA0 || u == ' ') return std::string();
  }
  const size_t colon = s.find(':');
  if (colon == std::string::npos) return std::string();
  const std::string scheme = LowerCase(s.substr(0, colon));
  bool known = false;
  for (const char* k : kSchemes) known = known || scheme == k;
  if (!known) return std::string();
  std::string out = Cp1252ToUtf8(scheme + s.substr(colon));
  if (out.size() > kMaxURLLength) return std::string();
  return out;
}

bool OpenURL(const std::string& Address) {
  const std::string url = SafeURL(Address);
  if (url.empty() || !URLLauncher) return false;
  return URLLauncher({URLOpenerPath, url});
}

bool SpawnProgram(const std::vector<std::string>& Argv) {
  if (Argv.empty() || Argv[0].empty() || Argv[0][0] != '/') return false;
  std::vector<char*> args;
  args.reserve(Argv.size() + 1);
  for (const std::string& a : Argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  pid_t pid = 0;
  if (posix_spawn(&pid, Argv[0].c_str(), nullptr, nullptr, args.data(), environ) != 0) return false;
  // The opener may run as long as the program it hands the address to.
  std::thread([pid] {
    int status = 0;
    // A signal can interrupt the wait before the child ends; without the retry the child would
    // stay unreaped.
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
  }).detach();
  return true;
}
