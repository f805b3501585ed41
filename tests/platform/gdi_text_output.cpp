// Drawing text: the current position, alignment, backgrounds, clipping,
// decorations and justification, checked pixel by pixel with the test font.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "platform/gdi/Fonts.h"
#include "platform/gdi_support.h"

namespace {

constexpr COLORREF kBlack = RGB(0, 0, 0);
constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kRed = RGB(255, 0, 0);

class TextOutput : public ::testing::Test {
 protected:
  TTestSurface S{120, 40};
  TSelectedFont Font{S.DC, TestFontFace, -13};
};

TEST_F(TextOutput, UpdateCpAdvancesByMeasuredWidth) {
  SetTextAlign(S.DC, TA_BASELINE | TA_UPDATECP);
  SetBkMode(S.DC, TRANSPARENT);
  MoveToEx(S.DC, 3, 20, nullptr);
  ASSERT_TRUE(ExtTextOutA(S.DC, 0, 0, 0, nullptr, "Ab c", 4, nullptr));
  POINT P;
  GetCurrentPositionEx(S.DC, &P);
  EXPECT_EQ(P.X, 3 + ExtentOf(S.DC, "Ab c"));
  EXPECT_EQ(P.X, 35);
  EXPECT_EQ(P.Y, 20);
  // A second run continues where the first ended.
  ExtTextOutA(S.DC, 0, 0, 0, nullptr, "x", 1, nullptr);
  GetCurrentPositionEx(S.DC, &P);
  EXPECT_EQ(P.X, 43);
}

// Capitals are 10-pixel filled boxes standing on the baseline with one
// pixel of gap on either side; small letters are 7 pixels high; spaces are empty.
TEST_F(TextOutput, BoxGlyphsSitOnTheBaseline) {
  SetTextAlign(S.DC, TA_BASELINE);
  SetBkMode(S.DC, TRANSPARENT);
  ExtTextOutA(S.DC, 0, 20, 0, nullptr, "A a.", 4, nullptr);
  //                                    A         space      a          .
  EXPECT_EQ(S.Row(19, kBlack, 0, 32), ".######." "........" ".######." ".######.");
  EXPECT_EQ(S.Row(13, kBlack, 0, 32), ".######." "........" ".######." ".#....#.");
  EXPECT_EQ(S.Row(12, kBlack, 0, 32), ".######." "........" "........" ".#....#.");
  EXPECT_EQ(S.Row(10, kBlack, 0, 32), ".######." "........" "........" ".######.");
  EXPECT_EQ(S.Row(9, kBlack, 0, 32), std::string(32, '.'));
  EXPECT_EQ(S.Row(20, kBlack, 0, 32), std::string(32, '.'));
}

TEST(TextOutputAlign, VerticalReferencePoints) {
  struct TCase {
    Cardinal Align;
    Integer Y;
  } Cases[] = {{TA_TOP, 7}, {TA_BASELINE, 20}, {TA_BOTTOM, 23}};
  for (const TCase& C : Cases) {
    TTestSurface S(40, 40);
    TSelectedFont F(S.DC, TestFontFace, -13);
    SetTextAlign(S.DC, C.Align);
    ExtTextOutA(S.DC, 0, C.Y, 0, nullptr, "H", 1, nullptr);
    // Whatever the reference, the box's bottom row is the row above the baseline 20.
    EXPECT_EQ(S.Row(19, kBlack, 0, 8), ".######.") << C.Align;
    EXPECT_EQ(S.Row(20, kBlack, 0, 8), "........") << C.Align;
  }
}

TEST(TextOutputAlign, RightAndCentreAlignment) {
  TTestSurface S(60, 20);
  TSelectedFont F(S.DC, TestFontFace, -13);
  SetTextAlign(S.DC, TA_RIGHT | TA_TOP);
  ExtTextOutA(S.DC, 40, 0, 0, nullptr, "HH", 2, nullptr);
  EXPECT_EQ(S.Row(12, kBlack, 24, 42), ".######..######...");
  SetTextAlign(S.DC, TA_RIGHT | TA_TOP | TA_UPDATECP);
  MoveToEx(S.DC, 20, 0, nullptr);
  ExtTextOutA(S.DC, 0, 0, 0, nullptr, "H", 1, nullptr);
  POINT P;
  GetCurrentPositionEx(S.DC, &P);
  EXPECT_EQ(P.X, 12);
}

TEST_F(TextOutput, OpaqueBackgroundFillsTheCell) {
  SetTextAlign(S.DC, TA_TOP);
  SetBkMode(S.DC, OPAQUE);
  SetBkColor(S.DC, kRed);
  ExtTextOutA(S.DC, 10, 5, 0, nullptr, "  ", 2, nullptr);
  EXPECT_EQ(S.Count(kRed), 16 * 16);
  EXPECT_EQ(S.Count(kRed, TRect(10, 5, 26, 21)), 16 * 16);
  // Transparent mode leaves the background alone.
  SetBkMode(S.DC, TRANSPARENT);
  SetBkColor(S.DC, RGB(0, 255, 0));
  ExtTextOutA(S.DC, 50, 5, 0, nullptr, "  ", 2, nullptr);
  EXPECT_EQ(S.Count(RGB(0, 255, 0)), 0);
}

TEST_F(TextOutput, OpaqueRectangleAndClipping) {
  SetTextAlign(S.DC, TA_TOP);
  SetBkMode(S.DC, TRANSPARENT);
  SetBkColor(S.DC, kRed);
  const RECT R(2, 2, 13, 30);
  ExtTextOutA(S.DC, 0, 0, ETO_OPAQUE | ETO_CLIPPED, &R, "HH", 2, nullptr);
  EXPECT_EQ(S.Count(kBlack, TRect(13, 0, 120, 40)), 0);  // clipped at the right edge
  EXPECT_EQ(S.Row(12, kBlack, 0, 16), "..#####..####...");
  EXPECT_EQ(S.Count(kRed) + S.Count(kBlack), R.Width() * R.Height());
}

TEST_F(TextOutput, TextColorAndDecorations) {
  LOGFONTA L = MakeLogFont(TestFontFace, -13);
  L.lfUnderline = 1;
  L.lfStrikeOut = 1;
  TSelectedFont U(S.DC, L);
  SetTextAlign(S.DC, TA_BASELINE);
  SetBkMode(S.DC, TRANSPARENT);
  SetTextColor(S.DC, kRed);
  ExtTextOutA(S.DC, 0, 20, 0, nullptr, "  ", 2, nullptr);
  EXPECT_EQ(S.Row(21, kRed, 0, 18), "################..");  // underline one below the baseline
  EXPECT_EQ(S.Row(15, kRed, 0, 18), "################..");  // strike-out through the middle
  EXPECT_EQ(S.Count(kRed), 32);
}

// SetTextJustification: Extra div Count per space, the remainder handed out
// by an accumulator started at half of it (the rule column mapping uses);
// measuring includes it and drawing consumes it.
struct TJustifyCase {
  const char* Text;
  Integer Extra;
  Integer Count;
  Integer ExpectedWidth;
};

class Justification : public ::testing::TestWithParam<TJustifyCase> {};

TEST_P(Justification, SpreadsExtraPixelsOverSpaces) {
  const TJustifyCase C = GetParam();
  TTestSurface S(300, 20);
  TSelectedFont F(S.DC, TestFontFace, -13);
  const Integer N = static_cast<Integer>(strlen(C.Text));
  SetTextJustification(S.DC, C.Extra, C.Count);
  EXPECT_EQ(ExtentOf(S.DC, C.Text), C.ExpectedWidth);
  EXPECT_EQ(ExtentOf(S.DC, C.Text), C.ExpectedWidth) << "measuring must not consume";
  SetTextAlign(S.DC, TA_TOP | TA_UPDATECP);
  MoveToEx(S.DC, 0, 0, nullptr);
  ExtTextOutA(S.DC, 0, 0, 0, nullptr, C.Text, static_cast<Cardinal>(N), nullptr);
  POINT P;
  GetCurrentPositionEx(S.DC, &P);
  EXPECT_EQ(P.X, C.ExpectedWidth);
  // All breaks used up: the same text now measures plain.
  EXPECT_EQ(ExtentOf(S.DC, C.Text), 8 * N);
}

INSTANTIATE_TEST_SUITE_P(Cases, Justification,
                         ::testing::Values(TJustifyCase{"a b c d", 9, 3, 56 + 9},  // 3+3+3
                                           TJustifyCase{"a b c d", 10, 3, 56 + 10},  // 4+3+3
                                           TJustifyCase{"a b c d", 2, 3, 56 + 2},    // 1+1+0
                                           TJustifyCase{"abcd", 7, 2, 32},           // no spaces: nothing
                                           TJustifyCase{"a b c d", -3, 3, 56 - 3},   // condensing
                                           TJustifyCase{"a b c d", 5, 0, 56}));      // count 0: off

TEST(JustificationSplit, RemainderIsSpreadByTheAccumulatorAcrossCalls) {
  TTestSurface S(300, 20);
  TSelectedFont F(S.DC, TestFontFace, -13);
  SetTextAlign(S.DC, TA_TOP | TA_UPDATECP);
  MoveToEx(S.DC, 0, 0, nullptr);
  SetTextJustification(S.DC, 5, 3);  // spaces get 2, 1, 2
  std::vector<Integer> Xs;
  for (const char* Piece : {"a ", "b ", "c ", "d "}) {
    ExtTextOutA(S.DC, 0, 0, 0, nullptr, Piece, 2, nullptr);
    POINT P;
    GetCurrentPositionEx(S.DC, &P);
    Xs.push_back(P.X);
  }
  EXPECT_EQ(Xs, (std::vector<Integer>{18, 35, 53, 69}));  // the fourth space gets nothing
  SetTextJustification(S.DC, 0, 0);
  EXPECT_EQ(ExtentOf(S.DC, "a b"), 24);
}

TEST(JustificationDx, ExplicitAdvancesWin) {
  TTestSurface S(100, 20);
  TSelectedFont F(S.DC, TestFontFace, -13);
  SetTextAlign(S.DC, TA_TOP | TA_UPDATECP);
  const Integer Dx[3] = {10, 20, 5};
  SetTextJustification(S.DC, 30, 1);
  ExtTextOutA(S.DC, 0, 0, 0, nullptr, "H H", 3, Dx);
  POINT P;
  GetCurrentPositionEx(S.DC, &P);
  EXPECT_EQ(P.X, 35);
  EXPECT_EQ(S.Row(12, kBlack, 0, 40), ".######" + std::string(23, '.') + ".######...");
}

TEST(TextOutputSurface, ScreenDcMeasuresButDrawsNothing) {
  HDC DC = CreateScreenDC();
  EXPECT_TRUE(TextOutA(DC, 0, 0, "abc", 3));
  EXPECT_EQ(GetPixel(DC, 0, 0), CLR_INVALID);
  EXPECT_EQ(GetDeviceCaps(DC, LOGPIXELSX), 96);
  EXPECT_EQ(GetDeviceCaps(DC, LOGPIXELSY), 96);
  DeleteDC(DC);
}

}  // namespace
