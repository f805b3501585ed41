// Keyboard focus, mouse capture, the active window and the key state.
#include "platform/win/Focus.h"

#include "platform/win/Backend.h"
#include "platform/win/MessageQueue.h"
#include "platform/win/Window.h"
#include "platform/win/WindowState.h"

// Holds focus, capture and the active window as handles in the shared window state and notifies
// the windows that gain or lose them. The new handle is stored before its messages are sent, so
// handlers already see the new state. Handlers can destroy windows, so handles are checked with
// LiveWindow again between messages. The key functions read the table that CookInput updates as
// input is taken from the queue.
HWND SetFocus(HWND Wnd) {
  auto& S = WinSys();
  HWND Old = S.Focus;
  if (Wnd) {
    if (!LiveWindow(Wnd) || Wnd->Destroying || !IsWindowVisible(Wnd)) return nullptr;
    // A disabled ancestor blocks the focus just as a disabled window does.
    for (TWindow* Up = Wnd; Up; Up = Up->Parent)
      if (Up->Style & WS_DISABLED) return nullptr;
  }
  if (Old == Wnd) return Old;
  // Activation comes first, so WM_ACTIVATE handlers run before the new focus is stored.
  if (Wnd) SetActiveWindow(GetTopLevelWindow(Wnd));
  S.Focus = Wnd;
  if (LiveWindow(Old)) SendMessage(Old, WM_KILLFOCUS, reinterpret_cast<WPARAM>(Wnd), 0);
  // The losing side may have moved the focus elsewhere meanwhile.
  if (S.Focus == Wnd && LiveWindow(Wnd)) SendMessage(Wnd, WM_SETFOCUS, reinterpret_cast<WPARAM>(LiveWindow(Old)), 0);
  return LiveWindow(Old);
}

HWND GetFocus() { return LiveWindow(WinSys().Focus); }

HWND SetCapture(HWND Wnd) {
  auto& S = WinSys();
  HWND Old = LiveWindow(S.Capture);
  if (!LiveWindow(Wnd)) return Old;
  S.Capture = Wnd;
  if (Old != Wnd) WindowBackend().CaptureChanged(Wnd);
  if (Old && Old != Wnd) SendMessage(Old, WM_CAPTURECHANGED, 0, reinterpret_cast<LPARAM>(Wnd));
  return Old;
}

bool ReleaseCapture() {
  auto& S = WinSys();
  HWND Old = LiveWindow(S.Capture);
  // Cleared before the notifications, so GetCapture finds no window while they are handled.
  S.Capture = nullptr;
  if (Old) WindowBackend().CaptureChanged(nullptr);
  if (Old) SendMessage(Old, WM_CAPTURECHANGED, 0, 0);
  return true;
}

HWND GetCapture() { return LiveWindow(WinSys().Capture); }

HWND GetActiveWindow() { return LiveWindow(WinSys().Active); }

HWND SetActiveWindow(HWND Wnd) {
  auto& S = WinSys();
  HWND Old = LiveWindow(S.Active);
  Wnd = GetTopLevelWindow(Wnd);
  if (!Wnd || Wnd == Old) return Old;
  S.Active = Wnd;
  WindowBackend().WindowActivated(Wnd);
  if (Old) SendMessage(Old, WM_ACTIVATE, WA_INACTIVE, reinterpret_cast<LPARAM>(Wnd));
  if (LiveWindow(Wnd)) SendMessage(Wnd, WM_ACTIVATE, WA_ACTIVE, reinterpret_cast<LPARAM>(Old));
  return Old;
}

Smallint GetKeyState(Integer VirtualKey) {
  if (VirtualKey < 0 || VirtualKey > 255) return 0;
  const Byte K = WinSys().KeyDown[VirtualKey];
  // A stored 0x81 gives 0x8001. As a Smallint that is negative, so a test for less than zero means
  // the key is down.
  return static_cast<Smallint>(((K & 0x80) ? 0x8000 : 0) | (K & 0x01));
}

Smallint GetAsyncKeyState(Integer VirtualKey) {
  if (VirtualKey < 0 || VirtualKey > 255) return 0;
  return static_cast<Smallint>((WinSys().KeyDown[VirtualKey] & 0x80) ? 0x8000 : 0);
}
