// TCanvas: selects its font, pen and brush into the DC when drawing, follows
// their changes and gives the DC back as it found it.
#include <gtest/gtest.h>

#include "platform/Exceptions.h"
#include "platform/gdi/Fonts.h"
#include "platform/gdi_support.h"
#include "platform/graphics/Bitmap.h"
#include "platform/graphics/Canvas.h"

namespace {

// Draws through a canvas onto a small in-memory surface and then counts pixels or reads rows back,
// so that colours and exact edges are checked rather than calls. The fixture attaches the canvas
// to the surface's DC before choosing the test font, and detaches it in TearDown while that DC
// still exists. Tests further down leave the fixture: one canvas has no DC at all, and a pair of
// bitmaps copy between their own canvases.
class Canvas : public ::testing::Test {
 protected:
  TTestSurface S{60, 30};
  TCanvas C;
  void SetUp() override {
    C.setHandle(S.DC);
    C.Font()->setName(TestFontFace);
  }
  void TearDown() override { C.setHandle(nullptr); }
};

// The test face is 8 pixels a character and 16 high, so "abc" is 24 wide; bold adds one pixel a
// character, giving 27.
TEST_F(Canvas, MeasuresWithItsFont) {
  EXPECT_EQ(C.TextWidth("abc"), 24);
  EXPECT_EQ(C.TextHeight("abc"), 16);
  C.Font()->setStyle({TFontStyle::fsBold});
  EXPECT_EQ(C.TextExtent("abc").cx, 27);
}

TEST_F(Canvas, TextOutUsesBrushBackgroundAndMovesThePen) {
  C.Brush()->setColor(clYellow);
  C.Font()->setColor(clRed);
  C.TextOut(2, 3, "A ");
  // Two characters of 8 pixels move the pen from x = 2 to 18, while y stays at the top of the
  // text.
  EXPECT_EQ(C.PenPos(), TPoint(18, 3));
  EXPECT_EQ(S.Count(RGB(255, 255, 0)) + S.Count(RGB(255, 0, 0)), 16 * 16);
  EXPECT_EQ(S.Count(RGB(255, 0, 0)), 60);  // the 6 x 10 box of "A"
  C.Brush()->setStyle(bsClear);
  C.TextOut(30, 3, "  ");
  // With a clear brush the text paints no background, so the yellow count stays at 256 - 60 = 196.
  EXPECT_EQ(S.Count(RGB(255, 255, 0)), 16 * 16 - 60);
}

TEST_F(Canvas, TextRectClipsAndFills) {
  C.Brush()->setColor(clAqua);
  // Four characters need 32 pixels but the rectangle is 12 wide: the rest must be cut off, not
  // drawn beyond x = 12.
  C.TextRect(TRect(0, 0, 12, 20), 0, 0, "HHHH");
  EXPECT_EQ(S.Count(RGB(0, 255, 255)) + S.Count(RGB(0, 0, 0)), 12 * 20);
  EXPECT_EQ(S.Count(RGB(0, 0, 0), TRect(12, 0, 60, 30)), 0);
}

TEST_F(Canvas, ShapesUsePenAndBrush) {
  C.Brush()->setColor(clLime);
  C.FillRect(TRect(0, 0, 4, 4));
  EXPECT_EQ(S.Count(RGB(0, 255, 0)), 16);
  C.Pen()->setColor(clBlue);
  C.Brush()->setColor(clRed);
  C.Rectangle(10, 10, 15, 15);
  // Right and bottom edges are exclusive: the shape covers 5 x 5 pixels, 16 in the outline and 9
  // inside.
  EXPECT_EQ(S.Count(RGB(0, 0, 255)), 16);
  EXPECT_EQ(S.Count(RGB(255, 0, 0)), 9);
  C.MoveTo(20, 1);
  C.LineTo(25, 1);
  // LineTo leaves out its end point, so x = 20 to 24 are set, although the pen position becomes
  // 25.
  EXPECT_EQ(S.Row(1, RGB(0, 0, 255), 19, 26), ".#####.");
  EXPECT_EQ(C.PenPos(), TPoint(25, 1));
  C.Brush()->setColor(clBlack);
  C.FrameRect(TRect(30, 0, 33, 3));
  EXPECT_EQ(S.Row(1, RGB(0, 0, 0), 29, 34), ".#.#.");
  C.setPixels(40, 20, clFuchsia);
  EXPECT_EQ(C.Pixels(40, 20), clFuchsia);
  EXPECT_EQ(C.Pixels(-1, 0), -1);
}

TEST_F(Canvas, GivesTheDcBackAsItFoundIt) {
  HGDIOBJ Font = GetCurrentObject(S.DC, TGdiKind::gkFont);
  HGDIOBJ Pen = GetCurrentObject(S.DC, TGdiKind::gkPen);
  HGDIOBJ Brush = GetCurrentObject(S.DC, TGdiKind::gkBrush);
  C.TextOut(0, 0, "x");
  C.Rectangle(0, 0, 3, 3);
  // Shows that the canvas had really replaced the font; otherwise the comparisons after detaching
  // would prove nothing.
  EXPECT_NE(GetCurrentObject(S.DC, TGdiKind::gkFont), Font);
  C.setHandle(nullptr);
  EXPECT_EQ(GetCurrentObject(S.DC, TGdiKind::gkFont), Font);
  EXPECT_EQ(GetCurrentObject(S.DC, TGdiKind::gkPen), Pen);
  EXPECT_EQ(GetCurrentObject(S.DC, TGdiKind::gkBrush), Brush);
}

TEST_F(Canvas, PenModesDrawWithTheirRasterOperation) {
  struct {
    TPenMode Mode;
    COLORREF Expected;  // red pen over white
  } Cases[] = {{pmCopy, RGB(255, 0, 0)}, {pmXor, RGB(0, 255, 255)}, {pmNot, RGB(0, 0, 0)},
               {pmMaskPenNot, RGB(0, 0, 0)}, {pmMaskNotPen, RGB(0, 255, 255)}, {pmNop, RGB(255, 255, 255)},
               {pmMergePenNot, RGB(255, 0, 0)}, {pmNotCopy, RGB(0, 255, 255)}};
  C.Pen()->setColor(clRed);
  Integer Y = 0;
  // A new row for each mode keeps the destination white. For example, pmXor of red 255,0,0 with
  // white gives 0,255,255.
  for (const auto& K : Cases) {
    C.Pen()->setMode(K.Mode);
    C.MoveTo(0, Y);
    C.LineTo(1, Y);
    EXPECT_EQ(GetPixel(S.DC, 0, Y), K.Expected) << int(K.Mode);
    ++Y;
  }
}

TEST(CanvasWithoutHandle, RaisesOnDrawing) {
  TCanvas C;
  EXPECT_FALSE(C.HandleAllocated());
  EXPECT_THROW(C.TextWidth("a"), EInvalidOperation);
  try {
    C.FillRect(TRect(0, 0, 1, 1));
  } catch (const EInvalidOperation& E) {
    EXPECT_STREQ(E.what(), "Canvas does not allow drawing");
  }
}

TEST(CanvasCopy, CopyRectAndDrawBetweenCanvases) {
  TBitmap Src(4, 4), Dst(10, 10);
  Src.Canvas()->Brush()->setColor(clRed);
  Src.Canvas()->FillRect(TRect(0, 0, 2, 2));
  Dst.Canvas()->CopyRect(TRect(5, 5, 7, 7), Src.Canvas(), TRect(0, 0, 2, 2));
  EXPECT_EQ(Dst.Canvas()->Pixels(5, 5), clRed);
  EXPECT_EQ(Dst.Canvas()->Pixels(6, 6), clRed);
  EXPECT_EQ(Dst.Canvas()->Pixels(7, 7), clWhite);
  // Doubling the 4 x 4 bitmap turns its 2 x 2 red corner into 4 x 4, so red ends at (3, 3).
  Dst.Canvas()->StretchDraw(TRect(0, 0, 8, 8), &Src);
  EXPECT_EQ(Dst.Canvas()->Pixels(3, 3), clRed);
  EXPECT_EQ(Dst.Canvas()->Pixels(4, 4), clWhite);
  Dst.Canvas()->Draw(6, 0, &Src);
  EXPECT_EQ(Dst.Canvas()->Pixels(7, 1), clRed);
  EXPECT_EQ(Dst.Canvas()->Pixels(8, 1), clWhite);
}

}  // namespace
