// The message queue: posting, sending, retrieval with paint synthesis, dispatch.
#include "platform/win/MessageQueue.h"

#include "platform/SysUtils.h"
#include "platform/win/WindowState.h"

namespace {

bool InFilter(Cardinal Msg, Cardinal Min, Cardinal Max) {
  if (Min == 0 && Max == 0) return true;
  return Msg >= Min && Msg <= Max;
}

// The first visible window needing paint, parents before children.
TWindow* FindPaintable(TWindow* W, HWND Filter) {
  if (!(W->Style & WS_VISIBLE)) return nullptr;
  if (W->HasUpdate && (!Filter || Filter == W)) return W;
  for (TWindow* C : W->Children)
    if (TWindow* P = FindPaintable(C, Filter)) return P;
  return nullptr;
}

}  // namespace

bool PostMessage(HWND Wnd, Cardinal Msg, WPARAM WParam, LPARAM LParam) {
  if (Wnd && !LiveWindow(Wnd)) return false;
  if (Wnd && Wnd->Destroying) return false;
  TQueuedMessage Q;
  Q.Msg.hwnd = Wnd;
  Q.Msg.message = Msg;
  Q.Msg.wParam = WParam;
  Q.Msg.lParam = LParam;
  Q.Msg.time = GetTickCount();
  Q.Msg.pt = WinSys().CursorPos;
  WinSys().Queue.push_back(Q);
  return true;
}

LRESULT SendMessage(HWND Wnd, Cardinal Msg, WPARAM WParam, LPARAM LParam) {
  TWindow* W = LiveWindow(Wnd);
  if (!W) return 0;
  // A copy: the procedure may replace itself or destroy the window meanwhile.
  TWindowProc Proc = W->Proc;
  return Proc(Wnd, Msg, WParam, LParam);
}

void PostQuitMessage(Integer ExitCode) {
  TQueuedMessage Q;
  Q.Msg.message = WM_QUIT;
  Q.Msg.wParam = static_cast<WPARAM>(ExitCode);
  Q.Msg.time = GetTickCount();
  WinSys().Queue.push_back(Q);
}

bool PeekMessage(MSG* Msg, HWND Wnd, Cardinal FilterMin, Cardinal FilterMax, Cardinal RemoveMsg) {
  // Input that arrived from the display meanwhile is queued first, as a
  // loop that only peeks (background work, auto-scroll) must see it too.
  WindowBackend().PollEvents(false);
  auto& S = WinSys();
  const bool Remove = (RemoveMsg & PM_REMOVE) != 0;
  for (size_t I = 0; I < S.Queue.size(); ++I) {
    TQueuedMessage Q = S.Queue[I];
    const bool Raw = Q.RawMouse || Q.RawKey;
    if (Raw && Remove && !Wnd && FilterMin == 0 && FilterMax == 0) {
      // Taken whatever it turns into: addressed once, with its side effects.
      S.Queue.erase(S.Queue.begin() + static_cast<std::ptrdiff_t>(I));
      if (!CookInput(Q, true)) {
        --I;
        continue;
      }
      if (Msg) *Msg = Q.Msg;
      return true;
    }
    if (Raw) {
      if (!CookInput(Q, false)) {
        // Input nobody can receive (no focus, pointer outside every window) is dropped.
        S.Queue.erase(S.Queue.begin() + static_cast<std::ptrdiff_t>(I));
        --I;
        continue;
      }
    }
    if (Wnd && Q.Msg.hwnd != Wnd) continue;
    if (!InFilter(Q.Msg.message, FilterMin, FilterMax)) continue;
    if (Remove) {
      Q = S.Queue[I];
      S.Queue.erase(S.Queue.begin() + static_cast<std::ptrdiff_t>(I));
      if ((Q.RawMouse || Q.RawKey) && !CookInput(Q, true)) {
        --I;
        continue;
      }
    }
    if (Msg) *Msg = Q.Msg;
    return true;
  }
  if (InFilter(WM_PAINT, FilterMin, FilterMax)) {
    for (TWindow* T : S.TopLevels) {
      if (TWindow* P = FindPaintable(T, Wnd)) {
        if (Msg) {
          *Msg = MSG();
          Msg->hwnd = P;
          Msg->message = WM_PAINT;
          Msg->time = GetTickCount();
          Msg->pt = S.CursorPos;
        }
        return true;
      }
    }
  }
  PresentDirty();
  return false;
}

Integer GetMessage(MSG* Msg, HWND Wnd, Cardinal FilterMin, Cardinal FilterMax) {
  MSG Local;
  MSG* Out = Msg ? Msg : &Local;
  for (;;) {
    WindowBackend().PollEvents(false);
    if (PeekMessage(Out, Wnd, FilterMin, FilterMax, PM_REMOVE)) return Out->message == WM_QUIT ? 0 : 1;
    if (!WindowBackend().PollEvents(true)) {
      *Out = MSG();
      return -1;
    }
  }
}

bool TranslateMessage(const MSG* Msg) { return Msg && (Msg->message == WM_KEYDOWN || Msg->message == WM_SYSKEYDOWN); }

LRESULT DispatchMessage(const MSG* Msg) {
  if (!Msg || !Msg->hwnd) return 0;
  if (!LiveWindow(Msg->hwnd)) return 0;
  const Cardinal Before = Msg->hwnd->Validations;
  LRESULT R = SendMessage(Msg->hwnd, Msg->message, Msg->wParam, Msg->lParam);
  // A window that answers WM_PAINT without validating anything would be asked
  // again at once, for ever; its update region is taken as done.
  if (Msg->message == WM_PAINT) {
    if (TWindow* W = LiveWindow(Msg->hwnd))
      if (W->Validations == Before) W->HasUpdate = false;
  }
  return R;
}

Integer GetQueueLength() { return static_cast<Integer>(WinSys().Queue.size()); }
