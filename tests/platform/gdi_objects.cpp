// Selecting and deleting GDI objects, saved DC states and stock objects.
#include <gtest/gtest.h>

#include "platform/gdi/Fonts.h"
#include "platform/gdi_support.h"

namespace {

// Pins down the ownership rules of pens, brushes, fonts, bitmaps and saved states. Selecting an
// object hands back the one of the same kind it replaces, which is how a caller restores a context
// later. Deletion of a selected object waits until neither the context nor a saved state holds it,
// while stock objects outlive deletion altogether. Saved states form a stack: going back to one
// level discards it and those above it. The bitmap tests add how packed bits turn into pixels and
// which sizes are refused.
TEST(Objects, SelectObjectReturnsThePreviousOfItsKind) {
  HDC DC = CreateScreenDC();
  HPEN Red = CreatePen(PS_SOLID, 1, RGB(255, 0, 0));
  HBRUSH Blue = CreateSolidBrush(RGB(0, 0, 255));
  HFONT Font = CreateFontIndirectA(&static_cast<const LOGFONTA&>(MakeLogFont(TestFontFace, -13)));
  EXPECT_EQ(SelectObject(DC, Red), GetStockObject(BLACK_PEN));
  EXPECT_EQ(SelectObject(DC, Blue), GetStockObject(WHITE_BRUSH));
  EXPECT_EQ(SelectObject(DC, Font), GetStockObject(SYSTEM_FONT));
  EXPECT_EQ(SelectObject(DC, GetStockObject(NULL_PEN)), Red);
  EXPECT_EQ(GetCurrentObject(DC, TGdiKind::gkFont), Font);
  EXPECT_EQ(SelectObject(DC, nullptr), nullptr);
  EXPECT_EQ(SelectObject(nullptr, Red), nullptr);
  DeleteDC(DC);
  DeleteObject(Red);
  DeleteObject(Blue);
  DeleteObject(Font);
}

// Deleting a font that is still selected keeps it usable until the DC lets
// go of it (the sanitizer build would catch a use after free here).
TEST(Objects, DeletingASelectedObjectIsDeferred) {
  HDC DC = CreateScreenDC();
  LOGFONTA L = MakeLogFont(TestFontFace, -13, FW_BOLD);
  HFONT Font = CreateFontIndirectA(&L);
  HGDIOBJ Old = SelectObject(DC, Font);
  EXPECT_TRUE(DeleteObject(Font));
  // The width of 18 serves as a fingerprint of the bold test font: as long as it is measured, the
  // deleted font is still in use.
  EXPECT_EQ(ExtentOf(DC, "ab"), 18);
  const Integer Level = SaveDC(DC);
  SelectObject(DC, Old);  // the saved state still holds the font
  // Restoring selects the font again after deletion was requested, which works only because the
  // saved state counted as a holder.
  RestoreDC(DC, Level);
  EXPECT_EQ(ExtentOf(DC, "ab"), 18);
  SelectObject(DC, Old);  // now it is freed
  // The last holder has let go, so the text is now measured with the earlier font and the width
  // differs.
  EXPECT_NE(ExtentOf(DC, "ab"), 18);
  DeleteDC(DC);

  // A bitmap deleted while selected goes with its DC.
  HDC M = CreateCompatibleDC(nullptr);
  HBITMAP B = CreateCompatibleBitmap(M, 4, 4);
  SelectObject(M, B);
  DeleteObject(B);
  // A new compatible bitmap reads as black, so this valid colour shows that the deleted bitmap is
  // still attached.
  EXPECT_EQ(GetPixel(M, 0, 0), RGB(0, 0, 0));
  DeleteDC(M);
}

TEST(Objects, StockObjectsSurviveDeletion) {
  HGDIOBJ Pen = GetStockObject(BLACK_PEN);
  // Deleting a stock object reports success but has no effect: the same handle comes back
  // afterwards.
  EXPECT_TRUE(DeleteObject(Pen));
  EXPECT_EQ(GetStockObject(BLACK_PEN), Pen);
  for (Integer I : {WHITE_BRUSH, NULL_BRUSH, BLACK_PEN, NULL_PEN, SYSTEM_FONT, DEFAULT_GUI_FONT, ANSI_FIXED_FONT})
    EXPECT_NE(GetStockObject(I), nullptr) << I;
  // Neither 9 nor a negative index names a stock object, so the answer is null rather than some
  // default.
  EXPECT_EQ(GetStockObject(9), nullptr);
  EXPECT_EQ(GetStockObject(-1), nullptr);
  EXPECT_FALSE(DeleteObject(nullptr));
}

TEST(Objects, ABitmapLivesInOneMemoryDcAtATime) {
  HDC A = CreateCompatibleDC(nullptr), B = CreateCompatibleDC(nullptr);
  HBITMAP Bm = CreateCompatibleBitmap(A, 2, 2);
  HGDIOBJ Default = SelectObject(A, Bm);
  EXPECT_NE(Default, nullptr);
  // The bitmap is still selected into the first context, so the second one refuses it. Once the
  // first takes its default bitmap back, the same call succeeds.
  EXPECT_EQ(SelectObject(B, Bm), nullptr);
  SelectObject(A, Default);
  EXPECT_NE(SelectObject(B, Bm), nullptr);
  EXPECT_EQ(GetBitmapDimension(Bm).cx, 2);
  DeleteDC(A);
  DeleteDC(B);
  DeleteObject(Bm);
}

TEST(SavedState, RestoreBringsBackAttributes) {
  TTestSurface S(4, 4);
  SetTextColor(S.DC, RGB(1, 2, 3));
  SetBkMode(S.DC, TRANSPARENT);
  SetTextAlign(S.DC, TA_BASELINE | TA_UPDATECP);
  MoveToEx(S.DC, 7, 8, nullptr);
  const Integer One = SaveDC(S.DC);
  SetTextColor(S.DC, RGB(9, 9, 9));
  SetBkMode(S.DC, OPAQUE);
  SetTextAlign(S.DC, TA_TOP);
  MoveToEx(S.DC, 0, 0, nullptr);
  const Integer Two = SaveDC(S.DC);
  EXPECT_EQ(One, 1);
  EXPECT_EQ(Two, 2);
  SetTextColor(S.DC, RGB(5, 5, 5));
  // A negative level counts back from the newest, so -1 undoes the second save and returns the
  // colour 9, 9, 9. A positive level is absolute.
  EXPECT_TRUE(RestoreDC(S.DC, -1));
  EXPECT_EQ(GetTextColor(S.DC), RGB(9, 9, 9));
  EXPECT_TRUE(RestoreDC(S.DC, One));
  EXPECT_EQ(GetTextColor(S.DC), RGB(1, 2, 3));
  EXPECT_EQ(GetBkMode(S.DC), TRANSPARENT);
  EXPECT_EQ(GetTextAlign(S.DC), TA_BASELINE | TA_UPDATECP);
  POINT P;
  GetCurrentPositionEx(S.DC, &P);
  EXPECT_EQ(P, TPoint(7, 8));
  EXPECT_FALSE(RestoreDC(S.DC, 1));  // that level is gone
  EXPECT_FALSE(RestoreDC(S.DC, 0));
  // The bitmap stays selected through save and restore.
  SaveDC(S.DC);
  RestoreDC(S.DC, -1);
  EXPECT_EQ(GetPixel(S.DC, 0, 0), RGB(255, 255, 255));
}

TEST(SavedState, ModeSettersRejectUnknownValues) {
  HDC DC = CreateScreenDC();
  // An unknown mode returns 0 and leaves the current one alone; a valid call returns the previous
  // mode.
  EXPECT_EQ(SetBkMode(DC, 7), 0);
  EXPECT_EQ(GetBkMode(DC), OPAQUE);
  EXPECT_EQ(SetBkMode(DC, TRANSPARENT), OPAQUE);
  EXPECT_EQ(SetBkColor(DC, RGB(1, 1, 1)), RGB(255, 255, 255));
  EXPECT_EQ(SetTextColor(nullptr, 0), CLR_INVALID);
  EXPECT_EQ(SetTextAlign(nullptr, 0), GDI_ERROR);
  DeleteDC(DC);
}

TEST(Bitmaps, CreateBitmapFromBits) {
  const uint32_t Bits32[4] = {0x00FF0000, 0x0000FF00, 0x000000FF, 0x00FFFFFF};
  HBITMAP B = CreateBitmap(2, 2, 1, 32, Bits32);
  HDC DC = CreateCompatibleDC(nullptr);
  SelectObject(DC, B);
  // Bitmap words hold red in the high byte (0x00RRGGBB) while COLORREF keeps it in the low one, so
  // the channels must be swapped on the way.
  EXPECT_EQ(GetPixel(DC, 0, 0), RGB(255, 0, 0));
  EXPECT_EQ(GetPixel(DC, 1, 0), RGB(0, 255, 0));
  EXPECT_EQ(GetPixel(DC, 0, 1), RGB(0, 0, 255));
  // One-bit rows are padded to 16 bits. On a little-endian machine the low byte comes first, and
  // its highest bit is the leftmost pixel: 0xA0 is 1010 0000. Set bits read as white, clear ones
  // as black.
  const uint16_t Mono[2] = {0x00A0, 0x0040};  // rows "1010", "0100" in the first byte
  HBITMAP M = CreateBitmap(4, 2, 1, 1, Mono);
  SelectObject(DC, M);
  EXPECT_EQ(GetPixel(DC, 0, 0), RGB(255, 255, 255));
  EXPECT_EQ(GetPixel(DC, 1, 0), RGB(0, 0, 0));
  EXPECT_EQ(GetPixel(DC, 1, 1), RGB(255, 255, 255));
  DeleteDC(DC);
  DeleteObject(B);
  DeleteObject(M);
  // A negative width and one of 40000 are both refused with null, even though no pixel data is
  // supplied.
  EXPECT_EQ(CreateBitmap(-1, 4, 1, 32, nullptr), nullptr);
  EXPECT_EQ(CreateBitmap(40000, 4, 1, 32, nullptr), nullptr);
}

}  // namespace
