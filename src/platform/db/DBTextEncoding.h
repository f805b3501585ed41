// Text of the library (bytes of code page 1252) against text in a database
// (UTF-8, what SQLite's text functions and a PostgreSQL client in UTF8 expect).
#pragma once
#include "platform/Cp1252.h"  // IsWellFormedUtf8
#include "platform/Export.h"
RILO_BEGIN_EXPORTS

#include <string>

// Code page 1252 maps every byte 1..255 to one character and back, so any byte
// string survives the round trip unchanged.
std::string ToDatabaseText(const std::string& Cp1252);

// Well-formed UTF-8 is converted, characters outside code page 1252 becoming
// '?'. Bytes that are not UTF-8 at all (text another program stored in a
// single-byte encoding) are taken as code page 1252 unchanged rather than lost.
std::string FromDatabaseText(const std::string& Utf8);

RILO_END_EXPORTS
