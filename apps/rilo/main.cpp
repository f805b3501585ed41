// rilo: the command-line front of the memo library. main only dispatches to
// the registered subcommands and turns failures into messages and exit codes.
#include <algorithm>
#include <exception>
#include <iostream>
#include <string>
#include <vector>

#include "Command.h"

namespace {

std::vector<RiloCommand>& Registry() {
  static std::vector<RiloCommand> commands;
  return commands;
}

void PrintUsage(std::ostream& Out) {
  std::vector<RiloCommand> commands = Registry();
  std::sort(commands.begin(), commands.end(),
            [](const RiloCommand& a, const RiloCommand& b) { return std::string(a.Name) < b.Name; });
  Out << "usage: rilo COMMAND [ARGUMENTS]\n\ncommands:\n";
  for (const RiloCommand& c : commands) {
    Out << "  rilo " << c.Name << ' ' << c.Arguments << "\n      " << c.Summary << '\n';
  }
  Out << "  rilo help\n      show this text\n";
}

}  // namespace

bool RegisterCommand(const RiloCommand& Command) {
  Registry().push_back(Command);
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
    return kExitOk;
  }
  const auto& commands = Registry();
  const auto it = std::find_if(commands.begin(), commands.end(),
                               [&name](const RiloCommand& c) { return name == c.Name; });
  if (it == commands.end()) {
    std::cerr << "rilo: unknown command '" << name << "'\n\n";
    PrintUsage(std::cerr);
    return kExitUsage;
  }
  const std::vector<std::string> args(argv + 2, argv + argc);
  try {
    return it->Run(args, std::cout, std::cerr);
  } catch (const UsageError& e) {
    std::cerr << "rilo " << it->Name << ": " << e.what() << "\nusage: rilo " << it->Name << ' ' << it->Arguments
              << '\n';
    return kExitUsage;
  } catch (const std::exception& e) {
    std::cerr << "rilo " << it->Name << ": " << e.what() << '\n';
    return kExitFailure;
  }
}
