/*
 * Writes bitmaps as PNG files and reads PNG images into new bitmaps, with cairo encoding and
 * decoding. A read first takes 24 bytes from the source itself and checks signature and size; only
 * then does cairo start, and its callback replays those bytes before asking the source for more.
 * The decoded image is painted over white into a bitmap handed to the caller.
 */
#include "platform/gdi/Png.h"

#include <cairo.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <exception>

#include "platform/gdi/GdiObjects.h"

namespace {

// The signature and the IHDR chunk up to its width and height.
constexpr unsigned kHeaderSize = 24;
constexpr unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};

// Each byte is widened before the shift, since 0x80 or more shifted by 24 would not fit a signed
// int.
uint32_t BigEndian(const unsigned char* P) {
  return (uint32_t(P[0]) << 24) | (uint32_t(P[1]) << 16) | (uint32_t(P[2]) << 8) | uint32_t(P[3]);
}

struct TReadState {
  const TPngSource* Source;
  unsigned char Header[kHeaderSize];
  unsigned HeaderUsed = 0;
  std::exception_ptr Error;
};

// cairo calls this from C: the header already read is handed out first, and
// exceptions of the source are kept and thrown again after cairo returns.
cairo_status_t ReadChunk(void* Closure, unsigned char* Data, unsigned int Length) {
  auto* St = static_cast<TReadState*>(Closure);
  // After 16 header bytes have gone out, a request for 13 gets the last 8 from Header and 5 from
  // Source.
  const unsigned FromHeader = std::min(Length, kHeaderSize - St->HeaderUsed);
  std::memcpy(Data, St->Header + St->HeaderUsed, FromHeader);
  St->HeaderUsed += FromHeader;
  if (FromHeader == Length) return CAIRO_STATUS_SUCCESS;
  try {
    return (*St->Source)(Data + FromHeader, Length - FromHeader) ? CAIRO_STATUS_SUCCESS : CAIRO_STATUS_READ_ERROR;
  } catch (...) {
    St->Error = std::current_exception();
    return CAIRO_STATUS_READ_ERROR;
  }
}

}  // namespace

bool WriteBitmapPng(HBITMAP Bitmap, const std::string& Path) {
  if (!Bitmap || !Bitmap->Surface) return false;
  if (cairo_image_surface_get_width(Bitmap->Surface) <= 0 || cairo_image_surface_get_height(Bitmap->Surface) <= 0)
    return false;
  cairo_surface_flush(Bitmap->Surface);
  return cairo_surface_write_to_png(Bitmap->Surface, Path.c_str()) == CAIRO_STATUS_SUCCESS;
}

HBITMAP ReadBitmapPngFrom(const TPngSource& Source) {
  TReadState St;
  St.Source = &Source;
  if (!Source(St.Header, kHeaderSize)) return nullptr;
  if (std::memcmp(St.Header, kSignature, sizeof kSignature) != 0 || std::memcmp(St.Header + 12, "IHDR", 4) != 0)
    return nullptr;
  const uint32_t W = BigEndian(St.Header + 16), H = BigEndian(St.Header + 20);
  // The product is taken in 64 bits: 8192 x 8192 is exactly 2^26 and passes, 8193 x 8192 is
  // refused.
  if (W == 0 || H == 0 || W > uint32_t(kMaxPngSide) || H > uint32_t(kMaxPngSide) ||
      int64_t(W) * int64_t(H) > kMaxPngPixels)
    return nullptr;

  cairo_surface_t* S = cairo_image_surface_create_from_png_stream(ReadChunk, &St);
  // Tested before the status, which would turn the exception into a plain nullptr. The surface
  // goes first because rethrowing leaves the function.
  if (St.Error) {
    cairo_surface_destroy(S);
    std::rethrow_exception(St.Error);
  }
  if (cairo_surface_status(S) != CAIRO_STATUS_SUCCESS) {
    cairo_surface_destroy(S);
    return nullptr;
  }
  const int SW = cairo_image_surface_get_width(S), SH = cairo_image_surface_get_height(S);
  // Drawing works on opaque 32-bit pixels: flatten whatever PNG format onto
  // white so that transparent areas read as background.
  HBITMAP B = CreateBitmap(SW, SH, 1, 32, nullptr);
  if (!B) {
    cairo_surface_destroy(S);
    return nullptr;
  }
  cairo_t* Cr = cairo_create(B->Surface);
  // White goes down first; cairo's default operator then blends the image over it, so fully
  // transparent pixels stay white.
  cairo_set_source_rgb(Cr, 1, 1, 1);
  cairo_paint(Cr);
  cairo_set_source_surface(Cr, S, 0, 0);
  cairo_paint(Cr);
  cairo_destroy(Cr);
  cairo_surface_destroy(S);
  cairo_surface_flush(B->Surface);
  return B;
}

HBITMAP ReadBitmapPng(const std::string& Path) {
  FILE* F = std::fopen(Path.c_str(), "rb");
  if (!F) return nullptr;
  HBITMAP B = ReadBitmapPngFrom([F](unsigned char* Data, unsigned Length) {
    // A short read counts as failure, so a file under 24 bytes gives nullptr.
    return std::fread(Data, 1, Length, F) == Length;
  });
  std::fclose(F);
  return B;
}
