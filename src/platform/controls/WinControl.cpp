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
#include "platform/win/Window.h"

TWinControl* FindControl(HWND Wnd) {
  if (!IsWindow(Wnd)) return nullptr;
  return static_cast<TWinControl*>(GetWindowUserData(Wnd));
}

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
  AddMessageHandler(CM_CTL3DCHANGED, &TWinControl::CMCtl3DChanged);
}

TWinControl::~TWinControl() {
  SetComponentStateItem(csDestroying, true);
  // Children lose their windows and their parent; their owner frees them.
  while (!FControls.empty()) {
    TControl* C = FControls.back();
    RemoveControl(C);
  }
  if (FHandle) {
    // The derived parts are gone: the window must not call back into them.
    HWND H = FHandle;
    SetWindowProc(H, DefWindowProc);
    SetWindowUserData(H, nullptr);
    FHandle = nullptr;
    DestroyWindow(H);
  }
  if (FParent) FParent->RemoveControl(this);
}

HWND TWinControl::getHandle() {
  HandleNeeded();
  return FHandle;
}

void TWinControl::HandleNeeded() {
  if (FHandle) return;
  if (FParent) FParent->HandleNeeded();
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
  Params.WndParent = FParent ? FParent->getHandle() : nullptr;
}

LRESULT TWinControl::MainWndProc(HWND Wnd, Cardinal Msg, WPARAM WParam, LPARAM LParam) {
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
    FHandle = nullptr;
    throw EInvalidOperation("Error creating window");
  }
  FHandle = H;
  SetWindowUserData(H, this);
  SetWindowBackground(H, ColorToRGB(FColor));
  CreateChildHandles();
}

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
  FHandle = nullptr;
}

void TWinControl::DestroyHandle() {
  if (!FHandle) return;
  for (TControl* C : FControls)
    if (auto* W = dynamic_cast<TWinControl*>(C)) W->DestroyHandle();
  DestroyWindowHandle();
}

void TWinControl::RecreateWnd() {
  if (!FHandle || IsLoading()) return;
  const bool HadFocus = Focused();
  DestroyHandle();
  HandleNeeded();
  if (HadFocus && FHandle) ::SetFocus(FHandle);
}

void TWinControl::ReleaseCanvasDCs() {}

Boolean TWinControl::Focused() const { return FHandle && GetFocus() == FHandle; }

Boolean TWinControl::CanFocus() const {
  for (const TWinControl* C = this; C; C = C->FParent)
    if (!C->FVisible || !C->FEnabled) return false;
  return true;
}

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
  Perform(CM_CTL3DCHANGED, 0, 0);
}

Integer TWinControl::getClientWidth() const {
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

void TWinControl::SetBounds(Integer ALeft, Integer ATop, Integer AWidth, Integer AHeight) {
  AWidth = std::max(AWidth, 0);
  AHeight = std::max(AHeight, 0);
  if (ALeft == FLeft && ATop == FTop && AWidth == FWidth && AHeight == FHeight) return;
  FLeft = ALeft;
  FTop = ATop;
  FWidth = AWidth;
  FHeight = AHeight;
  if (FHandle)
    SetWindowPos(FHandle, nullptr, ALeft, ATop, AWidth, AHeight, SWP_NOZORDER | SWP_NOACTIVATE);  // WM_SIZE -> Resize
  else
    Resize();
}

void TWinControl::Invalidate() {
  if (FHandle) InvalidateRect(FHandle, nullptr, true);
}

void TWinControl::WndProc(TMessage& Message) {
  if (RouteToChild(Message)) return;
  TControl::WndProc(Message);
}

void TWinControl::DefaultHandler(TMessage& Message) {
  Message.Result = FHandle ? DefWindowProc(FHandle, Message.Msg, Message.WParam, Message.LParam) : 0;
}

TControl* TWinControl::Controls(Integer Index) const {
  if (Index < 0 || Index >= ControlCount()) RaiseRangeError();
  return FControls[static_cast<size_t>(Index)];
}

TControl* TWinControl::ControlAtPos(TPoint Pos, Boolean AllowDisabled, Boolean AllowWindowed) const {
  for (auto It = FControls.rbegin(); It != FControls.rend(); ++It) {
    TControl* C = *It;
    if (!C->FVisible) continue;
    if (!AllowWindowed && dynamic_cast<TWinControl*>(C)) continue;
    if (!AllowDisabled && !C->FEnabled) continue;
    if (Pos.X >= C->FLeft && Pos.Y >= C->FTop && Pos.X < C->FLeft + C->FWidth && Pos.Y < C->FTop + C->FHeight) return C;
  }
  return nullptr;
}

void TWinControl::InsertControl(TControl* Control) {
  FControls.push_back(Control);
  Control->FParent = this;
  if (auto* W = dynamic_cast<TWinControl*>(Control)) {
    if (FHandle && W->FVisible && !IsLoading() && !IsDestroying() && !W->IsLoading()) W->HandleNeeded();
  } else {
    Control->Invalidate();
  }
}

void TWinControl::RemoveControl(TControl* Control) {
  auto It = std::find(FControls.begin(), FControls.end(), Control);
  if (It == FControls.end()) return;
  if (auto* W = dynamic_cast<TWinControl*>(Control)) {
    W->DestroyHandle();
  } else {
    Control->Invalidate();
  }
  if (FMouseControl == Control) FMouseControl = nullptr;
  FControls.erase(std::find(FControls.begin(), FControls.end(), Control));
  Control->FParent = nullptr;
}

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
    SetViewportOrgEx(DC, Org.X + R.Left, Org.Y + R.Top, nullptr);
    IntersectClipRect(DC, 0, 0, R.Width(), R.Height());
    auto* Canvas = dynamic_cast<TControlCanvas*>(G->FCanvas);
    if (Canvas) Canvas->FreeHandle();
    G->FCanvas->setHandle(DC);
    try {
      G->Paint();
    } catch (...) {
      G->FCanvas->setHandle(nullptr);
      RestoreDC(DC, Saved);
      throw;
    }
    G->FCanvas->setHandle(nullptr);
    RestoreDC(DC, Saved);
  }
}

bool TWinControl::RouteToChild(TMessage& Message) {
  if (Message.Msg < WM_MOUSEMOVE || Message.Msg > WM_MBUTTONDBLCLK) return false;
  const TPoint P(GetXLParam(Message.LParam), GetYLParam(Message.LParam));
  TControl* Target = FMouseControl;
  if (!Target) Target = ControlAtPos(P);
  if (!Target) return false;
  const bool Down = Message.Msg == WM_LBUTTONDOWN || Message.Msg == WM_RBUTTONDOWN || Message.Msg == WM_MBUTTONDOWN ||
                    Message.Msg == WM_LBUTTONDBLCLK || Message.Msg == WM_RBUTTONDBLCLK || Message.Msg == WM_MBUTTONDBLCLK;
  const bool Up = Message.Msg == WM_LBUTTONUP || Message.Msg == WM_RBUTTONUP || Message.Msg == WM_MBUTTONUP;
  if (Down) {
    // The windowless child keeps the mouse until the buttons are released.
    FMouseControl = Target;
    if (FHandle) SetCapture(FHandle);
  }
  TMessage Child = Message;
  Child.LParam = MakeLParam(P.X - Target->FLeft, P.Y - Target->FTop);
  Target->WndProc(Child);
  Message.Result = Child.Result;
  if (Up && !(Message.WParam & (MK_LBUTTON | MK_RBUTTON | MK_MBUTTON))) {
    FMouseControl = nullptr;
    if (FHandle && GetCapture() == FHandle) ReleaseCapture();
  }
  return true;
}

void TWinControl::WMPaint(TMessage& Message) {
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
  Message.Result = 1;
}

void TWinControl::WMSetFocus(TMessage& Message) {
  (void)Message;
  DoEnter();
}

void TWinControl::WMKillFocus(TMessage& Message) {
  (void)Message;
  DoExit();
}

void TWinControl::WMSetCursor(TMessage& Message) {
  const Integer Hit = static_cast<Smallint>(LoWord(static_cast<uintptr_t>(Message.LParam)));
  if (Hit == HTCLIENT && reinterpret_cast<HWND>(Message.WParam) == FHandle) {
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
  if (FHandle && GetWindowBounds(FHandle, &R)) {
    FLeft = R.Left;
    FTop = R.Top;
    FWidth = R.Width();
    FHeight = R.Height();
  }
  Resize();
}

void TWinControl::WMKeyDown(TMessage& Message) {
  Word Key = static_cast<Word>(Message.WParam);
  KeyDown(Key, KeyboardShiftState());
  if (Key == 0) return;
  Message.WParam = Key;
  DefaultHandler(Message);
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
  KeyPress(Key);
  if (Key == 0) return;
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

void TWinControl::DoEnter() {
  if (OnEnter) OnEnter(this);
}

void TWinControl::DoExit() {
  if (OnExit) OnExit(this);
}
