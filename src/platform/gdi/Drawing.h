// Lines, rectangles, pixels and block transfers.
//
// Coordinates are logical; every operation is clipped to the DC's clip box.
// Pixel results are exact: one-pixel pens are rasterised like Win32 cosmetic
// pens (the end point of LineTo is not drawn), rectangles cover
// [Left, Right) x [Top, Bottom).
#pragma once
#include "platform/Export.h"
RILO_BEGIN_EXPORTS

#include "platform/gdi/GdiTypes.h"

bool LineTo(HDC DC, Integer X, Integer Y);
bool Polyline(HDC DC, const POINT* Points, Integer Count);
// Outline with the pen, inside with the brush.
bool Rectangle(HDC DC, Integer Left, Integer Top, Integer Right, Integer Bottom);
bool Ellipse(HDC DC, Integer Left, Integer Top, Integer Right, Integer Bottom);
Integer FillRect(HDC DC, const RECT* Rect, HBRUSH Brush);
Integer FrameRect(HDC DC, const RECT* Rect, HBRUSH Brush);
bool InvertRect(HDC DC, const RECT* Rect);

// Raster operations combine the DC's brush colour (pattern), the source pixel
// and the destination pixel bit by bit according to Rop.
bool PatBlt(HDC DC, Integer X, Integer Y, Integer Width, Integer Height, Cardinal Rop);
bool BitBlt(HDC Dest, Integer X, Integer Y, Integer Width, Integer Height, HDC Source, Integer SrcX,
            Integer SrcY, Cardinal Rop);
// Scales the source rectangle onto the destination one (nearest pixel; a
// negative width or height mirrors: the extent then runs backwards from the
// given pixel, so (X + W - 1, -W) mirrors into X .. X + W - 1).
bool StretchBlt(HDC Dest, Integer X, Integer Y, Integer Width, Integer Height, HDC Source, Integer SrcX,
                Integer SrcY, Integer SrcWidth, Integer SrcHeight, Cardinal Rop);

// CLR_INVALID outside the clip box or when nothing is drawn into.
COLORREF GetPixel(HDC DC, Integer X, Integer Y);
COLORREF SetPixel(HDC DC, Integer X, Integer Y, COLORREF Color);

RILO_END_EXPORTS
