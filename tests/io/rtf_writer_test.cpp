// The memo's own RTF writer: the document bytes for texts with style codes,
// escapes, alignments and dynamic styles.
#include <gtest/gtest.h>

#include "io/ExportFixture.h"

namespace {

using namespace exporting;

// The whole document around a body of paragraph lines (each ending in CR LF).
std::string Document(const std::string& Colors, const std::string& Format, const std::string& Opening,
                     const std::string& Body) {
  return kHeader + "\r\n{\\colortbl" + Colors + "}" + Format + "\r\n" + Opening + "\r\n" + Body + "\\par }" +
         std::string(1, '\0');
}

TEST(RtfWriter, StaticStylesEscapesAndBreaks) {
  const std::string U = "\\plain\\f0\\fs20\\ul\\cf0\\cb2 ";
  const std::string H = "\\plain\\f0\\fs20\\cf1\\cb3 ";
  const std::string A = "\\plain\\f1\\fs24\\cf0\\cb2 ";
  struct Case {
    const char* name;
    std::string text;
    std::string body;
  } cases[] = {
      {"one empty paragraph", "", "\r\n"},
      {"paragraph breaks", "a\r\n\r\nb", "a\r\n\\par \r\n\\par b\r\n"},
      {"escapes", "a{b}c\\d", "a\\{b\\}c\\\\d\r\n"},
      {"other bytes as they are", "t\tx\x05\xe9\x80", "t\tx\x05\xe9\x80\r\n"},
      {"bold on and off", "x\x02y\x02z", "x" + kBold + "y" + kPlain + "z\r\n"},
      {"italic, then underline in one run, highlight, alternate font",
       "\x01i\x01\x15u\x15\x03h\x03\x04" "a", kItalic + "i" + U + "u" + H + "h" + A + "a\r\n"},
      {"a run of codes makes one group", "\x02\x01x", "\\plain\\f0\\fs20\\b\\i\\cf0\\cb2 x\r\n"},
      {"the style runs on into the next paragraph", "\x02" "a\r\nb", kBold + "a\r\n\\par b\r\n"},
      {"a code at the end writes its group there", "a\x02", "a" + kBold + "\r\n"},
      // The first change always writes its group, even one that repeats the
      // opening group; later a repeat is written only after an escape.
      {"first change and repeats", "a\x02\x02" "b\x02\x02{\x02\x02}",
       "a" + kPlain + "b\\{" + kPlain + "\\}\r\n"},
  };
  for (const Case& c : cases) {
    auto memo = MakeMemo(c.text);
    EXPECT_EQ(MemoRtf(*memo, true), Document(kBaseColors, "\\pard\\ql", kPlain, c.body)) << c.name;
  }
}

TEST(RtfWriter, ParagraphFormatFollowsAlignmentAndJustification) {
  struct Case {
    TAlignment alignment;
    bool justified;
    const char* format;
  } cases[] = {
      {taLeftJustify, false, "\\pard\\ql"},
      {taRightJustify, false, "\\pard\\qr"},
      {taCenter, false, "\\pard\\qc"},
      {taCenter, true, "\\pard\\qj"},
  };
  for (const Case& c : cases) {
    auto memo = MakeMemo("x");
    memo->setAlignmentValue(c.alignment);
    memo->setJustifiedValue(c.justified);
    EXPECT_EQ(MemoRtf(*memo, false), Document(kBaseColors, c.format, kPlain, "x\r\n")) << c.format;
  }
}

TEST(RtfWriter, TheStaticStateStartsAsTheFontsStyle) {
  auto memo = MakeMemo("a\x02" "b");
  memo->getFont()->setStyle(TFontStyles::FromBits(kStyleBold | kStyleStrikeOut));
  // Strike-out is not written; the bold code turns bold off.
  EXPECT_EQ(MemoRtf(*memo, false), Document(kBaseColors, "\\pard\\ql", kBold, "a" + kPlain + "b\r\n"));
}

TEST(RtfWriter, WithoutStaticFormatCodesAreText) {
  auto memo = MakeMemo("a\x02" "b");
  memo->setStaticFormat(false);
  EXPECT_EQ(MemoRtf(*memo, true), Document(kBaseColors, "\\pard\\ql", kPlain, "a\x02" "b\r\n"));
}

TEST(RtfWriter, ColourTableAndGroupsOfDynamicStyles) {
  const std::string yellow = "\\red255\\green255\\blue0;";
  const std::string blue = "\\red0\\green0\\blue255;";
  struct Case {
    const char* name;
    TColor back, fore;
    Byte style;
    std::string colors;  // entries after the base four
    std::string group;   // of the span "bc"
  } cases[] = {
      {"two new colours", clYellow, clBlue, kStyleBold, yellow + blue, "\\plain\\f0\\fs20\\b\\cf5\\cb4 "},
      // clRed is the highlight colour already; 0 is not the font colour (a
      // system colour) and is added.
      {"known colours are not added again", 0, clRed, kStyleItalic, "\\red0\\green0\\blue0;",
       "\\plain\\f0\\fs20\\i\\cf1\\cb4 "},
      {"both colours 0: the default colours", 0, 0, kStyleUnderline, "", "\\plain\\f0\\fs20\\ul\\cf0\\cb2 "},
      {"strike-out is not written", clYellow, clBlue, kStyleStrikeOut, yellow + blue,
       "\\plain\\f0\\fs20\\cf5\\cb4 "},
      // -1 enters the table as the platform converts it, but a side without
      // colour shows the default colour of that side.
      {"no background colour", -1, clBlue, 0, "\\red0\\green0\\blue0;" + blue, "\\plain\\f0\\fs20\\cf5\\cb2 "},
      {"no colours at all", -1, -1, kStyleItalic, "\\red0\\green0\\blue0;", kItalic},
      {"highlight bit without colours", 0, 0, kStyleHighlight, "", "\\plain\\f0\\fs20\\cf1\\cb3 "},
  };
  for (const Case& c : cases) {
    auto memo = MakeMemo("a\x02" "bcd");
    memo->SetDynStyle(2, 4, TFontStyles::FromBits(c.style), false, 1, 0, c.back, c.fore);
    // Inside the span the static bold of the code is ignored.
    EXPECT_EQ(MemoRtf(*memo, true), Document(kBaseColors + c.colors, "\\pard\\ql", kPlain,
                                             "a" + kBold + c.group + "bc" + kBold + "d\r\n"))
        << c.name;
    EXPECT_EQ(MemoRtf(*memo, false), Document(kBaseColors, "\\pard\\ql", kPlain, "a" + kBold + "bcd\r\n")) << c.name;
  }
}

TEST(RtfWriter, ASpanClosingAtAParagraphEndStaysInItsParagraph) {
  // "end" is styled up to the paragraph's end: the record restoring the plain
  // state stands at offset 8, where no character is; the next paragraph is
  // shown plain and must be written plain.
  auto memo = MakeMemo("if x end\r\nnext\r\nmore");
  memo->SetDynStyle(5, 8, TFontStyles::FromBits(kStyleItalic), true, 2, 0, -1, clBlue);
  ASSERT_EQ(memo->GetParPtr(0)->Dyns[memo->GetParPtr(0)->DynCount - 1].Start, 8);
  const std::string blueItalic = "\\plain\\f0\\fs20\\i\\cf5\\cb2 ";
  EXPECT_EQ(MemoRtf(*memo, true),
            Document(kBaseColors + "\\red0\\green0\\blue0;\\red0\\green0\\blue255;", "\\pard\\ql", kPlain,
                     "if x " + blueItalic + "end\r\n\\par " + kPlain + "next\r\n\\par more\r\n"));
}

TEST(RtfWriter, ASpanRunningIntoTheNextParagraphGoesOn) {
  auto memo = MakeMemo("ab\r\ncd");
  memo->SetDynStyle(1, 5, TFontStyles::FromBits(kStyleItalic), false, 2, 0, 0, 0);
  EXPECT_EQ(MemoRtf(*memo, true),
            Document(kBaseColors, "\\pard\\ql", kPlain, "a" + kItalic + "b\r\n\\par c" + kPlain + "d\r\n"));
}

TEST(RtfWriter, ProgressAndStreamErrors) {
  auto memo = MakeMemo("a\r\nb");
  int calls = 0;
  memo->OnProgress = [&](TObject*) { ++calls; };
  MemoRtf(*memo, true);
  EXPECT_GE(calls, 1);
  struct TLimited : TStringStream {
    Integer Write(const void* B, Integer C) override { return getSize() + C > 10 ? 0 : TStringStream::Write(B, C); }
  } limited;
  EXPECT_THROW(memo->SaveToRTFStream(&limited, true), EWriteError);
}

}  // namespace
