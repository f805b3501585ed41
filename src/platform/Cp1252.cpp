#include "platform/Cp1252.h"

namespace {

// Code points of the bytes 0x80..0x9F; the rest of the code page equals Latin-1.
constexpr char32_t kHigh[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

void AppendUtf8(std::string& Out, char32_t U) {
  if (U < 0x80) {
    Out += static_cast<char>(U);
  } else if (U < 0x800) {
    Out += static_cast<char>(0xC0 | (U >> 6));
    Out += static_cast<char>(0x80 | (U & 0x3F));
  } else if (U < 0x10000) {
    Out += static_cast<char>(0xE0 | (U >> 12));
    Out += static_cast<char>(0x80 | ((U >> 6) & 0x3F));
    Out += static_cast<char>(0x80 | (U & 0x3F));
  } else {
    Out += static_cast<char>(0xF0 | (U >> 18));
    Out += static_cast<char>(0x80 | ((U >> 12) & 0x3F));
    Out += static_cast<char>(0x80 | ((U >> 6) & 0x3F));
    Out += static_cast<char>(0x80 | (U & 0x3F));
  }
}

}  // namespace

char32_t Cp1252ToUnicode(unsigned char C) {
  if (C >= 0x80 && C <= 0x9F) return kHigh[C - 0x80];
  return C;
}

int UnicodeToCp1252(char32_t U) {
  if (U < 0x80 || (U >= 0xA0 && U <= 0xFF)) return static_cast<int>(U);
  for (int i = 0; i < 32; ++i)
    if (kHigh[i] == U) return 0x80 + i;
  return -1;
}

std::string Cp1252ToUtf8(const std::string& S) {
  std::string Out;
  Out.reserve(S.size());
  for (unsigned char C : S) AppendUtf8(Out, Cp1252ToUnicode(C));
  return Out;
}

std::string Utf8ToCp1252(const std::string& S, char Replacement) {
  std::string Out;
  Out.reserve(S.size());
  size_t i = 0;
  const size_t n = S.size();
  while (i < n) {
    unsigned char c = static_cast<unsigned char>(S[i]);
    char32_t U = 0;
    size_t len = 0;
    if (c < 0x80) { U = c; len = 1; }
    else if ((c & 0xE0) == 0xC0) { U = c & 0x1F; len = 2; }
    else if ((c & 0xF0) == 0xE0) { U = c & 0x0F; len = 3; }
    else if ((c & 0xF8) == 0xF0) { U = c & 0x07; len = 4; }
    bool ok = len != 0 && i + len <= n;
    for (size_t k = 1; ok && k < len; ++k) {
      unsigned char cc = static_cast<unsigned char>(S[i + k]);
      if ((cc & 0xC0) != 0x80) ok = false;
      else U = (U << 6) | (cc & 0x3F);
    }
    // Overlong forms and surrogates are malformed, not characters.
    if (ok && ((len == 2 && U < 0x80) || (len == 3 && U < 0x800) || (len == 4 && U < 0x10000) ||
               (U >= 0xD800 && U <= 0xDFFF) || U > 0x10FFFF))
      ok = false;
    if (!ok) {
      Out += Replacement;
      ++i;
      continue;
    }
    int b = UnicodeToCp1252(U);
    Out += b < 0 ? Replacement : static_cast<char>(b);
    i += len;
  }
  return Out;
}

std::string Cp1252ToLatin1(const std::string& S) {
  std::string Out;
  Out.reserve(S.size());
  for (char C : S) {
    const char32_t U = Cp1252ToUnicode(static_cast<unsigned char>(C));
    Out += U <= 0xFF ? static_cast<char>(U) : '?';
  }
  return Out;
}

std::string Latin1ToCp1252(const std::string& S) {
  std::string Out;
  Out.reserve(S.size());
  for (char C : S) {
    const int B = UnicodeToCp1252(static_cast<unsigned char>(C));
    Out += B >= 0 ? static_cast<char>(B) : '?';
  }
  return Out;
}
