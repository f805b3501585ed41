/*
 * Checks the string, number, file name and character set helpers, mostly through tables of inputs
 * and expected results. Text is held one byte per character in code page 1252, so there are two
 * families of case routines: one maps the accented letters too, the other changes ASCII letters
 * only. The last tests tie that code page to Unicode in both directions and check the UTF-8
 * decoder, including where it must refuse a sequence.
 */
#include <gtest/gtest.h>

#include <clocale>
#include <cstring>
#include <string>

#include "platform/Cp1252.h"
#include "platform/Exceptions.h"
#include "platform/SysUtils.h"

TEST(SysUtils, CharUpperAMapsCodePageLettersOnly) {
  struct Case {
    unsigned char in, out;
  } cases[] = {
      {'a', 'A'},   {'z', 'Z'},   {'A', 'A'},   {'0', '0'},   {'{', '{'},   {0xE0, 0xC0}, {0xE9, 0xC9},
      {0xF6, 0xD6}, {0xF7, 0xF7}, {0xF8, 0xD8}, {0xFE, 0xDE}, {0x9A, 0x8A}, {0x9C, 0x8C}, {0x9E, 0x8E},
      {0xFF, 0x9F}, {0xDF, 0xDF}, {0xB5, 0xB5}, {0xC9, 0xC9}, {0x8A, 0x8A}, {0xAA, 0xAA}, {0x80, 0x80},
  };
  for (const auto& c : cases) {
    // The routine changes its argument in place, so each byte needs a writable, zero-terminated
    // buffer of its own.
    char buf[2] = {static_cast<char>(c.in), 0};
    CharUpperA(buf);
    EXPECT_EQ(static_cast<unsigned char>(buf[0]), c.out) << "byte " << int(c.in);
  }
  // The process locale has no say in the result.
  std::setlocale(LC_ALL, "C");
  char word[] = "caf\xE9 \xFF\x9C";
  EXPECT_STREQ(CharUpperA(word), "CAF\xC9 \x9F\x8C");
}

TEST(SysUtils, CharUpperAAndCharLowerAAreInverseOnLetters) {
  // Starts at 1 because a zero byte would just be an empty string.
  for (int c = 1; c < 256; ++c) {
    char up[2] = {static_cast<char>(c), 0};
    CharUpperA(up);
    char down[2] = {up[0], 0};
    CharLowerA(down);
    char up2[2] = {down[0], 0};
    CharUpperA(up2);
    // Compares the two upper-case forms, not the lower-case one with the input, because the input
    // may already be a capital.
    EXPECT_EQ(up2[0], up[0]) << c;
  }
}

TEST(SysUtils, StrUpperTouchesOnlyAsciiLetters) {
  struct Case {
    const char* in;
    const char* out;
  } cases[] = {
      {"", ""}, {"begin", "BEGIN"}, {"MiXeD 123_z", "MIXED 123_Z"}, {"caf\xE9", "CAF\xE9"}, {"\xFF\x9A", "\xFF\x9A"},
  };
  for (const auto& c : cases) {
    char buf[32];
    std::strcpy(buf, c.in);
    EXPECT_STREQ(StrUpper(buf), c.out);
  }
  EXPECT_EQ(AnsiUpperCase("\xE9t\xE9"), "\xC9T\xC9");
  // Same input as the line before, but UpperCase leaves the accented bytes as they are and changes
  // just the "t".
  EXPECT_EQ(UpperCase("\xE9t\xE9"), "\xE9T\xE9");
}

TEST(SysUtils, StrAllocRecordsItsSize) {
  // Size 0 is included because it must still give a pointer that can be measured and disposed of.
  for (Cardinal size : {0u, 1u, 7u, 16u, 4096u}) {
    PChar p = StrAlloc(size);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(StrBufSize(p), size);
    for (Cardinal i = 0; i < size; ++i) EXPECT_EQ(p[i], 0) << "zero-filled";
    // Overwriting every byte before StrDispose shows that the recorded size is kept outside the
    // part the caller may use.
    if (size) std::memset(p, 'x', size);  // the whole buffer is usable
    StrDispose(p);
  }
  StrDispose(nullptr);
  PChar copy = StrNew("text");
  EXPECT_STREQ(copy, "text");
  // Four characters and the terminating zero make 5.
  EXPECT_EQ(StrBufSize(copy), 5u);
  StrDispose(copy);
  EXPECT_EQ(StrNew(""), nullptr);
  EXPECT_EQ(StrLen(nullptr), 0u);
  EXPECT_EQ(StrLen("abc"), 3u);
}

TEST(SysUtils, StringRoutines) {
  char buf[16];
  // The limit counts characters without the terminator, so a limit of 3 writes four bytes.
  StrLCopy(buf, "abcdef", 3);
  EXPECT_STREQ(buf, "abc");
  StrCat(buf, "XY");
  EXPECT_STREQ(buf, "abcXY");
  EXPECT_EQ(StrIComp("abc", "ABC"), 0);
  EXPECT_LT(StrComp("abc", "abd"), 0);
  EXPECT_EQ(StrLIComp("abcX", "ABCy", 3), 0);
  // The result is compared as an address, so both uses must share one pointer: two equal literals
  // need not be the same object.
  const char* hello = "hello";
  EXPECT_EQ(StrPos(hello, "ll"), hello + 2);
  EXPECT_EQ(StrScan("hello", 'z'), nullptr);
  EXPECT_EQ(AnsiCompareText("\xE9", "\xC9"), 0);
  // As signed chars 0xE9 would be -23 and sort before "a" (0x61), reversing the result.
  EXPECT_LT(CompareStr("a", "\xE9"), 0) << "bytes compare unsigned";
  EXPECT_EQ(Trim("  x y \t"), "x y");
}

TEST(SysUtils, AdjustLineBreaksMakesEveryBreakCrLf) {
  const std::pair<const char*, const char*> Cases[] = {
      {"", ""},
      {"no break", "no break"},
      {"a\r\nb", "a\r\nb"},
      {"a\nb\rc", "a\r\nb\r\nc"},
      {"a\n\rb", "a\r\nb"},            // LF CR is one break
      {"a\r\rb", "a\r\n\r\nb"},        // two lone CRs are two
      {"a\n\nb", "a\r\n\r\nb"},
      {"a\r\n\rb", "a\r\n\r\nb"},      // CR LF, then a lone CR
      {"\n", "\r\n"},
      {"end\r", "end\r\n"},
      {"\x02bold\x02\n", "\x02bold\x02\r\n"},
  };
  // "\n\r" is a single break here, whereas setText on a string list makes two breaks of the same
  // bytes.
  for (const auto& [In, Out] : Cases) EXPECT_EQ(AdjustLineBreaks(In), Out) << In;
}

TEST(SysUtils, IntegerConversions) {
  struct Case {
    const char* text;
    bool ok;
    Integer value;
  } cases[] = {
      {"0", true, 0},           {"-17", true, -17},        {" 42 ", true, 42},
      {"2147483647", true, MaxInt}, {"-2147483648", true, MinInt}, {"2147483648", false, 0},
      {"$FF", true, 255},       {"0x10", true, 16},        {"$FFFFFFFF", true, -1},
      {"", false, 0},           {"12a", false, 0},         {"-", false, 0},
  };
  // Hexadecimal text fills the 32 bits directly, so "$FFFFFFFF" is -1, while the decimal
  // 2147483648, one past MaxInt, is refused.
  for (const auto& c : cases) {
    Integer v = 12345;
    EXPECT_EQ(TryStrToInt(c.text, v), c.ok) << c.text;
    if (c.ok) {
      EXPECT_EQ(v, c.value) << c.text;
    }
  }
  try {
    StrToInt("x1");
    FAIL();
  } catch (const EConvertError& e) {
    EXPECT_EQ(e.Message(), "'x1' is not a valid integer value");
  }
  EXPECT_EQ(StrToIntDef("nope", 7), 7);
  EXPECT_EQ(IntToStr(MinInt), "-2147483648");
  EXPECT_EQ(IntToHex(255, 4), "00FF");
  EXPECT_EQ(FloatToStr(0.1), "0.1");
  EXPECT_EQ(StrToFloat("2.5"), 2.5);
  EXPECT_THROW(StrToFloat("2.5x"), EConvertError);
}

TEST(SysUtils, TickCountIsMonotonic) {
  Cardinal a = GetTickCount();
  Cardinal b = GetTickCount();
  // Subtracting first and reading the difference as signed survives the counter's wrap: with a =
  // 0xFFFFFFFF and b = 1 the difference is -2, although a is the larger number.
  EXPECT_LE(static_cast<int32_t>(a - b), 0);
}

TEST(SysUtils, FileNameParts) {
  EXPECT_EQ(ExtractFileName("/a/b/c.txt"), "c.txt");
  EXPECT_EQ(ExtractFilePath("/a/b/c.txt"), "/a/b/");
  // The dot belongs to the directory, so the file "c" has no extension. ChangeFileExt follows the
  // same rule and appends to "/x.d/y".
  EXPECT_EQ(ExtractFileExt("/a/b.d/c"), "");
  EXPECT_EQ(ExtractFileExt("c.tar.gz"), ".gz");
  EXPECT_EQ(ChangeFileExt("/x/y.txt", ".rtf"), "/x/y.rtf");
  EXPECT_EQ(ChangeFileExt("/x.d/y", ".rtf"), "/x.d/y.rtf");
}

TEST(Cp1252, EveryByteRoundTripsThroughUnicode) {
  for (int c = 0; c < 256; ++c) {
    char32_t u = Cp1252ToUnicode(static_cast<unsigned char>(c));
    // Bytes the code page leaves unassigned, such as 0x81, map to the code point of the same
    // number, so all 256 values can come back.
    EXPECT_EQ(UnicodeToCp1252(u), c) << c;
  }
  struct Case {
    unsigned char byte;
    char32_t unicode;
  } cases[] = {{0x80, 0x20AC}, {0x8A, 0x0160}, {0x92, 0x2019}, {0x9F, 0x0178}, {0x81, 0x0081},
               {0xA0, 0x00A0}, {0xE9, 0x00E9}, {'A', 'A'}};
  for (const auto& c : cases) EXPECT_EQ(Cp1252ToUnicode(c.byte), c.unicode) << int(c.byte);
  EXPECT_EQ(UnicodeToCp1252(0x0100), -1);
  EXPECT_EQ(UnicodeToCp1252(0x4E2D), -1);
  EXPECT_EQ(UnicodeToCp1252(0x0080), -1) << "U+0080 is the euro sign's byte but not its code point";
  EXPECT_EQ(Cp1252ToUtf8("\x80 caf\xE9"), "\xE2\x82\xAC caf\xC3\xA9");
  // The well-formed Chinese character has no byte in the code page and becomes one "?". The
  // overlong pair \xC0\x80 is malformed, so each of its two bytes becomes a "?" of its own.
  EXPECT_EQ(Utf8ToCp1252("\xE2\x82\xAC caf\xC3\xA9 \xE4\xB8\xAD \xC0\x80"), "\x80 caf\xE9 ? ??");
}

// One decoder serves the memo's conversions, the database text and the
// editor's files: each malformed form is refused where it starts.
TEST(SysUtils, Utf8SequencesAreTakenOnlyWhenWellFormed) {
  struct Case {
    const char* bytes;
    size_t length;  // of the sequence at the start; 0 when malformed
    char32_t code;
  } cases[] = {
      {"A", 1, 'A'},
      {"\xC3\xA9", 2, 0xE9},
      {"\xE2\x82\xAC", 3, 0x20AC},
      {"\xF0\x9F\x98\x80", 4, 0x1F600},
      {"\xF4\x8F\xBF\xBF", 4, 0x10FFFF},
      {"\xC1\xBF", 0, 0},          // overlong two-byte form
      {"\xE0\x80\xAF", 0, 0},      // overlong three-byte form
      {"\xED\xA0\x80", 0, 0},      // a surrogate
      {"\xF4\x90\x80\x80", 0, 0},  // past U+10FFFF
      {"\xE2\x82", 0, 0},          // cut short at the end
      {"\xE2\x41\xAC", 0, 0},      // a continuation byte missing
      {"\x80", 0, 0},              // a continuation byte alone
  };
  for (const Case& c : cases) {
    const std::string s(c.bytes);
    char32_t code = 0;
    EXPECT_EQ(Utf8SequenceAt(s, 0, code), c.length) << s;
    if (c.length) {
      EXPECT_EQ(code, c.code) << s;
    }
    // Each row is either one complete sequence or malformed from its first byte, so the string is
    // well formed exactly when the length found covers all of it.
    EXPECT_EQ(IsWellFormedUtf8(s), c.length == s.size()) << s;
  }
  EXPECT_TRUE(IsWellFormedUtf8(""));
  EXPECT_FALSE(IsWellFormedUtf8("caf\xC3\xA9 \xE2\x82"));
}
