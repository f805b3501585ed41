// The caret of the GUI thread.
#include "platform/win/Caret.h"

#include "platform/SysUtils.h"
#include "platform/win/WindowState.h"

namespace {

// Restarts the blink in its shown phase and marks the owner as drawn, if it is still a live
// window.
void CaretChanged() {
  auto& C = WinSys().Caret;
  C.BlinkHidden = false;
  C.BlinkSince = GetTickCount();
  if (TWindow* W = LiveWindow(C.Owner)) NoteDrawn(*W);
}

}  // namespace

bool CreateCaret(HWND Wnd, HBITMAP Bitmap, Integer Width, Integer Height) {
  (void)Bitmap;
  if (!LiveWindow(Wnd)) return false;
  auto& S = WinSys();
  // Runs before the state is replaced, so that the previous caret's owner is the window marked.
  CaretChanged();
  S.Caret = TCaretState();
  S.Caret.Owner = Wnd;
  S.Caret.Width = Width > 0 ? Width : 1;
  S.Caret.Height = Height > 0 ? Height : 16;
  return true;
}

bool DestroyCaret() {
  auto& S = WinSys();
  if (!S.Caret.Owner) return false;
  // Must precede the reset, which clears the owner that CaretChanged looks up.
  CaretChanged();
  S.Caret = TCaretState();
  return true;
}

bool SetCaretPos(Integer X, Integer Y) {
  auto& S = WinSys();
  if (!S.Caret.Owner) return false;
  S.Caret.Pos = TPoint(X, Y);
  CaretChanged();
  return true;
}

bool GetCaretPos(POINT* Point) {
  auto& S = WinSys();
  if (!Point || !S.Caret.Owner) return false;
  *Point = S.Caret.Pos;
  return true;
}

bool ShowCaret(HWND Wnd) {
  auto& S = WinSys();
  if (!S.Caret.Owner || (Wnd && Wnd != S.Caret.Owner)) return false;
  // Stops at zero, so surplus shows are not saved up; after two hides, two shows are needed.
  if (S.Caret.HideCount > 0) --S.Caret.HideCount;
  CaretChanged();
  return true;
}

bool HideCaret(HWND Wnd) {
  auto& S = WinSys();
  if (!S.Caret.Owner || (Wnd && Wnd != S.Caret.Owner)) return false;
  ++S.Caret.HideCount;
  CaretChanged();
  return true;
}

TCaretInfo GetCaretInfo() {
  const TCaretState& C = WinSys().Caret;
  TCaretInfo I;
  if (!C.Owner) return I;
  I.Owner = C.Owner;
  // A 1 by 16 caret at (10, 20) gives the rectangle (10, 20, 11, 36).
  I.Rect = TRect(C.Pos.X, C.Pos.Y, C.Pos.X + C.Width, C.Pos.Y + C.Height);
  // Reflects the hide count alone, not the blink phase.
  I.Visible = C.HideCount == 0;
  return I;
}
