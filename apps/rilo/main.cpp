// rilo: the command-line front of the memo library. main only dispatches to
// the registered subcommands and turns failures into messages and exit codes.
#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <exception>
#include <iostream>
#include <map>
#include <string>
#include <vector>

#include "Command.h"

namespace {

// The vector is built on the first call, so a namespace-scope initialiser in another source file,
// such as the one that registers stats, can add to it before main starts, whatever order the files
// are initialised in.
std::vector<RiloCommand>& Registry() {
  static std::vector<RiloCommand> commands;
  return commands;
}

std::map<std::string, std::string>& HelpTexts() {
  static std::map<std::string, std::string> texts;
  return texts;
}

void PrintUsage(std::ostream& Out) {
  // Sorts a copy, which leaves the registry itself in registration order.
  std::vector<RiloCommand> commands = Registry();
  std::sort(commands.begin(), commands.end(),
            [](const RiloCommand& a, const RiloCommand& b) { return std::string(a.Name) < b.Name; });
  Out << "usage: rilo COMMAND [ARGUMENTS]\n\ncommands:\n";
  for (const RiloCommand& c : commands) {
    Out << "  rilo " << c.Name << ' ' << c.Arguments << "\n      " << c.Summary << '\n';
  }
  Out << "  rilo help\n      show this text\n"
      << "\n\"rilo COMMAND --help\" shows the options of one command.\n";
}

void PrintCommandHelp(const RiloCommand& Command, std::ostream& Out) {
  Out << "usage: rilo " << Command.Name << ' ' << Command.Arguments << "\n\n" << Command.Summary << '\n';
  // Uses find rather than operator[], which would add an empty entry for a command without extra
  // help.
  const auto it = HelpTexts().find(Command.Name);
  if (it != HelpTexts().end()) Out << '\n' << it->second;
}

// Standard output is buffered: a full disk or a closed pipe shows only when it
// is flushed, and must then fail the command rather than pass unnoticed.
int FinishStandardOutput(const char* Name, int Code) {
  // Cleared so that an errno left by earlier work is not reported as the cause; if it is still 0
  // after a failure, the message falls back to "write error".
  errno = 0;
  std::cout.flush();
  // The stream is flushed before the C buffer because cout may hand its bytes on to stdout.
  const bool failed = !std::cout || std::fflush(stdout) != 0 || std::ferror(stdout);
  if (!failed) return Code;
  const int error = errno;
  std::cerr << "rilo" << (Name ? std::string(" ") + Name : std::string()) << ": cannot write standard output: "
            << (error != 0 ? std::strerror(error) : "write error") << '\n';
  return kExitFailure;
}

}  // namespace

bool RegisterCommand(const RiloCommand& Command) {
  Registry().push_back(Command);
  return true;
}

bool RegisterCommandHelp(const char* Name, const char* Help) {
  // The first call for a name creates an empty string; a later one appends after an extra newline,
  // so "a\n" and "b\n" become "a\n\nb\n".
  std::string& Text = HelpTexts()[Name];
  if (!Text.empty()) Text += '\n';
  Text += Help;
  return true;
}

const std::vector<RiloCommand>& RegisteredCommands() { return Registry(); }

int main(int argc, char** argv) {
  if (argc < 2) {
    PrintUsage(std::cerr);
    return kExitUsage;
  }
  const std::string name = argv[1];
  if (name == "help" || name == "--help" || name == "-h") {
    PrintUsage(std::cout);
    return FinishStandardOutput(nullptr, kExitOk);
  }
  const auto& commands = Registry();
  // If two commands share a name, the one registered first runs.
  const auto it = std::find_if(commands.begin(), commands.end(),
                               [&name](const RiloCommand& c) { return name == c.Name; });
  if (it == commands.end()) {
    std::cerr << "rilo: unknown command '" << name << "'\n\n";
    PrintUsage(std::cerr);
    return kExitUsage;
  }
  const std::vector<std::string> args(argv + 2, argv + argc);
  // Looks at every argument, so --help after other arguments still prints the help and the command
  // does not run.
  if (std::find(args.begin(), args.end(), "--help") != args.end()) {
    PrintCommandHelp(*it, std::cout);
    return FinishStandardOutput(it->Name, kExitOk);
  }
  int code;
  try {
    // For "rilo stats" args is empty, so Run throws UsageError and the user sees "rilo stats:
    // missing FILE", then the usage line.
    code = it->Run(args, std::cout, std::cerr);
  } catch (const UsageError& e) {
    std::cerr << "rilo " << it->Name << ": " << e.what() << "\nusage: rilo " << it->Name << ' ' << it->Arguments
              << "\n(\"rilo " << it->Name << " --help\" for more)\n";
    return kExitUsage;
  } catch (const std::exception& e) {
    std::cerr << "rilo " << it->Name << ": " << e.what() << '\n';
    // Falls through to the final flush, so output written before the exception still goes out.
    code = kExitFailure;
  }
  return FinishStandardOutput(it->Name, code);
}
