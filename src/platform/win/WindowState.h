// The inside of the window layer; private to the win folder.
//
// Invariants:
//   - every live window is in TWindowSystem::Live, and a handle not in Live is
//     never dereferenced (IsWindow is the gate of every public call);
//   - Parent is nullptr for a top-level window; a child is in its parent's
//     Children exactly once; Children run from the bottom of the z-order to
//     the top;
//   - Rect is the window rectangle in the parent's client coordinates (screen
//     coordinates for a top-level window);
//   - Surface, when not nullptr, is an RGB24 image of exactly Rect's size that
//     holds the window's own pixels, non-client area included; children keep
//     their own surfaces and are composed over their parent only when a
//     picture of the whole window is wanted (SaveWindowToPng, presenting);
//   - the update region is one bounding rectangle (Update, client coordinates,
//     inside the client area) when HasUpdate is set; invalidating two areas
//     repaints the smallest rectangle holding both;
//   - the WS_VSCROLL / WS_HSCROLL style bits say whether the standard bar is
//     shown; Bars[SB_HORZ] and Bars[SB_VERT] keep their state either way.
#pragma once

#include <cairo.h>

#include <deque>
#include <string>
#include <unordered_set>
#include <vector>

#include "platform/win/Backend.h"
#include "platform/win/Cursors.h"
#include "platform/win/WinTypes.h"

struct TScrollBarState {
  SCROLLINFO Info;     // nMin 0, nMax 100, nPage 0, nPos 0 until set
  bool Disabled = false;  // shown but greyed (SIF_DISABLENOSCROLL on a range that does not scroll)
  TScrollBarState() {
    Info.nMin = 0;
    Info.nMax = 100;
  }
};

struct TWindow {
  TWindow* Parent = nullptr;
  std::vector<TWindow*> Children;
  TRect Rect;
  Cardinal Style = 0;
  Cardinal ExStyle = 0;
  std::string Text;
  TWindowProc Proc;
  cairo_surface_t* Surface = nullptr;
  COLORREF Background = 0xFFFFFF;
  bool HasUpdate = false;
  bool UpdateErase = false;
  TRect Update;
  bool Destroying = false;
  Cardinal Validations = 0;  // BeginPaint / ValidateRect calls, to tell a WM_PAINT that painted nothing
  TScrollBarState Bars[2];
  Pointer UserData = nullptr;
};

// A queued message. Raw input (injected or from a backend) is addressed when it
// is taken from the queue, as a real system does: mouse input goes to the
// window under the pointer or to the capture window, key input to the focus.
struct TQueuedMessage {
  MSG Msg;
  bool RawMouse = false;  // Msg.pt is the screen point; Msg.hwnd is filled in when taken
  bool RawKey = false;    // Msg.hwnd is filled in with the focus window when taken
};

struct TCaretState {
  HWND Owner = nullptr;
  TPoint Pos;
  Integer Width = 0;
  Integer Height = 0;
  Integer HideCount = 1;  // created hidden; visible at 0
  // Blinking on a display: the caret is left out of the presented picture
  // while BlinkHidden; any change of the caret shows it again and restarts
  // the period at BlinkSince (GetTickCount).
  bool BlinkHidden = false;
  Cardinal BlinkSince = 0;
};

// Scroll bar being dragged or held through the mouse (WM_NCLBUTTONDOWN).
struct TScrollTrack {
  HWND Wnd = nullptr;
  Integer Bar = 0;   // SB_HORZ / SB_VERT
  Integer Part = -1; // SB_LINEUP, SB_PAGEUP, SB_THUMBTRACK, ...
  Integer GrabOffset = 0;  // pointer offset inside the thumb when the thumb is dragged
  Integer TrackPos = 0;
};

struct TWindowSystem {
  std::unordered_set<TWindow*> Live;
  std::vector<TWindow*> TopLevels;  // creation order
  std::deque<TQueuedMessage> Queue;
  HWND Focus = nullptr;
  HWND Capture = nullptr;
  HWND Active = nullptr;
  HCURSOR Cursor = nullptr;
  TCaretState Caret;
  TScrollTrack Track;
  Byte KeyDown[256] = {};   // bit 0x80: down; bit 0x01: toggled
  TPoint CursorPos;
  // Double-click detection of raw mouse input.
  HWND LastClickWnd = nullptr;
  Cardinal LastClickMsg = 0;
  Cardinal LastClickTime = 0;
  TPoint LastClickPos;
  bool LastClickWasDouble = false;
  std::unique_ptr<TWindowBackend> Backend;
  std::unordered_set<TWindow*> Dirty;  // top-level windows drawn into since they were last presented
};

TWindowSystem& WinSys();
// The window for a handle, nullptr when the handle is not a live window.
TWindow* LiveWindow(HWND Wnd);

// Frame geometry, in window coordinates (origin at the window's top-left).
Integer FrameWidth(const TWindow& W);
TRect ClientArea(const TWindow& W);
TRect BarArea(const TWindow& W, Integer Bar);  // empty when the bar is hidden

// Redraws the border and the standard scroll bars into the window's surface.
void DrawNonClient(TWindow& W);
// Tells the backend that the pixels of W's top-level window changed.
void NoteDrawn(TWindow& W);
// Hands the pictures of the dirty top-level windows to the backend.
void PresentDirty();
// Screen origin of W's window rectangle.
TPoint WindowScreenOrigin(const TWindow& W);
// Re-allocates the surface after a size change, keeping the old pixels.
void ResizeSurface(TWindow& W);
// The scroll bar part under a window point, -1 when none.
Integer ScrollBarPartAt(const TWindow& W, Integer Bar, TPoint WindowPt);
// Position for the thumb's leading edge at Offset pixels into the track.
Integer ScrollPosFromThumb(const TWindow& W, Integer Bar, Integer ThumbOffset);
// Thumb rectangle (window coordinates) or empty.
TRect ScrollThumbRect(const TWindow& W, Integer Bar);
// Sends WM_SIZE with the client size (after a frame or size change).
void SendSizeMessage(TWindow& W);
// Turns a raw input message into one addressed to a window (false: dropped).
bool CookInput(TQueuedMessage& Q, bool Remove);
// Hidden and visible bars: applies the visibility rule after a change of W's bar.
void UpdateBarVisibility(TWindow& W, Integer Bar);
