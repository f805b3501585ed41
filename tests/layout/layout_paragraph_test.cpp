// Breaking paragraphs into display lines: widths, spaces, tabs, style codes,
// cutting long words and the settings that choose the available width.
#include "LayoutTestMemo.h"

namespace {

struct BreakCase {
  const char* Name;
  std::string Text;
  Integer Width;  // client width; the line is Width - 16 wide
  // A shape holds start, stop, width without trailing blanks, width with them, stretchable spaces,
  // and the offset where stretching starts. For "aaaa bbbb cccc" at 96 the first line is {0, 10,
  // 72, 80, 1, 0}: nine characters give 72, the hanging blank makes 80, and just the inner space
  // counts. A paragraph's last line has 0 spaces and its stop as the last field.
  std::vector<LineShape> Lines;
};

class ParagraphBreaks : public LayoutTest, public ::testing::WithParamInterface<BreakCase> {};

TEST_P(ParagraphBreaks, LinesHaveExpectedShape) {
  const BreakCase& c = GetParam();
  Lay(c.Text, c.Width);
  EXPECT_EQ(Shapes(), c.Lines);
  EXPECT_EQ(Memo->TotalLines, Integer(c.Lines.size()));
  EXPECT_EQ(FindBrokenInvariant(*Memo), 0);
}

// Characters are 8 pixels, bold ones 9, a space 8, tab stops every 64 pixels.
INSTANTIATE_TEST_SUITE_P(
    Layout, ParagraphBreaks,
    ::testing::Values(
        BreakCase{"EmptyParagraph", "", 96, {{0, 0, 0, 0, 0, 0}}},
        BreakCase{"OneShortLine", "ab cd", 96, {{0, 5, 40, 40, 0, 5}}},
        BreakCase{"WrapsBeforeWordThatOverflows",
                  "aaaa bbbb cccc",
                  96,
                  {{0, 10, 72, 80, 1, 0}, {10, 14, 32, 32, 0, 14}}},
        BreakCase{"WordEndingExactlyAtTheEdgeFits", "aaaa bbbbb", 96, {{0, 10, 80, 80, 0, 10}}},
        BreakCase{"TrailingBlanksNeverBreak",
                  "aaaa" + std::string(20, ' '),
                  96,
                  {{0, 24, 192, 192, 0, 24}}},
        BreakCase{"SeveralSpacesBetweenWords",
                  "aa   bb cccccc",
                  96,
                  {{0, 8, 56, 64, 3, 0}, {8, 14, 48, 48, 0, 14}}},
        BreakCase{"LongWordIsCutNarrowerThanTheLine",
                  "abcdefghijklmnopqrstuvwxy",
                  96,
                  {{0, 9, 72, 72, 0, 9}, {9, 18, 72, 72, 0, 18}, {18, 25, 56, 56, 0, 25}}},
        BreakCase{"LongWordAfterAWordStartsItsOwnLines",
                  "ab abcdefghijklmnop",
                  96,
                  {{0, 3, 16, 24, 0, 0}, {3, 12, 72, 72, 0, 12}, {12, 19, 56, 56, 0, 19}}},
        BreakCase{"CutKeepsOneCharacterWhenNoneFits", "abc", 17, {{0, 1, 8, 8, 0, 1}, {1, 2, 8, 8, 0, 2},
                                                                   {2, 3, 8, 8, 0, 3}}},
        BreakCase{"TabAtLineStartAdvancesOneStop", "\tab", 200, {{0, 3, 80, 80, 0, 3}}},
        BreakCase{"TabAfterTextGoesToTheNextStop", "ab\tc", 200, {{0, 4, 72, 72, 0, 4}}},
        BreakCase{"TabRestartsSpaceCountAndMovesJustifyStart",
                  "a\tb c dddddddddd",
                  136,
                  {{0, 6, 88, 96, 1, 1}, {6, 16, 80, 80, 0, 16}}},
        BreakCase{"BoldCodesInsideAWordWidenItWithoutSplitting",
                  "ab\x02" "cd\x02" "ef gh",
                  76,
                  {{0, 9, 50, 58, 0, 0}, {9, 11, 16, 16, 0, 11}}},
        BreakCase{"CodesBetweenWordsCostNothing", "ab \x02\x02 cd", 200, {{0, 8, 48, 48, 0, 8}}},
        BreakCase{"LeadingBlanksOfTheFirstLineStay", "  ab", 200, {{0, 4, 32, 32, 0, 4}}},
        BreakCase{"NarrowWindowStillGivesOneCharacterPerLine", "ab", 1, {{0, 1, 8, 8, 0, 1}, {1, 2, 8, 8, 0, 2}}}),
    [](const ::testing::TestParamInfo<BreakCase>& info) { return std::string(info.param.Name); });

TEST_F(LayoutTest, WordWrapOffKeepsEveryLeftAlignedParagraphOnOneLine) {
  Memo->setWordWrapValue(false);
  Lay(std::string(300, 'a') + " " + std::string(300, 'b') + "\r\nshort", 96);
  // The 96 pixel window plays no part: 300 + 1 + 300 characters of 8 pixels give 4808.
  EXPECT_EQ(Shapes(0), (std::vector<LineShape>{{0, 601, 4808, 4808, 0, 601}}));
  EXPECT_EQ(Shapes(1), (std::vector<LineShape>{{0, 5, 40, 40, 0, 5}}));
  EXPECT_EQ(Memo->getWidestLineWidth(), 4808);
  EXPECT_EQ(Memo->getWidestLineIndex(), 0);
}

// These alignments place a line against the width, so they overrule the setting: both must give
// the same two lines as the wrapping case with this text.
TEST_F(LayoutTest, CentredAndRightAlignedTextWrapsAtTheEdgeWithWordWrapOff) {
  for (TAlignment a : {taCenter, taRightJustify}) {
    Memo->setWordWrapValue(false);
    Memo->setAlignmentValue(a);
    Lay("aaaa bbbb cccc", 96);
    EXPECT_EQ(Shapes(), (std::vector<LineShape>{{0, 10, 72, 80, 1, 0}, {10, 14, 32, 32, 0, 14}})) << int(a);
  }
}

TEST_F(LayoutTest, WidestLineIndexIsThatOfTheWidestParagraphWithoutWordWrap) {
  Memo->setWordWrapValue(false);
  Lay("ab\r\nabcdef\r\nabc", 400);
  EXPECT_EQ(Memo->getWidestLineWidth(), 48);
  // With one line per paragraph, line and paragraph indexes agree; the widths are 16, 48 and 24.
  EXPECT_EQ(Memo->getWidestLineIndex(), 1);
  EXPECT_EQ(Memo->ParFirstLine(2), 2);
}

TEST_F(LayoutTest, LineNumbersFollowTheParagraphs) {
  Lay("aaaa bbbb cccc\r\n\r\nabcdefghijklmnopqrstuvwxy", 96);
  EXPECT_EQ(Par(0)->LineCount, 2);
  EXPECT_EQ(Memo->ParFirstLine(1), 2);
  EXPECT_EQ(Memo->ParFirstLine(2), 3);
  EXPECT_EQ(Memo->TotalLines, 6);
  EXPECT_EQ(FindBrokenInvariant(*Memo), 0);
}

TEST_F(LayoutTest, WithoutADeviceContextEveryParagraphIsOneLineOfNoWidth) {
  Lay("aaaa bbbb cccc dddd\r\nx", 96);
  // Two wrapped lines plus "x" come first, so the drop to 2 below shows that the old lines were
  // replaced.
  ASSERT_EQ(Memo->TotalLines, 3);
  Memo->FormatWithDC(nullptr, 96);
  // Nothing can be measured, so both widths are 0, and the last field stays 0 instead of being the
  // stop, as it is in a measured last line.
  EXPECT_EQ(Shapes(0), (std::vector<LineShape>{{0, 19, 0, 0, 0, 0}}));
  EXPECT_EQ(Shapes(1), (std::vector<LineShape>{{0, 1, 0, 0, 0, 0}}));
  EXPECT_EQ(Memo->TotalLines, 2);
  EXPECT_EQ(FindBrokenInvariant(*Memo), 0);
}

TEST_F(LayoutTest, StyleCodesAreLettersWhileStaticFormatIsOff) {
  Memo->SetStaticFormatValue(false);
  // The literal is split because the hex escape would otherwise swallow the letters c and d. As a
  // plain character the code is 8 pixels wide, giving 5 x 8 = 40; as a style code it would leave
  // 16 + 18 = 34.
  Lay("ab\x02" "cd", 200);
  EXPECT_EQ(Shapes(), (std::vector<LineShape>{{0, 5, 40, 40, 0, 5}}));
}

TEST_F(LayoutTest, LineStartStyleIsTheStaticStyleReachedThere) {
  // Bold from the code on: "cccc " and "dddd" are 45 and 36 pixels wide.
  Lay("aaaa \x02" "cccc dddd", 96);
  ASSERT_EQ(Par()->LineCount, 2);
  EXPECT_EQ(Par()->Line(0).StartStyle, 0);
  EXPECT_EQ(Par()->Line(1).StartStyle, kStyleBold);
  // The code counts as a character but has no width: the line stops at 5 + 1 + 5 = 11, while 40 +
  // 36 = 76 grows to 85 with the bold blank.
  EXPECT_EQ(ShapeOf(Par()->Line(0)), (LineShape{0, 11, 76, 85, 1, 0}));
}

TEST_F(LayoutTest, DynamicBoldSpanWidensItsCharacters) {
  Lay("aaaa bbbb cc", 200);
  // The span ends before offset 9, so it covers exactly "bbbb" and widens the line from 96 to 100.
  Memo->SetDynStyle(5, 9, TFontStyles{TFontStyle::fsBold}, false, 0, 0, -1, -1);
  Memo->FormatWithDC(DC, 200);
  ASSERT_GE(Par()->DynCount, 1);
  EXPECT_EQ(Par()->DynCapacity, Par()->DynCount);
  EXPECT_EQ(ShapeOf(Par()->Line(0)), (LineShape{0, 12, 32 + 8 + 36 + 8 + 16, 100, 0, 12}));
}

TEST_F(LayoutTest, RealFontLinesStayInsideTheWidth) {
  Memo->getFont()->setName("DejaVu Sans");
  Memo->getFont()->setSize(11);
  std::string text;
  for (int i = 0; i < 60; ++i) text += (i % 7 == 0 ? "\x02word\x02 " : "lorem ipsum ") ;
  Lay(text, 300);
  const ParInfo* p = Par();
  ASSERT_GT(p->LineCount, 3);
  // The last line is left out because it may be short. The upper bound is 284, the width less both
  // margins; the lower one catches lines broken far too soon.
  for (Integer i = 0; i + 1 < p->LineCount; ++i) {
    EXPECT_LE(p->Line(i).TextWidth, 300 - 16) << i;
    EXPECT_GT(p->Line(i).TextWidth, 150) << i;
  }
  EXPECT_EQ(FindBrokenInvariant(*Memo), 0);
}

}  // namespace
