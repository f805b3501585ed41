// The window message record and the message numbers and codes that windows,
// controls and the components exchange.
#pragma once
#include "platform/Export.h"
RILO_BEGIN_EXPORTS

#include "platform/Types.h"

struct TMessage {
  Cardinal Msg = 0;
  WPARAM WParam = 0;
  LPARAM LParam = 0;
  LRESULT Result = 0;
};

// ---- window messages --------------------------------------------------------

constexpr Cardinal WM_NULL = 0x0000;
constexpr Cardinal WM_CREATE = 0x0001;
constexpr Cardinal WM_DESTROY = 0x0002;
constexpr Cardinal WM_MOVE = 0x0003;
constexpr Cardinal WM_SIZE = 0x0005;
constexpr Cardinal WM_ACTIVATE = 0x0006;
constexpr Cardinal WM_SETFOCUS = 0x0007;
constexpr Cardinal WM_KILLFOCUS = 0x0008;
constexpr Cardinal WM_ENABLE = 0x000A;
constexpr Cardinal WM_SETTEXT = 0x000C;
constexpr Cardinal WM_GETTEXT = 0x000D;
constexpr Cardinal WM_GETTEXTLENGTH = 0x000E;
constexpr Cardinal WM_PAINT = 0x000F;
constexpr Cardinal WM_CLOSE = 0x0010;
constexpr Cardinal WM_QUIT = 0x0012;
constexpr Cardinal WM_ERASEBKGND = 0x0014;
constexpr Cardinal WM_SHOWWINDOW = 0x0018;
constexpr Cardinal WM_CANCELMODE = 0x001F;
constexpr Cardinal WM_SETCURSOR = 0x0020;
constexpr Cardinal WM_MOUSEACTIVATE = 0x0021;
constexpr Cardinal WM_SETFONT = 0x0030;
constexpr Cardinal WM_GETFONT = 0x0031;
constexpr Cardinal WM_WINDOWPOSCHANGED = 0x0047;
constexpr Cardinal WM_NCCALCSIZE = 0x0083;
constexpr Cardinal WM_NCHITTEST = 0x0084;
constexpr Cardinal WM_NCPAINT = 0x0085;
constexpr Cardinal WM_NCMOUSEMOVE = 0x00A0;
constexpr Cardinal WM_NCLBUTTONDOWN = 0x00A1;
constexpr Cardinal WM_NCLBUTTONUP = 0x00A2;
constexpr Cardinal WM_NCLBUTTONDBLCLK = 0x00A3;
constexpr Cardinal WM_KEYFIRST = 0x0100;
constexpr Cardinal WM_KEYDOWN = 0x0100;
constexpr Cardinal WM_KEYUP = 0x0101;
constexpr Cardinal WM_CHAR = 0x0102;
constexpr Cardinal WM_SYSKEYDOWN = 0x0104;
constexpr Cardinal WM_SYSKEYUP = 0x0105;
constexpr Cardinal WM_SYSCHAR = 0x0106;
constexpr Cardinal WM_KEYLAST = 0x0108;
constexpr Cardinal WM_COMMAND = 0x0111;
constexpr Cardinal WM_TIMER = 0x0113;
constexpr Cardinal WM_HSCROLL = 0x0114;
constexpr Cardinal WM_VSCROLL = 0x0115;
constexpr Cardinal WM_MOUSEFIRST = 0x0200;
constexpr Cardinal WM_MOUSEMOVE = 0x0200;
constexpr Cardinal WM_LBUTTONDOWN = 0x0201;
constexpr Cardinal WM_LBUTTONUP = 0x0202;
constexpr Cardinal WM_LBUTTONDBLCLK = 0x0203;
constexpr Cardinal WM_RBUTTONDOWN = 0x0204;
constexpr Cardinal WM_RBUTTONUP = 0x0205;
constexpr Cardinal WM_RBUTTONDBLCLK = 0x0206;
constexpr Cardinal WM_MBUTTONDOWN = 0x0207;
constexpr Cardinal WM_MBUTTONUP = 0x0208;
constexpr Cardinal WM_MBUTTONDBLCLK = 0x0209;
constexpr Cardinal WM_MOUSEWHEEL = 0x020A;
constexpr Cardinal WM_MOUSELAST = 0x020A;
constexpr Cardinal WM_CAPTURECHANGED = 0x0215;
constexpr Cardinal WM_CUT = 0x0300;
constexpr Cardinal WM_COPY = 0x0301;
constexpr Cardinal WM_PASTE = 0x0302;
constexpr Cardinal WM_CLEAR = 0x0303;
constexpr Cardinal WM_UNDO = 0x0304;
constexpr Cardinal WM_GETDLGCODE = 0x0087;
constexpr Cardinal WM_USER = 0x0400;

// ---- control messages (sent by the control classes to themselves) -----------

constexpr Cardinal CM_BASE = 0xB000;
constexpr Cardinal CM_ACTIVATE = CM_BASE + 0;
constexpr Cardinal CM_DEACTIVATE = CM_BASE + 1;
constexpr Cardinal CM_ENABLEDCHANGED = CM_BASE + 11;
constexpr Cardinal CM_COLORCHANGED = CM_BASE + 12;
constexpr Cardinal CM_FONTCHANGED = CM_BASE + 14;
constexpr Cardinal CM_CURSORCHANGED = CM_BASE + 15;
constexpr Cardinal CM_CTL3DCHANGED = CM_BASE + 16;
constexpr Cardinal CM_PARENTCTL3DCHANGED = CM_BASE + 17;
constexpr Cardinal CM_TEXTCHANGED = CM_BASE + 18;
constexpr Cardinal CM_MOUSEENTER = CM_BASE + 19;
constexpr Cardinal CM_MOUSELEAVE = CM_BASE + 20;
constexpr Cardinal CM_VISIBLECHANGED = CM_BASE + 23;
// The focus moved into the control (or one inside it) from another control
// of its form, or out of it to another control of the form.
constexpr Cardinal CM_ENTER = CM_BASE + 26;
constexpr Cardinal CM_EXIT = CM_BASE + 27;
// Asks a data-aware control for its data link: Result is the link (a
// TDataLink*), 0 for a control without one.
constexpr Cardinal CM_GETDATALINK = CM_BASE + 45;
constexpr Cardinal CM_SHOWINGCHANGED = CM_BASE + 37;
static_assert(CM_TEXTCHANGED == 0xB012);
static_assert(CM_ENTER == 0xB01A && CM_EXIT == 0xB01B && CM_GETDATALINK == 0xB02D);

// ---- scroll bar requests (low word of WM_VSCROLL / WM_HSCROLL wParam) --------

constexpr Integer SB_LINEUP = 0;
constexpr Integer SB_LINELEFT = 0;
constexpr Integer SB_LINEDOWN = 1;
constexpr Integer SB_LINERIGHT = 1;
constexpr Integer SB_PAGEUP = 2;
constexpr Integer SB_PAGELEFT = 2;
constexpr Integer SB_PAGEDOWN = 3;
constexpr Integer SB_PAGERIGHT = 3;
constexpr Integer SB_THUMBPOSITION = 4;
constexpr Integer SB_THUMBTRACK = 5;
constexpr Integer SB_TOP = 6;
constexpr Integer SB_LEFT = 6;
constexpr Integer SB_BOTTOM = 7;
constexpr Integer SB_RIGHT = 7;
constexpr Integer SB_ENDSCROLL = 8;

// ---- mouse key flags (wParam of mouse messages) ------------------------------

constexpr WPARAM MK_LBUTTON = 0x0001;
constexpr WPARAM MK_RBUTTON = 0x0002;
constexpr WPARAM MK_SHIFT = 0x0004;
constexpr WPARAM MK_CONTROL = 0x0008;
constexpr WPARAM MK_MBUTTON = 0x0010;
constexpr Integer WHEEL_DELTA = 120;

// ---- hit-test codes (WM_NCHITTEST result, low word of WM_SETCURSOR lParam) ---

constexpr Integer HTNOWHERE = 0;
constexpr Integer HTCLIENT = 1;
constexpr Integer HTHSCROLL = 6;
constexpr Integer HTVSCROLL = 7;
constexpr Integer HTBORDER = 18;

// ---- WM_SIZE kinds, WM_ACTIVATE states, WM_GETDLGCODE answers ---------------

constexpr WPARAM SIZE_RESTORED = 0;
constexpr WPARAM WA_INACTIVE = 0;
constexpr WPARAM WA_ACTIVE = 1;
constexpr LRESULT DLGC_WANTARROWS = 0x0001;
constexpr LRESULT DLGC_WANTTAB = 0x0002;
constexpr LRESULT DLGC_WANTALLKEYS = 0x0004;
constexpr LRESULT DLGC_WANTCHARS = 0x0080;

// ---- packing helpers ---------------------------------------------------------

constexpr Word LoWord(uintptr_t V) { return static_cast<Word>(V & 0xFFFF); }
constexpr Word HiWord(uintptr_t V) { return static_cast<Word>((V >> 16) & 0xFFFF); }
constexpr LPARAM MakeLParam(Integer Lo, Integer Hi) {
  return static_cast<LPARAM>(static_cast<int32_t>((static_cast<uint32_t>(Lo) & 0xFFFF) |
                                                  ((static_cast<uint32_t>(Hi) & 0xFFFF) << 16)));
}
constexpr WPARAM MakeWParam(Integer Lo, Integer Hi) {
  return static_cast<WPARAM>((static_cast<uint32_t>(Lo) & 0xFFFF) | ((static_cast<uint32_t>(Hi) & 0xFFFF) << 16));
}
// Signed coordinates packed in the lParam of mouse messages.
constexpr Integer GetXLParam(LPARAM L) { return static_cast<Smallint>(L & 0xFFFF); }
constexpr Integer GetYLParam(LPARAM L) { return static_cast<Smallint>((L >> 16) & 0xFFFF); }
// The signed wheel distance in the high word of WM_MOUSEWHEEL's wParam.
constexpr Integer GetWheelDeltaWParam(WPARAM W) { return static_cast<Smallint>(HiWord(W)); }

RILO_END_EXPORTS
