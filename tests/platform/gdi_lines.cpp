// Lines of cosmetic pens, dotted pens, raster modes and the zig-zag that the
// painter draws under special text.
#include <gtest/gtest.h>

#include <vector>

#include "platform/gdi_support.h"

namespace {

constexpr COLORREF kBlack = RGB(0, 0, 0);
constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kWhite = RGB(255, 255, 255);

TEST(Lines, LineToLeavesTheEndPointAndMovesThePosition) {
  TTestSurface S(10, 3);
  MoveToEx(S.DC, 1, 1, nullptr);
  LineTo(S.DC, 6, 1);
  EXPECT_EQ(S.Row(1), ".#####....");
  POINT P;
  GetCurrentPositionEx(S.DC, &P);
  EXPECT_EQ(P, TPoint(6, 1));
  LineTo(S.DC, 6, 3);  // continues down from (6, 1)
  EXPECT_EQ(S.Row(1), ".######...");
  EXPECT_EQ(S.Row(2), "......#...");
}

TEST(Lines, DiagonalsAndDirections) {
  TTestSurface S(6, 6);
  MoveToEx(S.DC, 0, 0, nullptr);
  LineTo(S.DC, 4, 4);
  for (Integer I = 0; I < 4; ++I) EXPECT_EQ(GetPixel(S.DC, I, I), kBlack) << I;
  EXPECT_EQ(GetPixel(S.DC, 4, 4), kWhite);
  MoveToEx(S.DC, 5, 0, nullptr);
  LineTo(S.DC, 5, -3);  // entirely clipped upwards, no crash
  MoveToEx(S.DC, 5, 5, nullptr);
  LineTo(S.DC, 2, 5);
  EXPECT_EQ(S.Row(5), "...###");
}

TEST(Lines, PenStylesWidthsAndNull) {
  struct TCase {
    Integer Style, Width;
    const char* Row;
  } Cases[] = {
      {PS_SOLID, 1, "..............."},
      {PS_DOT, 1, "###...###...###"},
      {PS_NULL, 1, "..............."},
  };
  for (const TCase& C : Cases) {
    TTestSurface S(15, 5);
    HPEN Pen = CreatePen(C.Style, C.Width, kRed);
    HGDIOBJ Old = SelectObject(S.DC, Pen);
    SetBkMode(S.DC, TRANSPARENT);
    MoveToEx(S.DC, 0, 2, nullptr);
    LineTo(S.DC, 15, 2);
    const std::string Expected = C.Style == PS_SOLID ? std::string(15, '#') : C.Row;
    EXPECT_EQ(S.Row(2, kRed), Expected) << C.Style;
    SelectObject(S.DC, Old);
    DeleteObject(Pen);
  }
  TTestSurface W(10, 6);
  HPEN Wide = CreatePen(PS_SOLID, 3, kRed);
  SelectObject(W.DC, Wide);
  MoveToEx(W.DC, 2, 3, nullptr);
  LineTo(W.DC, 7, 3);
  EXPECT_EQ(W.Row(1, kRed), "..........");
  // Points 2..6 each stamp a 3 x 3 square.
  EXPECT_EQ(W.Row(2, kRed), ".#######..");
  EXPECT_EQ(W.Row(4, kRed), ".#######..");
  EXPECT_EQ(W.Row(5, kRed), "..........");
  SelectObject(W.DC, GetStockObject(BLACK_PEN));
  DeleteObject(Wide);
}

TEST(Lines, OpaqueDotsFillTheGapsWithTheBackground) {
  TTestSurface S(12, 1);
  HPEN Pen = CreatePen(PS_DOT, 1, kBlack);
  SelectObject(S.DC, Pen);
  SetBkMode(S.DC, OPAQUE);
  SetBkColor(S.DC, kRed);
  MoveToEx(S.DC, 0, 0, nullptr);
  LineTo(S.DC, 12, 0);
  EXPECT_EQ(S.Row(0, kBlack), "###...###...");
  EXPECT_EQ(S.Row(0, kRed), "...###...###");
  SelectObject(S.DC, GetStockObject(BLACK_PEN));
  DeleteObject(Pen);
}

TEST(Lines, XorModeDrawsAndUndraws) {
  TTestSurface S(8, 1);
  SetROP2(S.DC, R2_XORPEN);
  HPEN Pen = CreatePen(PS_SOLID, 1, RGB(255, 255, 0));
  SelectObject(S.DC, Pen);
  MoveToEx(S.DC, 0, 0, nullptr);
  LineTo(S.DC, 4, 0);
  EXPECT_EQ(S.Row(0, RGB(0, 0, 255)), "####....");
  MoveToEx(S.DC, 0, 0, nullptr);
  LineTo(S.DC, 4, 0);
  EXPECT_EQ(S.Count(kWhite), 8);
  SelectObject(S.DC, GetStockObject(BLACK_PEN));
  DeleteObject(Pen);
}

// The painter's special underline: from (x0, y + 2) alternately up to y and
// back to y + 2 every two pixels.
TEST(Lines, ZigZagUnderline) {
  TTestSurface S(12, 4);
  const Integer Y = 0;
  MoveToEx(S.DC, 0, Y + 2, nullptr);
  std::vector<TPoint> Points;
  for (Integer X = 0; X < 12; X += 4) {
    LineTo(S.DC, X + 2, Y);
    LineTo(S.DC, X + 4, Y + 2);
  }
  EXPECT_EQ(S.Row(0), "..#...#...#.");
  EXPECT_EQ(S.Row(1), ".#.#.#.#.#.#");
  EXPECT_EQ(S.Row(2), "#...#...#...");
}

TEST(Lines, PolylineJoinsPoints) {
  TTestSurface S(5, 5);
  const POINT P[3] = {{0, 0}, {4, 0}, {4, 4}};
  EXPECT_TRUE(Polyline(S.DC, P, 3));
  EXPECT_EQ(S.Row(0), "#####");  // the corner is the second segment's start
  EXPECT_EQ(S.Row(3), "....#");
  EXPECT_EQ(S.Row(4), ".....");
  EXPECT_FALSE(Polyline(S.DC, P, 1));
}

}  // namespace
