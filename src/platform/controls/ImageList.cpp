/*
 * Keeps equal-sized pictures side by side in one wide bitmap, with a second bitmap of the same
 * layout as their mask. Both ways of adding reduce to a test for transparent pixels that AddBlocks
 * applies while copying. Drawing combines the two strips with the target, so they must stay in
 * step.
 */
#include "platform/controls/ImageList.h"

#include "platform/Exceptions.h"
#include "platform/gdi/Gdi.h"
#include "platform/graphics/Bitmap.h"
#include "platform/graphics/Canvas.h"

TImageList::TImageList(TComponent* AOwner, Integer AWidth, Integer AHeight)
    : TComponent(AOwner), FWidth(AWidth), FHeight(AHeight) {
  // Checked before the bitmaps are allocated, so a throw leaves nothing behind.
  if (AWidth < 1 || AHeight < 1) throw EInvalidOperation("Invalid image size");
  FImages = new TBitmap();
  FMask = new TBitmap();
}

TImageList::~TImageList() {
  delete FImages;
  delete FMask;
}

void TImageList::SetSize(Integer AWidth, Integer AHeight) {
  if (AWidth < 1 || AHeight < 1) throw EInvalidOperation("Invalid image size");
  if (AWidth == FWidth && AHeight == FHeight) return;
  FWidth = AWidth;
  FHeight = AHeight;
  Clear();
}

void TImageList::Clear() {
  FCount = 0;
  FImages->setSize(0, 0);
  FMask->setSize(0, 0);
}

void TImageList::CheckIndex(Integer Index) const {
  if (Index < 0 || Index >= FCount) RaiseRangeError();
}

Integer TImageList::Add(TBitmap* Image, TBitmap* Mask) {
  if (!Mask) return AddBlocks(Image, [](Integer, Integer) { return false; });
  TCanvas* M = Mask->Canvas();
  const Integer MW = Mask->getWidth();
  const Integer MH = Mask->getHeight();
  // Pixels beyond the mask's edges count as opaque.
  return AddBlocks(Image, [M, MW, MH](Integer X, Integer Y) {
    return X < MW && Y < MH && ColorToRGB(M->Pixels(X, Y)) == ColorToRGB(clWhite);
  });
}

Integer TImageList::AddMasked(TBitmap* Image, TColor MaskColor) {
  // Image is used before AddBlocks can check it, so null is caught here.
  if (!Image) return -1;
  TCanvas* C = Image->Canvas();
  const COLORREF Key = ColorToRGB(MaskColor);
  return AddBlocks(Image, [C, Key](Integer X, Integer Y) { return ColorToRGB(C->Pixels(X, Y)) == Key; });
}

Integer TImageList::AddBlocks(TBitmap* Image, const std::function<bool(Integer X, Integer Y)>& Transparent) {
  if (!Image || Image->getWidth() < FWidth) return -1;
  const Integer Blocks = Image->getWidth() / FWidth;
  const Integer First = FCount;
  // With 3 images of width 16, a picture 40 wide gives 2 blocks, drops 8 columns and widens the
  // strips to 80; the new blocks start at 48. Earlier images are not redrawn, so setSize must keep
  // their pixels.
  const Integer NewWidth = (FCount + Blocks) * FWidth;
  FImages->setSize(NewWidth, FHeight);
  FMask->setSize(NewWidth, FHeight);
  TCanvas* Src = Image->Canvas();
  TCanvas* Dst = FImages->Canvas();
  TCanvas* Msk = FMask->Canvas();
  const Integer Rows = Image->getHeight();
  for (Integer B = 0; B < Blocks; ++B) {
    const Integer X0 = (First + B) * FWidth;
    for (Integer Y = 0; Y < FHeight; ++Y) {
      for (Integer X = 0; X < FWidth; ++X) {
        const Integer SX = B * FWidth + X;
        const bool Clear = Y >= Rows || Transparent(SX, Y);
        Dst->setPixels(X0 + X, Y, Clear ? clBlack : Src->Pixels(SX, Y));
        Msk->setPixels(X0 + X, Y, Clear ? clWhite : clBlack);
      }
    }
  }
  FCount += Blocks;
  return First;
}

void TImageList::Draw(TCanvas* Canvas, Integer X, Integer Y, Integer Index) {
  CheckIndex(Index);
  HDC DC = Canvas->Handle();
  // The order matters: AND keeps the target under white and blacks it out under black, then OR
  // adds the picture, whose transparent pixels are black and change nothing.
  BitBlt(DC, X, Y, FWidth, FHeight, FMask->DC(), Index * FWidth, 0, SRCAND);
  BitBlt(DC, X, Y, FWidth, FHeight, FImages->DC(), Index * FWidth, 0, SRCPAINT);
}

void TImageList::GetBitmap(Integer Index, TBitmap* Image) {
  CheckIndex(Index);
  Image->setSize(FWidth, FHeight);
  TCanvas* C = Image->Canvas();
  // Draw leaves transparent pixels alone, so the white must be there first.
  C->getBrush()->setColor(clWhite);
  C->FillRect(TRect(0, 0, FWidth, FHeight));
  Draw(C, 0, 0, Index);
}
