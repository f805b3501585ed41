/*
 * Converts text between code page 1252 bytes and Unicode, with UTF-8 and Latin-1 as the outside
 * forms. A byte or code point goes through one pair of single-character mappings, and the string
 * functions loop over these. UTF-8 input is decoded by one strict routine, which both the validity
 * test and the conversion use to step through a string. No state is kept between calls.
 */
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

// Returns bytes shared with Latin-1 directly and searches the table for the rest. U+20AC sits at
// index 0 and gives 0x80; U+0080 is in neither range nor table and gives -1.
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

size_t Utf8SequenceAt(const std::string& S, size_t I, char32_t& Code) {
  const auto B = [&](size_t K) { return static_cast<unsigned char>(S[I + K]); };
  const unsigned char C = B(0);
  if (C < 0x80) {
    Code = C;
    return 1;
  }
  size_t Length;
  char32_t Min;
  // Lead bytes 0xC0 and 0xC1 could start only overlong forms, and those above 0xF4 only values
  // past U+10FFFF. For E2 82 AC the lead leaves 0x02, then the loop builds 0x82 and 0x20AC.
  if (C >= 0xC2 && C <= 0xDF) {
    Length = 2, Min = 0x80, Code = C & 0x1F;
  } else if (C >= 0xE0 && C <= 0xEF) {
    Length = 3, Min = 0x800, Code = C & 0x0F;
  } else if (C >= 0xF0 && C <= 0xF4) {
    Length = 4, Min = 0x10000, Code = C & 0x07;
  } else {
    return 0;
  }
  // Must come before the loop, which reads up to Length - 1 bytes past I.
  if (I + Length > S.size()) return 0;
  for (size_t K = 1; K < Length; ++K) {
    if ((B(K) & 0xC0) != 0x80) return 0;
    Code = (Code << 6) | (B(K) & 0x3F);
  }
  // Min catches overlong forms that the lead byte lets through, such as E0 80 80.
  if (Code < Min || Code > 0x10FFFF || (Code >= 0xD800 && Code <= 0xDFFF)) return 0;
  return Length;
}

bool IsWellFormedUtf8(const std::string& S) {
  char32_t Code = 0;
  for (size_t I = 0; I < S.size();) {
    const size_t N = Utf8SequenceAt(S, I, Code);
    if (N == 0) return false;
    I += N;
  }
  return true;
}

std::string Utf8ToCp1252(const std::string& S, char Replacement) {
  std::string Out;
  Out.reserve(S.size());
  char32_t U = 0;
  for (size_t I = 0; I < S.size();) {
    const size_t N = Utf8SequenceAt(S, I, U);
    if (N == 0) {
      // A malformed byte stands for one unknown character.
      Out += Replacement;
      // Moving on by one byte lets decoding resume at the next valid lead; a string ending in E2
      // 82 gives two replacements.
      ++I;
      continue;
    }
    const int B = UnicodeToCp1252(U);
    Out += B < 0 ? Replacement : static_cast<char>(B);
    I += N;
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
