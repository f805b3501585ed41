// The ten bookmark icons of the gutter: badges carrying the digits, whose
// background shows through their corners.
#include <set>

#include "accessories/GutterFixture.h"

namespace {

// The gutter's ten icons side by side, each drawn over Background.
void DrawIconStrip(TRiloGutter& Gutter, TBitmap& Strip, TColor Background) {
  TImageList* Images = Gutter.getBookmarkImages();
  Strip.SetSize(10 * kBookmarkIconSize, kBookmarkIconSize);
  Strip.Canvas()->getBrush()->setColor(Background);
  Strip.Canvas()->FillRect(TRect(0, 0, Strip.getWidth(), Strip.getHeight()));
  for (Integer I = 0; I < 10; ++I) Images->Draw(Strip.Canvas(), I * kBookmarkIconSize, 0, I);
}

TEST(BookmarkIcons, TenBadgesOnWhiteMatchTheCommittedPicture) {
  TRiloGutter Gutter(nullptr);
  TImageList* Images = Gutter.getBookmarkImages();
  ASSERT_EQ(Images->Count(), 10);
  ASSERT_EQ(Images->getWidth(), kBookmarkIconSize);
  ASSERT_EQ(Images->getHeight(), kBookmarkIconSize);
  TBitmap Strip;
  DrawIconStrip(Gutter, Strip, clWhite);
  std::set<std::string> Looks;
  for (Integer I = 0; I < 10; ++I) {
    std::string Look;
    for (Integer Y = 0; Y < 10; ++Y)
      for (Integer X = 0; X < 10; ++X) {
        const TColor C = Strip.Canvas()->Pixels(I * 10 + X, Y);
        const bool Corner = (X == 0 || X == 9) && (Y == 0 || Y == 9);
        EXPECT_EQ(C == clWhite, Corner) << "icon " << I << " at " << X << "," << Y << ": only the corners are white";
        Look += C == 0x800000 ? 'N' : '.';
      }
    Looks.insert(Look);
  }
  EXPECT_EQ(Looks.size(), 10u) << "every digit looks different";

  // Zoomed eight times, for a person to look at and to keep it from changing unnoticed.
  TBitmap Big(800, 80);
  StretchBlt(Big.DC(), 0, 0, 800, 80, Strip.DC(), 0, 0, 100, 10, SRCCOPY);
  Big.SaveToFile(LookPath("bookmark_icons_zoomed"));
  const TPicturePixels Saved = TPicturePixels::Load(LookPath("bookmark_icons_zoomed"));
  ExpectMatchesReferenceIn("accessories", Saved, "bookmark_icons_zoomed");
}

TEST(BookmarkIcons, TheBackgroundShowsThroughTheCornersOnly) {
  TRiloGutter Gutter(nullptr);
  TBitmap OnWhite, OnRed;
  DrawIconStrip(Gutter, OnWhite, clWhite);
  DrawIconStrip(Gutter, OnRed, clRed);
  for (Integer Y = 0; Y < 10; ++Y)
    for (Integer X = 0; X < 100; ++X) {
      const TColor Icon = OnWhite.Canvas()->Pixels(X, Y);
      EXPECT_EQ(OnRed.Canvas()->Pixels(X, Y), Icon == clWhite ? clRed : Icon) << X << "," << Y;
    }
  // An icon drawn inside a larger picture touches nothing around it.
  TBitmap Canvas(20, 20);
  Canvas.Canvas()->getBrush()->setColor(clRed);
  Canvas.Canvas()->FillRect(TRect(0, 0, 20, 20));
  Gutter.getBookmarkImages()->Draw(Canvas.Canvas(), 5, 5, 7);
  for (Integer Y = 0; Y < 20; ++Y)
    for (Integer X = 0; X < 20; ++X)
      if (X < 5 || X >= 15 || Y < 5 || Y >= 15) {
        EXPECT_EQ(Canvas.Canvas()->Pixels(X, Y), clRed) << X << "," << Y;
      }
  EXPECT_EQ(Canvas.Canvas()->Pixels(5 + 4, 5 + 4), OnRed.Canvas()->Pixels(70 + 4, 4));
}

}  // namespace
