// Code page 1252 <-> Unicode for glyph lookup and text exchange.
// Text inside the library is single bytes of code page 1252; only the font and
// clipboard backends see Unicode code points.
#pragma once
#include "platform/Export.h"
RILO_BEGIN_EXPORTS

#include <string>

// The five bytes that code page 1252 leaves undefined (0x81, 0x8D, 0x8F, 0x90,
// 0x9D) map to the C1 control with the same value, so every byte round-trips.
char32_t Cp1252ToUnicode(unsigned char C);

// The byte that stands for U, or -1 when code page 1252 has no such character.
int UnicodeToCp1252(char32_t U);

// Whole-string conversions. Characters that code page 1252 cannot hold become
// Replacement; malformed UTF-8 sequences become Replacement as well.
std::string Cp1252ToUtf8(const std::string& S);
std::string Utf8ToCp1252(const std::string& S, char Replacement = '?');

// The length of the well-formed UTF-8 sequence at S[I], with its code point in
// Code; 0 when the bytes there are not one (cut short, overlong, a surrogate or
// past U+10FFFF).
size_t Utf8SequenceAt(const std::string& S, size_t I, char32_t& Code);
bool IsWellFormedUtf8(const std::string& S);
// Latin-1 (ISO 8859-1) for X clients that know no other text: characters
// the other side cannot hold become '?'.
std::string Cp1252ToLatin1(const std::string& S);
std::string Latin1ToCp1252(const std::string& S);

RILO_END_EXPORTS
