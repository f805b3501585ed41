// Device contexts whose drawing becomes vector operations on a cairo context
// (printer pages: PDF, or a recording that becomes PDF later).
//
// Text drawn on such a DC stays text: glyphs of the realised font are shown
// with their characters attached, so the page can be searched and copied.
// Every GDI call places things exactly where it would on a bitmap of the
// same resolution: the same advances, the same justification, the same
// rectangles. Pixel reads (GetPixel) answer CLR_INVALID.
//
// Coordinates: the DC's device pixel (0, 0) is the top-left corner of the
// printable area, as on a printer; the cairo context's user space is the
// whole sheet in device pixels (the creator scales it, for example by
// 72 / PixelsPerInch for a PDF surface measured in points).
#pragma once
#include "platform/Export.h"
RILO_BEGIN_EXPORTS

#include "platform/gdi/GdiTypes.h"

typedef struct _cairo cairo_t;

// The sheet and its printable area, in device pixels.
struct TPageGeometry {
  Integer PixelsPerInch = 300;  // LOGPIXELSX and LOGPIXELSY
  Integer PhysicalWidth = 0;    // PHYSICALWIDTH: the whole sheet
  Integer PhysicalHeight = 0;   // PHYSICALHEIGHT
  Integer OffsetX = 0;          // PHYSICALOFFSETX: left edge of the printable area
  Integer OffsetY = 0;          // PHYSICALOFFSETY: top edge of the printable area
  Integer PrintableWidth = 0;   // HORZRES
  Integer PrintableHeight = 0;  // VERTRES
  bool operator==(const TPageGeometry&) const = default;
};

// A DC drawing into Target (referenced while the DC uses it), or an
// information context when Target is nullptr: it reports the page's
// capabilities and measures text at its resolution, and draws nothing.
// nullptr when the geometry has no area or no resolution.
HDC CreateVectorDC(cairo_t* Target, const TPageGeometry& Page);
// Points the DC at another target (the next page); false for other DCs.
bool SetVectorTarget(HDC DC, cairo_t* Target);
bool IsVectorDC(HDC DC);

RILO_END_EXPORTS
