// Window handles: creation, hierarchy, geometry, styles, visibility and text.
//
// Coordinates: a window rectangle is in its parent's client coordinates
// (screen coordinates for a top-level window); a client rectangle always
// starts at (0, 0). The non-client area is the border (1 pixel for WS_BORDER,
// 2 for WS_EX_CLIENTEDGE, 3 with both) and the standard scroll bars.
#pragma once
#include "platform/Export.h"
RILO_BEGIN_EXPORTS

#include <string>

#include "platform/win/WinTypes.h"

// Creates a window and sends it WM_CREATE (lParam = Param), then WM_SIZE and
// WM_MOVE. A window with WS_CHILD needs a live Parent; without WS_CHILD it is
// a top-level window (Parent is then ignored, as an owner would be). Returns
// nullptr when WM_CREATE answers -1 or the parent is not a window.
HWND CreateWindowEx(Cardinal ExStyle, const std::string& Text, Cardinal Style, Integer X, Integer Y,
                    Integer Width, Integer Height, HWND Parent, TWindowProc Proc, Pointer Param = nullptr);
// Sends WM_DESTROY to the window and then to its children (depth first),
// drops their queued messages, focus, capture and caret, and frees them.
bool DestroyWindow(HWND Wnd);
bool IsWindow(HWND Wnd);

HWND GetParent(HWND Wnd);
// Moves a child under another parent (its rectangle keeps its coordinates).
HWND SetParent(HWND Wnd, HWND NewParent);
bool IsChild(HWND Parent, HWND Wnd);
// The children from the bottom of the z-order to the top.
Integer GetChildCount(HWND Wnd);
HWND GetChildWindow(HWND Wnd, Integer Index);
// The top-level window that holds Wnd (Wnd itself for a top-level window).
HWND GetTopLevelWindow(HWND Wnd);

// Replaces the window procedure; returns the previous one.
TWindowProc SetWindowProc(HWND Wnd, TWindowProc Proc);
Pointer GetWindowUserData(HWND Wnd);
void SetWindowUserData(HWND Wnd, Pointer Data);

bool GetWindowRect(HWND Wnd, RECT* Rect);  // screen coordinates
bool GetClientRect(HWND Wnd, RECT* Rect);  // (0, 0, client width, client height)
bool ClientToScreen(HWND Wnd, POINT* Point);
bool ScreenToClient(HWND Wnd, POINT* Point);
// Window rectangle in the parent's client coordinates (screen for a top level).
bool GetWindowBounds(HWND Wnd, RECT* Rect);

// Moves, sizes, re-orders, shows or hides a window. A change of size sends
// WM_SIZE (and invalidates the whole window), a change of position WM_MOVE.
bool SetWindowPos(HWND Wnd, HWND InsertAfter, Integer X, Integer Y, Integer Width, Integer Height, Cardinal Flags);
bool MoveWindow(HWND Wnd, Integer X, Integer Y, Integer Width, Integer Height, bool Repaint);
bool ShowWindow(HWND Wnd, Integer Cmd);
// True when the window and all its parents have WS_VISIBLE.
bool IsWindowVisible(HWND Wnd);
bool EnableWindow(HWND Wnd, bool Enable);
bool IsWindowEnabled(HWND Wnd);

// GWL_STYLE / GWL_EXSTYLE. Changing the frame bits (border, client edge,
// scroll bars) takes effect with SetWindowPos(..., SWP_FRAMECHANGED).
LongInt GetWindowLong(HWND Wnd, Integer Index);
LongInt SetWindowLong(HWND Wnd, Integer Index, LongInt Value);

bool SetWindowText(HWND Wnd, const std::string& Text);
std::string GetWindowText(HWND Wnd);

// The colour DefWindowProc erases the background with (white by default).
void SetWindowBackground(HWND Wnd, COLORREF Color);

// The deepest visible, enabled window under a screen point (nullptr if none).
HWND WindowFromPoint(POINT ScreenPoint);
// The visible child of Parent under a client point, Parent itself when no
// child is there, nullptr outside Parent.
HWND ChildWindowFromPoint(HWND Parent, POINT ClientPoint);

// Metrics of the headless screen and the standard parts (SM_* values).
Integer GetSystemMetrics(Integer Index);
Cardinal GetDoubleClickTime();

RILO_END_EXPORTS
