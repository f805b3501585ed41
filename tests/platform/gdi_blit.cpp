// Block transfers and rectangle fills, read back with GetPixel.
#include <gtest/gtest.h>

#include "platform/gdi_support.h"

namespace {

// Exercises rectangle fills, inversion, frames, block copies, stretching and clipping, and proves
// each result by reading pixels back. Apart from the closing test, which wraps a cairo surface
// directly, the tests draw on fresh surfaces that start out white, so an untouched pixel is
// recognisable and totals can be worked out from the surface size. Results come back one pixel at
// a time or as counts and row patterns from the surface helper. A brush that gets selected is
// swapped out again before it is deleted.
constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kBlack = RGB(0, 0, 0);
constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kBlue = RGB(0, 0, 255);

TEST(Fill, FillRectCoversLeftTopInclusiveRightBottomExclusive) {
  TTestSurface S(10, 10);
  HBRUSH B = CreateSolidBrush(kRed);
  const RECT R(2, 3, 5, 7);
  EXPECT_EQ(FillRect(S.DC, &R, B), 1);
  // Right and bottom are exclusive, so the width is 5 - 2 = 3 and the height 7 - 3 = 4. The four
  // reads below pin the last painted corner and its first unpainted neighbours.
  EXPECT_EQ(S.Count(kRed), 3 * 4);
  EXPECT_EQ(GetPixel(S.DC, 2, 3), kRed);
  EXPECT_EQ(GetPixel(S.DC, 4, 6), kRed);
  EXPECT_EQ(GetPixel(S.DC, 5, 6), kWhite);
  EXPECT_EQ(GetPixel(S.DC, 4, 7), kWhite);
  // Rectangles reaching outside the bitmap are clipped, not wrapped.
  const RECT Big(-100, -100, 100, 1);
  FillRect(S.DC, &Big, B);
  // Only row 0 of the big rectangle lies on the surface, which adds 10 pixels. The first fill
  // began at row 3, so the two areas do not overlap and the counts simply add up.
  EXPECT_EQ(S.Count(kRed), 12 + 10);
  DeleteObject(B);
}

TEST(Fill, InvertRectInvertsTwiceBack) {
  TTestSurface S(8, 4);
  SetPixel(S.DC, 1, 1, RGB(10, 20, 30));
  const RECT R(0, 0, 4, 4);
  InvertRect(S.DC, &R);
  // Inversion takes each channel from 255, so 10, 20, 30 becomes 245, 235, 225. A second pass over
  // the same rectangle therefore restores the original exactly.
  EXPECT_EQ(GetPixel(S.DC, 1, 1), RGB(245, 235, 225));
  EXPECT_EQ(GetPixel(S.DC, 0, 0), kBlack);
  EXPECT_EQ(GetPixel(S.DC, 4, 0), kWhite);
  InvertRect(S.DC, &R);
  EXPECT_EQ(GetPixel(S.DC, 1, 1), RGB(10, 20, 30));
  // 8 x 4 = 32 pixels, less the one that was set by hand.
  EXPECT_EQ(S.Count(kWhite), 31);
}

TEST(Fill, FrameRectAndRectangle) {
  TTestSurface S(10, 10);
  HBRUSH Red = CreateSolidBrush(kRed);
  const RECT R(1, 1, 6, 5);
  FrameRect(S.DC, &R, Red);
  // The frame is one pixel thick and lies inside the rectangle: with right 6 and bottom 5
  // exclusive, its far edges are column 5 and row 4.
  EXPECT_EQ(S.Row(1, kRed), ".#####....");
  EXPECT_EQ(S.Row(2, kRed), ".#...#....");
  EXPECT_EQ(S.Row(4, kRed), ".#####....");
  EXPECT_EQ(S.Row(5, kRed), "..........");

  // A second white surface keeps the red frame above out of the patterns read here.
  TTestSurface T(10, 10);
  HGDIOBJ OldBrush = SelectObject(T.DC, Red);
  Rectangle(T.DC, 1, 1, 6, 5);  // black pen outline, red inside
  EXPECT_EQ(T.Row(1, kBlack), ".#####....");
  EXPECT_EQ(T.Row(2, kBlack), ".#...#....");
  EXPECT_EQ(T.Row(2, kRed), "..###.....");
  EXPECT_EQ(T.Row(4, kBlack), ".#####....");
  // The old brush goes back first so that the red one is no longer selected when it is deleted.
  SelectObject(T.DC, OldBrush);
  DeleteObject(Red);
}

TEST(Blit, CopyWithSourceAndDestinationOffsets) {
  TTestSurface Src(6, 6), Dst(10, 10);
  SetPixel(Src.DC, 2, 3, kRed);
  SetPixel(Src.DC, 3, 3, kBlue);
  // The offsets shift every pixel by +4 in x and -1 in y, so the red one at (2, 3) arrives at (6,
  // 2).
  ASSERT_TRUE(BitBlt(Dst.DC, 5, 1, 3, 2, Src.DC, 1, 2, SRCCOPY));
  // Source (1..3, 2..3) lands at (5..7, 1..2).
  EXPECT_EQ(GetPixel(Dst.DC, 6, 2), kRed);
  EXPECT_EQ(GetPixel(Dst.DC, 7, 2), kBlue);
  EXPECT_EQ(Dst.Count(kRed) + Dst.Count(kBlue), 2);
  EXPECT_EQ(Dst.Count(kWhite), 98);
}

// Every row gives one source and one destination colour and the result the operation must leave.
// The channels are combined bit by bit: for SRCINVERT 0xF0 ^ 0xFF = 0x0F, and for SRCERASE, source
// and not destination, 0xFF & ~0x0F = 0xF0. DSTINVERT, BLACKNESS and WHITENESS must ignore the
// source, although one is passed.
TEST(Blit, RasterOperationsTable) {
  struct TCase {
    Cardinal Rop;
    COLORREF Src, Dst, Expected;
  } Cases[] = {
      {SRCCOPY, RGB(1, 2, 3), RGB(200, 100, 50), RGB(1, 2, 3)},
      {SRCINVERT, RGB(0xF0, 0x0F, 0xFF), RGB(0xFF, 0xFF, 0x00), RGB(0x0F, 0xF0, 0xFF)},
      {SRCAND, RGB(0xF0, 0x0F, 0xFF), RGB(0xFF, 0xFF, 0x00), RGB(0xF0, 0x0F, 0x00)},
      {SRCPAINT, RGB(0xF0, 0x0F, 0x00), RGB(0x0F, 0x00, 0x00), RGB(0xFF, 0x0F, 0x00)},
      {DSTINVERT, RGB(1, 2, 3), RGB(200, 100, 50), RGB(55, 155, 205)},
      {NOTSRCCOPY, RGB(0, 255, 16), RGB(7, 7, 7), RGB(255, 0, 239)},
      {BLACKNESS, RGB(1, 2, 3), RGB(200, 100, 50), RGB(0, 0, 0)},
      {WHITENESS, RGB(1, 2, 3), RGB(200, 100, 50), RGB(255, 255, 255)},
      {SRCERASE, RGB(0xFF, 0x00, 0xF0), RGB(0x0F, 0xFF, 0xFF), RGB(0xF0, 0x00, 0x00)},
  };
  for (const TCase& C : Cases) {
    TTestSurface Src(2, 2), Dst(2, 2);
    SetPixel(Src.DC, 0, 0, C.Src);
    SetPixel(Dst.DC, 0, 0, C.Dst);
    BitBlt(Dst.DC, 0, 0, 1, 1, Src.DC, 0, 0, C.Rop);
    // The operation code is printed in hex on failure, which tells the table rows apart.
    EXPECT_EQ(GetPixel(Dst.DC, 0, 0), C.Expected) << std::hex << C.Rop;
  }
}

TEST(Blit, PatBltUsesTheSelectedBrush) {
  TTestSurface S(6, 6);
  HBRUSH B = CreateSolidBrush(kBlue);
  HGDIOBJ Old = SelectObject(S.DC, B);
  PatBlt(S.DC, 1, 1, 2, 2, PATCOPY);
  EXPECT_EQ(S.Count(kBlue), 4);
  PatBlt(S.DC, 1, 1, 1, 1, PATINVERT);  // blue ^ blue = black
  EXPECT_EQ(GetPixel(S.DC, 1, 1), kBlack);
  // SRCCOPY depends on source pixels and PatBlt has none to offer, so the call must report
  // failure.
  EXPECT_FALSE(PatBlt(S.DC, 0, 0, 1, 1, SRCCOPY));  // needs a source
  SelectObject(S.DC, Old);
  DeleteObject(B);
}

// Scrolling a bitmap onto itself reads the pixels from before the copy.
TEST(Blit, OverlappingCopyWithinOneBitmap) {
  TTestSurface S(8, 1);
  for (Integer X = 0; X < 8; ++X) SetPixel(S.DC, X, 0, RGB(X * 10, 0, 0));
  // Source columns 0..5 and target columns 2..7 share 2..5. A plain left-to-right copy in place
  // would overwrite column 2 before reading it, and column 4 would end up with 0 instead of 20.
  BitBlt(S.DC, 2, 0, 6, 1, S.DC, 0, 0, SRCCOPY);
  for (Integer X = 2; X < 8; ++X) EXPECT_EQ(GetPixel(S.DC, X, 0), RGB((X - 2) * 10, 0, 0)) << X;
}

TEST(Blit, StretchScalesAndMirrors) {
  TTestSurface Src(2, 1), Dst(8, 2);
  SetPixel(Src.DC, 0, 0, kRed);
  SetPixel(Src.DC, 1, 0, kBlue);
  // Two columns stretched to eight give each source pixel four columns, and the single row is
  // repeated in both target rows.
  StretchBlt(Dst.DC, 0, 0, 8, 2, Src.DC, 0, 0, 2, 1, SRCCOPY);
  EXPECT_EQ(Dst.Row(0, kRed), "####....");
  EXPECT_EQ(Dst.Row(1, kBlue), "....####");
  // A negative width mirrors: drawing runs from column 7 down to 0, so the red source pixel takes
  // the right half and the blue one the left. Only row 0 is redrawn.
  StretchBlt(Dst.DC, 7, 0, -8, 1, Src.DC, 0, 0, 2, 1, SRCCOPY);
  EXPECT_EQ(Dst.Row(0, kBlue), "####....");
}

TEST(Clip, IntersectClipRectBoundsEveryOperation) {
  TTestSurface S(10, 10);
  EXPECT_EQ(IntersectClipRect(S.DC, 2, 2, 5, 5), SIMPLEREGION);
  RECT Box;
  GetClipBox(S.DC, &Box);
  EXPECT_EQ(Box, TRect(2, 2, 5, 5));
  HBRUSH B = CreateSolidBrush(kRed);
  const RECT All(0, 0, 10, 10);
  FillRect(S.DC, &All, B);
  // The fill asks for all 100 pixels but only the 3 x 3 clip box takes the colour.
  EXPECT_EQ(S.Count(kRed), 9);
  SetPixel(S.DC, 0, 0, kBlue);
  // A read outside the clip yields CLR_INVALID rather than the pixel's colour, so this shows the
  // bound on reading, not whether SetPixel wrote anything.
  EXPECT_EQ(GetPixel(S.DC, 0, 0), CLR_INVALID);
  // The clip goes with RestoreDC and with SelectClipRgn(nullptr).
  const Integer Level = SaveDC(S.DC);
  IntersectClipRect(S.DC, 3, 3, 4, 4);
  GetClipBox(S.DC, &Box);
  EXPECT_EQ(Box, TRect(3, 3, 4, 4));
  RestoreDC(S.DC, Level);
  GetClipBox(S.DC, &Box);
  EXPECT_EQ(Box, TRect(2, 2, 5, 5));
  SelectClipRgn(S.DC, nullptr);
  FillRect(S.DC, &All, B);
  EXPECT_EQ(S.Count(kRed), 100);
  HRGN R = CreateRectRgn(0, 0, 1, 10);
  SelectClipRgn(S.DC, R);
  // The region handle can go at once because SelectClipRgn works with a copy; the inversion that
  // follows still obeys the clip.
  DeleteObject(R);
  InvertRect(S.DC, &All);
  EXPECT_EQ(S.Count(RGB(0, 255, 255)), 10);  // GetPixel sees only the clip box
  SelectClipRgn(S.DC, nullptr);
  // With the clip lifted the whole surface can be counted again: 100 red pixels less the 10
  // inverted in column 0.
  EXPECT_EQ(S.Count(kRed), 90);
  DeleteObject(B);
}

TEST(SurfaceDc, OriginAndClipOfAWindowSurface) {
  cairo_surface_t* Surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 20, 20);
  const TRect Clip(5, 5, 15, 15);
  // The clip is given in surface pixels, while drawing is relative to the origin. Clip (5, 5)-(15,
  // 15) with origin (5, 5) is therefore reported below as a box of (0, 0)-(10, 10).
  HDC DC = CreateSurfaceDC(Surface, TPoint(5, 5), &Clip, 120);
  ASSERT_NE(DC, nullptr);
  EXPECT_EQ(GetDeviceCaps(DC, LOGPIXELSY), 120);
  HBRUSH B = CreateSolidBrush(kRed);
  // In surface pixels this starts at (0, 0) and runs past the far edge, so only the clip can keep
  // the border unpainted.
  const RECT R(-5, -5, 100, 100);
  FillRect(DC, &R, B);
  EXPECT_EQ(GetPixel(DC, 0, 0), kRed);    // surface pixel (5, 5)
  EXPECT_EQ(GetPixel(DC, 9, 9), kRed);    // surface pixel (14, 14)
  EXPECT_EQ(GetPixel(DC, 10, 10), CLR_INVALID);
  RECT Box;
  GetClipBox(DC, &Box);
  EXPECT_EQ(Box, TRect(0, 0, 10, 10));
  // Cairo requires a flush before the pixel memory is read directly, since drawing may still be
  // pending.
  cairo_surface_flush(Surface);
  const auto* Data = reinterpret_cast<const uint32_t*>(cairo_image_surface_get_data(Surface));
  // Cairo gives the stride in bytes; dividing by the 4 bytes of an ARGB32 pixel makes it an index
  // step for Data.
  const int Stride = cairo_image_surface_get_stride(Surface) / 4;
  EXPECT_EQ(Data[5 * Stride + 5], 0xFFFF0000u);
  EXPECT_EQ(Data[4 * Stride + 4], 0u);
  EXPECT_EQ(Data[15 * Stride + 15], 0u);
  // The viewport origin shifts drawing further.
  SetViewportOrgEx(DC, 2, 0, nullptr);
  // With the extra shift of 2, x = 7 means surface column 5 + 2 + 7 = 14, the last one inside the
  // clip; x = 8 falls just outside.
  EXPECT_EQ(GetPixel(DC, 7, 0), kRed);
  EXPECT_EQ(GetPixel(DC, 8, 0), CLR_INVALID);
  DeleteDC(DC);
  DeleteObject(B);
  cairo_surface_destroy(Surface);

  cairo_surface_t* A8 = cairo_image_surface_create(CAIRO_FORMAT_A8, 4, 4);
  // An alpha-only surface has no colour channels to draw into, and the call must answer with null.
  EXPECT_EQ(CreateSurfaceDC(A8, TPoint(), nullptr), nullptr);
  cairo_surface_destroy(A8);
}

}  // namespace
