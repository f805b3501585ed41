// Lines of cosmetic pens, dotted pens, raster modes and the zig-zag that the
// painter draws under special text.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/gdi_support.h"

namespace {

// Draws lines, outlines and ellipses with various pens and compares the pixels with row patterns
// or single colours. Most expectations rest on one rule: a segment paints its start but not its
// end, while the current position moves to that end, so chained LineTo calls meet without painting
// the joint twice. Pen, background mode and raster mode are state of the device context and have
// to be set before the line is drawn. A pen is replaced in every context that holds it before it
// is deleted.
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
  // Column 6, left out by the first line as its end point, is now painted as the start of the
  // second one.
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
  // Going left from 5 to 2 paints 5, 4 and 3. The excluded end is the last point in drawing
  // direction, not the rightmost one.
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
    // In transparent mode the gaps of the dotted pen keep the white of the surface; in opaque mode
    // they would take the background colour.
    SetBkMode(S.DC, TRANSPARENT);
    MoveToEx(S.DC, 0, 2, nullptr);
    LineTo(S.DC, 15, 2);
    // A solid pen has to cover all 15 columns, because the line ends at x = 15 and that excluded
    // point already lies off the surface.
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
  // The square around each point reaches one pixel to every side, so a line at y = 3 covers rows 2
  // to 4 and leaves rows 1 and 5 blank.
  EXPECT_EQ(W.Row(1, kRed), "..........");
  // Points 2..6 each stamp a 3 x 3 square.
  EXPECT_EQ(W.Row(2, kRed), ".#######..");
  EXPECT_EQ(W.Row(4, kRed), ".#######..");
  EXPECT_EQ(W.Row(5, kRed), "..........");
  // The stock pen takes the place of the wide one, so there is no need to remember what was
  // selected before.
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
  // The gaps are painted in the background colour, which makes the red pattern the exact
  // complement of the black one.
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
  // White xor yellow clears red and green and leaves blue: 255 ^ 255 = 0 and 255 ^ 0 = 255.
  // Repeating the same line applies the same xor again and brings white back.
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
  // Each period of four columns crosses the middle row twice, at x = 1 going up and x = 3 going
  // down. The turning points belong to the segment that starts there, such as (2, 0) to the
  // downward one.
  EXPECT_EQ(S.Row(1), ".#.#.#.#.#.#");
  EXPECT_EQ(S.Row(2), "#...#...#...");
}

TEST(Lines, BinaryRasterOperationsTable) {
  // The blue bytes 0xCC and 0xAA contain every pairing of a pen bit with a destination bit, so a
  // wrong operation shows up there. For example, pen and not destination is 0xCC & 0x55 = 0x44.
  const COLORREF Pen = RGB(0xF0, 0x0F, 0xCC), Dst = RGB(0xFF, 0x00, 0xAA);
  struct TCase {
    Integer Rop2;
    COLORREF Expected;
  } Cases[] = {
      {R2_BLACK, RGB(0, 0, 0)},       {R2_WHITE, RGB(255, 255, 255)},    {R2_COPYPEN, Pen},
      {R2_NOP, Dst},                  {R2_NOT, RGB(0x00, 0xFF, 0x55)},   {R2_XORPEN, RGB(0x0F, 0x0F, 0x66)},
      {4 /* not copy */, RGB(0x0F, 0xF0, 0x33)}, {9 /* mask */, RGB(0xF0, 0x00, 0x88)},
      {15 /* merge */, RGB(0xFF, 0x0F, 0xEE)},   {5 /* mask pen not */, RGB(0x00, 0x0F, 0x44)},
      {3 /* mask not pen */, RGB(0x0F, 0x00, 0x22)},
  };
  for (const TCase& C : Cases) {
    TTestSurface S(2, 1);
    SetPixel(S.DC, 0, 0, Dst);
    HPEN P = CreatePen(PS_SOLID, 1, Pen);
    SelectObject(S.DC, P);
    SetROP2(S.DC, C.Rop2);
    MoveToEx(S.DC, 0, 0, nullptr);
    // The end point is excluded, so this paints just the pixel at (0, 0), and the operation is
    // applied to it once.
    LineTo(S.DC, 1, 0);
    EXPECT_EQ(GetPixel(S.DC, 0, 0), C.Expected) << C.Rop2;
    SelectObject(S.DC, GetStockObject(BLACK_PEN));
    DeleteObject(P);
  }
}

// Coordinates far outside the surface are clipped without overflow and
// without stepping through millions of invisible pixels; a dotted line keeps
// its phase from the real start.
TEST(Lines, FarAwayCoordinates) {
  TTestSurface S(12, 4);
  MoveToEx(S.DC, MinInt, 1, nullptr);
  // The distance from MinInt to MaxInt does not fit a 32-bit signed integer, so clipping must not
  // compute it in that type.
  LineTo(S.DC, MaxInt, 1);
  EXPECT_EQ(S.Row(1), std::string(12, '#'));
  HPEN Dot = CreatePen(PS_DOT, 1, RGB(255, 0, 0));
  SelectObject(S.DC, Dot);
  SetBkMode(S.DC, TRANSPARENT);
  MoveToEx(S.DC, -4, 2, nullptr);  // dots at -4..-2, 2..4, 8..10
  LineTo(S.DC, 1000000, 2);
  EXPECT_EQ(S.Row(2, RGB(255, 0, 0)), "..###...###.");
  TTestSurface V(4, 6);
  SelectObject(V.DC, Dot);
  SetBkMode(V.DC, TRANSPARENT);
  MoveToEx(V.DC, 3, 600000, nullptr);  // upwards: dots at 600000 - 6k .. 6k - 2
  LineTo(V.DC, 3, -100000000);
  // 600000 is a multiple of 6, so the pattern of three on and three off can be followed from the
  // far start: y = 0 is a whole number of periods away and painted, y = 3 is three steps into a
  // period and blank, y = 5 is one step in and painted.
  EXPECT_EQ(GetPixel(V.DC, 3, 0), RGB(255, 0, 0));
  EXPECT_EQ(GetPixel(V.DC, 3, 3), RGB(255, 255, 255));
  EXPECT_EQ(GetPixel(V.DC, 3, 5), RGB(255, 0, 0));
  SelectObject(V.DC, GetStockObject(BLACK_PEN));
  SelectObject(S.DC, GetStockObject(BLACK_PEN));
  DeleteObject(Dot);
  // Nothing is asked of the pixels from here on; the calls only have to cope with extreme sizes
  // and report success.
  EXPECT_TRUE(Ellipse(S.DC, -1000000000, -1000000000, 1000000000, 1000000000));
  EXPECT_TRUE(Rectangle(S.DC, MinInt, MinInt, MaxInt, MaxInt));
  const RECT Huge(MinInt, MinInt, MaxInt, MaxInt);
  EXPECT_TRUE(InvertRect(S.DC, &Huge));
  EXPECT_EQ(GetPixel(S.DC, MaxInt, MaxInt), CLR_INVALID);
  SetTextAlign(S.DC, TA_RIGHT | TA_UPDATECP);
  MoveToEx(S.DC, MinInt, MinInt, nullptr);
  // With TA_UPDATECP the text starts from the current position instead of the 0, 0 passed here.
  // Right alignment then moves it left by its width, which from MinInt would overflow plain
  // integer arithmetic.
  EXPECT_TRUE(TextOutA(S.DC, 0, 0, "abc", 3));
}

TEST(Lines, EllipseStaysInsideItsRectangle) {
  TTestSurface S(12, 12);
  HBRUSH Red = CreateSolidBrush(RGB(255, 0, 0));
  SelectObject(S.DC, Red);
  Ellipse(S.DC, 1, 1, 11, 9);
  // Right 11 and bottom 9 are exclusive, so row 0, rows 9 to 11 (3 x 12 = 36 pixels) and column 11
  // must stay white.
  EXPECT_EQ(S.Count(RGB(255, 255, 255), TRect(0, 0, 12, 1)), 12);
  EXPECT_EQ(S.Count(RGB(255, 255, 255), TRect(0, 9, 12, 12)), 36);
  EXPECT_EQ(S.Count(RGB(255, 255, 255), TRect(11, 0, 12, 12)), 12);
  EXPECT_GT(S.Count(RGB(255, 0, 0)), 30);
  EXPECT_EQ(GetPixel(S.DC, 6, 1), RGB(0, 0, 0));  // outline at the top centre
  SelectObject(S.DC, GetStockObject(WHITE_BRUSH));
  DeleteObject(Red);
}

TEST(Lines, PolylineJoinsPoints) {
  TTestSurface S(5, 5);
  const POINT P[3] = {{0, 0}, {4, 0}, {4, 4}};
  EXPECT_TRUE(Polyline(S.DC, P, 3));
  EXPECT_EQ(S.Row(0), "#####");  // the corner is the second segment's start
  EXPECT_EQ(S.Row(3), "....#");
  // The last point of the whole polyline is left out, just as with a single line, so (4, 4) stays
  // white.
  EXPECT_EQ(S.Row(4), ".....");
  // A single point gives no segment, and the call refuses it.
  EXPECT_FALSE(Polyline(S.DC, P, 1));
}

}  // namespace
