// Image lists: a picture cut into images of one size, drawn with their
// transparent pixels leaving the canvas as it was.
#include <gtest/gtest.h>

#include <memory>

#include "platform/controls/ImageList.h"
#include "platform/graphics/Bitmap.h"
#include "platform/graphics/Canvas.h"

namespace {

// A strip of Count images of 4 x 3: image i has white corners (top left and
// bottom right) and the colour 0x10 * (i + 1) elsewhere.
std::unique_ptr<TBitmap> Strip(Integer Count, Integer Width = 4) {
  auto B = std::make_unique<TBitmap>(Count * Width, 3);
  for (Integer I = 0; I < Count; ++I)
    for (Integer Y = 0; Y < 3; ++Y)
      for (Integer X = 0; X < Width; ++X) {
        const bool Corner = (X == 0 && Y == 0) || (X == Width - 1 && Y == 2);
        B->Canvas()->setPixels(I * Width + X, Y, Corner ? clWhite : 0x10 * (I + 1));
      }
  return B;
}

std::unique_ptr<TBitmap> Filled(Integer W, Integer H, TColor C) {
  auto B = std::make_unique<TBitmap>(W, H);
  B->Canvas()->getBrush()->setColor(C);
  B->Canvas()->FillRect(TRect(0, 0, W, H));
  return B;
}

TEST(ImageList, AddMaskedCutsThePictureAndDrawsWithoutTheMaskColour) {
  TImageList List(nullptr, 4, 3);
  auto S = Strip(3);
  EXPECT_EQ(List.AddMasked(S.get(), clWhite), 0);
  EXPECT_EQ(List.Count(), 3);
  auto More = Strip(2);
  EXPECT_EQ(List.AddMasked(More.get(), clWhite), 3) << "the index of the first image added";
  EXPECT_EQ(List.Count(), 5);

  auto Target = Filled(10, 10, clBlue);
  List.Draw(Target->Canvas(), 2, 3, 1);
  TCanvas* C = Target->Canvas();
  EXPECT_EQ(C->Pixels(2, 3), clBlue) << "a transparent corner";
  EXPECT_EQ(C->Pixels(5, 5), clBlue) << "the other corner";
  EXPECT_EQ(C->Pixels(3, 3), 0x20);
  EXPECT_EQ(C->Pixels(2, 5), 0x20);
  EXPECT_EQ(C->Pixels(6, 3), clBlue) << "outside the image";
  EXPECT_EQ(C->Pixels(1, 4), clBlue);
  // Image 4 is the second image of the second strip.
  List.Draw(C, 0, 0, 4);
  EXPECT_EQ(C->Pixels(1, 0), 0x20);
}

TEST(ImageList, AnExplicitMaskOrNoneDecidesWhatShowsThrough) {
  TImageList List(nullptr, 2, 2);
  auto Image = Filled(4, 2, clLime);
  auto Mask = Filled(4, 2, clBlack);
  Mask->Canvas()->setPixels(1, 1, clWhite);
  EXPECT_EQ(List.Add(Image.get(), Mask.get()), 0);
  EXPECT_EQ(List.Add(Image.get(), nullptr), 2);
  auto Target = Filled(2, 2, clRed);
  List.Draw(Target->Canvas(), 0, 0, 0);
  EXPECT_EQ(Target->Canvas()->Pixels(1, 1), clRed);
  EXPECT_EQ(Target->Canvas()->Pixels(0, 0), clLime);
  List.Draw(Target->Canvas(), 0, 0, 3);
  EXPECT_EQ(Target->Canvas()->Pixels(1, 1), clLime) << "without a mask every pixel is drawn";
}

TEST(ImageList, GetBitmapGivesOneImageOnWhite) {
  TImageList List(nullptr, 4, 3);
  auto S = Strip(2);
  List.AddMasked(S.get(), clWhite);
  TBitmap One;
  List.GetBitmap(1, &One);
  EXPECT_EQ(One.getWidth(), 4);
  EXPECT_EQ(One.getHeight(), 3);
  EXPECT_EQ(One.Canvas()->Pixels(0, 0), clWhite);
  EXPECT_EQ(One.Canvas()->Pixels(1, 0), 0x20);
}

TEST(ImageList, BadIndexesSizesAndPicturesAreRefused) {
  TImageList List(nullptr, 4, 3);
  auto S = Strip(2);
  List.AddMasked(S.get(), clWhite);
  TBitmap Target(4, 4);
  for (Integer Index : {-1, 2, 100}) {
    EXPECT_THROW(List.Draw(Target.Canvas(), 0, 0, Index), ERangeError) << Index;
    EXPECT_THROW(List.GetBitmap(Index, &Target), ERangeError) << Index;
  }
  TBitmap Narrow(3, 3);
  EXPECT_EQ(List.AddMasked(&Narrow, clWhite), -1) << "narrower than one image";
  EXPECT_EQ(List.AddMasked(nullptr, clWhite), -1);
  EXPECT_EQ(List.Count(), 2);
  // A part narrower than an image at the right end is dropped.
  auto Ragged = Strip(3);
  Ragged->setWidth(10);
  EXPECT_EQ(List.AddMasked(Ragged.get(), clWhite), 2);
  EXPECT_EQ(List.Count(), 4);
  EXPECT_THROW(List.SetSize(0, 3), EInvalidOperation);
  EXPECT_THROW(TImageList(nullptr, 4, -1), EInvalidOperation);
  // A new size empties the list.
  List.SetSize(8, 8);
  EXPECT_EQ(List.Count(), 0);
}

}  // namespace
