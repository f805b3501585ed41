// TWinControl: the window of a control, made on demand, its messages, focus,
// keyboard and child controls.
#include <algorithm>

#include "platform/Exceptions.h"
#include "platform/classes/Filer.h"
#include "platform/controls/Controls.h"
#include "platform/gdi/Gdi.h"
#include "platform/graphics/Colors.h"
#include "platform/win/Focus.h"
#include "platform/win/MessageQueue.h"
#include "platform/win/Painting.h"
#include "platform/win/VirtualKeys.h"
#include "platform/win/Window.h"

// Gives the control behind a window through the user data that MainWndProc and CreateHandle store
// there. The result is null for a dead window and for one whose control has already cut the link
// while being destroyed.
TWinControl* FindControl(HWND Wnd) {
  if (!IsWindow(Wnd)) return nullptr;
  return static_cast<TWinControl*>(GetWindowUserData(Wnd));
}

// Alt combinations arrive as WM_SYSKEYDOWN, WM_SYSKEYUP and WM_SYSCHAR and share the handlers of
// the plain keys; WMChar tells the two kinds apart by Message.Msg.
TWinControl::TWinControl(TComponent* AOwner) : TControl(AOwner) {
  AddMessageHandler(WM_PAINT, &TWinControl::WMPaint);
  AddMessageHandler(WM_ERASEBKGND, &TWinControl::WMEraseBkgnd);
  AddMessageHandler(WM_SETFOCUS, &TWinControl::WMSetFocus);
  AddMessageHandler(WM_KILLFOCUS, &TWinControl::WMKillFocus);
  AddMessageHandler(WM_SETCURSOR, &TWinControl::WMSetCursor);
  AddMessageHandler(WM_SIZE, &TWinControl::WMSize);
  AddMessageHandler(WM_KEYDOWN, &TWinControl::WMKeyDown);
  AddMessageHandler(WM_SYSKEYDOWN, &TWinControl::WMKeyDown);
  AddMessageHandler(WM_KEYUP, &TWinControl::WMKeyUp);
  AddMessageHandler(WM_SYSKEYUP, &TWinControl::WMKeyUp);
  AddMessageHandler(WM_CHAR, &TWinControl::WMChar);
  AddMessageHandler(WM_SYSCHAR, &TWinControl::WMChar);
  AddMessageHandler(CM_CTL3DCHANGED, &TWinControl::CMCtl3DChanged);
  AddMessageHandler(CM_ENTER, &TWinControl::CMEnter);
  AddMessageHandler(CM_EXIT, &TWinControl::CMExit);
}

// The order matters: the control leaves the entered list while its parent links still lead to the
// top level, then drops its children, then its window, and leaves its parent last. By then FHandle
// is null, so the DestroyHandle inside the parent's RemoveControl returns at once.
TWinControl::~TWinControl() {
  SetComponentStateItem(csDestroying, true);
  if (FParent) Unenter(this);
  // Children lose their windows and their parent; their owner frees them.
  while (!FControls.empty()) {
    // RemoveControl erases the control from FControls, which is what brings this loop to its end.
    TControl* C = FControls.back();
    RemoveControl(C);
  }
  if (FHandle) {
    // The derived parts are gone: the window must not call back into them.
    HWND H = FHandle;
    SetWindowProc(H, DefWindowProc);
    SetWindowUserData(H, nullptr);
    // MainWndProc no longer sees WM_DESTROY for this window, so the handle has to be cleared by
    // hand.
    FHandle = nullptr;
    DestroyWindow(H);
  }
  if (FParent) FParent->RemoveControl(this);
}

HWND TWinControl::getHandle() {
  HandleNeeded();
  return FHandle;
}

// Makes the window on first need, ancestors first, because a child window can't be created without
// its parent's handle.
void TWinControl::HandleNeeded() {
  if (FHandle) return;
  if (FParent) FParent->HandleNeeded();
  // Tested again because creating the parent runs CreateChildHandles, which may already have made
  // this window.
  if (!FHandle) CreateHandle();
}

void TWinControl::CreateParams(TCreateParams& Params) {
  Params.Caption = FText;
  Params.Style = FParent ? (WS_CHILD | WS_CLIPCHILDREN | WS_CLIPSIBLINGS) : (WS_POPUP | WS_CLIPCHILDREN);
  if (FVisible) Params.Style |= WS_VISIBLE;
  if (!FEnabled) Params.Style |= WS_DISABLED;
  if (FTabStop) Params.Style |= WS_TABSTOP;
  Params.ExStyle = 0;
  Params.X = FLeft;
  Params.Y = FTop;
  Params.Width = FWidth;
  Params.Height = FHeight;
  // getHandle rather than FHandle, so that a parent without a window gets one now.
  Params.WndParent = FParent ? FParent->getHandle() : nullptr;
}

// The entry point for the window's messages: packs the arguments into a TMessage, sends it through
// WndProc and returns the Result the handlers left there.
LRESULT TWinControl::MainWndProc(HWND Wnd, Cardinal Msg, WPARAM WParam, LPARAM LParam) {
  // WM_CREATE arrives while CreateWindowEx is still running, so CreateHandle has no handle to
  // store yet. Taking it here lets the handlers of these early messages use FHandle.
  if (!FHandle && Msg == WM_CREATE) {
    FHandle = Wnd;
    SetWindowUserData(Wnd, this);
  }
  // The window's pixels or client area are about to change or go: DCs over
  // them must be made again.
  if (Msg == WM_SIZE || Msg == WM_DESTROY) ReleaseCanvasDCs();
  TMessage M;
  M.Msg = Msg;
  M.WParam = WParam;
  M.LParam = LParam;
  WndProc(M);
  // The link is cut after WndProc, so handlers of WM_DESTROY still find a valid FHandle.
  if (Msg == WM_DESTROY && FHandle == Wnd) {
    SetWindowUserData(Wnd, nullptr);
    FHandle = nullptr;
  }
  return M.Result;
}

void TWinControl::CreateHandle() {
  if (FHandle) return;
  TCreateParams P;
  CreateParams(P);
  HWND H = CreateWindowEx(P.ExStyle, P.Caption, P.Style, P.X, P.Y, P.Width, P.Height, P.WndParent,
                          [this](HWND W, Cardinal Msg, WPARAM WP, LPARAM LP) { return MainWndProc(W, Msg, WP, LP); });
  if (!H) {
    // WM_CREATE may have stored a handle before the creation failed; it must not outlive the
    // failure.
    FHandle = nullptr;
    throw EInvalidOperation("Error creating window");
  }
  FHandle = H;
  SetWindowUserData(H, this);
  SetWindowBackground(H, ColorToRGB(FColor));
  // Comes last, since the children need this window as their parent.
  CreateChildHandles();
}

// Gives visible child controls their windows. A hidden child stays without one until something
// calls its HandleNeeded. The loop runs over a copy because creating a window runs handlers that
// may change FControls.
void TWinControl::CreateChildHandles() {
  const std::vector<TControl*> Children = FControls;
  for (TControl* C : Children) {
    auto* W = dynamic_cast<TWinControl*>(C);
    if (W && W->FVisible && !W->FHandle) W->CreateHandle();
  }
}

void TWinControl::DestroyWindowHandle() {
  ReleaseCanvasDCs();
  HWND H = FHandle;
  if (!H) return;
  DestroyWindow(H);
  // MainWndProc normally clears FHandle during WM_DESTROY; this leaves it null in either case.
  FHandle = nullptr;
}

// Destroys the windows from the innermost out, so that each child control lets go of its own DCs
// and handle. The controls and their bounds stay, and HandleNeeded can build the windows again
// from them.
void TWinControl::DestroyHandle() {
  if (!FHandle) return;
  for (TControl* C : FControls)
    if (auto* W = dynamic_cast<TWinControl*>(C)) W->DestroyHandle();
  DestroyWindowHandle();
}

// Replaces the window so that a fresh CreateParams takes effect. Without a window there is nothing
// to do, as the next creation reads the current fields anyway.
void TWinControl::RecreateWnd() {
  if (!FHandle || IsLoading()) return;
  // Must be read before DestroyHandle, because the focus is lost with the window.
  const bool HadFocus = Focused();
  DestroyHandle();
  HandleNeeded();
  if (HadFocus && FHandle) ::SetFocus(FHandle);
}

void TWinControl::ReleaseCanvasDCs() {}

Boolean TWinControl::Focused() const { return FHandle && GetFocus() == FHandle; }

// One hidden or disabled ancestor is enough to refuse. Neither a missing window nor FTabStop
// counts here.
Boolean TWinControl::CanFocus() const {
  for (const TWinControl* C = this; C; C = C->FParent)
    if (!C->FVisible || !C->FEnabled) return false;
  return true;
}

// Throws when CanFocus refuses, so callers that are not sure test it first, as FindNextControl
// does. The enter and exit notifications follow from WM_SETFOCUS, through WMSetFocus and
// FocusMovedTo.
void TWinControl::SetFocus() {
  if (!CanFocus()) throw EInvalidOperation("Cannot focus a disabled or invisible window");
  HandleNeeded();
  ::SetFocus(FHandle);
}

void TWinControl::DefineProperties(TFiler* Filer) {
  TControl::DefineProperties(Filer);
  // Controls start with different tab stops: the value is always stored.
  Filer->DefineProperty(
      "TabStop", [this](TReader* R) { setTabStop(R->ReadBoolean()); },
      [this](TWriter* W) { W->WriteBoolean(FTabStop); }, true);
  Filer->DefineBoolean(
      "Ctl3D", [this] { return bool(FCtl3D); }, [this](bool V) { setCtl3D(V); }, true);
}

void TWinControl::setCtl3D(Boolean Value) {
  if (FCtl3D == Value) return;
  FCtl3D = Value;
  // Sent as a message so that descendants can react with a handler of their own; the handler here
  // just repaints.
  Perform(CM_CTL3DCHANGED, 0, 0);
}

Integer TWinControl::getClientWidth() const {
  // Without a window the full width stands in, with nothing taken off for a border.
  if (!FHandle) return FWidth;
  RECT R;
  GetClientRect(FHandle, &R);
  return R.Width();
}

Integer TWinControl::getClientHeight() const {
  if (!FHandle) return FHeight;
  RECT R;
  GetClientRect(FHandle, &R);
  return R.Height();
}

// Negative sizes become 0. Unchanged bounds return early, which also spares the layout code
// needless work when a control already sits where it belongs.
void TWinControl::SetBounds(Integer ALeft, Integer ATop, Integer AWidth, Integer AHeight) {
  AWidth = std::max(AWidth, 0);
  AHeight = std::max(AHeight, 0);
  if (ALeft == FLeft && ATop == FTop && AWidth == FWidth && AHeight == FHeight) return;
  // The fields are set before SetWindowPos, so handlers that run inside that call already see the
  // new bounds.
  FLeft = ALeft;
  FTop = ATop;
  FWidth = AWidth;
  FHeight = AHeight;
  if (FHandle) {
    SetWindowPos(FHandle, nullptr, ALeft, ATop, AWidth, AHeight, SWP_NOZORDER | SWP_NOACTIVATE);  // WM_SIZE -> Resize
  } else {
    // No window means no WM_SIZE, so the two steps WMSize would take are done here.
    Realign();
    Resize();
  }
  RequestAlign();
  if (FParent) FParent->ChildBoundsChanged(this);
}

void TWinControl::Invalidate() {
  if (FHandle) InvalidateRect(FHandle, nullptr, true);
}

void TWinControl::WndProc(TMessage& Message) {
  // Noted before routing, so the control under the pointer is known even when a child takes the
  // message. While a child holds the mouse, the two may be different controls.
  if (Message.Msg == WM_MOUSEMOVE && FHandle) {
    TControl* Under = ControlAtPos(TPoint(GetXLParam(Message.LParam), GetYLParam(Message.LParam)));
    NoteMouseOver(Under ? Under : this);
  }
  if (RouteToChild(Message)) return;
  TControl::WndProc(Message);
}

// The end of the line for messages nobody took. Without a window the result is 0.
void TWinControl::DefaultHandler(TMessage& Message) {
  Message.Result = FHandle ? DefWindowProc(FHandle, Message.Msg, Message.WParam, Message.LParam) : 0;
}

TControl* TWinControl::Controls(Integer Index) const {
  if (Index < 0 || Index >= ControlCount()) RaiseRangeError();
  return FControls[static_cast<size_t>(Index)];
}

TControl* TWinControl::ControlAtPos(TPoint Pos, Boolean AllowDisabled, Boolean AllowWindowed) const {
  // Searched from the back because later children are painted over earlier ones. The right and
  // bottom edges are outside: a child with Left 10 and Width 20 is hit from X 10 to 29.
  for (auto It = FControls.rbegin(); It != FControls.rend(); ++It) {
    TControl* C = *It;
    if (!C->FVisible) continue;
    if (!AllowWindowed && dynamic_cast<TWinControl*>(C)) continue;
    if (!AllowDisabled && !C->FEnabled) continue;
    if (Pos.X >= C->FLeft && Pos.Y >= C->FTop && Pos.X < C->FLeft + C->FWidth && Pos.Y < C->FTop + C->FHeight) return C;
  }
  return nullptr;
}

// Puts the control last in both the child list and the tab order. FParent is set before
// HandleNeeded and Invalidate, which depend on it.
void TWinControl::InsertControl(TControl* Control) {
  FControls.push_back(Control);
  Control->FParent = this;
  if (auto* W = dynamic_cast<TWinControl*>(Control)) {
    FTabList.push_back(W);
    // A window is made at once only when the parent already has one; otherwise CreateChildHandles
    // makes it along with the parent's.
    if (FHandle && W->FVisible && !IsLoading() && !IsDestroying() && !W->IsLoading()) W->HandleNeeded();
  } else {
    Control->Invalidate();
  }
  if (Control->FAlign != alNone) Realign();
  ChildBoundsChanged(Control);
}

// Unenter, DestroyHandle and Invalidate run while FParent is still set, because the way to the top
// level and the area to repaint are found through it. A control that is not a child is ignored.
void TWinControl::RemoveControl(TControl* Control) {
  auto It = std::find(FControls.begin(), FControls.end(), Control);
  if (It == FControls.end()) return;
  if (auto* W = dynamic_cast<TWinControl*>(Control)) {
    Unenter(W);
    W->DestroyHandle();
  } else {
    Control->Invalidate();
  }
  // Otherwise RouteToChild would go on sending mouse messages to a control that has left.
  if (FMouseControl == Control) FMouseControl = nullptr;
  // Looked up again instead of using It: destroying the window runs handlers that may change
  // FControls and make the iterator invalid.
  FControls.erase(std::find(FControls.begin(), FControls.end(), Control));
  FTabList.erase(std::remove(FTabList.begin(), FTabList.end(), Control), FTabList.end());
  Control->FParent = nullptr;
  if (Control->FAlign != alNone && !IsDestroying()) Realign();
  if (!IsDestroying()) ChildBoundsChanged(Control);
}

// Paints the windowless children into the window's DC, in list order, so that later ones cover
// earlier ones. Children outside the clip box are skipped.
void TWinControl::PaintControls(HDC DC) {
  RECT Box;
  GetClipBox(DC, &Box);
  for (TControl* C : FControls) {
    auto* G = dynamic_cast<TGraphicControl*>(C);
    if (!G || !G->FVisible) continue;
    const TRect R = G->BoundsRect();
    if (R.Right <= Box.Left || R.Left >= Box.Right || R.Bottom <= Box.Top || R.Top >= Box.Bottom) continue;
    const Integer Saved = SaveDC(DC);
    POINT Org;
    GetViewportOrgEx(DC, &Org);
    // Moves the origin so that the child draws from its own 0,0. With the parent's origin at 0,0,
    // a child at Left 10, Top 20 gets the origin 10,20, and the clip below keeps it inside its
    // bounds.
    SetViewportOrgEx(DC, Org.X + R.Left, Org.Y + R.Top, nullptr);
    IntersectClipRect(DC, 0, 0, R.Width(), R.Height());
    auto* Canvas = dynamic_cast<TControlCanvas*>(G->FCanvas);
    // The canvas gives up a DC of its own before it borrows this one.
    if (Canvas) Canvas->FreeHandle();
    G->FCanvas->setHandle(DC);
    try {
      G->Paint();
    } catch (...) {
      // The borrowed DC must not stay in the canvas, and the saved state must come back, even when
      // Paint throws; the caller still has to end its painting with this DC.
      G->FCanvas->setHandle(nullptr);
      RestoreDC(DC, Saved);
      throw;
    }
    G->FCanvas->setHandle(nullptr);
    RestoreDC(DC, Saved);
  }
}

// Hands mouse messages from WM_MOUSEMOVE to WM_MBUTTONDBLCLK to a child, and returns true when one
// received it. The wheel message lies beyond this range and stays with the window.
bool TWinControl::RouteToChild(TMessage& Message) {
  if (Message.Msg < WM_MOUSEMOVE || Message.Msg > WM_MBUTTONDBLCLK) return false;
  const TPoint P(GetXLParam(Message.LParam), GetYLParam(Message.LParam));
  // A child that holds the mouse gets the message wherever the pointer is, so its coordinates may
  // be negative or beyond its size.
  TControl* Target = FMouseControl;
  if (!Target) Target = ControlAtPos(P);
  if (!Target) return false;
  const bool Down = Message.Msg == WM_LBUTTONDOWN || Message.Msg == WM_RBUTTONDOWN || Message.Msg == WM_MBUTTONDOWN ||
                    Message.Msg == WM_LBUTTONDBLCLK || Message.Msg == WM_RBUTTONDBLCLK || Message.Msg == WM_MBUTTONDBLCLK;
  const bool Up = Message.Msg == WM_LBUTTONUP || Message.Msg == WM_RBUTTONUP || Message.Msg == WM_MBUTTONUP;
  if (Down) {
    // The windowless child keeps the mouse until the buttons are released.
    FMouseControl = Target;
    // Capture keeps moves and releases coming when the pointer leaves the window during a drag.
    if (FHandle) SetCapture(FHandle);
  }
  // The last release lets go of the mouse before the child sees it, so that a
  // dialog its click opens gets the mouse (and the child may go with the click).
  if (Up && !(Message.WParam & (MK_LBUTTON | MK_RBUTTON | MK_MBUTTON))) {
    FMouseControl = nullptr;
    if (FHandle && GetCapture() == FHandle) ReleaseCapture();
  }
  TMessage Child = Message;
  // Translated into the child's coordinates: a click at 35,22 on a child at 30,20 becomes 5,2. The
  // copy leaves the caller's message unchanged apart from Result.
  Child.LParam = MakeLParam(P.X - Target->FLeft, P.Y - Target->FTop);
  Target->WndProc(Child);
  // Target is not touched after its WndProc, since the click may have freed it.
  Message.Result = Child.Result;
  return true;
}

void TWinControl::WMPaint(TMessage& Message) {
  // A DC in WParam means the caller wants the controls drawn into it, so BeginPaint and EndPaint
  // are left out.
  if (Message.WParam) {
    PaintControls(reinterpret_cast<HDC>(Message.WParam));
    return;
  }
  if (!FHandle) return;
  PAINTSTRUCT Ps;
  HDC DC = BeginPaint(FHandle, &Ps);
  try {
    PaintControls(DC);
  } catch (...) {
    // BeginPaint needs its EndPaint on the way out through an exception as well.
    EndPaint(FHandle, &Ps);
    throw;
  }
  EndPaint(FHandle, &Ps);
}

void TWinControl::WMEraseBkgnd(TMessage& Message) {
  HDC DC = reinterpret_cast<HDC>(Message.WParam);
  if (!DC) return;
  RECT Box;
  if (GetClipBox(DC, &Box) == RGN_ERROR) return;
  HBRUSH Brush = CreateSolidBrush(ColorToRGB(FColor));
  ::FillRect(DC, &Box, Brush);
  DeleteObject(Brush);
  // A nonzero result tells Windows that the background has been erased.
  Message.Result = 1;
}

void TWinControl::WMSetFocus(TMessage& Message) {
  (void)Message;
  WindowFocusIn();
  static_cast<TWinControl*>(TopLevel())->FocusMovedTo(this);
}

void TWinControl::WMKillFocus(TMessage& Message) {
  (void)Message;
  // Another window taking the focus (a dialog, another form) leaves the
  // controls entered as they are: coming back enters nothing again.
  WindowFocusOut();
}

// Turns a focus change into CM_EXIT and CM_ENTER along the parent chain. FEntered is kept
// innermost first. With edits A and B on panel P, moving from A to B gives the chain B, P: A
// exits, P is left alone, B enters, and the list goes from A, P to B, P.
void TWinControl::FocusMovedTo(TWinControl* Control) {
  std::vector<TWinControl*> Chain;
  for (TWinControl* P = Control; P && P != this; P = P->FParent) Chain.push_back(P);
  // A handler that moves the focus runs this method again and raises the counter. The outer call
  // then sees a different number and stops, as the inner one has finished the work.
  const Integer Generation = ++FFocusGeneration;
  auto In = [](const std::vector<TWinControl*>& L, TWinControl* W) { return std::find(L.begin(), L.end(), W) != L.end(); };
  // Innermost first out, outermost first in; the list always says who is
  // entered, so a handler that moves the focus again starts from the truth.
  for (TWinControl* W : std::vector<TWinControl*>(FEntered)) {
    if (In(Chain, W) || !In(FEntered, W)) continue;
    FEntered.erase(std::find(FEntered.begin(), FEntered.end(), W));
    W->Perform(CM_EXIT, 0, 0);
    if (Generation != FFocusGeneration) return;
  }
  for (auto It = Chain.rbegin(); It != Chain.rend(); ++It) {
    if (In(FEntered, *It)) continue;
    FEntered.insert(FEntered.begin(), *It);
    (*It)->Perform(CM_ENTER, 0, 0);
    if (Generation != FFocusGeneration) return;
  }
  // The form remembers which of its controls has the focus.
  if (Control && Control != this) Perform(CM_FOCUSCHANGED, 0, reinterpret_cast<LPARAM>(Control));
}

// Drops the control and its descendants from the entered list without sending CM_EXIT. It must be
// a window control and still be linked to its parent, because both TopLevel and ContainsControl
// follow FParent.
void TWinControl::Unenter(const TControl* Control) {
  auto* Top = static_cast<TWinControl*>(const_cast<TControl*>(Control)->TopLevel());
  auto& L = Top->FEntered;
  const auto* Gone = static_cast<const TWinControl*>(Control);
  L.erase(std::remove_if(L.begin(), L.end(), [&](TWinControl* W) { return Gone->ContainsControl(W); }), L.end());
}

void TWinControl::WMSetCursor(TMessage& Message) {
  // The hit code is signed, since Windows also uses negative values such as HTTRANSPARENT.
  const Integer Hit = static_cast<Smallint>(LoWord(static_cast<uintptr_t>(Message.LParam)));
  // DefWindowProc passes WM_SETCURSOR of a child window up to its parent; comparing the window
  // keeps this control from setting its cursor over such a child.
  if (Hit == HTCLIENT && reinterpret_cast<HWND>(Message.WParam) == FHandle) {
    // A screen cursor other than crDefault overrides the cursors of the controls.
    TCursor Cursor = GetScreenCursor();
    if (Cursor == crDefault) {
      // The windowless child under the pointer has its say first.
      TPoint P;
      GetCursorPos(&P);
      P = ScreenToClient(P);
      TControl* Child = ControlAtPos(P);
      Cursor = Child && Child->FCursor != crDefault ? Child->FCursor : FCursor;
    }
    if (Cursor != crDefault) {
      ::SetCursor(CursorHandle(Cursor));
      Message.Result = 1;
      return;
    }
  }
  DefaultHandler(Message);
}

void TWinControl::WMSize(TMessage& Message) {
  (void)Message;
  RECT R;
  // Reads the bounds back from the window, as it may have been resized by something other than
  // SetBounds.
  if (FHandle && GetWindowBounds(FHandle, &R)) {
    FLeft = R.Left;
    FTop = R.Top;
    FWidth = R.Width();
    FHeight = R.Height();
  }
  Realign();
  Resize();
}

namespace {

// A key taken by the dialog handling or a shortcut does not type its
// character: the character queued right after its key-down is taken out
// before the key is handled, and handed on only when the key went through.
bool TakeTypedChar(MSG& Char) {
  MSG M;
  // Looks without removing first: if the next keyboard message is not a character, it belongs to
  // another key event and must stay queued.
  if (!PeekMessage(&M, nullptr, WM_KEYFIRST, WM_KEYLAST, PM_NOREMOVE) ||
      (M.message != WM_CHAR && M.message != WM_SYSCHAR))
    return false;
  return PeekMessage(&Char, nullptr, M.message, M.message, PM_REMOVE);
}

bool IsNavigationKey(Word Key) {
  return Key == VK_TAB || Key == VK_RETURN || Key == VK_ESCAPE || Key == VK_LEFT || Key == VK_RIGHT ||
         Key == VK_UP || Key == VK_DOWN;
}

// Whether the focused control asked (WM_GETDLGCODE) for a navigation key
// itself: Tab by DLGC_WANTTAB, the arrows by DLGC_WANTARROWS, Enter and Escape
// by DLGC_WANTALLKEYS (which leaves Tab to the dialog unless it is wanted too).
bool Wanted(Word Key, LRESULT Code) {
  switch (Key) {
    case VK_TAB: return (Code & DLGC_WANTTAB) != 0;
    case VK_RETURN:
    case VK_ESCAPE: return (Code & DLGC_WANTALLKEYS) != 0;
    case VK_LEFT:
    case VK_RIGHT:
    case VK_UP:
    case VK_DOWN: return (Code & DLGC_WANTARROWS) != 0;
    default: return false;
  }
}

}  // namespace

// A key passes the top level's preview, then dialog navigation unless the control wants it, then
// KeyDown, then the default handler. Returning early from the first two also discards the typed
// character.
void TWinControl::WMKeyDown(TMessage& Message) {
  Word Key = static_cast<Word>(Message.WParam);
  const TShiftState Shift = KeyboardShiftState();
  auto* Top = static_cast<TWinControl*>(TopLevel());
  MSG Typed;
  const bool HasTyped = TakeTypedChar(Typed);
  if (Top->PreviewKeyDown(Key, Shift, this) || Key == 0) return;
  if (IsNavigationKey(Key) && !Shift.Contains(ssAlt)) {
    // Asked through Perform so that a descendant's own WM_GETDLGCODE handler answers.
    const LRESULT Code = Perform(WM_GETDLGCODE, Key, 0);
    if (!Wanted(Key, Code) && Top->DialogKey(Key, Shift, this)) return;
  }
  KeyDown(Key, Shift);
  // A handler that sets Key to 0 keeps it from the default handler, but the character below is
  // still sent; KeyPress is the place to stop that.
  if (Key != 0) {
    Message.WParam = Key;
    DefaultHandler(Message);
  }
  // The key went through: its character follows it.
  if (HasTyped && IsWindow(Typed.hwnd)) DispatchMessage(&Typed);
}

Boolean TWinControl::PreviewKeyDown(Word& Key, TShiftState Shift, TWinControl* Target) {
  (void)Target;
  // Alt and a letter or digit: the control whose caption has it as its accelerator.
  if (Shift.Contains(ssAlt) && ((Key >= 'A' && Key <= 'Z') || (Key >= '0' && Key <= '9')))
    return Broadcast(CM_DIALOGCHAR, Key, 0) != 0;
  return false;
}

Boolean TWinControl::DialogKey(Word Key, TShiftState Shift, TWinControl* Target) {
  switch (Key) {
    case VK_TAB: {
      if (Shift.Contains(ssCtrl)) return false;
      TWinControl* Next = FindNextControl(Target, !Shift.Contains(ssShift), true, false);
      // Coming back to Target means nothing else can take the focus: Tab counts as handled and the
      // focus stays. With no candidate at all, the key goes on to KeyDown.
      if (!Next || Next == Target) return Next != nullptr;
      Next->SetFocus();
      return true;
    }
    case VK_LEFT:
    case VK_RIGHT:
    case VK_UP:
    case VK_DOWN: {
      // Among the controls of the same parent.
      TWinControl* Parent = Target != this ? Target->FParent : nullptr;
      if (!Parent) return false;
      // Arrows ignore tab stops but stay among siblings. Unlike Tab, an arrow that finds no other
      // control is not handled and reaches KeyDown.
      TWinControl* Next = Parent->FindNextControl(Target, Key == VK_RIGHT || Key == VK_DOWN, false, true);
      if (!Next || Next == Target) return false;
      Next->SetFocus();
      return true;
    }
    case VK_RETURN:
    case VK_ESCAPE:
      // The focused control first (a focused button clicks), then whoever takes it.
      if (Target != this && Target->Perform(CM_DIALOGKEY, Key, 0) != 0) return true;
      return Broadcast(CM_DIALOGKEY, Key, 0) != 0;
    default: return false;
  }
}

Boolean TWinControl::DialogChar(Char Key, TWinControl* Target) {
  (void)Target;
  // Control characters such as Tab (9) and Enter (13) are no accelerators. The cast keeps
  // characters from 128 up from counting as negative.
  if (static_cast<unsigned char>(Key) < 32) return false;
  return Broadcast(CM_DIALOGCHAR, static_cast<unsigned char>(Key), 0) != 0;
}

// Asks each child before that child's own children and stops at the first nonzero result. The loop
// uses a copy and checks that a child is still present, since a handler may remove siblings.
LRESULT TWinControl::Broadcast(Cardinal Msg, WPARAM WParam, LPARAM LParam) {
  const std::vector<TControl*> Children = FControls;
  for (TControl* C : Children) {
    if (std::find(FControls.begin(), FControls.end(), C) == FControls.end()) continue;
    if (const LRESULT R = C->Perform(Msg, WParam, LParam)) return R;
    if (auto* W = dynamic_cast<TWinControl*>(C))
      if (const LRESULT R = W->Broadcast(Msg, WParam, LParam)) return R;
  }
  return 0;
}

void TWinControl::WMKeyUp(TMessage& Message) {
  Word Key = static_cast<Word>(Message.WParam);
  KeyUp(Key, KeyboardShiftState());
  if (Key == 0) return;
  Message.WParam = Key;
  DefaultHandler(Message);
}

void TWinControl::WMChar(TMessage& Message) {
  Char Key = static_cast<Char>(static_cast<unsigned char>(Message.WParam & 0xFF));
  if (Message.Msg == WM_SYSCHAR) {
    // Alt and a character that no accelerator took.
    DefaultHandler(Message);
    return;
  }
  auto* Top = static_cast<TWinControl*>(TopLevel());
  if (Top->PreviewKeyPress(Key, this) || Key == 0) return;
  // When the focused control doesn't ask for characters, a plain letter works as an accelerator
  // without Alt.
  if (!(Perform(WM_GETDLGCODE, 0, 0) & DLGC_WANTCHARS) && Top->DialogChar(Key, this)) return;
  KeyPress(Key);
  if (Key == 0) return;
  // KeyPress may have replaced the character, so the new one is passed on. The cast prevents sign
  // extension: 0xE9 stays 233.
  Message.WParam = static_cast<unsigned char>(Key);
  DefaultHandler(Message);
}

void TWinControl::CMCtl3DChanged(TMessage& Message) {
  (void)Message;
  Invalidate();
}

void TWinControl::KeyDown(Word& Key, TShiftState Shift) {
  if (OnKeyDown) OnKeyDown(this, Key, Shift);
}

void TWinControl::KeyUp(Word& Key, TShiftState Shift) {
  if (OnKeyUp) OnKeyUp(this, Key, Shift);
}

void TWinControl::KeyPress(Char& Key) {
  if (OnKeyPress) OnKeyPress(this, Key);
}

void TWinControl::CMEnter(TMessage& Message) {
  (void)Message;
  DoEnter();
}

void TWinControl::CMExit(TMessage& Message) {
  (void)Message;
  DoExit();
}

void TWinControl::DoEnter() {
  if (OnEnter) OnEnter(this);
}

void TWinControl::DoExit() {
  if (OnExit) OnExit(this);
}

// ---- tab order ----

Boolean TWinControl::ContainsControl(const TControl* Control) const {
  // A control counts as containing itself, which Unenter relies on to remove the control along
  // with its descendants. Null gives false.
  for (const TControl* C = Control; C; C = C->FParent)
    if (C == this) return true;
  return false;
}

Integer TWinControl::getTabOrder() const {
  if (!FParent) return -1;
  const auto& L = FParent->FTabList;
  auto It = std::find(L.begin(), L.end(), this);
  return It == L.end() ? -1 : static_cast<Integer>(It - L.begin());
}

void TWinControl::setTabOrder(Integer Value) {
  if (!FParent) return;
  auto& L = FParent->FTabList;
  // Removed before the position is limited, so the range fits the shortened list. In A, B, C,
  // setting A to 9 limits it to 2 and gives B, C, A.
  L.erase(std::remove(L.begin(), L.end(), this), L.end());
  const Integer At = std::clamp<Integer>(Value, 0, static_cast<Integer>(L.size()));
  L.insert(L.begin() + At, this);
}

// Lists each container directly before its own children, so Tab goes through a container before
// moving to the next sibling.
void TWinControl::GetTabOrderList(std::vector<TWinControl*>& List) const {
  for (TWinControl* C : FTabList) {
    List.push_back(C);
    C->GetTabOrderList(List);
  }
}

TWinControl* TWinControl::FindNextControl(TWinControl* CurControl, Boolean GoForward, Boolean CheckTabStop,
                                          Boolean CheckParent) const {
  std::vector<TWinControl*> List;
  GetTabOrderList(List);
  if (List.empty()) return nullptr;
  const Integer N = static_cast<Integer>(List.size());
  auto It = std::find(List.begin(), List.end(), CurControl);
  // An unknown or null CurControl starts just outside the list: forwards from N - 1, so that the
  // first step lands on 0, and backwards from 0, so that it lands on N - 1.
  Integer Start = It == List.end() ? (GoForward ? N - 1 : 0) : static_cast<Integer>(It - List.begin());
  for (Integer Step = 1; Step <= N; ++Step) {
    // The second N keeps the index from going negative: with N 4, one step back from 0 gives (-1 +
    // 4) % 4 = 3.
    const Integer I = ((GoForward ? Start + Step : Start - Step) % N + N) % N;
    TWinControl* C = List[static_cast<size_t>(I)];
    // The search has gone full circle; the current control is the answer only if it qualifies
    // itself.
    if (C == CurControl) return CurControl->CanFocus() && (!CheckTabStop || CurControl->FTabStop) ? CurControl : nullptr;
    if (CheckTabStop && !C->FTabStop) continue;
    if (CheckParent && C->FParent != this) continue;
    if (CurControl && C->ContainsControl(CurControl)) continue;  // the container of the focused control
    if (C->CanFocus()) return C;
  }
  return nullptr;
}

void TWinControl::SelectNext(TWinControl* CurControl, Boolean GoForward, Boolean CheckTabStop) {
  // Without the tab stop check the search is limited to direct children of this control.
  if (TWinControl* C = FindNextControl(CurControl, GoForward, CheckTabStop, !CheckTabStop)) C->SetFocus();
}

// ---- alignment ----

void TWinControl::AdjustClientRect(TRect& Rect) { (void)Rect; }

// FAligning stops the recursion that moving children would cause, since SetBounds asks for
// alignment again. It is reset on an exception too, or later layouts would be skipped.
void TWinControl::Realign() {
  if (FAlignDisabled > 0 || FAligning || IsLoading() || IsDestroying()) return;
  FAligning = true;
  try {
    AlignControls();
  } catch (...) {
    FAligning = false;
    throw;
  }
  FAligning = false;
}

void TWinControl::EnableAlign() {
  // Calls nest: the layout runs when the last disable is undone, and a surplus call does nothing.
  if (FAlignDisabled > 0 && --FAlignDisabled == 0) Realign();
}

// Takes strips off the client rectangle side by side. In 100 x 80, an alTop child of height 20
// gets 0,0 with 100 x 20, an alLeft child of width 30 gets 0,20 with 30 x 60, and alClient the
// remaining 70 x 60 at 30,20.
void TWinControl::AlignControls() {
  TRect R = ClientRect();
  AdjustClientRect(R);
  auto Take = [&](TAlign A) {
    std::vector<TControl*> List;
    for (TControl* C : FControls)
      if (C->FAlign == A && C->FVisible) List.push_back(C);
    // Nearest to the side they stick to first; ties keep the parenting order.
    std::stable_sort(List.begin(), List.end(), [A](TControl* X, TControl* Y) {
      switch (A) {
        case alTop: return X->FTop < Y->FTop;
        case alBottom: return X->FTop + X->FHeight > Y->FTop + Y->FHeight;
        case alLeft: return X->FLeft < Y->FLeft;
        case alRight: return X->FLeft + X->FWidth > Y->FLeft + Y->FWidth;
        default: return false;
      }
    });
    for (TControl* C : List) {
      // R can turn inside out when the strips need more room than there is; the sizes then stop at
      // 0.
      const Integer W = std::max(R.Width(), 0), H = std::max(R.Height(), 0);
      switch (A) {
        case alTop:
          C->SetBounds(R.Left, R.Top, W, C->FHeight);
          // Uses the height the child has after SetBounds, which may differ from the one asked
          // for.
          R.Top += C->FHeight;
          break;
        case alBottom:
          C->SetBounds(R.Left, R.Bottom - C->FHeight, W, C->FHeight);
          R.Bottom -= C->FHeight;
          break;
        case alLeft:
          C->SetBounds(R.Left, R.Top, C->FWidth, H);
          R.Left += C->FWidth;
          break;
        case alRight:
          C->SetBounds(R.Right - C->FWidth, R.Top, C->FWidth, H);
          R.Right -= C->FWidth;
          break;
        // R is not reduced here, so several alClient children get the same rectangle.
        case alClient: C->SetBounds(R.Left, R.Top, W, H); break;
        default: break;
      }
    }
  };
  // This order gives top and bottom the full width; left and right share the height in between.
  for (TAlign A : {alTop, alBottom, alLeft, alRight, alClient}) Take(A);
}
