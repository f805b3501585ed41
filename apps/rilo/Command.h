// The subcommands of the rilo program. Each command lives in its own file and
// registers itself at start-up, so adding a command never touches main.cpp:
//
//   static const bool registered = RegisterCommand({"name", "ARGS", "what it does", &Run});
//   static const bool helped = RegisterCommandHelp("name", "OPTIONS\n  --x  what x does\n");
//
// "rilo NAME --help" prints the usage line, the summary and the registered help
// text, and exits 0 without running the command.
#pragma once

#include <iosfwd>
#include <stdexcept>
#include <string>
#include <vector>

struct RiloCommand {
  const char* Name;
  const char* Arguments;  // shown after the name in the usage text
  const char* Summary;
  // Args are the words after the command name. Returns the process exit code.
  int (*Run)(const std::vector<std::string>& Args, std::ostream& Out, std::ostream& Err);
};

// Exit codes shared by every command.
constexpr int kExitOk = 0;
constexpr int kExitFailure = 1;  // the command could not do its job (unreadable file...)
constexpr int kExitUsage = 2;    // the command line was wrong

// Thrown by a command for a wrong command line; main prints it with the usage.
class UsageError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

bool RegisterCommand(const RiloCommand& Command);
const std::vector<RiloCommand>& RegisteredCommands();
// The text shown by "rilo Name --help" after the usage line and the summary.
// A command with several forms may register a text for each; they are shown
// one after the other.
bool RegisterCommandHelp(const char* Name, const char* Help);
