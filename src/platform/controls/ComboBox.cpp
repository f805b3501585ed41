/*
 * Implements a combo box whose open list is a separate pop-up window served by a message loop
 * inside DropDown. The list works on a copy of the items and CloseUp only leaves flags for the
 * loop, so nothing is chosen until the loop has ended and the list is gone. Keys from the control,
 * its edit box and the loop all meet in HandleListKey, which moves the lit item while the list is
 * open and otherwise chooses directly. Choices by the user end in SelectByUser, which sets the
 * index and text through setItemIndex and then fires the events.
 */
#include "platform/controls/ComboBox.h"

#include <algorithm>

#include "platform/SysUtils.h"
#include "platform/controls/ControlDrawing.h"
#include "platform/controls/Edit.h"
#include "platform/controls/ListBox.h"
#include "platform/gdi/Gdi.h"
#include "platform/win/Backend.h"
#include "platform/win/Focus.h"
#include "platform/win/MessageQueue.h"
#include "platform/win/VirtualKeys.h"
#include "platform/win/Window.h"

// The open list: a pop-up window of its own, lit by the mouse, never focused.
class TComboList : public TListBox {
 public:
  explicit TComboList(TComboBox* ACombo) : TListBox(nullptr), FCombo(ACombo) {
    FVisible = false;
    FTabStop = false;
  }

 protected:
  void CreateParams(TCreateParams& Params) override {
    TListBox::CreateParams(Params);
    // As a pop-up without a parent the list is not clipped to the form. Its border of one pixel on
    // each side is the 2 that DropDown adds to the height.
    Params.Style = (Params.Style & ~WS_CHILD) | WS_POPUP | WS_BORDER;
    Params.ExStyle &= ~WS_EX_CLIENTEDGE;
    Params.WndParent = nullptr;
  }
  void MouseDown(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) override {
    if (Button != mbLeft) return;
    FTracking = true;
    const Integer I = ItemAtPos(TPoint(X, Y), true);
    if (I >= 0) setItemIndex(I);
    (void)Shift;
  }
  void MouseMove(TShiftState Shift, Integer X, Integer Y) override {
    (void)Shift;
    const Integer I = ItemAtPos(TPoint(X, Y), !FTracking);
    if (I >= 0) setItemIndex(I);
  }
  void MouseUp(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) override {
    (void)Shift;
    if (Button != mbLeft) return;
    FTracking = false;
    // Releasing the button outside the items leaves the list open, with the lit item unchanged.
    if (ItemAtPos(TPoint(X, Y), true) >= 0) FCombo->CloseUp(true);
  }

 private:
  TComboBox* FCombo;
};

namespace {

constexpr Integer kButtonWidth = 17;

}  // namespace

TComboBox::TComboBox(TComponent* AOwner) : TCustomControl(AOwner), FItems(new TStringList) {
  FWidth = 145;
  FHeight = 21;
  FTabStop = true;
  FColor = clWindow;
  FParentColor = false;
  FDoubleClicks = false;
  FItems->OnChange = [this](TObject*) { ItemsChanged(); };
  AddMessageHandler(WM_GETDLGCODE, &TComboBox::WMGetDlgCode);
  AddMessageHandler(WM_SETFOCUS, &TComboBox::WMSetFocusCombo);
  AddMessageHandler(WM_MOUSEWHEEL, &TComboBox::WMMouseWheel);
  AddMessageHandler(CM_FONTCHANGED, &TComboBox::CMFontChanged);
  setStyle(csDropDown);
}

TComboBox::~TComboBox() {
  delete FList;
  FList = nullptr;
  // The handler goes first, so that no change notice from the dying list of strings reaches a
  // combo box that is being destroyed.
  FItems->OnChange = nullptr;
  delete FItems;
}

void TComboBox::CreateParams(TCreateParams& Params) {
  TCustomControl::CreateParams(Params);
  Params.ExStyle |= WS_EX_CLIENTEDGE;
}

void TComboBox::CreateHandle() {
  TCustomControl::CreateHandle();
  PlaceEdit();
}

// ---- properties -------------------------------------------------------------

void TComboBox::setItems(TStrings* Value) { FItems->Assign(Value); }

void TComboBox::ItemsChanged() {
  // When items were removed and the index now lies past the end, the choice and its text are
  // cleared.
  if (FItemIndex >= FItems->Count()) setItemIndex(-1);
  Invalidate();
}

void TComboBox::setItemIndex(Integer Value) {
  // The check comes before any change, so a bad index leaves the control as it was.
  if (Value < -1 || Value >= FItems->Count()) RaiseRangeError();
  FItemIndex = Value;
  FText = Value >= 0 ? FItems->Strings(Value) : std::string();
  if (FEdit) {
    FSilent = true;
    FEdit->setText(FText);
    FSilent = false;
  }
  Invalidate();
}

std::string TComboBox::getText() const { return FEdit ? FEdit->getText() : FText; }

void TComboBox::setText(const std::string& Value) {
  Integer Found = -1;
  for (Integer I = 0; I < FItems->Count() && Found < 0; ++I)
    if (AnsiCompareText(FItems->Strings(I), Value) == 0) Found = I;
  if (FStyle == csDropDownList) {
    setItemIndex(Found);
    return;
  }
  FItemIndex = Found;
  FText = Value;
  FSilent = true;
  FEdit->setText(Value);
  FSilent = false;
  Invalidate();
}

void TComboBox::setStyle(TComboBoxStyle Value) {
  // The test of FEdit lets the constructor's call through: FStyle already is csDropDown then, but
  // the box has yet to be made. Afterwards FEdit exists exactly while the style is csDropDown, and
  // setText relies on that.
  if (FEdit && Value == FStyle) return;
  FStyle = Value;
  if (Value == csDropDown && !FEdit) {
    FEdit = new TEdit(this);
    FEdit->setBorderStyle(bsNone);
    FEdit->setTabStop(false);
    FEdit->setText(FText);
    FEdit->setMaxLength(FMaxLength);
    FEdit->OnChange = [this](TObject*) { EditChanged(); };
    FEdit->OnKeyDown = [this](TObject*, Word& Key, TShiftState Shift) {
      if (HandleListKey(Key, Shift)) Key = 0;
    };
    FEdit->setParent(this);
    PlaceEdit();
  } else if (Value == csDropDownList && FEdit) {
    // FEdit is cleared before the delete, so that code run by the deletion, such as a focus
    // change, no longer uses the box.
    TEdit* E = FEdit;
    FEdit = nullptr;
    delete E;
  }
  Invalidate();
}

Boolean TComboBox::getSorted() const { return FItems->getSorted(); }

void TComboBox::setSorted(Boolean Value) {
  // Sorting moves the items, so the choice is remembered by its text and looked up again. The
  // index is set directly, which leaves the text shown untouched.
  const std::string Chosen = FItemIndex >= 0 ? FItems->Strings(FItemIndex) : std::string();
  FItems->setSorted(Value);
  FItemIndex = Chosen.empty() ? -1 : FItems->IndexOf(Chosen);
}

void TComboBox::setMaxLength(Integer Value) {
  FMaxLength = std::max(Value, 0);
  if (FEdit) FEdit->setMaxLength(FMaxLength);
}

TRect TComboBox::ButtonRect() const {
  const Integer W = getClientWidth(), H = getClientHeight();
  return TRect(std::max(W - kButtonWidth, 0), 0, W, H);
}

void TComboBox::PlaceEdit() {
  if (!FEdit) return;
  // A control 145 by 21 has a client area of 141 by 17 inside its two-pixel edge. The button then
  // starts at 124, and the box gets 122 by 15 at (1, 1).
  const TRect B = ButtonRect();
  FEdit->SetBounds(1, 1, std::max(B.Left - 2, 0), std::max(getClientHeight() - 2, 0));
}

void TComboBox::Resize() {
  PlaceEdit();
  TCustomControl::Resize();
}

void TComboBox::CMFontChanged(TMessage& Message) {
  TCustomControl::CMFontChanged(Message);
  if (FEdit) FEdit->getFont()->Assign(FFont);
}

Boolean TComboBox::Focused() const { return TCustomControl::Focused() || (FEdit && FEdit->Focused()); }

void TComboBox::SetFocus() {
  if (FEdit) {
    if (!CanFocus()) TCustomControl::SetFocus();  // raises the usual error
    FEdit->SetFocus();
    return;
  }
  TCustomControl::SetFocus();
}

void TComboBox::WMSetFocusCombo(TMessage& Message) {
  // The box of csDropDown holds the focus for the combo box.
  if (FEdit && FEdit->CanFocus()) {
    FEdit->SetFocus();
    return;
  }
  TCustomControl::WMSetFocus(Message);
}

void TComboBox::Change() {
  if (OnChange) OnChange(this);
}

void TComboBox::EditChanged() {
  // Texts set by the program return here, since setItemIndex and setText have already stored index
  // and text. For typing, the first item equal to the text, case ignored, becomes the index.
  if (FSilent) return;
  FText = FEdit->getText();
  FItemIndex = -1;
  for (Integer I = 0; I < FItems->Count() && FItemIndex < 0; ++I)
    if (AnsiCompareText(FItems->Strings(I), FText) == 0) FItemIndex = I;
  Change();
}

void TComboBox::SelectByUser(Integer Index) {
  if (FItems->Count() == 0) return;
  // The clamp lets callers pass an index beyond either end, as the keys and the wheel do.
  Index = std::clamp(Index, 0, FItems->Count() - 1);
  // The text counts as well as the index: typing "red" already selects the item "Red", yet
  // choosing that item still has to put "Red" into the box and fire the events.
  if (Index == FItemIndex && getText() == FItems->Strings(Index)) return;
  setItemIndex(Index);
  if (FEdit && FEdit->Focused()) FEdit->SelectAll();
  TCustomControl::Click();
  Change();
}

// ---- painting ----------------------------------------------------------------

void TComboBox::Paint() {
  TCanvas* C = getCanvas();
  const TRect R = ClientRect();
  const TRect B = ButtonRect();
  C->getBrush()->setStyle(bsSolid);
  C->getBrush()->setColor(FEnabled ? FColor : clBtnFace);
  C->FillRect(TRect(0, 0, B.Left, R.Bottom));
  if (!FEdit) {
    // While the list is open the highlight belongs to its lit item, so the closed part is drawn
    // plain.
    const bool Lit = Focused() && !getDroppedDown();
    TRect Text(1, 1, B.Left - 1, R.Bottom - 1);
    if (Lit) {
      C->getBrush()->setColor(clHighlight);
      C->FillRect(Text);
    }
    C->setFont(FFont);
    C->getFont()->setColor(!FEnabled ? clGrayText : Lit ? clHighlightText : FFont->getColor());
    RECT T(Text.Left + 2, Text.Top, Text.Right, Text.Bottom);
    C->getBrush()->setStyle(bsClear);
    DrawText(C->getHandle(), FText.c_str(), -1, &T, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
    if (Lit) DrawFocusBox(C, Text);
  }
  TRect Face = B;
  DrawButtonFace(C, Face, getDroppedDown(), false, false);
  DrawArrow(C, getDroppedDown() ? TRect(Face.Left + 1, Face.Top + 1, Face.Right + 1, Face.Bottom + 1) : Face, 1, FEnabled);
}

// ---- the open list --------------------------------------------------------------

HWND TComboBox::getListHandle() const { return FList && FList->HandleAllocated() ? FList->getHandle() : nullptr; }

Integer TComboBox::ListItemIndex() const { return FList ? FList->getItemIndex() : -1; }

TRect TComboBox::ListItemRect(Integer Index) const { return FList ? FList->ItemRect(Index) : TRect(); }

// Only records the wish. The list is deleted by DropDown after its loop ends, so the list's own
// mouse handler can call this without being destroyed while it runs.
void TComboBox::CloseUp(Boolean Choose) {
  if (!FList) return;
  FListDone = true;
  FListChoose = Choose;
}

void TComboBox::DropDown() {
  if (FList || !FEnabled || !HandleAllocated()) return;
  // Fired before the items are copied, so a handler can still fill or change them for this
  // opening.
  if (OnDropDown) OnDropDown(this);
  auto* L = new TComboList(this);
  FList = L;
  FListDone = false;
  FListChoose = false;
  L->getFont()->Assign(FFont);
  L->getItems()->Assign(FItems);
  if (FItemIndex >= 0) L->setItemIndex(FItemIndex);
  // An empty list still gets one blank row; with 20 items and a DropDownCount of 8 there are 8
  // rows.
  const Integer Rows = std::clamp(FItems->Count(), 1, FDropDownCount);
  const Integer H = Rows * L->getItemHeight() + 2;
  // The offsets of 2 reach from the client area to the outer edge. If the list would pass the
  // bottom of the screen it goes above: for a box 21 high at y 560 and a list 106 high, 581 + 106
  // exceeds a screen of 600, so the list starts at 560 - 106 = 454.
  TPoint At = ClientToScreen(TPoint(-2, getHeight() - 2));
  if (At.Y + H > GetSystemMetrics(SM_CYSCREEN)) At.Y = ClientToScreen(TPoint(0, -2)).Y - H;
  L->SetBounds(At.X, At.Y, getWidth(), H);
  L->HandleNeeded();
  L->ScrollIntoView();
  L->setVisible(true);
  // The list comes to the top without being activated, so the focus stays with the combo box or
  // its box.
  SetWindowPos(L->getHandle(), HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  Invalidate();
  HWND ListWnd = L->getHandle();
  MSG Pending;
  bool Forward = false;  // a Tab that closed the list goes on to the form afterwards
  try {
    while (!FListDone) {
      MSG Msg;
      if (!PeekMessage(&Msg, nullptr, 0, 0, PM_REMOVE)) {
        // Ending here leaves FListChoose false, so nothing is chosen.
        if (!WindowBackend().PollEvents(true)) break;
        continue;
      }
      if (Msg.message == WM_QUIT) {
        // The message is posted again so that the outer message loop sees it and ends too.
        PostQuitMessage(static_cast<Integer>(Msg.wParam));
        break;
      }
      if (Msg.message == WM_KEYDOWN || Msg.message == WM_SYSKEYDOWN) {
        const Word Key = static_cast<Word>(Msg.wParam);
        const TShiftState Shift = KeyboardShiftState();
        // The Tab is kept back until the list is gone and the events have fired; only then does it
        // move the focus.
        if (Key == VK_TAB) {
          CloseUp(true);
          Pending = Msg;
          Forward = true;
        } else if (!HandleListKey(Key, Shift) && Key == VK_ESCAPE) {
          CloseUp(false);
        }
        continue;
      }
      if (Msg.message == WM_CHAR) {
        Char K = static_cast<Char>(Msg.wParam);
        if (static_cast<unsigned char>(K) >= 32) {
          const Integer N = FList->Count();
          // The search starts after the lit item and wraps: with 5 items and item 3 lit it tries
          // 4, 0, 1, 2 and 3. With none lit it starts at 0.
          for (Integer Step = 1; Step <= N; ++Step) {
            const Integer I = (std::max(FList->getItemIndex(), -1) + Step) % N;
            const std::string S = FList->getItems()->Strings(I);
            if (!S.empty() && AnsiUpperChar(S[0]) == AnsiUpperChar(K)) {
              FList->setItemIndex(I);
              break;
            }
          }
        }
        continue;
      }
      if (Msg.message == WM_KEYUP || Msg.message == WM_SYSKEYUP || Msg.message == WM_SYSCHAR) continue;
      const bool Press = Msg.message == WM_LBUTTONDOWN || Msg.message == WM_RBUTTONDOWN ||
                         Msg.message == WM_MBUTTONDOWN || Msg.message == WM_LBUTTONDBLCLK ||
                         Msg.message == WM_NCLBUTTONDOWN || Msg.message == WM_NCLBUTTONDBLCLK;
      if (Press && Msg.hwnd != ListWnd) {
        CloseUp(false);  // a press elsewhere (the button too) closes the list and is used up
        continue;
      }
      TranslateMessage(&Msg);
      DispatchMessage(&Msg);
    }
  } catch (...) {
    FList = nullptr;
    delete L;
    throw;
  }
  // The lit item must be read before the list is deleted.
  const Integer Chosen = FListChoose ? L->getItemIndex() : -1;
  // Cleared before the events, so that their handlers find the combo box closed and may open it
  // again.
  FList = nullptr;
  delete L;
  Invalidate();
  if (Chosen >= 0) SelectByUser(Chosen);
  if (OnCloseUp) OnCloseUp(this);
  // The handlers just run may have destroyed the window the Tab was meant for.
  if (Forward && IsWindow(Pending.hwnd)) DispatchMessage(&Pending);
}

// The keys that move through the items, open or closed; true when taken.
Boolean TComboBox::HandleListKey(Word Key, TShiftState Shift) {
  const bool Alt = Shift.Contains(ssAlt);
  if (FList) {
    // A page is one row less than the list shows, so 8 visible rows move by 7 and one row stays in
    // view. These moves change only the lit item, not ItemIndex.
    const Integer N = FList->Count(), Page = std::max(FList->VisibleItems() - 1, 1);
    const Integer Cur = FList->getItemIndex();
    auto Move = [&](Integer I) {
      if (N > 0) FList->setItemIndex(std::clamp(I, 0, N - 1));
    };
    switch (Key) {
      case VK_UP:
        if (Alt) CloseUp(true);
        else Move(Cur - 1);
        return true;
      case VK_DOWN:
        if (Alt) CloseUp(true);
        else Move(Cur + 1);
        return true;
      case VK_PRIOR: Move(Cur - Page); return true;
      case VK_NEXT: Move(Cur + Page); return true;
      case VK_HOME: Move(0); return true;
      case VK_END: Move(N - 1); return true;
      case VK_RETURN:
      case VK_F4: CloseUp(true); return true;
      default: return false;
    }
  }
  // DropDown returns only after the list has closed again, so the key is reported as taken at that
  // point.
  if (Key == VK_F4 || (Alt && (Key == VK_DOWN || Key == VK_UP))) {
    DropDown();
    return true;
  }
  const Integer N = FItems->Count();
  // With no items Up and Down still count as taken, though nothing happens.
  if (N == 0) return Key == VK_UP || Key == VK_DOWN;
  switch (Key) {
    case VK_UP: SelectByUser(FItemIndex < 0 ? 0 : FItemIndex - 1); return true;
    case VK_DOWN: SelectByUser(FItemIndex + 1); return true;
    // With a DropDownCount of 8 the page keys move by 7: Page Down from item 2 goes to 9, or to
    // the last item if there are fewer.
    case VK_PRIOR: SelectByUser(FItemIndex - FDropDownCount + 1); return true;
    case VK_NEXT: SelectByUser(FItemIndex + FDropDownCount - 1); return true;
    case VK_HOME:
      if (FEdit) return false;  // the box moves its caret
      SelectByUser(0);
      return true;
    case VK_END:
      if (FEdit) return false;
      SelectByUser(N - 1);
      return true;
    default: return false;
  }
}

// ---- input ------------------------------------------------------------------------

void TComboBox::WMGetDlgCode(TMessage& Message) {
  Message.Result = DLGC_WANTARROWS | DLGC_WANTCHARS | (FList ? DLGC_WANTALLKEYS : 0);
}

void TComboBox::KeyDown(Word& Key, TShiftState Shift) {
  TCustomControl::KeyDown(Key, Shift);
  // A Key of 0 means the inherited handling has already used it up.
  if (Key != 0 && HandleListKey(Key, Shift)) Key = 0;
}

void TComboBox::KeyPress(Char& Key) {
  TCustomControl::KeyPress(Key);
  // The cast keeps characters from 128 up from looking negative where Char is signed; control
  // characters pass through unchanged.
  if (FEdit || static_cast<unsigned char>(Key) < 32) return;
  const Integer N = FItems->Count();
  for (Integer Step = 1; Step <= N; ++Step) {
    const Integer I = (std::max(FItemIndex, -1) + Step) % N;
    const std::string S = FItems->Strings(I);
    if (!S.empty() && AnsiUpperChar(S[0]) == AnsiUpperChar(Key)) {
      SelectByUser(I);
      break;
    }
  }
  Key = 0;
}

void TComboBox::MouseDown(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) {
  TCustomControl::MouseDown(Button, Shift, X, Y);
  if (Button != mbLeft || !FEnabled) return;
  if (CanFocus() && !Focused()) SetFocus();
  const TRect B = ButtonRect();
  if (!FEdit || (X >= B.Left && X < B.Right)) {
    // If the combo box kept the mouse captured, the open list would not receive the moves and the
    // release that choose an item.
    if (GetCapture() == FHandle) ReleaseCapture();  // the list runs its own loop
    DropDown();
  }
}

void TComboBox::WMMouseWheel(TMessage& Message) {
  // One notch away from the user is a delta of 120 and goes to the previous item, one towards the
  // user to the next.
  if (Focused() && FItems->Count() > 0) SelectByUser(FItemIndex - GetWheelDeltaWParam(Message.WParam) / WHEEL_DELTA);
  Message.Result = 1;
}

void TComboBox::WindowFocusIn() {
  Invalidate();
}

void TComboBox::WindowFocusOut() {
  Invalidate();
}
