// One drawing call on a vector DC: the cairo state saved, the clip applied
// and the user space moved to the DC's logical coordinates; private to the
// gdi folder.
#pragma once

#include <cairo.h>

#include <algorithm>
#include <cstdint>

#include "platform/gdi/DcState.h"

// Far-away coordinates are clamped to a range cairo's fixed-point numbers
// hold; anything there lies outside every page anyway.
inline double ClampCoord(int64_t V) {
  return static_cast<double>(std::clamp<int64_t>(V, -(int64_t(1) << 22), int64_t(1) << 22));
}

inline void SetSourceColor(cairo_t* Cr, COLORREF C) {
  cairo_set_source_rgb(Cr, GetRValue(C) / 255.0, GetGValue(C) / 255.0, GetBValue(C) / 255.0);
}

class TVectorScope {
 public:
  explicit TVectorScope(HDC DC) {
    if (!DC || DC->Kind != TDcKind::dkVector || !DC->Vector) return;
    const TRect Clip = DC->DeviceClip();
    if (Clip.IsEmpty()) return;
    Cr = DC->Vector;
    cairo_save(Cr);
    cairo_new_path(Cr);
    cairo_translate(Cr, DC->Page.OffsetX, DC->Page.OffsetY);
    cairo_rectangle(Cr, Clip.Left, Clip.Top, Clip.Width(), Clip.Height());
    cairo_clip(Cr);
    const TPoint O = DC->Offset();
    cairo_translate(Cr, ClampCoord(O.X), ClampCoord(O.Y));
  }
  ~TVectorScope() {
    if (!Cr) return;
    cairo_new_path(Cr);
    cairo_restore(Cr);
  }
  TVectorScope(const TVectorScope&) = delete;
  TVectorScope& operator=(const TVectorScope&) = delete;
  explicit operator bool() const { return Cr != nullptr; }
  // Adds a clip rectangle in logical coordinates.
  void ClipTo(const TRect& R) {
    cairo_rectangle(Cr, ClampCoord(R.Left), ClampCoord(R.Top), ClampCoord(R.Right) - ClampCoord(R.Left),
                    ClampCoord(R.Bottom) - ClampCoord(R.Top));
    cairo_clip(Cr);
  }

  cairo_t* Cr = nullptr;
};
