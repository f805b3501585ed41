// Invalidation, painting, device contexts of windows and scrolling.
//
// The update region of a window is one rectangle (the bounding box of
// everything invalidated since the last paint), in client coordinates.
#pragma once
#include "platform/Export.h"
RILO_BEGIN_EXPORTS

#include "platform/win/WinTypes.h"

// Rect nullptr: the whole client area. Erase asks for WM_ERASEBKGND before painting.
bool InvalidateRect(HWND Wnd, const RECT* Rect, bool Erase);
bool ValidateRect(HWND Wnd, const RECT* Rect);
// False (and an empty rectangle) when nothing is to be painted.
bool GetUpdateRect(HWND Wnd, RECT* Rect, bool Erase);
// Sends WM_PAINT now when the update region is not empty.
bool UpdateWindow(HWND Wnd);
// RDW_INVALIDATE (with RDW_ERASE), RDW_FRAME redraws the border and scroll
// bars, RDW_ALLCHILDREN includes the children, RDW_UPDATENOW paints at once.
bool RedrawWindow(HWND Wnd, const RECT* Rect, HRGN Region, Cardinal Flags);

// Sends WM_ERASEBKGND when asked, empties the update region and returns a DC
// over the client area clipped to the painted rectangle; the caret is hidden
// until EndPaint.
HDC BeginPaint(HWND Wnd, PAINTSTRUCT* Paint);
bool EndPaint(HWND Wnd, const PAINTSTRUCT* Paint);

// A DC over the client area (GetDC) or the whole window (GetWindowDC); give it
// back with ReleaseDC. A window of no size gives a DC that measures and draws
// nothing.
HDC GetDC(HWND Wnd);
HDC GetWindowDC(HWND Wnd);
Integer ReleaseDC(HWND Wnd, HDC DC);

// Moves the pixels of the client area (or of ScrollRect) by (DX, DY) within
// ClipRect (nullptr: the client area), and invalidates the uncovered strip.
// A pending update region moves along. The caret is hidden meanwhile.
bool ScrollWindow(HWND Wnd, Integer DX, Integer DY, const RECT* ScrollRect, const RECT* ClipRect);
// As ScrollWindow; Flags SW_INVALIDATE (always done here) and SW_ERASE.
Integer ScrollWindowEx(HWND Wnd, Integer DX, Integer DY, const RECT* ScrollRect, const RECT* ClipRect,
                       HRGN UpdateRegion, RECT* Update, Cardinal Flags);

RILO_END_EXPORTS
