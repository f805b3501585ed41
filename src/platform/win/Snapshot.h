// Pictures of windows: a window with its children composed over it in
// z-order, as it would show on a display.
#pragma once
#include "platform/Export.h"
RILO_BEGIN_EXPORTS

#include <string>

#include <cairo.h>

#include "platform/win/WinTypes.h"

// A new RGB24 image of the window's rectangle (non-client area included) with
// its visible children drawn over it and the caret on top when WithCaret;
// free it with cairo_surface_destroy. nullptr when Wnd is not a window.
cairo_surface_t* ComposeWindow(HWND Wnd, bool WithCaret = true);
// Writes that picture as a PNG file; false when Wnd is not a window or the
// file cannot be written.
bool SaveWindowToPng(HWND Wnd, const std::string& Path);
// The colour of one window pixel of the composed picture (window coordinates),
// CLR_INVALID outside.
COLORREF GetWindowPixel(HWND Wnd, Integer X, Integer Y);

RILO_END_EXPORTS
