// The bookmark icons of the gutter ("RG_BOOKMARKICONS1"): ten 10 x 10
// pictures side by side in one 100 x 10 bitmap, picture i a badge carrying
// the digit i, on white, which is the transparent colour.
#pragma once

#include "platform/Types.h"

class TBitmap;
class TImageList;

constexpr Integer kBookmarkIconsWidth = 100;
constexpr Integer kBookmarkIconsHeight = 10;

// Draws the ten icons into Bitmap, which becomes 100 x 10 pixels.
void DrawBookmarkIcons(TBitmap* Bitmap);
// Adds the ten icons to Images (10 x 10 images) with white transparent.
void LoadBookmarkIcons(TImageList* Images);
