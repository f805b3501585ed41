// Whole-file input and output of the rilo commands. Errors are
// std::runtime_error texts that name the file and the system's reason, for
// example "cannot write out.txt: No space left on device".
#pragma once

#include <string>

// The name that stands for standard input or standard output.
constexpr const char* kStandardStream = "-";

// Every byte of Path ("-" = standard input), read to the end: pipes, terminals
// and files such as those under /proc, whose size says nothing, read whole.
std::string ReadWholeFile(const std::string& Path);

// Makes Bytes the content of Path ("-" = standard output). A regular file (or a
// new one) is written to a temporary file beside it that is renamed over it only
// once everything is written and flushed, so a failure leaves the old content
// and, when converting a file in place, the input intact. The replacement keeps
// the old file's permissions; a symbolic link is followed and stays a link.
// Devices and pipes are written directly.
void ReplaceFileContent(const std::string& Path, const std::string& Bytes);

// "the system's reason" for the last failed call: strerror(errno).
std::string SystemReason();
