#include "platform/db/DBTextEncoding.h"

#include "platform/Cp1252.h"

std::string ToDatabaseText(const std::string& Cp1252) { return Cp1252ToUtf8(Cp1252); }

std::string FromDatabaseText(const std::string& Utf8) {
  if (!IsWellFormedUtf8(Utf8)) return Utf8;
  return Utf8ToCp1252(Utf8, '?');
}

bool IsWellFormedUtf8(const std::string& S) {
  size_t i = 0;
  const size_t n = S.size();
  while (i < n) {
    const unsigned char c = static_cast<unsigned char>(S[i]);
    size_t len;
    char32_t U;
    if (c < 0x80) { ++i; continue; }
    if ((c & 0xE0) == 0xC0) { len = 2; U = c & 0x1F; }
    else if ((c & 0xF0) == 0xE0) { len = 3; U = c & 0x0F; }
    else if ((c & 0xF8) == 0xF0) { len = 4; U = c & 0x07; }
    else return false;
    if (i + len > n) return false;
    for (size_t k = 1; k < len; ++k) {
      const unsigned char cc = static_cast<unsigned char>(S[i + k]);
      if ((cc & 0xC0) != 0x80) return false;
      U = (U << 6) | (cc & 0x3F);
    }
    if ((len == 2 && U < 0x80) || (len == 3 && U < 0x800) || (len == 4 && U < 0x10000) ||
        (U >= 0xD800 && U <= 0xDFFF) || U > 0x10FFFF)
      return false;
    i += len;
  }
  return true;
}
