/*
 * Keeps a picture in a GDI bitmap handle and gives access to it through a memory DC and a canvas,
 * both made on first request. Resizing, assigning and loading build a complete new handle first
 * and then pass it to Replace, which swaps it into the DC and frees the old one, so a failure
 * while building leaves the picture as it was. Replace itself is silent; its callers report the
 * change afterwards. Saving hands the bitmap to the PNG writers, with stream errors carried across
 * cairo's C code.
 */
#include "platform/graphics/Bitmap.h"

#include <cairo.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <exception>

#include "platform/Exceptions.h"
#include "platform/classes/Streams.h"
#include "platform/gdi/DeviceContext.h"
#include "platform/gdi/Drawing.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/gdi/Png.h"
#include "platform/gdi/SurfaceDC.h"
#include "platform/graphics/Canvas.h"

// The canvas of a bitmap draws through the bitmap's memory DC and reports
// every drawing operation as a change of the bitmap.
class TBitmapCanvas : public TCanvas {
 public:
  explicit TBitmapCanvas(TBitmap* Owner) : FOwner(Owner) {
    // The callback uses the owner without a check, which relies on the bitmap deleting its canvas
    // in its own destructor.
    OnChange = [this](TObject*) { FOwner->Changed(); };
  }

 protected:
  void CreateHandle() override { setHandle(FOwner->DC()); }

 private:
  TBitmap* FOwner;
};

namespace {

constexpr Integer kMaxSide = 32767;

HBITMAP WhiteBitmap(Integer W, Integer H) {
  HBITMAP B = CreateBitmap(W, H, 1, 32, nullptr);
  if (!B) throw EOutOfMemory("Out of memory");
  HDC DC = CreateCompatibleDC(nullptr);
  SelectObject(DC, B);
  PatBlt(DC, 0, 0, W, H, WHITENESS);
  // Deleting the temporary DC leaves the returned bitmap selected nowhere; the caller owns the
  // handle.
  DeleteDC(DC);
  return B;
}

}  // namespace

TBitmap::TBitmap() = default;

TBitmap::TBitmap(Integer AWidth, Integer AHeight) { setSize(AWidth, AHeight); }

TBitmap::~TBitmap() {
  // Users go before what they use: the canvas draws through the DC, and the DC holds the bitmap.
  delete FCanvas;
  if (FDC) DeleteDC(FDC);
  if (FHandle) DeleteObject(FHandle);
}

HDC TBitmap::DC() {
  if (!FDC) {
    FDC = CreateCompatibleDC(nullptr);
    if (FHandle) SelectObject(FDC, FHandle);
  }
  return FDC;
}

TCanvas* TBitmap::Canvas() {
  if (!FCanvas) FCanvas = new TBitmapCanvas(this);
  return FCanvas;
}

void TBitmap::Replace(HBITMAP New, Integer AWidth, Integer AHeight) {
  if (FDC) {
    if (New) {
      // Selecting the new bitmap takes the old one out of the DC, so the old handle can be deleted
      // below. From here on New belongs to this object.
      SelectObject(FDC, New);
    } else {
      // An empty bitmap has no pixels to select: the DC goes and is made
      // again when the bitmap has a size.
      if (FCanvas) FCanvas->setHandle(nullptr);
      DeleteDC(FDC);
      FDC = nullptr;
    }
  }
  if (FHandle) DeleteObject(FHandle);
  FHandle = New;
  FWidth = AWidth;
  FHeight = AHeight;
}

void TBitmap::setSize(Integer AWidth, Integer AHeight) {
  if (AWidth < 0) AWidth = 0;
  if (AHeight < 0) AHeight = 0;
  // An unchanged size returns without a change report.
  if (AWidth == FWidth && AHeight == FHeight) return;
  if (AWidth > kMaxSide || AHeight > kMaxSide) throw EInvalidGraphic("Bitmap size is too large");
  HBITMAP New = nullptr;
  // With one side at 0 there is no handle, but the other side is remembered: setting width 10 and
  // then height 5 on an empty bitmap ends as 10 x 5.
  if (AWidth > 0 && AHeight > 0) {
    New = WhiteBitmap(AWidth, AHeight);
    if (FHandle) {
      HDC Tmp = CreateCompatibleDC(nullptr);
      SelectObject(Tmp, New);
      // Only the common part is copied: going from 100 x 50 to 60 x 80 copies 60 x 50 and leaves
      // the lower 30 rows white.
      BitBlt(Tmp, 0, 0, std::min(FWidth, AWidth), std::min(FHeight, AHeight), DC(), 0, 0, SRCCOPY);
      DeleteDC(Tmp);
    }
  }
  Replace(New, AWidth, AHeight);
  Changed();
}

void TBitmap::Assign(TPersistent* Source) {
  if (!Source) {
    setSize(0, 0);
    return;
  }
  if (auto* B = dynamic_cast<TBitmap*>(Source)) {
    if (B == this) return;
    HBITMAP New = nullptr;
    if (B->FHandle) {
      // The pixels are copied, not the handle, so the two bitmaps can be changed and destroyed
      // independently.
      New = WhiteBitmap(B->FWidth, B->FHeight);
      HDC Tmp = CreateCompatibleDC(nullptr);
      SelectObject(Tmp, New);
      BitBlt(Tmp, 0, 0, B->FWidth, B->FHeight, B->DC(), 0, 0, SRCCOPY);
      DeleteDC(Tmp);
    }
    Replace(New, B->FWidth, B->FHeight);
    FPixelFormat = B->FPixelFormat;
    Changed();
    return;
  }
  if (auto* G = dynamic_cast<TGraphic*>(Source)) {
    setSize(G->getWidth(), G->getHeight());
    if (!G->Empty()) G->Draw(Canvas(), TRect(0, 0, FWidth, FHeight));
    Changed();
    return;
  }
  TGraphic::Assign(Source);
}

void TBitmap::Draw(TCanvas* Target, const TRect& Rect) {
  if (!Target || Empty()) return;
  // Stretches the whole bitmap over Rect; the target canvas's copy mode serves as the raster
  // operation.
  StretchBlt(Target->Handle(), Rect.Left, Rect.Top, Rect.Width(), Rect.Height(), DC(), 0, 0, FWidth, FHeight,
             Target->getCopyMode());
}

void TBitmap::TakeOver(HBITMAP Loaded) {
  const TSize S = GetBitmapDimension(Loaded);
  if (S.cx > kMaxSide || S.cy > kMaxSide) {
    // This method owns Loaded from the start, so it must free the handle before throwing; the
    // current picture is still untouched here.
    DeleteObject(Loaded);
    throw EInvalidGraphic("Bitmap size is too large");
  }
  Replace(Loaded, S.cx, S.cy);
  Changed();
}

void TBitmap::LoadFromFile(const std::string& FileName) {
  // Opening the file first separates a file that cannot be opened from one whose content is not a
  // PNG image.
  if (FILE* F = std::fopen(FileName.c_str(), "rb")) {
    std::fclose(F);
  } else {
    throw EFOpenError("Cannot open file \"" + FileName + "\". " + std::strerror(errno));
  }
  HBITMAP B = ReadBitmapPng(FileName);
  if (!B) throw EInvalidGraphic("Bitmap image is not valid");
  TakeOver(B);
}

void TBitmap::SaveToFile(const std::string& FileName) {
  if (!FHandle) throw EInvalidGraphic("Bitmap is empty");
  if (!WriteBitmapPng(FHandle, FileName)) {
    // errno is saved before the message is built, because the string work could change it. If it
    // is 0, a general I/O error is reported.
    const int Err = errno;
    throw EFCreateError("Cannot create file \"" + FileName + "\". " + std::strerror(Err ? Err : EIO));
  }
}

namespace {

// cairo calls this from C: exceptions of the stream are caught here and thrown
// again once cairo has returned.
struct TStreamIo {
  TStream* Stream;
  std::exception_ptr Error;
};

cairo_status_t WriteChunk(void* Closure, const unsigned char* Data, unsigned int Length) {
  auto* Io = static_cast<TStreamIo*>(Closure);
  try {
    Io->Stream->WriteBuffer(Data, static_cast<Integer>(Length));
    return CAIRO_STATUS_SUCCESS;
  } catch (...) {
    Io->Error = std::current_exception();
    // The error status makes cairo stop writing; the exception itself waits in Io for
    // SaveToStream.
    return CAIRO_STATUS_WRITE_ERROR;
  }
}

}  // namespace

void TBitmap::SaveToStream(TStream* Stream) {
  if (!Stream) return;
  if (!FHandle) throw EInvalidGraphic("Bitmap is empty");
  cairo_surface_t* S = GetBitmapSurface(FHandle);
  cairo_surface_flush(S);
  TStreamIo Io{Stream, nullptr};
  const cairo_status_t St = cairo_surface_write_to_png_stream(S, WriteChunk, &Io);
  // The stream's own exception comes first, since cairo's status would reduce it to a general
  // write error.
  if (Io.Error) std::rethrow_exception(Io.Error);
  if (St != CAIRO_STATUS_SUCCESS) throw EWriteError("Stream write error");
}

void TBitmap::LoadFromStream(TStream* Stream) {
  if (!Stream) return;
  HBITMAP B = ReadBitmapPngFrom([Stream](unsigned char* Data, unsigned Length) {
    // A short read counts as failure, so a truncated stream ends as an invalid image and the old
    // picture stays.
    return Stream->Read(Data, static_cast<Integer>(Length)) == static_cast<Integer>(Length);
  });
  if (!B) throw EInvalidGraphic("Bitmap image is not valid");
  TakeOver(B);
}
