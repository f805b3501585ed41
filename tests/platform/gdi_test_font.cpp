// The synthetic test font: fixed metrics whatever the requested size, so that
// layout tests can count pixels.
#include <gtest/gtest.h>

#include "platform/gdi/Fonts.h"
#include "platform/gdi_support.h"

namespace {

// Measures the synthetic font through the GDI text calls. Each table row pairs a requested height,
// weight and slant with the advance expected for it, and the parameterized test compares text
// metrics, byte widths and a string extent against that row. The other tests cover face lookup, a
// null DC, refused arguments and long runs. Fonts are selected in an inner scope, so the old font
// is back in place before DeleteDC runs.
struct TTestFontCase {
  Integer Height;
  Integer Weight;
  bool Italic;
  Integer Advance;
};

class TestFontMetrics : public ::testing::TestWithParam<TTestFontCase> {};

TEST_P(TestFontMetrics, SameMetricsAtEverySize) {
  const TTestFontCase C = GetParam();
  HDC DC = CreateScreenDC();
  {
    TSelectedFont F(DC, TestFontFace, C.Height, C.Weight, C.Italic);
    TEXTMETRICA M;
    ASSERT_TRUE(GetTextMetricsA(DC, &M));
    EXPECT_EQ(M.tmHeight, 16);
    EXPECT_EQ(M.tmAscent, 13);
    EXPECT_EQ(M.tmDescent, 3);
    EXPECT_EQ(M.tmInternalLeading, 0);
    EXPECT_EQ(M.tmMaxCharWidth, 9);
    EXPECT_EQ(M.tmOverhang, 0);
    EXPECT_EQ(M.tmAveCharWidth, C.Advance);

    // GetCharWidthA includes both ends of its range, so 0 to 255 fills 256 entries.
    Integer Widths[256];
    ASSERT_TRUE(GetCharWidthA(DC, 0, 255, Widths));
    for (int I = 0; I < 256; ++I) ASSERT_EQ(Widths[I], C.Advance) << "byte " << I;

    SIZE S;
    // Twelve printable characters plus a tab, 0x01 and 0xE9 make 15 bytes. Each takes one advance,
    // so the tab is not expanded: 15 * 8 = 120 at normal weight.
    ASSERT_TRUE(GetTextExtentPoint32A(DC, "Hello, world\t\x01\xE9", 15, &S));
    EXPECT_EQ(S.cx, 15 * C.Advance);
    EXPECT_EQ(S.cy, 16);
  }
  DeleteDC(DC);
}

INSTANTIATE_TEST_SUITE_P(Sizes, TestFontMetrics,
                         ::testing::Values(TTestFontCase{-11, FW_NORMAL, false, 8}, TTestFontCase{0, FW_NORMAL, false, 8},
                                           TTestFontCase{40, FW_NORMAL, true, 8}, TTestFontCase{-200, FW_BOLD, false, 9},
                                           TTestFontCase{-13, FW_SEMIBOLD, false, 8},
                                           TTestFontCase{-13, FW_HEAVY, true, 9}));

TEST(TestFont, FaceNameIsCaseInsensitive) {
  HDC DC = CreateScreenDC();
  {
    TSelectedFont F(DC, "rilo test FIXED", -30, FW_BOLD);
    EXPECT_EQ(ExtentOf(DC, "abc"), 27);
  }
  DeleteDC(DC);
}

TEST(TestFont, NoDeviceContextMeasuresNothing) {
  // Starts at 5 so that the zeros below prove the failing call cleared the size.
  SIZE S{5, 5};
  EXPECT_FALSE(GetTextExtentPoint32A(nullptr, "abc", 3, &S));
  EXPECT_EQ(S.cx, 0);
  EXPECT_EQ(S.cy, 0);
  TEXTMETRICA M;
  EXPECT_FALSE(GetTextMetricsA(nullptr, &M));
}

TEST(TestFont, BadArgumentsAreRefused) {
  HDC DC = CreateScreenDC();
  SIZE S{};
  EXPECT_FALSE(GetTextExtentPoint32A(DC, "abc", -1, &S));
  EXPECT_FALSE(GetTextExtentPoint32A(DC, nullptr, 3, &S));
  EXPECT_TRUE(GetTextExtentPoint32A(DC, nullptr, 0, &S));
  EXPECT_EQ(S.cx, 0);
  Integer W[2];
  EXPECT_FALSE(GetCharWidthA(DC, 10, 5, W));
  // Two entries would fit in W; the range is refused because 256 lies past the last byte value.
  EXPECT_FALSE(GetCharWidthA(DC, 255, 256, W));
  DeleteDC(DC);
}

// A run longer than any chunk measures as the sum of its chunks, and a
// huge run does not overflow.
TEST(TestFont, ChunkedMeasuringAddsUp) {
  HDC DC = CreateScreenDC();
  {
    TSelectedFont F(DC, TestFontFace, -13);
    std::string Long(100000, 'w');
    Integer Sum = 0;
    // 48 full chunks cover 98304 characters and the last one takes the remaining 1696.
    for (size_t P = 0; P < Long.size(); P += 2048) {
      const Integer N = static_cast<Integer>(std::min<size_t>(2048, Long.size() - P));
      SIZE S;
      GetTextExtentPoint32A(DC, Long.data() + P, N, &S);
      Sum += S.cx;
    }
    EXPECT_EQ(Sum, 800000);
    EXPECT_EQ(ExtentOf(DC, Long), 800000);
  }
  DeleteDC(DC);
}

}  // namespace
