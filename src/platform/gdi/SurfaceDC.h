// Device contexts over surfaces that someone else owns (window back buffers,
// printer pages), and the screen DC used for measuring.
#pragma once
#include "platform/Export.h"
RILO_BEGIN_EXPORTS

#include <cairo.h>

#include "platform/gdi/GdiTypes.h"

// A DC drawing into the 32-bit image Surface (ARGB32 or RGB24). Origin is the
// surface pixel where logical (0, 0) lies; Clip (in surface pixels, nullptr =
// the whole surface) bounds everything drawn. The surface is referenced, not
// owned; free the DC with DeleteDC. PixelsPerInch is what LOGPIXELSX/Y report.
// Returns nullptr for a surface that is not a 32-bit image surface.
HDC CreateSurfaceDC(cairo_surface_t* Surface, TPoint Origin, const TRect* Clip, Integer PixelsPerInch = 96);

// A DC with no visible surface: it measures text (96 pixels per inch) and
// silently draws nothing. Free it with DeleteDC.
HDC CreateScreenDC();

// The surface a bitmap owns (valid while the bitmap lives).
cairo_surface_t* GetBitmapSurface(HBITMAP Bitmap);
// The surface a DC draws into (nullptr for a screen DC or an empty memory DC).
cairo_surface_t* GetDCSurface(HDC DC);

RILO_END_EXPORTS
