/*
 * Converts text between code page 1252 and the UTF-8 a database holds.
 */
#include "platform/db/DBTextEncoding.h"

#include "platform/Cp1252.h"

std::string ToDatabaseText(const std::string& Cp1252) { return Cp1252ToUtf8(Cp1252); }

std::string FromDatabaseText(const std::string& Utf8) {
  if (!IsWellFormedUtf8(Utf8)) return Utf8;
  return Utf8ToCp1252(Utf8, '?');
}
