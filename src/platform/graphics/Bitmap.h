// TBitmap: an off-screen 32-bit picture with its own canvas.
//
// The pixels live in a GDI bitmap (nullptr while the bitmap is empty); the
// canvas draws through a memory DC that the bitmap creates on first use and
// keeps selected. Resizing keeps the top-left pixels that still fit and fills
// new area with white. Files and streams hold PNG data.
#pragma once
#include "platform/Export.h"
RILO_BEGIN_EXPORTS

#include <string>

#include "platform/gdi/GdiTypes.h"
#include "platform/graphics/Graphic.h"

class TCanvas;

enum TPixelFormat : Byte { pfDevice, pf1bit, pf4bit, pf8bit, pf15bit, pf16bit, pf24bit, pf32bit, pfCustom };

class TBitmap : public TGraphic {
 public:
  TBitmap();
  TBitmap(Integer AWidth, Integer AHeight);
  ~TBitmap() override;

  void Assign(TPersistent* Source) override;

  Integer getWidth() const override { return FWidth; }
  Integer getHeight() const override { return FHeight; }
  void setWidth(Integer Value) override { setSize(Value, FHeight); }
  void setHeight(Integer Value) override { setSize(FWidth, Value); }
  // Negative sizes count as 0; sides above 32767 raise EInvalidGraphic
  // "Bitmap size is too large".
  void setSize(Integer AWidth, Integer AHeight);
  void SetSize(Integer AWidth, Integer AHeight) { setSize(AWidth, AHeight); }

  TCanvas* Canvas();
  TCanvas* getCanvas() { return Canvas(); }
  HBITMAP Handle() const { return FHandle; }
  HBITMAP getHandle() const { return FHandle; }
  // The memory DC holding the bitmap (created on first use).
  HDC DC();

  // Kept for compatibility; every bitmap is 32-bit.
  TPixelFormat getPixelFormat() const { return FPixelFormat; }
  void setPixelFormat(TPixelFormat Value) { FPixelFormat = Value; }

  void Draw(TCanvas* Canvas, const TRect& Rect) override;
  // Errors: EFOpenError / EFCreateError for the file, EInvalidGraphic
  // "Bitmap image is not valid" for data that is not a PNG image and
  // "Bitmap is empty" when saving an empty bitmap.
  void LoadFromFile(const std::string& FileName) override;
  void SaveToFile(const std::string& FileName) override;
  void LoadFromStream(TStream* Stream) override;
  void SaveToStream(TStream* Stream) override;

 private:
  friend class TBitmapCanvas;
  void Replace(HBITMAP New, Integer AWidth, Integer AHeight);
  void TakeOver(HBITMAP Loaded);

  Integer FWidth = 0;
  Integer FHeight = 0;
  HBITMAP FHandle = nullptr;
  HDC FDC = nullptr;
  TCanvas* FCanvas = nullptr;
  TPixelFormat FPixelFormat = pfDevice;
};

RILO_END_EXPORTS
