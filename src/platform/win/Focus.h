// Keyboard focus, mouse capture and the active top-level window.
#pragma once
#include "platform/Export.h"
RILO_BEGIN_EXPORTS

#include "platform/win/WinTypes.h"

// Sends WM_KILLFOCUS (wParam = the new focus) to the window losing the focus,
// then WM_SETFOCUS (wParam = the old focus) to the new one. Returns the
// previous focus; nullptr for a window that cannot take it (hidden, disabled).
// Focusing a window also activates its top-level window.
HWND SetFocus(HWND Wnd);
HWND GetFocus();

// Mouse input goes to the capture window, wherever the pointer is, until
// ReleaseCapture; the window losing the capture gets WM_CAPTURECHANGED.
HWND SetCapture(HWND Wnd);
bool ReleaseCapture();
HWND GetCapture();

HWND GetActiveWindow();
HWND SetActiveWindow(HWND Wnd);

// The key state as of the last input message taken from the queue: bit 0x8000
// when the key is down, bit 0x0001 when it is toggled (caps lock ...).
Smallint GetKeyState(Integer VirtualKey);
Smallint GetAsyncKeyState(Integer VirtualKey);

RILO_END_EXPORTS
