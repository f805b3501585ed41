// The standard scroll bars of a window (WS_VSCROLL, WS_HSCROLL), kept and
// drawn by the window layer in the non-client area.
//
// A bar is shown while its range scrolls: it is hidden when nPage > nMax -
// nMin or nMax <= nMin, unless SIF_DISABLENOSCROLL keeps it shown (greyed).
// Showing or hiding a bar changes the client area: the window gets WM_SIZE and
// its client area is invalidated.
#pragma once
#include "platform/Export.h"
RILO_BEGIN_EXPORTS

#include "platform/win/WinTypes.h"

// Sets the fields named by Info.fMask; returns the new position.
Integer SetScrollInfo(HWND Wnd, Integer Bar, const SCROLLINFO* Info, bool Redraw);
// Fills the fields named by Info->fMask.
bool GetScrollInfo(HWND Wnd, Integer Bar, SCROLLINFO* Info);
// Returns the previous position.
Integer SetScrollPos(HWND Wnd, Integer Bar, Integer Pos, bool Redraw);
Integer GetScrollPos(HWND Wnd, Integer Bar);
bool SetScrollRange(HWND Wnd, Integer Bar, Integer Min, Integer Max, bool Redraw);
bool GetScrollRange(HWND Wnd, Integer Bar, Integer* Min, Integer* Max);
// Shows or hides a bar regardless of its range (SB_HORZ, SB_VERT, SB_BOTH).
bool ShowScrollBar(HWND Wnd, Integer Bar, bool Show);

RILO_END_EXPORTS
