// Window records: creation, destruction, hierarchy, geometry and styles.
#include "platform/win/Window.h"

#include <algorithm>

#include "platform/gdi/Gdi.h"
#include "platform/win/Caret.h"
#include "platform/win/Focus.h"
#include "platform/win/MessageQueue.h"
#include "platform/win/Painting.h"
#include "platform/win/WindowState.h"

// Keeps the window records and the one shared TWindowSystem that knows which are live, top-level,
// focused or capturing. A handle is the record's address, so calls on a handle look it up through
// LiveWindow before reading it. CreateWindowEx registers a record before sending it messages, and
// DestroyWindow clears the shared references to a tree before freeing it. SendMessage runs a
// window procedure that may destroy the window, so creation and SetWindowPos check IsWindow
// between messages. A child's Rect counts from its parent's client corner, and window lists run
// from bottom to top.
TWindowSystem& WinSys() {
  static TWindowSystem System;
  return System;
}

// The set compares addresses only, so the handle of a freed record gives nullptr without being
// dereferenced.
TWindow* LiveWindow(HWND Wnd) {
  if (!Wnd) return nullptr;
  auto& S = WinSys();
  return S.Live.count(Wnd) ? Wnd : nullptr;
}

bool IsWindow(HWND Wnd) { return LiveWindow(Wnd) != nullptr; }

// Each level adds the parent's own corner and its client offset: a child at (10, 20) in a
// top-level window at (100, 50) whose client area starts at (2, 2) lies at (112, 72).
TPoint WindowScreenOrigin(const TWindow& W) {
  TPoint P(W.Rect.Left, W.Rect.Top);
  for (const TWindow* Up = W.Parent; Up; Up = Up->Parent) {
    const TRect C = ClientArea(*Up);
    P.X += Up->Rect.Left + C.Left;
    P.Y += Up->Rect.Top + C.Top;
  }
  return P;
}

// Fills a surface of the new size with the background and copies the old picture to the top left,
// so growth shows background and shrinking crops. The old surface is freed only after the copy. A
// size of zero either way leaves Surface nullptr, which drawing code must allow for.
void ResizeSurface(TWindow& W) {
  const Integer Width = W.Rect.Width(), Height = W.Rect.Height();
  cairo_surface_t* Old = W.Surface;
  W.Surface = nullptr;
  if (Width > 0 && Height > 0) {
    W.Surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, Width, Height);
    cairo_t* Cr = cairo_create(W.Surface);
    cairo_set_source_rgb(Cr, GetRValue(W.Background) / 255.0, GetGValue(W.Background) / 255.0,
                         GetBValue(W.Background) / 255.0);
    cairo_paint(Cr);
    if (Old) {
      cairo_set_source_surface(Cr, Old, 0, 0);
      cairo_paint(Cr);
    }
    cairo_destroy(Cr);
  }
  if (Old) cairo_surface_destroy(Old);
}

// Reports the client size, not the window size. W may be gone when this returns, as the procedure
// can destroy it.
void SendSizeMessage(TWindow& W) {
  const TRect C = ClientArea(W);
  SendMessage(&W, WM_SIZE, SIZE_RESTORED, MakeLParam(C.Width(), C.Height()));
}

HWND CreateWindowEx(Cardinal ExStyle, const std::string& Text, Cardinal Style, Integer X, Integer Y,
                    Integer Width, Integer Height, HWND Parent, TWindowProc Proc, Pointer Param) {
  auto& S = WinSys();
  TWindow* ParentWindow = nullptr;
  // Parent counts only with WS_CHILD; without that style the window becomes top-level and Parent
  // is ignored.
  if (Style & WS_CHILD) {
    ParentWindow = LiveWindow(Parent);
    // A parent being destroyed has already listed the windows to free, so a child added now would
    // be left out and keep a pointer to freed memory.
    if (!ParentWindow || ParentWindow->Destroying) return nullptr;
  }
  auto* W = new TWindow;
  W->Parent = ParentWindow;
  W->Rect = TRect(X, Y, X + std::max(Width, 0), Y + std::max(Height, 0));
  W->Style = Style;
  W->ExStyle = ExStyle;
  W->Text = Text;
  // An empty Proc is replaced, so that SendMessage finds something to call.
  W->Proc = Proc ? std::move(Proc) : TWindowProc(DefWindowProc);
  // The record must be live and in its list before WM_CREATE, since calls made by the handler
  // would otherwise ignore the handle. Appending to the list puts the new window on top of its
  // siblings.
  S.Live.insert(W);
  if (ParentWindow)
    ParentWindow->Children.push_back(W);
  else
    S.TopLevels.push_back(W);
  ResizeSurface(*W);
  DrawNonClient(*W);
  if (!ParentWindow) WindowBackend().WindowCreated(W);

  // A result of -1 refuses the window. If the handler has already destroyed it, DestroyWindow
  // finds it no longer live and does nothing.
  if (SendMessage(W, WM_CREATE, 0, reinterpret_cast<LPARAM>(Param)) == -1) {
    DestroyWindow(W);
    return nullptr;
  }
  // The handler may have destroyed the window without returning -1.
  if (!IsWindow(W)) return nullptr;
  SendSizeMessage(*W);
  if (IsWindow(W)) SendMessage(W, WM_MOVE, 0, MakeLParam(X, Y));
  if (IsWindow(W) && (W->Style & WS_VISIBLE)) {
    InvalidateRect(W, nullptr, true);
    if (!ParentWindow) WindowBackend().WindowShown(W, true);
  }
  return IsWindow(W) ? W : nullptr;
}

namespace {

// Lists each parent before its children; DestroyWindow sends messages in this order and frees in
// the reverse.
void CollectTree(TWindow* W, std::vector<TWindow*>& Out) {
  Out.push_back(W);
  for (TWindow* C : W->Children) CollectTree(C, Out);
}

}  // namespace

bool DestroyWindow(HWND Wnd) {
  TWindow* W = LiveWindow(Wnd);
  // The flag turns away a nested call, such as a WM_DESTROY handler destroying its own window
  // again.
  if (!W || W->Destroying) return false;
  auto& S = WinSys();
  std::vector<TWindow*> Tree;
  CollectTree(W, Tree);
  // The whole tree is marked before the first message goes out, so handlers can neither free part
  // of it nor create children in it while Tree holds the pointers.
  for (TWindow* T : Tree) T->Destroying = true;

  auto InTree = [&](HWND H) { return H && std::find(Tree.begin(), Tree.end(), H) != Tree.end(); };
  if (InTree(S.Focus)) {
    HWND Old = S.Focus;
    // Cleared before the message, so the handler already sees the window without focus.
    S.Focus = nullptr;
    SendMessage(Old, WM_KILLFOCUS, 0, 0);
  }
  if (InTree(S.Capture)) {
    S.Capture = nullptr;
    WindowBackend().CaptureChanged(nullptr);
  }
  // Tracking, caret, activation and the last click also hold handles; those naming a window of the
  // tree are reset before it is freed.
  if (InTree(S.Track.Wnd)) S.Track = TScrollTrack();
  if (InTree(S.Caret.Owner)) S.Caret = TCaretState();
  if (InTree(S.Active)) S.Active = nullptr;
  if (InTree(S.LastClickWnd)) S.LastClickWnd = nullptr;

  // Parents hear WM_DESTROY before their children, as the children still exist then.
  for (TWindow* T : Tree)
    if (S.Live.count(T)) SendMessage(T, WM_DESTROY, 0, 0);

  // Done after WM_DESTROY, so messages the handlers posted to the tree go too. Raw mouse and key
  // entries stay in the queue.
  S.Queue.erase(std::remove_if(S.Queue.begin(), S.Queue.end(),
                               [&](const TQueuedMessage& Q) { return !Q.RawMouse && !Q.RawKey && InTree(Q.Msg.hwnd); }),
                S.Queue.end());
  if (W->Parent) {
    auto& Siblings = W->Parent->Children;
    Siblings.erase(std::remove(Siblings.begin(), Siblings.end(), W), Siblings.end());
    // W has left the list by now, so the parent repaints the area W covered without it.
    InvalidateRect(W->Parent, &W->Rect, true);
  } else {
    S.TopLevels.erase(std::remove(S.TopLevels.begin(), S.TopLevels.end(), W), S.TopLevels.end());
    WindowBackend().WindowDestroyed(W);
  }
  // Backwards, so children are freed before their parents.
  for (auto It = Tree.rbegin(); It != Tree.rend(); ++It) {
    TWindow* T = *It;
    S.Live.erase(T);
    if (T->Surface) cairo_surface_destroy(T->Surface);
    delete T;
  }
  return true;
}

HWND GetParent(HWND Wnd) {
  TWindow* W = LiveWindow(Wnd);
  return W ? W->Parent : nullptr;
}

// Returns the old parent, so nullptr means either a refusal or a window that was top-level before.
HWND SetParent(HWND Wnd, HWND NewParent) {
  TWindow* W = LiveWindow(Wnd);
  TWindow* P = LiveWindow(NewParent);
  // Putting W under itself or one of its descendants would close a loop, and the walks along
  // Parent would never end.
  if (!W || !P || P == W || IsChild(W, P)) return nullptr;
  auto& S = WinSys();
  TWindow* Old = W->Parent;
  if (Old) {
    Old->Children.erase(std::remove(Old->Children.begin(), Old->Children.end(), W), Old->Children.end());
    // W->Rect still counts from the old parent's client corner here, so it names the area left
    // bare.
    InvalidateRect(Old, &W->Rect, true);
  } else {
    S.TopLevels.erase(std::remove(S.TopLevels.begin(), S.TopLevels.end(), W), S.TopLevels.end());
    // The backend drops W as a top-level window, but the record and its handle stay live.
    WindowBackend().WindowDestroyed(W);
  }
  W->Parent = P;
  W->Style = (W->Style | WS_CHILD) & ~WS_POPUP;
  P->Children.push_back(W);
  if (W->Style & WS_VISIBLE) InvalidateRect(W, nullptr, true);
  return Old;
}

// A window is not its own child; descendants at any depth count.
bool IsChild(HWND Parent, HWND Wnd) {
  TWindow* W = LiveWindow(Wnd);
  if (!W || !LiveWindow(Parent)) return false;
  for (TWindow* Up = W->Parent; Up; Up = Up->Parent)
    if (Up == Parent) return true;
  return false;
}

Integer GetChildCount(HWND Wnd) {
  TWindow* W = LiveWindow(Wnd);
  return W ? static_cast<Integer>(W->Children.size()) : 0;
}

// Index 0 is the bottom child in z-order and the last index the top one.
HWND GetChildWindow(HWND Wnd, Integer Index) {
  TWindow* W = LiveWindow(Wnd);
  if (!W || Index < 0 || Index >= static_cast<Integer>(W->Children.size())) return nullptr;
  return W->Children[static_cast<size_t>(Index)];
}

HWND GetTopLevelWindow(HWND Wnd) {
  TWindow* W = LiveWindow(Wnd);
  while (W && W->Parent) W = W->Parent;
  return W;
}

// Returns the previous procedure so that the new one can pass messages on to it. An empty Proc
// puts DefWindowProc back.
TWindowProc SetWindowProc(HWND Wnd, TWindowProc Proc) {
  TWindow* W = LiveWindow(Wnd);
  if (!W) return {};
  TWindowProc Old = std::move(W->Proc);
  W->Proc = Proc ? std::move(Proc) : TWindowProc(DefWindowProc);
  return Old;
}

Pointer GetWindowUserData(HWND Wnd) {
  TWindow* W = LiveWindow(Wnd);
  return W ? W->UserData : nullptr;
}

void SetWindowUserData(HWND Wnd, Pointer Data) {
  if (TWindow* W = LiveWindow(Wnd)) W->UserData = Data;
}

// In screen coordinates, while GetWindowBounds gives the stored rectangle, relative to the
// parent's client area.
bool GetWindowRect(HWND Wnd, RECT* Rect) {
  TWindow* W = LiveWindow(Wnd);
  if (!W || !Rect) return false;
  const TPoint O = WindowScreenOrigin(*W);
  *Rect = TRect(O.X, O.Y, O.X + W->Rect.Width(), O.Y + W->Rect.Height());
  return true;
}

bool GetWindowBounds(HWND Wnd, RECT* Rect) {
  TWindow* W = LiveWindow(Wnd);
  if (!W || !Rect) return false;
  *Rect = W->Rect;
  return true;
}

bool GetClientRect(HWND Wnd, RECT* Rect) {
  TWindow* W = LiveWindow(Wnd);
  if (!W || !Rect) return false;
  const TRect C = ClientArea(*W);
  *Rect = TRect(0, 0, C.Width(), C.Height());
  return true;
}

// With the window at (100, 50) on the screen and its client area starting at (2, 2), client point
// (5, 5) becomes (107, 57); ScreenToClient subtracts the same sums.
bool ClientToScreen(HWND Wnd, POINT* Point) {
  TWindow* W = LiveWindow(Wnd);
  if (!W || !Point) return false;
  const TPoint O = WindowScreenOrigin(*W);
  const TRect C = ClientArea(*W);
  Point->X += O.X + C.Left;
  Point->Y += O.Y + C.Top;
  return true;
}

bool ScreenToClient(HWND Wnd, POINT* Point) {
  TWindow* W = LiveWindow(Wnd);
  if (!W || !Point) return false;
  const TPoint O = WindowScreenOrigin(*W);
  const TRect C = ClientArea(*W);
  Point->X -= O.X + C.Left;
  Point->Y -= O.Y + C.Top;
  return true;
}

namespace {

// The end of the list is the top, so HWND_TOP appends and HWND_BOTTOM inserts at the front. Moving
// A behind C in [A, B, C] first gives [B, C], then [B, A, C].
void RaiseInZOrder(TWindow& W, HWND InsertAfter) {
  auto& List = W.Parent ? W.Parent->Children : WinSys().TopLevels;
  List.erase(std::remove(List.begin(), List.end(), &W), List.end());
  if (InsertAfter == HWND_BOTTOM) {
    List.insert(List.begin(), &W);
  } else if (InsertAfter == HWND_TOP) {
    List.push_back(&W);
  } else {
    // Just above InsertAfter's position means just below it in drawing order.
    auto It = std::find(List.begin(), List.end(), InsertAfter);
    // An InsertAfter that is not a sibling puts the window on top.
    List.insert(It == List.end() ? List.end() : It, &W);
  }
}

}  // namespace

bool SetWindowPos(HWND Wnd, HWND InsertAfter, Integer X, Integer Y, Integer Width, Integer Height, Cardinal Flags) {
  TWindow* W = LiveWindow(Wnd);
  if (!W) return false;
  const TRect OldRect = W->Rect;
  // Takes the ancestors into account, so showing a child of a hidden parent is no change of
  // visibility and sends no WM_SHOWWINDOW.
  const bool WasVisible = IsWindowVisible(W);
  TRect NewRect = OldRect;
  // Moving keeps the old size; the next step then measures the new size from the corner chosen
  // here.
  if (!(Flags & SWP_NOMOVE)) NewRect = TRect(X, Y, X + OldRect.Width(), Y + OldRect.Height());
  if (!(Flags & SWP_NOSIZE))
    NewRect.Right = NewRect.Left + std::max(Width, 0), NewRect.Bottom = NewRect.Top + std::max(Height, 0);
  const bool Moved = NewRect.Left != OldRect.Left || NewRect.Top != OldRect.Top;
  const bool Sized = NewRect.Width() != OldRect.Width() || NewRect.Height() != OldRect.Height();
  W->Rect = NewRect;
  if (!(Flags & SWP_NOZORDER)) RaiseInZOrder(*W, InsertAfter);
  if (Flags & SWP_SHOWWINDOW) W->Style |= WS_VISIBLE;
  if (Flags & SWP_HIDEWINDOW) W->Style &= ~WS_VISIBLE;
  if (Sized) ResizeSurface(*W);
  // Follows ResizeSurface, which copies the old picture with its old frame into the new surface.
  if (Sized || (Flags & SWP_FRAMECHANGED)) DrawNonClient(*W);

  const bool NowVisible = IsWindowVisible(W);
  if (W->Parent && (Moved || Sized || WasVisible != NowVisible || !(Flags & SWP_NOZORDER))) {
    // Both places are invalidated: the old one to uncover what lay beneath, the new one to draw
    // around the window.
    InvalidateRect(W->Parent, &OldRect, true);
    if (NowVisible) InvalidateRect(W->Parent, &NewRect, true);
  }
  if (!(Flags & SWP_NOREDRAW) && (Sized || (Flags & SWP_FRAMECHANGED) || (!WasVisible && NowVisible)))
    InvalidateRect(W, nullptr, true);
  if (!W->Parent) {
    if (Moved || Sized) WindowBackend().WindowMoved(W, NewRect);
    if (WasVisible != NowVisible) WindowBackend().WindowShown(W, NowVisible);
  }
  // Messages go out only after the record and the backend are up to date. Each handler may destroy
  // the window, hence the IsWindow tests that follow.
  if (WasVisible != NowVisible) SendMessage(W, WM_SHOWWINDOW, NowVisible ? 1 : 0, 0);
  if (IsWindow(W) && (Sized || (Flags & SWP_FRAMECHANGED))) SendSizeMessage(*W);
  if (IsWindow(W) && Moved) SendMessage(W, WM_MOVE, 0, MakeLParam(NewRect.Left, NewRect.Top));
  if (IsWindow(W) && WasVisible && !NowVisible) {
    auto& S = WinSys();
    // A hidden window must not keep the keyboard focus, whether it or a descendant holds it.
    if (S.Focus == W || IsChild(W, S.Focus)) SetFocus(nullptr);
  }
  return true;
}

bool MoveWindow(HWND Wnd, Integer X, Integer Y, Integer Width, Integer Height, bool Repaint) {
  // The nullptr equals HWND_TOP, so without SWP_NOZORDER each move would also raise the window.
  return SetWindowPos(Wnd, nullptr, X, Y, Width, Height, SWP_NOZORDER | SWP_NOACTIVATE | (Repaint ? 0 : SWP_NOREDRAW));
}

// Returns whether the window's own style bit was set before, not whether the call worked. Any Cmd
// other than SW_HIDE shows the window.
bool ShowWindow(HWND Wnd, Integer Cmd) {
  TWindow* W = LiveWindow(Wnd);
  if (!W) return false;
  const bool WasVisible = (W->Style & WS_VISIBLE) != 0;
  SetWindowPos(Wnd, nullptr, 0, 0, 0, 0,
               SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | (Cmd == SW_HIDE ? SWP_HIDEWINDOW : SWP_SHOWWINDOW));
  return WasVisible;
}

bool IsWindowVisible(HWND Wnd) {
  for (TWindow* W = LiveWindow(Wnd); W; W = W->Parent)
    if (!(W->Style & WS_VISIBLE)) return false;
  // An invalid handle skips the loop altogether and would otherwise count as visible.
  return LiveWindow(Wnd) != nullptr;
}

bool EnableWindow(HWND Wnd, bool Enable) {
  TWindow* W = LiveWindow(Wnd);
  if (!W) return false;
  const bool WasDisabled = (W->Style & WS_DISABLED) != 0;
  // True when the window is already in the wanted state; no WM_ENABLE is sent then.
  if (WasDisabled == !Enable) return WasDisabled;
  if (Enable)
    W->Style &= ~WS_DISABLED;
  else
    W->Style |= WS_DISABLED;
  if (!Enable) {
    auto& S = WinSys();
    if (S.Focus == W || IsChild(W, S.Focus)) SetFocus(nullptr);
    if (S.Capture == W) ReleaseCapture();
  }
  SendMessage(W, WM_ENABLE, Enable ? 1 : 0, 0);
  return WasDisabled;
}

// Looks at the window's own flag only, while WindowFromPoint also checks the ancestors.
bool IsWindowEnabled(HWND Wnd) {
  TWindow* W = LiveWindow(Wnd);
  return W && !(W->Style & WS_DISABLED);
}

LongInt GetWindowLong(HWND Wnd, Integer Index) {
  TWindow* W = LiveWindow(Wnd);
  if (!W) return 0;
  if (Index == GWL_STYLE) return static_cast<LongInt>(W->Style);
  if (Index == GWL_EXSTYLE) return static_cast<LongInt>(W->ExStyle);
  return 0;
}

// Only stores the word: nothing is redrawn and no message is sent. SetWindowPos with
// SWP_FRAMECHANGED redraws the frame and sends WM_SIZE. An unknown index changes nothing and gives
// 0.
LongInt SetWindowLong(HWND Wnd, Integer Index, LongInt Value) {
  TWindow* W = LiveWindow(Wnd);
  if (!W) return 0;
  LongInt Old = 0;
  if (Index == GWL_STYLE) {
    Old = static_cast<LongInt>(W->Style);
    W->Style = static_cast<Cardinal>(Value);
  } else if (Index == GWL_EXSTYLE) {
    Old = static_cast<LongInt>(W->ExStyle);
    W->ExStyle = static_cast<Cardinal>(Value);
  }
  return Old;
}

bool SetWindowText(HWND Wnd, const std::string& Text) {
  TWindow* W = LiveWindow(Wnd);
  if (!W) return false;
  W->Text = Text;
  // Only top-level windows are known to the backend by their text.
  if (!W->Parent) WindowBackend().WindowTextChanged(W, Text);
  return true;
}

std::string GetWindowText(HWND Wnd) {
  TWindow* W = LiveWindow(Wnd);
  return W ? W->Text : std::string();
}

// Existing pixels keep their colour; ResizeSurface uses the new one for its next fill.
void SetWindowBackground(HWND Wnd, COLORREF Color) {
  if (TWindow* W = LiveWindow(Wnd)) W->Background = Color;
}

namespace {

// Returns the innermost visible window under the point, or nullptr when it lies outside W. Right
// and bottom edges are exclusive: a window from 100 with width 50 holds 100 to 149.
HWND DeepestAt(TWindow* W, TPoint ScreenPt) {
  const TPoint O = WindowScreenOrigin(*W);
  if (ScreenPt.X < O.X || ScreenPt.Y < O.Y || ScreenPt.X >= O.X + W->Rect.Width() ||
      ScreenPt.Y >= O.Y + W->Rect.Height())
    return nullptr;
  const TRect C = ClientArea(*W);
  const TPoint Local(ScreenPt.X - O.X, ScreenPt.Y - O.Y);
  // Children are asked only inside the client area, so a point on the border or a scroll bar
  // belongs to W itself.
  if (Local.X >= C.Left && Local.Y >= C.Top && Local.X < C.Right && Local.Y < C.Bottom) {
    // Backwards through the list, so the topmost of overlapping children wins.
    for (auto It = W->Children.rbegin(); It != W->Children.rend(); ++It) {
      TWindow* Ch = *It;
      if (!(Ch->Style & WS_VISIBLE)) continue;
      if (HWND Hit = DeepestAt(Ch, ScreenPt)) return Hit;
    }
  }
  return W;
}

}  // namespace

HWND WindowFromPoint(POINT ScreenPoint) {
  auto& S = WinSys();
  for (auto It = S.TopLevels.rbegin(); It != S.TopLevels.rend(); ++It) {
    TWindow* T = *It;
    if (!(T->Style & WS_VISIBLE)) continue;
    // The first top-level window hit decides: if it or the window inside it is disabled, the
    // result is nullptr, not a window further down.
    if (HWND Hit = DeepestAt(T, ScreenPoint)) {
      // A disabled window gets no input; its parent does not either, as on a display.
      for (TWindow* Up = Hit; Up; Up = Up->Parent)
        if (Up->Style & WS_DISABLED) return nullptr;
      return Hit;
    }
  }
  return nullptr;
}

// Looks one level down only and does not skip disabled children. A point in the client area that
// hits no visible child gives the parent itself.
HWND ChildWindowFromPoint(HWND Parent, POINT ClientPoint) {
  TWindow* P = LiveWindow(Parent);
  if (!P) return nullptr;
  const TRect C = ClientArea(*P);
  if (ClientPoint.X < 0 || ClientPoint.Y < 0 || ClientPoint.X >= C.Width() || ClientPoint.Y >= C.Height())
    return nullptr;
  for (auto It = P->Children.rbegin(); It != P->Children.rend(); ++It) {
    TWindow* Ch = *It;
    if ((Ch->Style & WS_VISIBLE) && ClientPoint.X >= Ch->Rect.Left && ClientPoint.X < Ch->Rect.Right &&
        ClientPoint.Y >= Ch->Rect.Top && ClientPoint.Y < Ch->Rect.Bottom)
      return Ch;
  }
  return P;
}

// The screen size is asked from the backend on each call; the other sizes are fixed, and an
// unknown index gives 0.
Integer GetSystemMetrics(Integer Index) {
  switch (Index) {
    case SM_CXSCREEN: return WindowBackend().ScreenSize().cx;
    case SM_CYSCREEN: return WindowBackend().ScreenSize().cy;
    case SM_CXVSCROLL:
    case SM_CYHSCROLL:
    case SM_CYVTHUMB:
    case SM_CXHTHUMB: return 17;
    case SM_CXBORDER:
    case SM_CYBORDER: return 1;
    case SM_CXEDGE:
    case SM_CYEDGE: return 2;
    case SM_CXDOUBLECLK:
    case SM_CYDOUBLECLK: return 4;
    case SM_CXDRAG:
    case SM_CYDRAG: return 4;
    default: return 0;
  }
}

// In milliseconds, as in Win32.
Cardinal GetDoubleClickTime() { return 500; }
