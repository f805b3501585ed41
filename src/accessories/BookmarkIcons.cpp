/*
 * Paints ten digit badges side by side into one bitmap, pixel by pixel from a small built-in font,
 * and can pass that strip to an image list with white as its mask colour.
 */
#include "accessories/BookmarkIcons.h"

#include "platform/controls/ImageList.h"
#include "platform/graphics/Bitmap.h"
#include "platform/graphics/Canvas.h"

namespace {

// Digits 4 pixels wide and 6 high, one string per row.
constexpr const char* kDigits[10][6] = {
    {".##.", "#..#", "#..#", "#..#", "#..#", ".##."},  // 0
    {"..#.", ".##.", "..#.", "..#.", "..#.", ".###"},  // 1
    {".##.", "#..#", "...#", "..#.", ".#..", "####"},  // 2
    {"###.", "...#", ".##.", "...#", "...#", "###."},  // 3
    {"..#.", ".##.", "#.#.", "####", "..#.", "..#."},  // 4
    {"####", "#...", "###.", "...#", "...#", "###."},  // 5
    {".##.", "#...", "###.", "#..#", "#..#", ".##."},  // 6
    {"####", "...#", "..#.", "..#.", ".#..", ".#.."},  // 7
    {".##.", "#..#", ".##.", "#..#", "#..#", ".##."},  // 8
    {".##.", "#..#", "#..#", ".###", "...#", ".##."},  // 9
};

// TColor holds blue in the high byte and red in the low one, so 0x800000 is half-strength blue and
// 0x60E0FF is red FF, green E0, blue 60.
constexpr TColor kOutline = 0x800000;  // navy
constexpr TColor kFill = 0x60E0FF;     // golden yellow
constexpr TColor kInk = 0x800000;

}  // namespace

void DrawBookmarkIcons(TBitmap* Bitmap) {
  Bitmap->setSize(kBookmarkIconsWidth, kBookmarkIconsHeight);
  TCanvas* C = Bitmap->Canvas();
  C->getBrush()->setColor(clWhite);
  C->FillRect(TRect(0, 0, kBookmarkIconsWidth, kBookmarkIconsHeight));
  for (Integer I = 0; I < 10; ++I) {
    const Integer X0 = I * 10;
    // A badge with cut corners: outline on the edge, filled inside.
    for (Integer Y = 0; Y < 10; ++Y) {
      for (Integer X = 0; X < 10; ++X) {
        const bool EdgeX = X == 0 || X == 9;
        const bool EdgeY = Y == 0 || Y == 9;
        // Corners keep the white background, which the mask in LoadBookmarkIcons turns
        // transparent.
        if (EdgeX && EdgeY) continue;
        C->setPixels(X0 + X, Y, EdgeX || EdgeY ? kOutline : kFill);
      }
    }
    // Drawn after the fill so that the ink stays on top. The offsets put a digit on columns 3 to 6
    // and rows 2 to 7 of its badge, clear of the outline; badge 3 has its digit at x 33 to 36.
    for (Integer Row = 0; Row < 6; ++Row)
      for (Integer Col = 0; Col < 4; ++Col)
        if (kDigits[I][Row][Col] == '#') C->setPixels(X0 + 3 + Col, 2 + Row, kInk);
  }
}

void LoadBookmarkIcons(TImageList* Images) {
  TBitmap Strip;
  DrawBookmarkIcons(&Strip);
  Images->AddMasked(&Strip, clWhite);
}
