// The editor's reading and writing of file bytes: UTF-8 to code page 1252
// and back, everything else byte for byte.
#include <gtest/gtest.h>

#include <string>

#include "EditorFile.h"
#include "platform/Cp1252.h"

namespace {

// Pins down how file bytes turn into the editor's text and back. DecodeFileText yields the text
// with its encoding, byte order mark, line break and count of unmappable characters;
// EncodeFileText turns text, encoding and mark into bytes again, which must equal the input when
// nothing was lost. Input that is not well-formed UTF-8 throughout is kept byte for byte instead.
struct TDecodeCase {
  const char* Name;
  std::string Bytes;
  std::string Text;
  TFileEncoding Encoding;
  Integer Unmappable;
  bool Bom;
};

TEST(EditorFile, FileBytesBecomeCodePage1252Text) {
  // Some literals are split, as before the e of the third row, because a hex escape would take
  // that letter as another digit. Byte 0x81 has no character in the code page, so U+0081 keeps its
  // number; 0x80 is the euro sign, so U+0080 finds no place and becomes a counted '?'.
  const TDecodeCase Cases[] = {
      {"ascii", "plain\nwords", "plain\nwords", TFileEncoding::Utf8, 0, false},
      {"empty", "", "", TFileEncoding::Utf8, 0, false},
      {"latin letters", "Gr\xC3\xBC\xC3\x9F" "e", "Gr\xFC\xDF" "e", TFileEncoding::Utf8, 0, false},
      {"euro and quotes", "\xE2\x82\xAC \xE2\x80\x9Cq\xE2\x80\x9D", "\x80 \x93q\x94", TFileEncoding::Utf8, 0, false},
      {"C1 control of an undefined byte", "\xC2\x81", "\x81", TFileEncoding::Utf8, 0, false},
      {"C1 control outside the code page", "\xC2\x80", "?", TFileEncoding::Utf8, 1, false},
      {"CJK and emoji", "a\xE4\xB8\xAD" "b\xF0\x9F\x98\x80" "c", "a?b?c", TFileEncoding::Utf8, 2, false},
      {"byte order mark", "\xEF\xBB\xBFhi", "hi", TFileEncoding::Utf8, 0, true},
      {"latin-1 byte", "caf\xE9", "caf\xE9", TFileEncoding::Bytes, 0, false},
      {"overlong slash", "a\xC0\xAF", "a\xC0\xAF", TFileEncoding::Bytes, 0, false},
      {"surrogate", "\xED\xA0\x80", "\xED\xA0\x80", TFileEncoding::Bytes, 0, false},
      {"cut short", "ok \xE2\x82", "ok \xE2\x82", TFileEncoding::Bytes, 0, false},
      {"beyond U+10FFFF", "\xF4\x90\x80\x80", "\xF4\x90\x80\x80", TFileEncoding::Bytes, 0, false},
      {"binary", std::string("\x00\xFF\x01", 3), std::string("\x00\xFF\x01", 3), TFileEncoding::Bytes, 0, false},
  };
  for (const TDecodeCase& C : Cases) {
    SCOPED_TRACE(C.Name);
    const TEditorText T = DecodeFileText(C.Bytes);
    EXPECT_EQ(T.Text, C.Text);
    EXPECT_EQ(T.Encoding, C.Encoding);
    EXPECT_EQ(T.Unmappable, C.Unmappable);
    EXPECT_EQ(T.ByteOrderMark, C.Bom);
    // What was read without loss is written back exactly.
    if (C.Unmappable == 0) {
      EXPECT_EQ(EncodeFileText(T.Text, T.Encoding, T.ByteOrderMark), C.Bytes);
    }
  }
}

TEST(EditorFile, EveryCodePageCharacterSurvivesUtf8BothWays) {
  std::string All;
  // The counter is an int because a char could never reach 256 and end the loop.
  for (int B = 0; B < 256; ++B) All += static_cast<char>(B);
  const std::string Utf8 = EncodeFileText(All, TFileEncoding::Utf8, false);
  EXPECT_TRUE(IsWellFormedUtf8(Utf8));
  EXPECT_EQ(Utf8, Cp1252ToUtf8(All));
  const TEditorText Back = DecodeFileText(Utf8);
  EXPECT_EQ(Back.Encoding, TFileEncoding::Utf8);
  EXPECT_EQ(Back.Unmappable, 0);
  EXPECT_EQ(Back.Text, All);
  // Saved byte for byte, the text is the file.
  EXPECT_EQ(EncodeFileText(All, TFileEncoding::Bytes, false), All);
}

TEST(EditorFile, TheFirstBreakDecidesHowTheFileIsSaved) {
  const struct {
    const char* Text;
    TRiloLineBreak Break;
  } Cases[] = {
      {"a\r\nb\nc", rbCRLF}, {"a\n\rb", rbLFCR}, {"a\rb\r\n", rbCR}, {"a\nb\r\n", rbLF},
      {"no break", rbLF},    {"", rbLF},         {"end\r", rbCR},    {"end\n", rbLF},
  };
  for (const auto& C : Cases) {
    SCOPED_TRACE(C.Text);
    // A break of two characters is taken as a pair: LF CR gives rbLFCR, not rbLF. Later breaks
    // have no say, and a text without one gets rbLF.
    EXPECT_EQ(FirstLineBreak(C.Text), C.Break);
    EXPECT_EQ(DecodeFileText(C.Text).LineBreak, C.Break);
  }
}

}  // namespace
