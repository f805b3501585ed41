// TControl: bounds, font, colour, visibility, message dispatch and the mouse.
#include <algorithm>
#include <vector>

#include "platform/Exceptions.h"
#include "platform/SysUtils.h"
#include "platform/classes/Filer.h"
#include "platform/controls/Controls.h"
#include "platform/controls/Menus.h"
#include "platform/graphics/ColorProperty.h"
#include "platform/graphics/Font.h"
#include "platform/win/Focus.h"
#include "platform/win/Painting.h"
#include "platform/win/VirtualKeys.h"
#include "platform/win/Window.h"

// Finds the first single '&' that has a character after it. "&&" stands for a literal ampersand
// and is stepped over as a pair, so "Save && E&xit" gives 'X'. A trailing '&', an empty caption or
// one without a marker gives 0.
Char AcceleratorOf(const std::string& Caption) {
  for (size_t I = 0; I + 1 < Caption.size(); ++I) {
    if (Caption[I] != '&') continue;
    if (Caption[I + 1] == '&') {
      ++I;
      continue;
    }
    return AnsiUpperChar(Caption[I + 1]);
  }
  return 0;
}

// The test for 0 keeps a zero key from matching a caption without an accelerator. The limit of 256
// comes before the cast, which would otherwise cut 0x158 down to 0x58, 'X'.
Boolean IsAccel(Word Key, const std::string& Caption) {
  const Char A = AcceleratorOf(Caption);
  return A != 0 && Key < 256 && AnsiUpperChar(static_cast<Char>(Key)) == A;
}

// Follows the same pairing rule as AcceleratorOf: "Save && E&xit" becomes "Save & Exit". A lone
// '&' at the end is dropped.
std::string StripAccelerator(const std::string& Caption) {
  std::string Out;
  for (size_t I = 0; I < Caption.size(); ++I) {
    if (Caption[I] == '&') {
      if (I + 1 < Caption.size() && Caption[I + 1] == '&') {
        Out += '&';
        ++I;
      }
      continue;
    }
    Out += Caption[I];
  }
  return Out;
}

namespace {

// Holds a plain pointer without owning the control; the TControl destructor clears it when that
// control goes away.
TControl*& MouseOver() {
  static TControl* C = nullptr;
  return C;
}

TMouseOverHook& MouseOverHook() {
  static TMouseOverHook Hook;
  return Hook;
}

}  // namespace

TControl* MouseControl() { return MouseOver(); }

void SetMouseOverHook(TMouseOverHook Hook) { MouseOverHook() = std::move(Hook); }

void NoteMouseOver(TControl* Control) {
  if (MouseOver() == Control) return;
  TControl* Old = MouseOver();
  // Stored before any message goes out, so handlers of CM_MOUSELEAVE already see the new control
  // through MouseControl().
  MouseOver() = Control;
  if (Old) Old->Perform(CM_MOUSELEAVE, 0, 0);
  // The leave handler may have moved the mouse to another control or destroyed this one, whose
  // destructor empties the slot. Control is used only if it is still the current one.
  if (Control && MouseOver() == Control) Control->Perform(CM_MOUSEENTER, 0, 0);
  // The hook gets the slot's present value, which may differ from the argument after the two
  // handlers have run.
  if (MouseOverHook()) MouseOverHook()(MouseOver());
}

TShiftState MouseShiftState(WPARAM Keys) {
  TShiftState S;
  if (Keys & MK_SHIFT) S.Include(ssShift);
  if (Keys & MK_CONTROL) S.Include(ssCtrl);
  if (Keys & MK_LBUTTON) S.Include(ssLeft);
  if (Keys & MK_RBUTTON) S.Include(ssRight);
  if (Keys & MK_MBUTTON) S.Include(ssMiddle);
  // The key flags of a mouse message have no bit for Alt, so it is read from the keyboard state.
  if (GetKeyState(VK_MENU) < 0) S.Include(ssAlt);
  return S;
}

TShiftState KeyboardShiftState() {
  TShiftState S;
  // GetKeyState sets the high bit for a key that is down, which makes the result negative.
  if (GetKeyState(VK_SHIFT) < 0) S.Include(ssShift);
  if (GetKeyState(VK_CONTROL) < 0) S.Include(ssCtrl);
  if (GetKeyState(VK_MENU) < 0) S.Include(ssAlt);
  if (GetKeyState(VK_LBUTTON) < 0) S.Include(ssLeft);
  if (GetKeyState(VK_RBUTTON) < 0) S.Include(ssRight);
  if (GetKeyState(VK_MBUTTON) < 0) S.Include(ssMiddle);
  return S;
}

TShiftState KeyDataToShiftState(LPARAM KeyData) {
  TShiftState S;
  if (GetKeyState(VK_SHIFT) < 0) S.Include(ssShift);
  if (GetKeyState(VK_CONTROL) < 0) S.Include(ssCtrl);
  // Bit 29 of a keystroke message's data is the context code, set while Alt is held.
  if (KeyData & (LPARAM(1) << 29)) S.Include(ssAlt);
  return S;
}

// Paints into a foreign DC by passing it as the WPARAM of WM_PAINT. csPaintCopy is set only for
// the length of that call and is taken off on the exception path too, or later ordinary paints
// would still look like copies.
void PaintControlCopy(TWinControl* Control, HDC DC) {
  Control->setControlState(Control->getControlState() + TControlState{csPaintCopy});
  try {
    Control->Perform(WM_PAINT, reinterpret_cast<WPARAM>(DC), 0);
  } catch (...) {
    Control->setControlState(Control->getControlState() - TControlState{csPaintCopy});
    throw;
  }
  Control->setControlState(Control->getControlState() - TControlState{csPaintCopy});
}

TControl::TControl(TComponent* AOwner) : TComponent(AOwner) {
  FFont = new TFont;
  // Changes to the font object arrive here. One made directly ends the following of the parent's
  // font; one copied by AdoptParentLook, marked by FAdopting, does not. Both are announced with
  // CM_FONTCHANGED.
  FFont->OnChange = [this](TObject*) {
    if (!FAdopting) FParentFont = false;
    Perform(CM_FONTCHANGED, 0, 0);
  };
  FColor = clWindow;
  // All the mouse messages share one handler, which tells them apart by message number.
  for (Cardinal M : {WM_MOUSEMOVE, WM_LBUTTONDOWN, WM_LBUTTONUP, WM_LBUTTONDBLCLK, WM_RBUTTONDOWN, WM_RBUTTONUP,
                     WM_RBUTTONDBLCLK, WM_MBUTTONDOWN, WM_MBUTTONUP, WM_MBUTTONDBLCLK})
    AddMessageHandler(M, &TControl::WMMouse);
  AddMessageHandler(CM_FONTCHANGED, &TControl::CMFontChanged);
  AddMessageHandler(CM_COLORCHANGED, &TControl::CMColorChanged);
  AddMessageHandler(CM_ENABLEDCHANGED, &TControl::CMEnabledChanged);
  AddMessageHandler(CM_VISIBLECHANGED, &TControl::CMVisibleChanged);
}

TControl::~TControl() {
  // Empties the slot without sending CM_MOUSELEAVE, so that a later NoteMouseOver does not send a
  // message to a destroyed control.
  if (MouseOver() == this) {
    MouseOver() = nullptr;
    if (MouseOverHook()) MouseOverHook()(nullptr);
  }
  if (FParent) FParent->RemoveControl(this);
  delete FFont;
  FFont = nullptr;
}

void TControl::SetBounds(Integer ALeft, Integer ATop, Integer AWidth, Integer AHeight) {
  // Clamped before the comparison, so a width of -5 on a control that is 0 wide counts as no
  // change.
  AWidth = std::max(AWidth, 0);
  AHeight = std::max(AHeight, 0);
  if (ALeft == FLeft && ATop == FTop && AWidth == FWidth && AHeight == FHeight) return;
  Invalidate();  // the old place
  FLeft = ALeft;
  FTop = ATop;
  FWidth = AWidth;
  FHeight = AHeight;
  Invalidate();  // the new place
  // The new bounds must be stored by now, because the parent lays out and reacts from them. Resize
  // is called for a pure move as well.
  RequestAlign();
  if (FParent) FParent->ChildBoundsChanged(this);
  Resize();
}

void TControl::RequestAlign() {
  if (FAlign != alNone && FParent) FParent->Realign();
}

void TControl::setAlign(TAlign Value) {
  if (FAlign == Value) return;
  const TAlign Old = FAlign;
  FAlign = Value;
  if (FParent && (Old != alNone || Value != alNone)) FParent->Realign();
}

// Climbs as long as each control follows its parent; the first one that does not, or that has no
// parent, supplies its own FShowHint.
Boolean TControl::getShowHint() const {
  if (FParentShowHint && FParent) return FParent->getShowHint();
  return FShowHint;
}

void TControl::setShowHint(Boolean Value) {
  FShowHint = Value;
  // Any explicit value, even the one already in force, ends the following of the parent.
  FParentShowHint = false;
}

TControl* TControl::TopLevel() {
  TControl* C = this;
  while (C->FParent) C = C->FParent;
  return C;
}

void TControl::DefineProperties(TFiler* Filer) {
  TComponent::DefineProperties(Filer);
  Filer->DefineInteger(
      "Left", [this] { return FLeft; }, [this](Integer V) { setLeft(V); }, 0);
  Filer->DefineInteger(
      "Top", [this] { return FTop; }, [this](Integer V) { setTop(V); }, 0);
  Filer->DefineInteger(
      "Width", [this] { return FWidth; }, [this](Integer V) { setWidth(V); }, 0);
  Filer->DefineInteger(
      "Height", [this] { return FHeight; }, [this](Integer V) { setHeight(V); }, 0);
  Filer->DefineBoolean(
      "Visible", [this] { return bool(FVisible); }, [this](bool V) { setVisible(V); }, true);
  Filer->DefineBoolean(
      "Enabled", [this] { return bool(FEnabled); }, [this](bool V) { setEnabled(V); }, true);
  // A control that takes its parent's colour has none of its own to store.
  DefineColorProperty(
      Filer, "Color", [this] { return FColor; }, [this](TColor V) { setColor(V); }, !FParentColor);
  Filer->DefineBoolean(
      "ParentColor", [this] { return bool(FParentColor); }, [this](bool V) { setParentColor(V); }, false);
  Filer->DefinePersistent("Font", FFont);
  // Only the menu's name is streamed. Reading parks it in FPopupMenuName, as the menu itself may
  // not have been read yet; Loaded turns the name into a pointer. The last argument is true only
  // for a menu that has a name.
  Filer->DefineProperty(
      "PopupMenu", [this](TReader* R) { FPopupMenuName = R->ReadIdent(); },
      [this](TWriter* W) { W->WriteIdent(FPopupMenu->getName()); },
      FPopupMenu != nullptr && !FPopupMenu->getName().empty());
}

// Looks the parked name up among the owner's components. A name that is not found, or that belongs
// to something other than a TPopupMenu, leaves the current menu as it was and raises nothing.
void TControl::Loaded() {
  if (!FPopupMenuName.empty()) {
    TComponent* Found = Owner() != nullptr ? Owner()->FindComponent(FPopupMenuName) : nullptr;
    FPopupMenuName.clear();
    if (auto* Menu = dynamic_cast<TPopupMenu*>(Found)) setPopupMenu(Menu);
  }
  TComponent::Loaded();
}

// The menu is not owned. The free notification moves from the old menu to the new one, so that
// Notification can drop the pointer when the menu is destroyed first.
void TControl::setPopupMenu(TPopupMenu* Value) {
  if (Value == FPopupMenu) return;
  if (FPopupMenu) FPopupMenu->RemoveFreeNotification(this);
  FPopupMenu = Value;
  if (FPopupMenu) FPopupMenu->FreeNotification(this);
}

void TControl::Notification(TComponent* AComponent, TOperation Operation) {
  TComponent::Notification(AComponent, Operation);
  if (Operation == opRemove && AComponent == FPopupMenu) FPopupMenu = nullptr;
}

Integer TControl::getClientWidth() const { return FWidth; }
Integer TControl::getClientHeight() const { return FHeight; }
// Keeps the present difference between outer and client width: with a width of 200 and a client
// width of 190, asking for 300 sets the width to 310.
void TControl::setClientWidth(Integer Value) { setWidth(FWidth - getClientWidth() + Value); }
void TControl::setClientHeight(Integer Value) { setHeight(FHeight - getClientHeight() + Value); }

// A control with a window leaves the conversion to Windows. Any other adds its own position and
// passes the point up: (5, 5) in a control at (10, 20) reaches the parent as (15, 25). If no
// ancestor has a window, the result is just the sum of the positions.
TPoint TControl::ClientToScreen(TPoint Point) const {
  if (auto* W = dynamic_cast<const TWinControl*>(this); W && W->HandleAllocated()) {
    ::ClientToScreen(W->FHandle, &Point);
    return Point;
  }
  Point = TPoint(Point.X + FLeft, Point.Y + FTop);
  return FParent ? FParent->ClientToScreen(Point) : Point;
}

// Subtracts the screen position of the client origin: with the origin at (100, 50), the point
// (130, 60) becomes (30, 10).
TPoint TControl::ScreenToClient(TPoint Point) const {
  const TPoint Origin = ClientToScreen(TPoint(0, 0));
  return TPoint(Point.X - Origin.X, Point.Y - Origin.Y);
}

void TControl::setFont(TFont* Value) {
  // The control keeps its own TFont and assigns from Value, so the caller's object is not taken
  // over. Null is ignored.
  if (Value && Value != FFont) FFont->Assign(Value);
}

void TControl::setColor(TColor Value) {
  // Comes before the equality test, so setting the colour the control already has still stops it
  // from following its parent.
  FParentColor = false;
  if (FColor == Value) return;
  FColor = Value;
  Perform(CM_COLORCHANGED, 0, 0);
}

void TControl::setParentColor(Boolean Value) {
  FParentColor = Value;
  // Switching on copies the parent's colour at once; switching off keeps the colour last adopted.
  if (Value) AdoptParentLook();
}

void TControl::setParentFont(Boolean Value) {
  FParentFont = Value;
  if (Value) AdoptParentLook();
}

// Copies whichever of font and colour the control follows. FAdopting keeps the font's OnChange
// from clearing FParentFont, and FColor is written directly because setColor would clear
// FParentColor. The messages sent on a change carry the new look down to the children.
void TControl::AdoptParentLook() {
  if (!FParent) return;
  FAdopting = true;
  try {
    if (FParentFont) FFont->Assign(FParent->FFont);
    if (FParentColor && FColor != FParent->FColor) {
      FColor = FParent->FColor;
      Perform(CM_COLORCHANGED, 0, 0);
    }
  } catch (...) {
    FAdopting = false;
    throw;
  }
  FAdopting = false;
}

void TControl::setCursor(TCursor Value) {
  if (FCursor == Value) return;
  FCursor = Value;
  Perform(CM_CURSORCHANGED, 0, 0);
}

void TControl::setParent(TWinControl* Value) {
  if (FParent == Value) return;
  if (Value == static_cast<TControl*>(this)) throw EInvalidOperation("A control cannot have itself as its parent");
  // Refuses a parent that is a descendant of this control. Such a ring would make the walks up the
  // parents, as in TopLevel, run forever.
  for (TWinControl* Up = Value; Up; Up = Up->FParent)
    if (Up == static_cast<TControl*>(this)) throw EInvalidOperation("A control cannot have itself as its parent");
  if (FParent) FParent->RemoveControl(this);
  if (Value) {
    Value->InsertControl(this);
    // Has to follow the insertion, since AdoptParentLook returns at once while there is no parent.
    // A null Value only detaches the control.
    AdoptParentLook();
  }
}

void TControl::setVisible(Boolean Value) {
  if (FVisible == Value) return;
  FVisible = Value;
  Perform(CM_VISIBLECHANGED, Value ? 1 : 0, 0);
}

void TControl::setEnabled(Boolean Value) {
  if (FEnabled == Value) return;
  FEnabled = Value;
  Perform(CM_ENABLEDCHANGED, 0, 0);
}

// True only if the control and all its ancestors are visible. It reads the flags alone, so a
// control without any window can be showing.
Boolean TControl::Showing() const { return FVisible && (!FParent || FParent->Showing()); }

void TControl::setCaption(const std::string& Value) {
  if (FText == Value) return;
  FText = Value;
  if (auto* W = dynamic_cast<TWinControl*>(this); W && W->HandleAllocated()) SetWindowText(W->FHandle, Value);
  Invalidate();
  Perform(CM_TEXTCHANGED, 0, 0);
}

void TControl::Invalidate() {
  // The area is marked in the parent's window, so nothing happens until that window exists. A
  // hidden control is skipped, which CMVisibleChanged has to allow for.
  if (FParent && FParent->HandleAllocated() && FVisible) {
    const TRect R = BoundsRect();
    InvalidateRect(FParent->FHandle, &R, true);
  }
}

void TControl::Repaint() {
  Invalidate();
  Update();
}

void TControl::Update() {
  if (auto* W = dynamic_cast<TWinControl*>(this); W && W->HandleAllocated()) {
    UpdateWindow(W->FHandle);
    return;
  }
  // A windowless control is painted by its parent, so the request climbs to the nearest ancestor
  // with a window.
  if (FParent) FParent->Update();
}

void TControl::BringToFront() {
  if (FParent) {
    auto& List = FParent->FControls;
    auto It = std::find(List.begin(), List.end(), this);
    if (It != List.end()) {
      List.erase(It);
      // The last entry counts as frontmost. A window is raised to match below; without one, a
      // repaint shows the new order.
      List.push_back(this);
    }
  }
  if (auto* W = dynamic_cast<TWinControl*>(this); W && W->HandleAllocated())
    SetWindowPos(W->FHandle, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
  else
    Invalidate();
}

// Calls WndProc directly, past the message queue, so the handlers have finished when it returns.
LRESULT TControl::Perform(Cardinal Msg, WPARAM WParam, LPARAM LParam) {
  TMessage M;
  M.Msg = Msg;
  M.WParam = WParam;
  M.LParam = LParam;
  WndProc(M);
  return M.Result;
}

void TControl::WndProc(TMessage& Message) { Dispatch(Message); }

// A registered handler takes the place of DefaultHandler, which is called only for messages
// without one.
void TControl::Dispatch(TMessage& Message) {
  auto It = FHandlers.find(Message.Msg);
  if (It != FHandlers.end()) {
    // A copy: the handler may register handlers or destroy the control's window.
    auto Handler = It->second;
    Handler(Message);
  } else {
    DefaultHandler(Message);
  }
}

void TControl::DefaultHandler(TMessage& Message) { Message.Result = 0; }

void TControl::MouseDown(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) {
  if (OnMouseDown) OnMouseDown(this, Button, Shift, X, Y);
}

void TControl::MouseMove(TShiftState Shift, Integer X, Integer Y) {
  if (OnMouseMove) OnMouseMove(this, Shift, X, Y);
}

void TControl::MouseUp(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) {
  if (OnMouseUp) OnMouseUp(this, Button, Shift, X, Y);
}

void TControl::Click() {
  if (OnClick) OnClick(this);
}

void TControl::DblClick() {
  if (OnDblClick) OnDblClick(this);
}

void TControl::Resize() {
  if (OnResize) OnResize(this);
}

void TControl::WMMouse(TMessage& Message) {
  const Integer X = GetXLParam(Message.LParam), Y = GetYLParam(Message.LParam);
  TShiftState Shift = MouseShiftState(Message.WParam);
  // With FDoubleClicks off, the second press of a pair becomes an ordinary press. Each button's
  // double-click message lies the same distance, 2, above its press, so one subtraction serves all
  // three.
  if (!FDoubleClicks && (Message.Msg == WM_LBUTTONDBLCLK || Message.Msg == WM_RBUTTONDBLCLK || Message.Msg == WM_MBUTTONDBLCLK))
    Message.Msg -= WM_LBUTTONDBLCLK - WM_LBUTTONDOWN;
  auto* Windowed = dynamic_cast<TWinControl*>(this);
  // A press captures the mouse so that the release comes back here, wherever it happens.
  auto Capture = [&] {
    if (Windowed && Windowed->HandleAllocated()) SetCapture(Windowed->FHandle);
  };
  // Capture is kept while another button is still down, and is given up only if this window still
  // holds it.
  auto Release = [&] {
    if (Windowed && Windowed->HandleAllocated() && GetCapture() == Windowed->FHandle &&
        !(Message.WParam & (MK_LBUTTON | MK_RBUTTON | MK_MBUTTON)))
      ReleaseCapture();
  };
  switch (Message.Msg) {
    case WM_MOUSEMOVE: MouseMove(Shift, X, Y); break;
    case WM_LBUTTONDOWN:
      FClickPending = true;
      Capture();
      MouseDown(mbLeft, Shift, X, Y);
      break;
    case WM_LBUTTONDBLCLK:
      // The click was already reported at the first release. Clearing the flag keeps the release
      // after a double click from adding another.
      FClickPending = false;
      Capture();
      DblClick();
      MouseDown(mbLeft, Shift + TShiftState{ssDouble}, X, Y);
      break;
    case WM_LBUTTONUP: {
      // A captured mouse also reports points outside the control, even negative ones. Releasing
      // there cancels the click: with a client width of 80, X = 79 is inside and X = 80 is not.
      const bool Inside = X >= 0 && Y >= 0 && X < getClientWidth() && Y < getClientHeight();
      // Worked out before the handlers run, so a MouseUp handler that resizes the control does not
      // change the outcome. Click follows MouseUp.
      const bool Clicked = FClickPending && Inside;
      FClickPending = false;
      Release();
      MouseUp(mbLeft, Shift, X, Y);
      if (Clicked) Click();
      break;
    }
    case WM_RBUTTONDOWN: Capture(); MouseDown(mbRight, Shift, X, Y); break;
    case WM_RBUTTONDBLCLK: Capture(); MouseDown(mbRight, Shift + TShiftState{ssDouble}, X, Y); break;
    case WM_RBUTTONUP: Release(); MouseUp(mbRight, Shift, X, Y); break;
    case WM_MBUTTONDOWN: Capture(); MouseDown(mbMiddle, Shift, X, Y); break;
    case WM_MBUTTONDBLCLK: Capture(); MouseDown(mbMiddle, Shift + TShiftState{ssDouble}, X, Y); break;
    case WM_MBUTTONUP: Release(); MouseUp(mbMiddle, Shift, X, Y); break;
    default: break;
  }
}

void TControl::CMFontChanged(TMessage&) {
  Invalidate();
  // The loop runs over a copy of the list, because a child's handlers may add or remove controls.
  if (auto* W = dynamic_cast<TWinControl*>(this))
    for (TControl* C : std::vector<TControl*>(W->FControls))
      if (C->FParentFont) C->AdoptParentLook();
}

void TControl::CMColorChanged(TMessage&) {
  // The window's background is changed before the repaint is requested, so that erasing uses the
  // new colour. Children that follow it adopt the colour afterwards.
  if (auto* W = dynamic_cast<TWinControl*>(this); W && W->HandleAllocated())
    SetWindowBackground(W->FHandle, ColorToRGB(FColor));
  Invalidate();
  if (auto* W = dynamic_cast<TWinControl*>(this))
    for (TControl* C : std::vector<TControl*>(W->FControls))
      if (C->FParentColor) C->AdoptParentLook();
}

void TControl::CMEnabledChanged(TMessage&) {
  if (auto* W = dynamic_cast<TWinControl*>(this); W && W->HandleAllocated()) EnableWindow(W->FHandle, FEnabled);
  Invalidate();
}

void TControl::CMVisibleChanged(TMessage&) {
  RequestAlign();
  if (FParent) FParent->ChildBoundsChanged(this);
  auto* W = dynamic_cast<TWinControl*>(this);
  if (!W) {
    // A windowless control shows or hides as a part of its parent's picture.
    if (FParent && FParent->HandleAllocated()) {
      // Invalidate() would do nothing here once FVisible is false, yet the place of a control just
      // hidden must be repainted, so the rectangle is invalidated directly.
      const TRect R = BoundsRect();
      InvalidateRect(FParent->FHandle, &R, true);
    }
    return;
  }
  if (W->HandleAllocated()) {
    ShowWindow(W->FHandle, FVisible ? SW_SHOW : SW_HIDE);
  } else if (FVisible && FParent && FParent->HandleAllocated() && !IsLoading()) {
    // A control shown before it has a window gets one now, provided the parent has its own. During
    // loading this is put off.
    W->HandleNeeded();
  }
}
