// The ten bookmark icons: one 100 x 10 strip of badges carrying the digits,
// white where the background shows through.
#include <set>

#include "accessories/BookmarkIcons.h"
#include "accessories/GutterFixture.h"

namespace {

TEST(BookmarkIcons, TenBadgesOnWhiteMatchTheCommittedPicture) {
  TBitmap Strip;
  DrawBookmarkIcons(&Strip);
  ASSERT_EQ(Strip.getWidth(), 100);
  ASSERT_EQ(Strip.getHeight(), 10);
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

TEST(BookmarkIcons, TheGutterDrawsThemWithTheBackgroundShowingThroughTheCorners) {
  TRiloGutter Gutter(nullptr);
  TImageList* Images = Gutter.getBookmarkImages();
  ASSERT_EQ(Images->Count(), 10);
  ASSERT_EQ(Images->getWidth(), 10);
  TBitmap Canvas(20, 20);
  Canvas.Canvas()->getBrush()->setColor(clRed);
  Canvas.Canvas()->FillRect(TRect(0, 0, 20, 20));
  Images->Draw(Canvas.Canvas(), 5, 5, 7);
  TBitmap Strip;
  DrawBookmarkIcons(&Strip);
  for (Integer Y = 0; Y < 10; ++Y)
    for (Integer X = 0; X < 10; ++X) {
      const TColor Want = Strip.Canvas()->Pixels(70 + X, Y) == clWhite ? clRed : Strip.Canvas()->Pixels(70 + X, Y);
      EXPECT_EQ(Canvas.Canvas()->Pixels(5 + X, 5 + Y), Want) << X << "," << Y;
    }
  EXPECT_EQ(Canvas.Canvas()->Pixels(4, 4), clRed) << "nothing drawn outside";
}

}  // namespace
