// Direct access to the 32-bit pixels a DC draws into; private to the gdi folder.
//
// Pixels are cairo's native 0xAARRGGBB words; colours written are opaque.
// A TPixels is valid only while nothing else draws into the surface; its
// destructor tells cairo which pixels changed.
#pragma once

#include <cairo.h>

#include <algorithm>
#include <cstdint>

#include "platform/gdi/DcState.h"

inline uint32_t PixelOf(COLORREF C) {
  return 0xFF000000u | ((C & 0xFF) << 16) | (C & 0xFF00) | ((C >> 16) & 0xFF);
}
inline COLORREF ColorOfPixel(uint32_t P) {
  return ((P >> 16) & 0xFF) | (P & 0xFF00) | ((P & 0xFF) << 16);
}

class TPixels {
 public:
  explicit TPixels(HDC DC) {
    if (!DC) return;
    Surface = DC->Surface();
    if (!Surface) return;
    Clip = DC->DeviceClip();
    if (Clip.IsEmpty()) {
      Surface = nullptr;
      return;
    }
    cairo_surface_flush(Surface);
    Data = cairo_image_surface_get_data(Surface);
    Stride = cairo_image_surface_get_stride(Surface);
    Offset = DC->Offset();
    if (!Data) Surface = nullptr;
  }
  ~TPixels() {
    if (Surface && Dirty) cairo_surface_mark_dirty(Surface);
  }
  TPixels(const TPixels&) = delete;
  TPixels& operator=(const TPixels&) = delete;

  bool Valid() const { return Surface != nullptr; }
  // Device pixel row Y (no bounds check).
  uint32_t* Row(int Y) {
    Dirty = true;
    return reinterpret_cast<uint32_t*>(Data + static_cast<ptrdiff_t>(Y) * Stride);
  }
  const uint32_t* ConstRow(int Y) const {
    return reinterpret_cast<const uint32_t*>(Data + static_cast<ptrdiff_t>(Y) * Stride);
  }
  // The device rectangle of logical rectangle R, clipped to Bounds (and to
  // the clip box).
  TRect Device(const TRect& R) const {
    return Clipped(TRect(Shift(R.Left, Offset.X), Shift(R.Top, Offset.Y), Shift(R.Right, Offset.X),
                         Shift(R.Bottom, Offset.Y)));
  }
  // Logical + offset without overflow; far-away coordinates are clamped, which
  // keeps them outside any surface.
  static int Shift(int64_t V, int64_t By) {
    return static_cast<int>(std::clamp<int64_t>(V + By, -(int64_t(1) << 30), int64_t(1) << 30));
  }
  TRect Clipped(const TRect& D) const {
    TRect C(std::max(D.Left, Clip.Left), std::max(D.Top, Clip.Top), std::min(D.Right, Clip.Right),
            std::min(D.Bottom, Clip.Bottom));
    if (C.Right < C.Left) C.Right = C.Left;
    if (C.Bottom < C.Top) C.Bottom = C.Top;
    return C;
  }
  bool Inside(int X, int Y) const { return X >= Clip.Left && X < Clip.Right && Y >= Clip.Top && Y < Clip.Bottom; }
  void Fill(const TRect& D, uint32_t P) {
    for (int Y = D.Top; Y < D.Bottom; ++Y) std::fill(Row(Y) + D.Left, Row(Y) + D.Right, P);
  }

  cairo_surface_t* Surface = nullptr;
  unsigned char* Data = nullptr;
  int Stride = 0;
  TRect Clip;     // device pixels that may be touched
  TPoint Offset;  // logical -> device

 private:
  bool Dirty = false;
};

// The truth table of a ternary raster operation applied to 24-bit colours.
inline uint32_t Rop3(Cardinal Rop, uint32_t P, uint32_t S, uint32_t D) {
  const unsigned Table = (Rop >> 16) & 0xFF;
  switch (Table) {
    case 0xCC: return S;
    case 0x66: return S ^ D;
    case 0x55: return ~D;
    case 0xF0: return P;
    case 0x00: return 0;
    case 0xFF: return 0xFFFFFFFFu;
    case 0x88: return S & D;
    case 0xEE: return S | D;
    case 0x5A: return P ^ D;
    default: break;
  }
  uint32_t R = 0;
  for (unsigned I = 0; I < 8; ++I) {
    if (!(Table & (1u << I))) continue;
    R |= ((I & 4) ? P : ~P) & ((I & 2) ? S : ~S) & ((I & 1) ? D : ~D);
  }
  return R;
}
