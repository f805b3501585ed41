// The standard scroll bars: state, the show/hide rule and position clamping.
#include "platform/win/ScrollBars.h"

#include <algorithm>

#include "platform/win/Painting.h"
#include "platform/win/Window.h"
#include "platform/win/WindowState.h"

namespace {

// Keeps a record for each standard scroll bar in W.Bars, indexed by SB_HORZ or SB_VERT, and ties
// it to the style bit that shows the bar. SetScrollPos and SetScrollRange fill a SCROLLINFO and go
// through SetScrollInfo, so clamping and redrawing are decided in one place. A new range or page
// passes on to UpdateBarVisibility, which may flip the style bit, redraw the frame and send
// WM_SIZE. That message runs the window's own procedure, so code that needs the record afterwards
// first checks IsWindow.
Cardinal BarStyle(Integer Bar) { return Bar == SB_VERT ? WS_VSCROLL : WS_HSCROLL; }

// SB_BOTH fails this test because a record belongs to one bar; ShowScrollBar handles it
// separately.
bool ValidBar(Integer Bar) { return Bar == SB_HORZ || Bar == SB_VERT; }

// The last position leaves a full page in view: with nMin 0, nMax 99 and nPage 10 it is 99 - 9 =
// 90, so a request for 95 becomes 90. The outer max keeps the upper bound from falling below nMin,
// which std::clamp requires, and the 64-bit sums cannot overflow.
void ClampPos(SCROLLINFO& I) {
  const int64_t MaxPos = std::max<int64_t>(I.nMin, static_cast<int64_t>(I.nMax) -
                                                       std::max<int64_t>(static_cast<int64_t>(I.nPage) - 1, 0));
  I.nPos = static_cast<Integer>(std::clamp<int64_t>(I.nPos, I.nMin, MaxPos));
  I.nTrackPos = static_cast<Integer>(std::clamp<int64_t>(I.nTrackPos, I.nMin, MaxPos));
}

// Shows or hides Bar's style bit; a change of the frame re-lays the client area.
void SetBarShown(TWindow& W, Integer Bar, bool Show) {
  const Cardinal Bit = BarStyle(Bar);
  // A bar already in the wanted state causes no redraw and no WM_SIZE, so a WM_SIZE handler that
  // sets the same range again does not recurse.
  if (((W.Style & Bit) != 0) == Show) return;
  if (Show)
    W.Style |= Bit;
  else
    W.Style &= ~Bit;
  DrawNonClient(W);
  InvalidateRect(&W, nullptr, true);
  // Sent last because the window procedure may destroy W.
  SendSizeMessage(W);
}

}  // namespace

void UpdateBarVisibility(TWindow& W, Integer Bar) {
  const TScrollBarState& B = W.Bars[Bar];
  const SCROLLINFO& I = B.Info;
  // With a range of 0..99 a page of 99 still scrolls (99 <= 99), while a page of 100 covers
  // everything and hides the bar.
  const bool Scrolls = I.nMax > I.nMin && static_cast<int64_t>(I.nPage) <= static_cast<int64_t>(I.nMax) - I.nMin;
  SetBarShown(W, Bar, Scrolls || B.Disabled);
}

Integer SetScrollInfo(HWND Wnd, Integer Bar, const SCROLLINFO* Info, bool Redraw) {
  TWindow* W = LiveWindow(Wnd);
  if (!W || !Info || !ValidBar(Bar)) return 0;
  TScrollBarState& B = W->Bars[Bar];
  SCROLLINFO& I = B.Info;
  const SCROLLINFO Before = I;
  const bool WasDisabled = B.Disabled;
  if (Info->fMask & SIF_RANGE) {
    I.nMin = Info->nMin;
    // A maximum below the minimum gives an empty range: 5 and 2 become 5..5.
    I.nMax = std::max(Info->nMax, Info->nMin);
  }
  if (Info->fMask & SIF_PAGE) I.nPage = Info->nPage;
  // The page never exceeds the range plus one.
  I.nPage = static_cast<Cardinal>(std::min<int64_t>(I.nPage, static_cast<int64_t>(I.nMax) - I.nMin + 1));
  if (Info->fMask & SIF_POS) I.nPos = Info->nPos;
  // Needed even without SIF_POS, since a shorter range or a larger page can leave the old position
  // past the end.
  ClampPos(I);
  if (Info->fMask & (SIF_RANGE | SIF_PAGE)) {
    const bool Scrolls = I.nMax > I.nMin && static_cast<int64_t>(I.nPage) <= static_cast<int64_t>(I.nMax) - I.nMin;
    B.Disabled = !Scrolls && (Info->fMask & SIF_DISABLENOSCROLL);
    const bool WasShown = (W->Style & BarStyle(Bar)) != 0;
    UpdateBarVisibility(*W, Bar);
    if (!IsWindow(Wnd)) return 0;
    if (WasShown != ((W->Style & BarStyle(Bar)) != 0)) return I.nPos;  // already redrawn
  }
  // Drawing the frame is the costly part of a scroll-bar update: only a bar
  // whose range, page, position or greying changed is drawn again.
  const bool Changed = I.nMin != Before.nMin || I.nMax != Before.nMax || I.nPage != Before.nPage ||
                       I.nPos != Before.nPos || B.Disabled != WasDisabled;
  if (Redraw && Changed && (W->Style & BarStyle(Bar))) DrawNonClient(*W);
  return I.nPos;
}

bool GetScrollInfo(HWND Wnd, Integer Bar, SCROLLINFO* Info) {
  TWindow* W = LiveWindow(Wnd);
  if (!W || !Info || !ValidBar(Bar)) return false;
  const SCROLLINFO& I = W->Bars[Bar].Info;
  if (Info->fMask & SIF_RANGE) {
    Info->nMin = I.nMin;
    Info->nMax = I.nMax;
  }
  if (Info->fMask & SIF_PAGE) Info->nPage = I.nPage;
  if (Info->fMask & SIF_POS) Info->nPos = I.nPos;
  if (Info->fMask & SIF_TRACKPOS) {
    auto& S = WinSys();
    // While this bar's thumb is dragged the tracked position is reported; otherwise the settled
    // one.
    Info->nTrackPos = (S.Track.Wnd == Wnd && S.Track.Bar == Bar && S.Track.Part == SB_THUMBTRACK) ? S.Track.TrackPos
                                                                                                    : I.nPos;
  }
  return true;
}

Integer SetScrollPos(HWND Wnd, Integer Bar, Integer Pos, bool Redraw) {
  TWindow* W = LiveWindow(Wnd);
  if (!W || !ValidBar(Bar)) return 0;
  const Integer Old = W->Bars[Bar].Info.nPos;
  SCROLLINFO Info;
  Info.fMask = SIF_POS;
  Info.nPos = Pos;
  SetScrollInfo(Wnd, Bar, &Info, Redraw);
  return Old;
}

Integer GetScrollPos(HWND Wnd, Integer Bar) {
  TWindow* W = LiveWindow(Wnd);
  return W && ValidBar(Bar) ? W->Bars[Bar].Info.nPos : 0;
}

bool SetScrollRange(HWND Wnd, Integer Bar, Integer Min, Integer Max, bool Redraw) {
  if (!LiveWindow(Wnd) || !ValidBar(Bar)) return false;
  SCROLLINFO Info;
  Info.fMask = SIF_RANGE;
  Info.nMin = Min;
  Info.nMax = Max;
  SetScrollInfo(Wnd, Bar, &Info, Redraw);
  return true;
}

bool GetScrollRange(HWND Wnd, Integer Bar, Integer* Min, Integer* Max) {
  TWindow* W = LiveWindow(Wnd);
  if (!W || !ValidBar(Bar)) return false;
  if (Min) *Min = W->Bars[Bar].Info.nMin;
  if (Max) *Max = W->Bars[Bar].Info.nMax;
  return true;
}

bool ShowScrollBar(HWND Wnd, Integer Bar, bool Show) {
  TWindow* W = LiveWindow(Wnd);
  if (!W) return false;
  if (Bar == SB_BOTH) {
    SetBarShown(*W, SB_HORZ, Show);
    // Changing the first bar sends WM_SIZE, which may destroy the window before the second is
    // touched.
    if (IsWindow(Wnd)) SetBarShown(*W, SB_VERT, Show);
    return true;
  }
  if (!ValidBar(Bar)) return false;
  SetBarShown(*W, Bar, Show);
  return true;
}
