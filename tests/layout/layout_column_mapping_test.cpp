// Column and pixel mapping: window x of a column on left, centred,
// right-aligned and justified lines, the column nearest to a window x, and
// the vertical mapping between window y and display lines.
#include "LayoutTestMemo.h"

namespace {

// Pins down the pixel arithmetic between text positions and the window with small tables of worked
// cases. The horizontal tests set the alignment, lay the text out and then ask ColPos for an x or
// ColNb for a column; a round trip ties the two together. The vertical tests call
// MeasureFontMetrics first, because line height enters LineNb and LinePos, and set the scroll
// origin directly. Navigator and paragraph lookup are checked on laid-out text as well.
struct ColPosCase {
  const char* Name;
  std::string Text;
  Integer Width;
  TAlignment Alignment;
  Boolean Justified;
  Integer Line;
  // Counted from the start of the line, style codes included although they have no width: in
  // "ab\x02cd" columns 2 and 3 both lie at x 24.
  Integer Col;
  Integer X;
};

class ColPosTest : public LayoutTest, public ::testing::WithParamInterface<ColPosCase> {};

// Justified example: width 103 leaves 87 pixels, "aaaa bb cc" takes 80, so 7 are spread over two
// spaces, 7 / 2 = 3 for the first and the remaining 4 for the second. Column 5 is then at 8 + 40 +
// 3 = 51 and column 8 at 8 + 64 + 7 = 79.
TEST_P(ColPosTest, GivesTheWindowXOfTheColumn) {
  const ColPosCase& c = GetParam();
  // Alignment and justification are set before Lay, so the layout is made with them.
  Memo->setAlignmentValue(c.Alignment);
  Memo->setJustifiedValue(c.Justified);
  Lay(c.Text, c.Width);
  EXPECT_EQ(Memo->ColPos(Par(), 0, c.Line, c.Col), c.X);
  EXPECT_EQ(Memo->ColPos(nullptr, 0, c.Line, c.Col), c.X) << "paragraph looked up by index";
}

// Lines are Width - 16 wide from x 8; characters 8 pixels, bold 9, tabs every 64.
INSTANTIATE_TEST_SUITE_P(
    Layout, ColPosTest,
    ::testing::Values(
        ColPosCase{"LeftColumnZeroIsTheMargin", "abc def", 200, taLeftJustify, false, 0, 0, 8},
        ColPosCase{"LeftInsideTheLine", "abc def", 200, taLeftJustify, false, 0, 3, 32},
        ColPosCase{"LeftBeyondTheLineIsClamped", "abc def", 200, taLeftJustify, false, 0, 40, 64},
        ColPosCase{"RightColumnZero", "abc def", 200, taRightJustify, false, 0, 0, 136},
        ColPosCase{"RightEndIsTheRightMargin", "abc def", 200, taRightJustify, false, 0, 7, 192},
        ColPosCase{"RightWrappedLineEndsAtTheMargin", "aaaa bbbb cccc", 96, taRightJustify, false, 0, 9, 88},
        ColPosCase{"RightTrailingBlanksLieBeyond", "aaaa bbbb cccc", 96, taRightJustify, false, 0, 10, 96},
        ColPosCase{"CentreColumnZero", "abc def", 200, taCenter, false, 0, 0, 72},
        ColPosCase{"CentreOddSlackTruncates", "abc", 201, taCenter, false, 0, 0, 8 + 161 / 2},
        ColPosCase{"JustifiedFirstSpaceGetsTheShare", "aaaa bb cc dddddd", 103, taLeftJustify, true, 0, 5, 51},
        ColPosCase{"JustifiedSecondSpaceGetsTheRemainder", "aaaa bb cc dddddd", 103, taLeftJustify, true, 0, 8,
                   79},
        ColPosCase{"JustifiedLineEndsAtTheRightMargin", "aaaa bb cc dddddd", 103, taLeftJustify, true, 0, 10, 95},
        ColPosCase{"JustifiedLastLineFollowsAlignment", "aaaa bb cc dddddd", 103, taRightJustify, true, 1, 0,
                   8 + 87 - 48},
        ColPosCase{"TabFromTheLineStart", "a\tb", 200, taLeftJustify, false, 0, 2, 72},
        ColPosCase{"TabOnARightAlignedLine", "a\tb", 200, taRightJustify, false, 0, 2, 184},
        ColPosCase{"BeforeAStyleCode", "ab\x02" "cd", 200, taLeftJustify, false, 0, 2, 24},
        ColPosCase{"AfterAStyleCodeIsTheSameX", "ab\x02" "cd", 200, taLeftJustify, false, 0, 3, 24},
        ColPosCase{"BoldCharacterAfterTheCode", "ab\x02" "cd", 200, taLeftJustify, false, 0, 4, 33},
        ColPosCase{"SecondLineStartsAtTheMargin", "aaaa bbbb cccc", 96, taLeftJustify, false, 1, 2, 24}),
    [](const ::testing::TestParamInfo<ColPosCase>& info) { return std::string(info.param.Name); });

// Scrolling by 5 shifts each x to the left: column 0 goes from 8 to 3 and column 2 from 24 to 19.
TEST_F(LayoutTest, ColPosSubtractsTheHorizontalScroll) {
  Lay("abc def", 200);
  Memo->SetDisplayLeft(5);
  EXPECT_EQ(Memo->ColPos(Par(), 0, 0, 0), 3);
  EXPECT_EQ(Memo->ColPos(Par(), 0, 0, 2), 19);
}

// The width is a by-product of the latest ColPos call, so it must be read before the next one.
// Column 3 stands after the bold code, before a 9-pixel c; column 1 stands before a plain b.
TEST_F(LayoutTest, ColPosKeepsTheWidthOfTheCharacterAfterThePosition) {
  Lay("ab\x02" "cd", 200);
  Memo->ColPos(Par(), 0, 0, 3);
  EXPECT_EQ(Memo->getCharWidthAtCol(), 9);
  Memo->ColPos(Par(), 0, 0, 1);
  EXPECT_EQ(Memo->getCharWidthAtCol(), 8);
}

// ColNb inverts ColPos: the column found at a column's x lies at that x.
TEST_F(LayoutTest, ColNbRoundTripsColPosOnEveryAlignment) {
  struct Setting {
    TAlignment Alignment;
    Boolean Justified;
  };
  const std::string text = "aaaa bb\x02" "c\x02 d\tee ff gggggggg hh";
  for (Setting s : {Setting{taLeftJustify, false}, Setting{taCenter, false}, Setting{taRightJustify, false},
                    Setting{taLeftJustify, true}}) {
    Memo->setAlignmentValue(s.Alignment);
    Memo->setJustifiedValue(s.Justified);
    Lay(text, 150);
    const ParInfo* p = Par();
    // The text has to wrap, because a justified paragraph stretches its lines except the last, and
    // both kinds are to be tried.
    ASSERT_GT(p->LineCount, 1);
    for (Integer l = 0; l < p->LineCount; ++l) {
      const LineInfo& line = p->Line(l);
      // The upper bound is included, so the position behind the last character is tried too.
      for (Integer c = 0; c <= line.Stop - line.Start; ++c) {
        const Integer x = Memo->ColPos(Par(), 0, l, c);
        const Integer found = Memo->ColNb(Par(), 0, l, x, false);
        // Positions are compared, not columns: around a style code two columns share one x, and
        // ColNb may return either.
        EXPECT_EQ(Memo->ColPos(Par(), 0, l, found), x)
            << "alignment " << int(s.Alignment) << " justified " << s.Justified << " line " << l << " col " << c;
      }
    }
  }
}

struct ColNbCase {
  const char* Name;
  std::string Text;
  Integer X;
  // When set, a hit on the right half of a tab stays in front of it. In "\tb" the tab covers x 8
  // to 72, so x 60 gives column 0 instead of 1.
  Boolean TabSnap;
  Integer Column;
};

class ColNbTest : public LayoutTest, public ::testing::WithParamInterface<ColNbCase> {};

// The middle of a character decides: a covers 8 to 16, so x 11 gives column 0 and x 12 gives 1.
// For a 9-pixel bold character the half is cut to 4, so one starting at 26 turns over at x 30. An
// empty line gives 1 to the right of its origin, one more than its length.
TEST_P(ColNbTest, GivesTheNearestColumn) {
  const ColNbCase& c = GetParam();
  Lay(c.Text, 400);
  EXPECT_EQ(Memo->ColNb(Par(), 0, 0, c.X, c.TabSnap), c.Column);
}

// The line starts at x 8; "ab" has boundaries at 8, 16, 24.
INSTANTIATE_TEST_SUITE_P(
    Layout, ColNbTest,
    ::testing::Values(ColNbCase{"LeftOfTheLine", "ab", -30, false, 0},
                      ColNbCase{"LeftHalfOfTheFirstCharacter", "ab", 11, false, 0},
                      ColNbCase{"RightHalfOfTheFirstCharacter", "ab", 12, false, 1},
                      ColNbCase{"RightOfTheEnd", "ab", 300, false, 2},
                      ColNbCase{"EmptyLineGivesOneMore", "", 300, false, 1},
                      ColNbCase{"EmptyLineLeftOfTheOrigin", "", 0, false, 0},
                      ColNbCase{"LeadingCodesAreSkipped", "\x02\x01" "ab", 0, false, 2},
                      ColNbCase{"LeftHalfOfATab", "\tb", 20, false, 0},
                      ColNbCase{"RightHalfOfATab", "\tb", 60, false, 1},
                      ColNbCase{"RightHalfOfATabWithTabSnap", "\tb", 60, true, 0},
                      ColNbCase{"LeftHalfOfATabWithTabSnap", "\tb", 20, true, 0},
                      ColNbCase{"AfterTheTabWithTabSnap", "\tb", 73, true, 1},
                      // Bold boundaries at 8, 17, 26, 35 (8, 16, 24, 32 if they were not bold).
                      ColNbCase{"BoldCharactersAreWider", "\x02" "abc", 29, false, 3},
                      ColNbCase{"BoldCharacterPastItsMiddle", "\x02" "abc", 30, false, 4},
                      ColNbCase{"HighlightCodeKeepsPlainWidths", "\x03" "abc", 29, false, 4}),
    [](const ::testing::TestParamInfo<ColNbCase>& info) { return std::string(info.param.Name); });

TEST_F(LayoutTest, ColNbMeasuresTabStopsFromTheLeftMarginOnAlignedLines) {
  // Layout and ColPos put the tab stop 64 pixels from the line's own start
  // (x 184); hit testing puts it on the grid from the left margin (x 136).
  Memo->setAlignmentValue(taRightJustify);
  Lay("a\tb", 200);
  ASSERT_EQ(Memo->ColPos(Par(), 0, 0, 2), 184);
  // The line is 72 pixels wide and starts at 8 + 184 - 72 = 120. Hit testing ends the tab at 136
  // and b at 144, so x 150 lies past the end and gives 3.
  EXPECT_EQ(Memo->ColNb(Par(), 0, 0, 150, false), 3);
  EXPECT_EQ(Memo->ColNb(Par(), 0, 0, 121, false), 0);
}

TEST_F(LayoutTest, NavigatorDisplayPositionGoesThroughColumnMapping) {
  Lay("aaaa bbbb cccc\r\nxy", 96);
  Memo->MeasureFontMetrics();
  TRiloNavigator nav(Memo);
  // The first line keeps the blank after "bbbb" and takes offsets 0 to 9, so the second starts at
  // 10.
  nav.SetPos(12);  // line 1, column 2
  const TPoint p = nav.GetDisplayPos();
  EXPECT_EQ(p.X, 24);
  EXPECT_EQ(p.Y, Memo->getLineHeight() + Memo->getBaselineOffset());
  TRiloNavigator back(Memo);
  // 3 pixels to the right is still in the left half of an 8-pixel character, and 2 pixels down is
  // still in the same line, so the position must come back unchanged.
  back.SetDisplayPos(TPoint(p.X + 3, Memo->getLineHeight() + 2));
  EXPECT_EQ(back.Pos, 12);
}

struct LineNbCase {
  Integer TopOrigin;
  Integer Y;
  // Relative to the line at the top of the window, not to the start of the text.
  Integer Line;
};

class LineNbTest : public LayoutTest, public ::testing::WithParamInterface<LineNbCase> {};

// The expected lines follow (Y + TopOrigin % 17) / 17, cut toward zero. With origin 20 the top
// line is scrolled by 3, so Y 13 gives 16 / 17 = 0 and Y 14 gives 1. Because of the cut, a Y less
// than one line above the top line still gives 0; Y -20 gives -17 / 17 = -1.
TEST_P(LineNbTest, MapsWindowYToLinesBelowTheTopLine) {
  Memo->MeasureFontMetrics();
  // The table is worked out for 17 pixels a line; with another height its numbers would mean
  // nothing.
  ASSERT_EQ(Memo->getLineHeight(), 17);
  Memo->SetTopOrigin(GetParam().TopOrigin);
  EXPECT_EQ(Memo->LineNb(GetParam().Y), GetParam().Line);
}

INSTANTIATE_TEST_SUITE_P(Layout, LineNbTest,
                         ::testing::Values(LineNbCase{0, 0, 0}, LineNbCase{0, 16, 0}, LineNbCase{0, 17, 1},
                                           LineNbCase{0, -5, 0}, LineNbCase{0, -16, 0}, LineNbCase{0, -17, -1},
                                           LineNbCase{20, 13, 0}, LineNbCase{20, 14, 1}, LineNbCase{20, -4, 0},
                                           LineNbCase{20, -20, -1}, LineNbCase{34, 0, 0}));

TEST_F(LayoutTest, LinePosIsTheTopOfTheLineInTheWindow) {
  Memo->MeasureFontMetrics();
  Memo->SetTopOrigin(20);
  EXPECT_EQ(Memo->LinePos(0), -3);
  EXPECT_EQ(Memo->LinePos(1), 14);
  Memo->SetTopOrigin(34);
  EXPECT_EQ(Memo->LinePos(2), 34);
}

// The closing break opens an empty third paragraph, so offset 8, the end of the text, belongs to
// paragraph 2.
TEST_F(LayoutTest, GetParFindsTheParagraphOfAnOffset) {
  Lay("ab\r\ncd\r\n", 200);
  EXPECT_EQ(Memo->GetPar(0), 0);
  EXPECT_EQ(Memo->GetPar(3), 0) << "the LF of a break belongs to its paragraph";
  EXPECT_EQ(Memo->GetPar(4), 1);
  EXPECT_EQ(Memo->GetPar(8), 2);
}

}  // namespace
