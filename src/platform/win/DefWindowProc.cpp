// Default message handling: erasing and painting, hit-testing, cursors, the
// standard scroll bars under the mouse, closing, and passing the wheel up.
#include <algorithm>

#include "platform/gdi/Gdi.h"
#include "platform/win/Cursors.h"
#include "platform/win/Focus.h"
#include "platform/win/MessageQueue.h"
#include "platform/win/Painting.h"
#include "platform/win/Window.h"
#include "platform/win/WindowState.h"

namespace {

// Carries out the default reaction to window messages. Hit-testing divides a window into client
// area, scroll bars and border, and the resulting code comes back in later mouse messages to pick
// the cursor or the bar. A press on a bar starts a track in the shared state; moves and the
// release act on it while it names this window, and they reach the window as WM_VSCROLL or
// WM_HSCROLL. The points in these mouse messages are screen coordinates and are converted to
// window coordinates first.
TPoint ScreenPointOf(LPARAM L) { return TPoint(GetXLParam(L), GetYLParam(L)); }

TPoint WindowPointOf(const TWindow& W, LPARAM L) {
  const TPoint S = ScreenPointOf(L);
  const TPoint O = WindowScreenOrigin(W);
  return TPoint(S.X - O.X, S.Y - O.Y);
}

Integer HitTest(const TWindow& W, LPARAM L) {
  const TPoint P = WindowPointOf(W, L);
  // Right and bottom edges are exclusive: a window 100 wide covers X from 0 to 99.
  if (P.X < 0 || P.Y < 0 || P.X >= W.Rect.Width() || P.Y >= W.Rect.Height()) return HTNOWHERE;
  const TRect C = ClientArea(W);
  if (P.X >= C.Left && P.Y >= C.Top && P.X < C.Right && P.Y < C.Bottom) return HTCLIENT;
  auto Inside = [&](const TRect& R) { return P.X >= R.Left && P.Y >= R.Top && P.X < R.Right && P.Y < R.Bottom; };
  if (Inside(BarArea(W, SB_VERT))) return HTVSCROLL;
  if (Inside(BarArea(W, SB_HORZ))) return HTHSCROLL;
  return HTBORDER;
}

void SendScroll(HWND Wnd, Integer Bar, Integer Code, Integer Pos) {
  SendMessage(Wnd, Bar == SB_VERT ? WM_VSCROLL : WM_HSCROLL, MakeWParam(Code, Pos), 0);
}

void StartScrollTrack(TWindow& W, Integer Bar, LPARAM L) {
  const TPoint P = WindowPointOf(W, L);
  const Integer Part = ScrollBarPartAt(W, Bar, P);
  if (Part < 0) return;
  auto& S = WinSys();
  S.Track = TScrollTrack();
  // The track is recorded before any scroll message goes out, for arrows too, so that CookInput
  // routes the button release here and EndScrollTrack can finish the press.
  S.Track.Wnd = &W;
  S.Track.Bar = Bar;
  S.Track.Part = Part;
  // Starting from the current position, a thumb released without moving reports the position it
  // had.
  S.Track.TrackPos = W.Bars[Bar].Info.nPos;
  if (Part == SB_THUMBTRACK) {
    const TRect T = ScrollThumbRect(W, Bar);
    const TRect A = BarArea(W, Bar);
    // Distance from the thumb's leading edge to the pointer, so that the thumb does not jump when
    // grabbed. With the bar at 10, the thumb at 40 and a press at 46 it is 6; dragging to 66 then
    // puts the thumb 66 - 10 - 6 = 50 into the bar.
    S.Track.GrabOffset = Bar == SB_VERT ? P.Y - T.Top : P.X - T.Left;
    (void)A;
    return;
  }
  // Arrows and the track scroll once per press here; a display backend may
  // repeat while the button stays down.
  SendScroll(&W, Bar, Part, 0);
}

void MoveScrollTrack(TWindow& W, LPARAM L) {
  auto& S = WinSys();
  if (S.Track.Part != SB_THUMBTRACK) return;
  const TPoint P = WindowPointOf(W, L);
  const TRect A = BarArea(W, S.Track.Bar);
  if (A.IsEmpty()) return;
  const Integer Along = S.Track.Bar == SB_VERT ? P.Y - A.Top : P.X - A.Left;
  const Integer Pos = ScrollPosFromThumb(W, S.Track.Bar, Along - S.Track.GrabOffset);
  // Small pointer moves often give the same position; the window is told only when it changes.
  if (Pos == S.Track.TrackPos) return;
  S.Track.TrackPos = Pos;
  SendScroll(&W, S.Track.Bar, SB_THUMBTRACK, Pos);
}

void EndScrollTrack(TWindow& W) {
  auto& S = WinSys();
  const TScrollTrack T = S.Track;
  // Cleared before the messages are sent, so their handlers no longer see a drag; the copy
  // supplies the values.
  S.Track = TScrollTrack();
  if (T.Part == SB_THUMBTRACK) SendScroll(&W, T.Bar, SB_THUMBPOSITION, T.TrackPos);
  // The handler of SB_THUMBPOSITION may have destroyed the window.
  if (IsWindow(&W)) SendScroll(&W, T.Bar, SB_ENDSCROLL, 0);
}

void EraseBackground(TWindow& W, HDC DC) {
  RECT Box;
  if (GetClipBox(DC, &Box) == RGN_ERROR) return;
  HBRUSH Brush = CreateSolidBrush(W.Background);
  FillRect(DC, &Box, Brush);
  DeleteObject(Brush);
}

}  // namespace

LRESULT DefWindowProc(HWND Wnd, Cardinal Msg, WPARAM WParam, LPARAM LParam) {
  TWindow* W = LiveWindow(Wnd);
  if (!W) return 0;
  auto& S = WinSys();
  switch (Msg) {
    case WM_PAINT: {
      PAINTSTRUCT Ps;
      BeginPaint(Wnd, &Ps);
      EndPaint(Wnd, &Ps);
      return 0;
    }
    case WM_ERASEBKGND:
      if (!WParam) return 0;
      EraseBackground(*W, reinterpret_cast<HDC>(WParam));
      return 1;
    case WM_NCHITTEST:
      return HitTest(*W, LParam);
    case WM_SETCURSOR: {
      // The parent decides first, as on Windows.
      if (W->Parent && SendMessage(W->Parent, WM_SETCURSOR, WParam, LParam)) return 1;
      // The low word holds the hit code; the cast to Smallint restores the sign of a negative one.
      const Integer Hit = static_cast<Smallint>(LoWord(static_cast<uintptr_t>(LParam)));
      if (Hit == HTCLIENT || Hit == HTVSCROLL || Hit == HTHSCROLL || Hit == HTBORDER) SetCursor(LoadCursor(IDC_ARROW));
      return 0;
    }
    case WM_MOUSEWHEEL:
      // Each parent that leaves the wheel to this default passes it on, up to the top-level
      // window, where it ends with 0.
      if (W->Parent) return SendMessage(W->Parent, Msg, WParam, LParam);
      return 0;
    case WM_NCLBUTTONDOWN:
    case WM_NCLBUTTONDBLCLK:
      // CookInput puts the hit code in WParam. The double-click message starts a track as well, so
      // quick presses on an arrow each scroll.
      if (WParam == static_cast<WPARAM>(HTVSCROLL)) StartScrollTrack(*W, SB_VERT, LParam);
      if (WParam == static_cast<WPARAM>(HTHSCROLL)) StartScrollTrack(*W, SB_HORZ, LParam);
      return 0;
    case WM_NCMOUSEMOVE:
      if (S.Track.Wnd == Wnd) MoveScrollTrack(*W, LParam);
      return 0;
    case WM_NCLBUTTONUP:
      if (S.Track.Wnd == Wnd) EndScrollTrack(*W);
      return 0;
    case WM_CANCELMODE:
      // Cancelling drops the track without sending a final scroll message.
      if (S.Track.Wnd == Wnd) S.Track = TScrollTrack();
      if (S.Capture == Wnd) ReleaseCapture();
      return 0;
    case WM_MOUSEACTIVATE:
      return 1;  // MA_ACTIVATE
    case WM_CLOSE:
      DestroyWindow(Wnd);
      return 0;
    case WM_SETTEXT:
      SetWindowText(Wnd, LParam ? std::string(reinterpret_cast<const char*>(LParam)) : std::string());
      return 1;
    case WM_GETTEXTLENGTH:
      return static_cast<LRESULT>(W->Text.size());
    case WM_GETTEXT: {
      if (!LParam || WParam == 0) return 0;
      // WParam counts the terminator: a size of 5 copies 4 characters of "Window", adds the zero
      // and returns 4. Size 0 was refused above, as the subtraction would wrap.
      const size_t N = std::min(W->Text.size(), static_cast<size_t>(WParam) - 1);
      char* Out = reinterpret_cast<char*>(LParam);
      std::copy(W->Text.begin(), W->Text.begin() + static_cast<std::ptrdiff_t>(N), Out);
      Out[N] = 0;
      return static_cast<LRESULT>(N);
    }
    default:
      return 0;
  }
}
