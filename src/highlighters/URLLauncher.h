// Opening an address with the desktop's handler, in a safe form: only the
// schemes the URL highlighter produces, no control characters, spaces or
// leading "-", a length cap, and the opener started with an argument vector
// (no shell), its child reaped.
#pragma once
#include "platform/Export.h"
RILO_BEGIN_EXPORTS

#include <functional>
#include <string>
#include <vector>

// Starts a program: Argv[0] is its absolute path, the rest its arguments.
// True when it was started.
using TURLLauncher = std::function<bool(const std::vector<std::string>& Argv)>;

// The launcher that opens addresses; tests replace it to record what would be
// started. The default is SpawnProgram.
extern TURLLauncher URLLauncher;

// The program that opens an address (a setting; an absolute path).
extern std::string URLOpenerPath;

// Longest address handed to the opener, in bytes of UTF-8.
constexpr size_t kMaxURLLength = 2048;

// The address as it goes to the opener (UTF-8, scheme in lower case), or an
// empty string when it is refused: a scheme other than http, https, mailto,
// news, nntp, ftp, gopher, telnet, tn3270, wais and prospero, a control
// character, a space, a leading "-", or more than kMaxURLLength bytes. The
// memo's inline style codes inside the span are formatting and are dropped.
std::string SafeURL(const std::string& Address);

// Checks Address with SafeURL and hands {URLOpenerPath, address} to
// URLLauncher. False when the address was refused or could not be started.
bool OpenURL(const std::string& Address);

// Starts Argv[0] with posix_spawn (no shell, the environment of this
// process); a background thread waits for the child so that it leaves no
// zombie. False when Argv is empty, Argv[0] is not absolute, or spawning fails.
bool SpawnProgram(const std::vector<std::string>& Argv);

RILO_END_EXPORTS
