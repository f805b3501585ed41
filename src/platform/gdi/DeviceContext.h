// Device contexts: creation, saved states, attributes, clipping and capabilities.
//
// A DC draws into a cairo image surface (a bitmap selected into a memory DC, or
// a window's surface given to CreateSurfaceDC) or into nothing (a screen DC
// used only for measuring). Logical coordinates are device pixels shifted by
// the DC's origin (the surface origin plus the viewport origin).
#pragma once
#include "platform/Export.h"
RILO_BEGIN_EXPORTS

#include "platform/gdi/GdiTypes.h"

// A memory DC with no bitmap selected: it measures like DC (or like a screen DC
// for nullptr) and draws nothing until a bitmap is selected into it.
HDC CreateCompatibleDC(HDC DC);
// Frees the DC; selected objects are released (objects deleted meanwhile are
// freed now). A bitmap selected into it becomes free for another DC.
bool DeleteDC(HDC DC);

// Pushes the DC state (selected font, pen and brush, colours, modes, text
// alignment, current position, justification, clip, viewport origin) and
// returns the new save level (>= 1), 0 on failure. The selected bitmap is not
// part of the saved state: a bitmap belongs to one DC at a time.
Integer SaveDC(HDC DC);
// Restores level SavedDC (> 0) or the state |SavedDC| levels back (< 0).
bool RestoreDC(HDC DC, Integer SavedDC);

COLORREF SetTextColor(HDC DC, COLORREF Color);  // returns the previous colour
COLORREF GetTextColor(HDC DC);
COLORREF SetBkColor(HDC DC, COLORREF Color);
COLORREF GetBkColor(HDC DC);
Integer SetBkMode(HDC DC, Integer Mode);  // OPAQUE or TRANSPARENT; returns the previous, 0 on failure
Integer GetBkMode(HDC DC);
Integer SetROP2(HDC DC, Integer Mode);  // line drawing mode (R2_COPYPEN, R2_XORPEN, R2_NOT, ...)
Integer GetROP2(HDC DC);
Cardinal SetTextAlign(HDC DC, Cardinal Align);  // returns the previous alignment, GDI_ERROR on failure
Cardinal GetTextAlign(HDC DC);

bool MoveToEx(HDC DC, Integer X, Integer Y, POINT* Previous);
bool GetCurrentPositionEx(HDC DC, POINT* Position);

// Shifts logical (0, 0) to device point (X, Y) relative to the DC's surface origin.
bool SetViewportOrgEx(HDC DC, Integer X, Integer Y, POINT* Previous);
bool GetViewportOrgEx(HDC DC, POINT* Origin);

// Clipping works with one rectangle in logical coordinates on top of the
// surface region the DC was created for.
Integer IntersectClipRect(HDC DC, Integer Left, Integer Top, Integer Right, Integer Bottom);
// Takes a rectangle out of the clip. The clip stays one rectangle: a strip
// along a whole side of it is cut off (also several such strips one after
// another); a rectangle that would leave a hole changes nothing and answers
// COMPLEXREGION, everything else the complexity of what is left.
Integer ExcludeClipRect(HDC DC, Integer Left, Integer Top, Integer Right, Integer Bottom);
// nullptr removes the clip rectangle; a region's box becomes the clip
// rectangle (in device coordinates, as in Win32).
Integer SelectClipRgn(HDC DC, HRGN Region);
// The visible part of the DC in logical coordinates.
Integer GetClipBox(HDC DC, RECT* Box);

// LOGPIXELSX/Y (96 unless the DC was created with another resolution),
// HORZRES/VERTRES (the size of what the DC draws into), BITSPIXEL 32, PLANES 1.
Integer GetDeviceCaps(HDC DC, Integer Index);

HGDIOBJ GetCurrentObject(HDC DC, TGdiKind Kind);

RILO_END_EXPORTS
