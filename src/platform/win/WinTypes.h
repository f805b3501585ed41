// Handles, records, styles and flags of the window layer.
#pragma once
#include "platform/Export.h"
RILO_BEGIN_EXPORTS

#include <functional>

#include "platform/Types.h"
#include "platform/gdi/GdiTypes.h"
#include "platform/win/Messages.h"

// A window handle points at the window's record (private to the win folder);
// nullptr means "no window". A destroyed window's handle is invalid: IsWindow
// tells, and every call ignores it.
struct TWindow;
using HWND = TWindow*;

// The window procedure: what SendMessage and DispatchMessage call.
using TWindowProc = std::function<LRESULT(HWND Wnd, Cardinal Msg, WPARAM WParam, LPARAM LParam)>;

enum TMouseButton : Byte { mbLeft, mbRight, mbMiddle };

struct MSG {
  HWND hwnd = nullptr;
  Cardinal message = 0;
  WPARAM wParam = 0;
  LPARAM lParam = 0;
  Cardinal time = 0;
  TPoint pt;
};

struct PAINTSTRUCT {
  HDC hdc = nullptr;
  bool fErase = false;  // the background still has to be erased
  RECT rcPaint;         // client coordinates
};

// Scroll bar state; nPos stays within nMin .. nMax - max(nPage - 1, 0).
struct SCROLLINFO {
  Cardinal cbSize = sizeof(SCROLLINFO);
  Cardinal fMask = 0;
  Integer nMin = 0;
  Integer nMax = 0;
  Cardinal nPage = 0;
  Integer nPos = 0;
  Integer nTrackPos = 0;
};

constexpr Cardinal SIF_RANGE = 0x0001;
constexpr Cardinal SIF_PAGE = 0x0002;
constexpr Cardinal SIF_POS = 0x0004;
constexpr Cardinal SIF_DISABLENOSCROLL = 0x0008;
constexpr Cardinal SIF_TRACKPOS = 0x0010;
constexpr Cardinal SIF_ALL = SIF_RANGE | SIF_PAGE | SIF_POS | SIF_TRACKPOS;

// Which bar a scroll-bar call addresses.
constexpr Integer SB_HORZ = 0;
constexpr Integer SB_VERT = 1;
constexpr Integer SB_BOTH = 3;

// ---- window styles ------------------------------------------------------------

constexpr Cardinal WS_OVERLAPPED = 0x00000000;
constexpr Cardinal WS_POPUP = 0x80000000;
constexpr Cardinal WS_CHILD = 0x40000000;
constexpr Cardinal WS_MINIMIZE = 0x20000000;
constexpr Cardinal WS_VISIBLE = 0x10000000;
constexpr Cardinal WS_DISABLED = 0x08000000;
constexpr Cardinal WS_CLIPSIBLINGS = 0x04000000;
constexpr Cardinal WS_CLIPCHILDREN = 0x02000000;
constexpr Cardinal WS_MAXIMIZE = 0x01000000;
constexpr Cardinal WS_CAPTION = 0x00C00000;
constexpr Cardinal WS_BORDER = 0x00800000;
constexpr Cardinal WS_DLGFRAME = 0x00400000;
constexpr Cardinal WS_VSCROLL = 0x00200000;
constexpr Cardinal WS_HSCROLL = 0x00100000;
constexpr Cardinal WS_SYSMENU = 0x00080000;
constexpr Cardinal WS_THICKFRAME = 0x00040000;
constexpr Cardinal WS_TABSTOP = 0x00010000;
constexpr Cardinal WS_OVERLAPPEDWINDOW = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME;

constexpr Cardinal WS_EX_TOPMOST = 0x00000008;
constexpr Cardinal WS_EX_TRANSPARENT = 0x00000020;
constexpr Cardinal WS_EX_CLIENTEDGE = 0x00000200;

// ---- SetWindowPos, ShowWindow, RedrawWindow, ScrollWindowEx ------------------

inline HWND const HWND_TOP = nullptr;
inline HWND const HWND_BOTTOM = reinterpret_cast<HWND>(1);

constexpr Cardinal SWP_NOSIZE = 0x0001;
constexpr Cardinal SWP_NOMOVE = 0x0002;
constexpr Cardinal SWP_NOZORDER = 0x0004;
constexpr Cardinal SWP_NOREDRAW = 0x0008;
constexpr Cardinal SWP_NOACTIVATE = 0x0010;
constexpr Cardinal SWP_FRAMECHANGED = 0x0020;
constexpr Cardinal SWP_SHOWWINDOW = 0x0040;
constexpr Cardinal SWP_HIDEWINDOW = 0x0080;

constexpr Integer SW_HIDE = 0;
constexpr Integer SW_SHOWNORMAL = 1;
constexpr Integer SW_SHOW = 5;
constexpr Integer SW_SHOWNA = 8;

constexpr Cardinal RDW_INVALIDATE = 0x0001;
constexpr Cardinal RDW_ERASE = 0x0004;
constexpr Cardinal RDW_FRAME = 0x0400;
constexpr Cardinal RDW_UPDATENOW = 0x0100;
constexpr Cardinal RDW_ALLCHILDREN = 0x0080;

constexpr Cardinal SW_INVALIDATE = 0x0002;
constexpr Cardinal SW_ERASE = 0x0004;

// PeekMessage
constexpr Cardinal PM_NOREMOVE = 0x0000;
constexpr Cardinal PM_REMOVE = 0x0001;

// GetWindowLong indexes
constexpr Integer GWL_STYLE = -16;
constexpr Integer GWL_EXSTYLE = -20;

// ---- system metrics --------------------------------------------------------

constexpr Integer SM_CXSCREEN = 0;
constexpr Integer SM_CYSCREEN = 1;
constexpr Integer SM_CXVSCROLL = 2;
constexpr Integer SM_CYHSCROLL = 3;
constexpr Integer SM_CYVTHUMB = 9;
constexpr Integer SM_CXHTHUMB = 10;
constexpr Integer SM_CXBORDER = 5;
constexpr Integer SM_CYBORDER = 6;
constexpr Integer SM_CXEDGE = 45;
constexpr Integer SM_CYEDGE = 46;
constexpr Integer SM_CXDOUBLECLK = 36;
constexpr Integer SM_CYDOUBLECLK = 37;
constexpr Integer SM_CXDRAG = 68;
constexpr Integer SM_CYDRAG = 69;

RILO_END_EXPORTS
