// Raw input: posting it as a backend does, and addressing it when it is taken
// from the queue.
#include "platform/win/InputInjection.h"

#include <cstdlib>

#include "platform/SysUtils.h"
#include "platform/win/Cursors.h"
#include "platform/win/Focus.h"
#include "platform/win/MessageQueue.h"
#include "platform/win/VirtualKeys.h"
#include "platform/win/Window.h"
#include "platform/win/WindowState.h"

namespace {

// What is held down as far as the injecting side knows (the queue side keeps
// its own state, updated when messages are taken).
struct TInjectedState {
  // Indexed by virtual key; the inject functions narrow the code to a Byte, which keeps it within
  // the 256 entries.
  bool Keys[256] = {};
  // Indexed by the TMouseButton value; MouseKeyFlags relies on the order left, right, middle.
  bool Buttons[3] = {};
};

TInjectedState& Injected() {
  static TInjectedState State;
  return State;
}

// Taken at the moment of injection, so a queued message keeps the flags of its own time whatever
// is pressed later.
WPARAM MouseKeyFlags() {
  const TInjectedState& I = Injected();
  WPARAM F = 0;
  if (I.Buttons[0]) F |= MK_LBUTTON;
  if (I.Buttons[1]) F |= MK_RBUTTON;
  if (I.Buttons[2]) F |= MK_MBUTTON;
  if (I.Keys[VK_SHIFT]) F |= MK_SHIFT;
  if (I.Keys[VK_CONTROL]) F |= MK_CONTROL;
  return F;
}

Cardinal TimeOrNow(Cardinal Time) { return Time ? Time : GetTickCount(); }

void PostRawMouse(Cardinal Msg, TPoint Screen, WPARAM WParam, Cardinal Time) {
  auto& S = WinSys();
  // The pointer position changes at once, not when the message is taken, so GetCursorPos can be
  // ahead of the queue. The message keeps its own point in pt.
  S.CursorPos = Screen;
  TQueuedMessage Q;
  Q.RawMouse = true;
  Q.Msg.message = Msg;
  Q.Msg.wParam = WParam;
  Q.Msg.pt = Screen;
  Q.Msg.time = TimeOrNow(Time);
  S.Queue.push_back(Q);
}

void PostRawKey(Cardinal Msg, WPARAM WParam, LPARAM LParam, Cardinal Time) {
  auto& S = WinSys();
  TQueuedMessage Q;
  Q.RawKey = true;
  Q.Msg.message = Msg;
  Q.Msg.wParam = WParam;
  Q.Msg.lParam = LParam;
  Q.Msg.pt = S.CursorPos;
  Q.Msg.time = TimeOrNow(Time);
  S.Queue.push_back(Q);
}

TPoint ToScreen(HWND Wnd, Integer X, Integer Y) {
  TPoint P(X, Y);
  ClientToScreen(Wnd, &P);
  return P;
}

Cardinal DownMessage(TMouseButton B) {
  switch (B) {
    case TMouseButton::mbLeft: return WM_LBUTTONDOWN;
    case TMouseButton::mbRight: return WM_RBUTTONDOWN;
    default: return WM_MBUTTONDOWN;
  }
}

bool IsButtonDown(Cardinal Msg) { return Msg == WM_LBUTTONDOWN || Msg == WM_RBUTTONDOWN || Msg == WM_MBUTTONDOWN; }

// Gives the key for a character and whether Shift is needed. Letter keys have the codes of the
// capitals: 'a' gives 'A' without Shift, 'A' gives 'A' with it.
Byte AsciiKey(Char C, bool& Shift) {
  const unsigned char U = static_cast<unsigned char>(C);
  Shift = false;
  if (U >= 'a' && U <= 'z') return static_cast<Byte>(U - 'a' + 'A');
  if (U >= 'A' && U <= 'Z') {
    Shift = true;
    return U;
  }
  if (U >= '0' && U <= '9') return U;
  switch (U) {
    case ' ': return static_cast<Byte>(VK_SPACE);
    case '\r':
    case '\n': return static_cast<Byte>(VK_RETURN);
    case '\t': return static_cast<Byte>(VK_TAB);
    case 8: return static_cast<Byte>(VK_BACK);
    default: break;
  }
  // Punctuation and accented letters: the key code does not matter to the
  // controls, the character does. Keys of the OEM range stand for them.
  return 0xBA;
}

}  // namespace

// Turns a raw message, in place, into one addressed to a window; false means that nobody receives
// it. Without Remove the key state, click history and cursor stay untouched, but a mouse message
// may still send WM_NCHITTEST.
bool CookInput(TQueuedMessage& Q, bool Remove) {
  auto& S = WinSys();
  if (Q.RawKey) {
    HWND Target = LiveWindow(S.Focus) ? S.Focus : LiveWindow(S.Active);
    // Done before the target is checked, so the key state stays right even when no window takes
    // the key.
    if (Remove) {
      const Cardinal M = Q.Msg.message;
      const Integer Vk = static_cast<Integer>(Q.Msg.wParam & 0xFF);
      if (M == WM_KEYDOWN || M == WM_SYSKEYDOWN) {
        // The toggle bit flips on the first down only, not on repeats. From 0x00 a press gives
        // 0x81, its repeats keep that, the release gives 0x01, and the next press gives 0x80.
        if (!(S.KeyDown[Vk] & 0x80)) S.KeyDown[Vk] ^= 0x01;
        S.KeyDown[Vk] |= 0x80;
      } else if (M == WM_KEYUP || M == WM_SYSKEYUP) {
        S.KeyDown[Vk] &= static_cast<Byte>(~0x80);
      }
    }
    if (!Target) return false;
    Q.Msg.hwnd = Target;
    Q.RawKey = false;
    return true;
  }

  if (Remove) {
    // The buttons are keys too, as GetKeyState sees them.
    const Cardinal M = Q.Msg.message;
    if (M == WM_LBUTTONDOWN) S.KeyDown[VK_LBUTTON] |= 0x80;
    if (M == WM_LBUTTONUP) S.KeyDown[VK_LBUTTON] &= static_cast<Byte>(~0x80);
    if (M == WM_RBUTTONDOWN) S.KeyDown[VK_RBUTTON] |= 0x80;
    if (M == WM_RBUTTONUP) S.KeyDown[VK_RBUTTON] &= static_cast<Byte>(~0x80);
    if (M == WM_MBUTTONDOWN) S.KeyDown[VK_MBUTTON] |= 0x80;
    if (M == WM_MBUTTONUP) S.KeyDown[VK_MBUTTON] &= static_cast<Byte>(~0x80);
  }
  const TPoint Screen = Q.Msg.pt;
  const LPARAM ScreenL = MakeLParam(Screen.X, Screen.Y);
  Cardinal Msg = Q.Msg.message;

  if (LiveWindow(S.Track.Wnd)) {
    // A scroll bar is being dragged: it follows the pointer until the button is released.
    if (Msg != WM_MOUSEMOVE && Msg != WM_LBUTTONUP) return false;
    Q.Msg.hwnd = S.Track.Wnd;
    // The non-client forms are what DefWindowProc passes on to MoveScrollTrack and EndScrollTrack.
    // Other mouse input was dropped above while the track lasts.
    Q.Msg.message = Msg == WM_MOUSEMOVE ? WM_NCMOUSEMOVE : WM_NCLBUTTONUP;
    Q.Msg.wParam = static_cast<WPARAM>(S.Track.Bar == SB_VERT ? HTVSCROLL : HTHSCROLL);
    Q.Msg.lParam = ScreenL;
    Q.RawMouse = false;
    return true;
  }

  if (Msg == WM_MOUSEWHEEL) {
    // The wheel follows the keyboard focus, not the pointer, and its point stays in screen
    // coordinates.
    HWND Target = LiveWindow(S.Focus) ? S.Focus : LiveWindow(S.Active);
    if (!Target) return false;
    Q.Msg.hwnd = Target;
    Q.Msg.lParam = ScreenL;
    Q.RawMouse = false;
    return true;
  }

  HWND Target = LiveWindow(S.Capture);
  // A capturing window is not hit-tested: its input counts as client input even outside it, where
  // client coordinates may be negative. It gets no WM_SETCURSOR either.
  Integer Hit = HTCLIENT;
  if (!Target) {
    Target = WindowFromPoint(Screen);
    if (!Target) return false;
    Hit = static_cast<Integer>(SendMessage(Target, WM_NCHITTEST, 0, ScreenL));
    // The window may have been destroyed while it handled the message.
    if (!LiveWindow(Target)) return false;
    if (Remove) {
      SendMessage(Target, WM_SETCURSOR, reinterpret_cast<WPARAM>(Target), MakeLParam(Hit, static_cast<Integer>(Msg)));
      if (!LiveWindow(Target)) return false;
    }
  }

  if (IsButtonDown(Msg)) {
    // A double click needs the same window and button, a short enough interval and a small
    // distance; a metric of 4 allows 2 pixels each way. A click right after a double one is
    // single, so four quick clicks come out as single, double, single, double.
    const bool Double = !S.LastClickWasDouble && S.LastClickWnd == Target && S.LastClickMsg == Msg &&
                        Q.Msg.time - S.LastClickTime <= GetDoubleClickTime() &&
                        std::abs(Screen.X - S.LastClickPos.X) <= GetSystemMetrics(SM_CXDOUBLECLK) / 2 &&
                        std::abs(Screen.Y - S.LastClickPos.Y) <= GetSystemMetrics(SM_CYDOUBLECLK) / 2;
    // Recorded only on removal. Otherwise looking at a press would store it as the previous click,
    // and taking the same press afterwards would count as a double one.
    if (Remove) {
      S.LastClickWnd = Target;
      S.LastClickMsg = Msg;
      S.LastClickTime = Q.Msg.time;
      S.LastClickPos = Screen;
      S.LastClickWasDouble = Double;
    }
    if (Double) Msg += 2;  // WM_xBUTTONDOWN -> WM_xBUTTONDBLCLK
  }

  Q.Msg.hwnd = Target;
  Q.RawMouse = false;
  if (Hit == HTCLIENT) {
    TPoint Client = Screen;
    ScreenToClient(Target, &Client);
    Q.Msg.message = Msg;
    Q.Msg.lParam = MakeLParam(Client.X, Client.Y);
  } else {
    // Client and non-client mouse messages are numbered in the same order, so a constant shift
    // converts them: WM_LBUTTONDOWN becomes WM_NCLBUTTONDOWN.
    Q.Msg.message = Msg - WM_MOUSEMOVE + WM_NCMOUSEMOVE;
    // The hit code replaces the key flags, and the point stays in screen coordinates, as
    // DefWindowProc expects.
    Q.Msg.wParam = static_cast<WPARAM>(Hit);
    Q.Msg.lParam = ScreenL;
  }
  return true;
}

void InjectMouseMove(HWND Wnd, Integer X, Integer Y, Cardinal Time) {
  if (!IsWindow(Wnd)) return;
  PostRawMouse(WM_MOUSEMOVE, ToScreen(Wnd, X, Y), MouseKeyFlags(), Time);
}

void InjectMouseDown(HWND Wnd, TMouseButton Button, Integer X, Integer Y, Cardinal Time) {
  if (!IsWindow(Wnd)) return;
  // Set before the flags are computed, so a press carries its own button flag; InjectMouseUp
  // clears it first, so a release does not.
  Injected().Buttons[static_cast<int>(Button)] = true;
  PostRawMouse(DownMessage(Button), ToScreen(Wnd, X, Y), MouseKeyFlags(), Time);
}

void InjectMouseUp(HWND Wnd, TMouseButton Button, Integer X, Integer Y, Cardinal Time) {
  if (!IsWindow(Wnd)) return;
  Injected().Buttons[static_cast<int>(Button)] = false;
  // The up message of a button is its down message + 1.
  PostRawMouse(DownMessage(Button) + 1, ToScreen(Wnd, X, Y), MouseKeyFlags(), Time);
}

void InjectClick(HWND Wnd, TMouseButton Button, Integer X, Integer Y) {
  InjectMouseDown(Wnd, Button, X, Y);
  InjectMouseUp(Wnd, Button, X, Y);
}

void InjectMouseWheel(HWND Wnd, Integer Delta, Integer X, Integer Y, Cardinal Time) {
  if (!IsWindow(Wnd)) return;
  // The low word carries the key flags, the high word the delta.
  PostRawMouse(WM_MOUSEWHEEL, ToScreen(Wnd, X, Y), MakeWParam(static_cast<Integer>(MouseKeyFlags()), Delta), Time);
}

void InjectKeyDown(Word VirtualKey, Cardinal Time) {
  auto& I = Injected();
  const Byte Vk = static_cast<Byte>(VirtualKey);
  const bool WasDown = I.Keys[Vk];
  I.Keys[Vk] = true;
  // Read after the key is stored, so the press of Alt itself already has bit 29 set. Bit 30 says
  // that the key was down before, which marks a repeat.
  const bool Alt = I.Keys[VK_MENU];
  LPARAM L = 1;
  if (Alt) L |= LPARAM(1) << 29;
  if (WasDown) L |= LPARAM(1) << 30;
  PostRawKey(Alt || Vk == VK_MENU || Vk == VK_F10 ? WM_SYSKEYDOWN : WM_KEYDOWN, Vk, L, Time);
}

void InjectKeyUp(Word VirtualKey, Cardinal Time) {
  auto& I = Injected();
  const Byte Vk = static_cast<Byte>(VirtualKey);
  I.Keys[Vk] = false;
  // Read after the key is cleared. The release of Alt therefore has bit 29 clear and is a
  // WM_SYSKEYUP only through the test for VK_MENU.
  const bool Alt = I.Keys[VK_MENU];
  LPARAM L = 1 | (LPARAM(1) << 30) | (LPARAM(1) << 31);
  if (Alt) L |= LPARAM(1) << 29;
  PostRawKey(Alt || Vk == VK_MENU || Vk == VK_F10 ? WM_SYSKEYUP : WM_KEYUP, Vk, L, Time);
}

void InjectChar(Char C, Cardinal Time) {
  const bool Alt = Injected().Keys[VK_MENU];
  // The cast keeps codes above 127 positive: 0xE9 arrives as 233, not as a negative number.
  PostRawKey(Alt ? WM_SYSCHAR : WM_CHAR, static_cast<unsigned char>(C), Alt ? (1 | (LPARAM(1) << 29)) : 1, Time);
}

void InjectKeyStroke(Word VirtualKey, Cardinal Modifiers, Char Ch) {
  if (Modifiers & ikShift) InjectKeyDown(VK_SHIFT);
  if (Modifiers & ikControl) InjectKeyDown(VK_CONTROL);
  if (Modifiers & ikAlt) InjectKeyDown(VK_MENU);
  InjectKeyDown(VirtualKey);
  if (Ch) InjectChar(Ch);
  InjectKeyUp(VirtualKey);
  // Modifiers are released in the reverse order of their presses. While Alt is held, the character
  // goes out as WM_SYSCHAR.
  if (Modifiers & ikAlt) InjectKeyUp(VK_MENU);
  if (Modifiers & ikControl) InjectKeyUp(VK_CONTROL);
  if (Modifiers & ikShift) InjectKeyUp(VK_SHIFT);
}

void InjectText(const std::string& Text) {
  for (char C : Text) {
    bool Shift = false;
    const Byte Vk = AsciiKey(C, Shift);
    // Enter types a carriage return, so '\n' is sent as one. A CR LF pair in the text gives two
    // Enter strokes.
    const Char Typed = (C == '\n') ? '\r' : C;
    InjectKeyStroke(Vk, Shift ? ikShift : 0, Typed);
  }
}

void ResetClickHistory() {
  auto& S = WinSys();
  // CookInput compares this with a live target, so nullptr alone already rules out a double click.
  S.LastClickWnd = nullptr;
  S.LastClickMsg = 0;
  S.LastClickWasDouble = false;
}
