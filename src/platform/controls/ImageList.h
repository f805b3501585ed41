// TImageList: a row of small pictures of one size, drawn by index with their
// transparent pixels letting the background show through.
#pragma once
#include "platform/Export.h"
RILO_BEGIN_EXPORTS

#include <functional>

#include "platform/Classes.h"
#include "platform/graphics/Colors.h"

class TBitmap;
class TCanvas;

// Invariants: FImages and FMask are Count() x Width() pixels wide and Height()
// high; image i is the block at x = i x Width(). In FMask a white pixel is
// transparent and a black one opaque; FImages is black wherever FMask is
// white, so that drawing is an AND with the mask followed by an OR with the
// image.
class TImageList : public TComponent {
 public:
  explicit TImageList(TComponent* AOwner, Integer AWidth = 16, Integer AHeight = 16);
  ~TImageList() override;

  Integer getWidth() const { return FWidth; }
  Integer getHeight() const { return FHeight; }
  // Changing the size removes every image. Sizes below 1 raise EInvalidOperation
  // "Invalid image size".
  void setWidth(Integer Value) { SetSize(Value, FHeight); }
  void setHeight(Integer Value) { SetSize(FWidth, Value); }
  void SetSize(Integer AWidth, Integer AHeight);
  Integer Count() const { return FCount; }

  // Adds the images of Image, cut into blocks of Width() from the left (a
  // part narrower than Width() at the right end is dropped; an image lower than
  // Height() is padded with transparent rows). Mask: white pixels transparent,
  // others opaque; nullptr for none. Returns the index of the first image added,
  // or -1 when Image holds none.
  Integer Add(TBitmap* Image, TBitmap* Mask);
  // As Add, with the pixels of MaskColor transparent.
  Integer AddMasked(TBitmap* Image, TColor MaskColor);
  void Clear();

  // Draws image Index with its top-left corner at (X, Y); transparent pixels
  // leave the canvas as it was. ERangeError "List index out of bounds" for a
  // bad index.
  void Draw(TCanvas* Canvas, Integer X, Integer Y, Integer Index);
  // Image Index on white (transparent pixels white), Width() x Height().
  void GetBitmap(Integer Index, TBitmap* Image);

 private:
  Integer AddBlocks(TBitmap* Image, const std::function<bool(Integer X, Integer Y)>& Transparent);
  void CheckIndex(Integer Index) const;

  Integer FWidth;
  Integer FHeight;
  Integer FCount = 0;
  TBitmap* FImages = nullptr;
  TBitmap* FMask = nullptr;
};

RILO_END_EXPORTS
