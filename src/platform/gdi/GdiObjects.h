// Creating, selecting and deleting fonts, pens, brushes, bitmaps and regions.
#pragma once
#include "platform/Export.h"
RILO_BEGIN_EXPORTS

#include "platform/gdi/GdiTypes.h"

// Realises the font at once (through the process-wide font cache); never fails:
// an unknown face falls back to the best match of the font configuration.
HFONT CreateFontIndirectA(const LOGFONTA* LogFont);
inline HFONT CreateFontIndirect(const LOGFONTA* LogFont) { return CreateFontIndirectA(LogFont); }
HFONT CreateFontA(Integer Height, Integer Width, Integer Escapement, Integer Orientation, Integer Weight,
                  Cardinal Italic, Cardinal Underline, Cardinal StrikeOut, Cardinal CharSet,
                  Cardinal OutPrecision, Cardinal ClipPrecision, Cardinal Quality, Cardinal PitchAndFamily,
                  const char* FaceName);

HPEN CreatePen(Integer Style, Integer Width, COLORREF Color);
HBRUSH CreateSolidBrush(COLORREF Color);

// A 32-bit colour bitmap of Width x Height, all black. Bits, when given, holds
// Height rows of Width pixels at BitsPerPixel 32 (0x00RRGGBB, rows padded to
// 4 bytes) or 1 (set bit = white, rows padded to 2 bytes as in Win32).
HBITMAP CreateBitmap(Integer Width, Integer Height, Cardinal Planes, Cardinal BitsPerPixel, const void* Bits);
HBITMAP CreateCompatibleBitmap(HDC DC, Integer Width, Integer Height);
// Size of a bitmap, or {0, 0} for nullptr.
TSize GetBitmapDimension(HBITMAP Bitmap);

HRGN CreateRectRgn(Integer Left, Integer Top, Integer Right, Integer Bottom);
HRGN CreateRectRgnIndirect(const RECT* Rect);

// Selects Object into DC and returns the object of the same kind that was
// selected before (nullptr on failure). Selecting a region sets the clip
// rectangle to a copy of it and returns the region complexity cast to a handle,
// as in Win32; prefer SelectClipRgn.
HGDIOBJ SelectObject(HDC DC, HGDIOBJ Object);

// Frees Object. A stock object is left alone; an object still selected into a
// device context (or into a saved state of one) is freed when the last one
// deselects it. Returns false for nullptr.
bool DeleteObject(HGDIOBJ Object);

HGDIOBJ GetStockObject(Integer Index);

// The logical font of a font handle (false for nullptr).
bool GetLogFont(HFONT Font, LOGFONTA* Out);

RILO_END_EXPORTS
