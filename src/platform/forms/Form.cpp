// TForm: showing, closing, modal loops and the focus inside a form.
#include "platform/forms/Form.h"

#include <algorithm>

#include "platform/Exceptions.h"
#include "platform/Forms.h"
#include "platform/controls/MenuBar.h"
#include "platform/controls/Menus.h"
#include "platform/win/VirtualKeys.h"
#include "platform/win/Focus.h"
#include "platform/win/MessageQueue.h"
#include "platform/win/Window.h"

TForm::TForm(TComponent* AOwner) : TCustomControl(AOwner) {
  FColor = clBtnFace;
  FVisible = false;
  FWidth = 320;
  FHeight = 240;
  FParentColor = false;
  AddMessageHandler(WM_CLOSE, &TForm::WMClose);
  AddMessageHandler(WM_ACTIVATE, &TForm::WMActivate);
  AddMessageHandler(CM_RELEASE, &TForm::CMRelease);
  AddMessageHandler(WM_SETFOCUS, &TForm::WMSetFocus);
  AddMessageHandler(CM_FOCUSCHANGED, &TForm::CMFocusChanged);
  AddMessageHandler(WM_MOUSEWHEEL, &TForm::WMMouseWheel);
  // Screen has to exist before the first form is made. The destructor takes the entry out again,
  // and ShowModal relies on the list to tell which forms are still alive.
  Screen->FForms.push_back(this);
}

TForm::~TForm() {
  // Detaches the menu while the form is still whole, so the menu keeps no pointer to it and its
  // bar is no longer a child of it.
  setMenu(nullptr);
  auto& Forms = Screen->FForms;
  Forms.erase(std::remove(Forms.begin(), Forms.end(), this), Forms.end());
  if (Application->getMainForm() == this) Application->setMainForm(nullptr);
}

void TForm::Notification(TComponent* AComponent, TOperation Operation) {
  TCustomControl::Notification(AComponent, Operation);
  if (Operation == opRemove && AComponent == FActiveControl) FActiveControl = nullptr;
  if (Operation == opRemove && AComponent == FMenu) {
    FMenu = nullptr;
    Realign();
  }
}

TForm* GetParentForm(TControl* Control) {
  return Control ? dynamic_cast<TForm*>(Control->TopLevel()) : nullptr;
}

void TForm::setMenu(TMainMenu* Value) {
  if (FMenu == Value) return;
  if (FMenu) {
    TMainMenu* Old = FMenu;
    // Cleared before the calls below, so that anything they trigger already sees a form without a
    // menu.
    FMenu = nullptr;
    Old->RemoveFreeNotification(this);
    Old->FForm = nullptr;
    if (Old->FBar) Old->FBar->setParent(nullptr);
  }
  if (Value) {
    // A menu serves one form at a time, so it is first taken from the form that has it. Its bar is
    // made once and moves along with it.
    if (Value->FForm) Value->FForm->setMenu(nullptr);
    FMenu = Value;
    Value->FForm = this;
    Value->FreeNotification(this);
    if (!Value->FBar) Value->FBar = new TMenuBar(Value);
    Value->FBar->setParent(this);
  }
  if (!IsDestroying()) Realign();
}

void TForm::AdjustClientRect(TRect& Rect) {
  if (FMenu && FMenu->FBar && FMenu->FBar->getParent() == this) Rect.Top += FMenu->FBar->getHeight();
}

void TForm::AlignControls() {
  // The bar is given its height before the other controls are aligned, because AdjustClientRect
  // moves the top of their area down by that height.
  if (FMenu && FMenu->FBar && FMenu->FBar->getParent() == this)
    FMenu->FBar->SetBounds(0, 0, getClientWidth(), TMenuBar::BarHeight);
  TCustomControl::AlignControls();
}

// The form's own handler comes first, then menu shortcuts, then F10 and Alt with a letter or
// digit. Key is passed by reference: a handler consumes it by setting 0, and if it sets another
// key, the menu tests that one.
Boolean TForm::PreviewKeyDown(Word& Key, TShiftState Shift, TWinControl* Target) {
  if (FKeyPreview && Target != this && OnKeyDown) {
    OnKeyDown(this, Key, Shift);
    if (Key == 0) return true;
  }
  if (FMenu) {
    if (FMenu->IsShortCut(Key, Shift)) return true;
    TMenuItem* Titles = FMenu->Items();
    if (Key == VK_F10 && Shift.Empty()) {
      for (Integer I = 0; I < Titles->Count(); ++I)
        if (Titles->Items(I)->getVisible() && Titles->Items(I)->getEnabled()) {
          FMenu->OpenMenu(I);
          return true;
        }
    }
    // Ctrl is excluded because AltGr is commonly reported as Ctrl+Alt and is needed for typing
    // characters.
    if (Shift.Contains(ssAlt) && !Shift.Contains(ssCtrl) && ((Key >= 'A' && Key <= 'Z') || (Key >= '0' && Key <= '9')))
      for (Integer I = 0; I < Titles->Count(); ++I) {
        TMenuItem* T = Titles->Items(I);
        if (T->getVisible() && T->getEnabled() && IsAccel(Key, T->getCaption())) {
          FMenu->OpenMenu(I);
          return true;
        }
      }
  }
  return TCustomControl::PreviewKeyDown(Key, Shift, Target);
}

Boolean TForm::PreviewKeyPress(Char& Key, TWinControl* Target) {
  if (FKeyPreview && Target != this && OnKeyPress) {
    OnKeyPress(this, Key);
    return Key == 0;
  }
  return false;
}

void TForm::WMMouseWheel(TMessage& Message) {
  if (!FRoutingWheel && FHandle) {
    HWND Under = WindowFromPoint(TPoint(GetXLParam(Message.LParam), GetYLParam(Message.LParam)));
    // The wheel reaches the form from the focused window up through its
    // parents: a window on that way has seen it already.
    const HWND Focus = GetFocus();
    const bool SeenOnTheWayUp = Under == Focus || (Focus && Under && IsChild(Under, Focus));
    if (Under && Under != FHandle && IsChild(FHandle, Under) && !SeenOnTheWayUp) {
      // The window under the pointer may pass the wheel back up to this form. The flag sends that
      // second arrival to DefaultHandler instead of down again, and it must be cleared on an
      // exception too, or the wheel would no longer be routed.
      FRoutingWheel = true;
      try {
        Message.Result = SendMessage(Under, WM_MOUSEWHEEL, Message.WParam, Message.LParam);
      } catch (...) {
        FRoutingWheel = false;
        throw;
      }
      FRoutingWheel = false;
      return;
    }
  }
  DefaultHandler(Message);
}

void TForm::CMFocusChanged(TMessage& Message) {
  auto* Control = reinterpret_cast<TWinControl*>(Message.LParam);
  if (!Control || Control == FActiveControl) return;
  // The free notification moves with the pointer, so Notification can clear FActiveControl when
  // that control is destroyed. A null control is ignored above, which keeps the last one
  // remembered.
  if (FActiveControl) FActiveControl->RemoveFreeNotification(this);
  FActiveControl = Control;
  Control->FreeNotification(this);
}

void TForm::CreateParams(TCreateParams& Params) {
  TCustomControl::CreateParams(Params);
  if (FParent) return;  // a form inside another control is an ordinary child window
  Params.Style = (Params.Style & ~(WS_CHILD | WS_CLIPSIBLINGS)) | WS_POPUP | WS_CLIPCHILDREN | WS_SYSMENU;
  Params.WndParent = nullptr;
  // Centring splits the space left over: a form 320 wide on a screen 1920 wide gets X = 800.
  // Without a main form, poMainFormCenter falls back to the screen; the main form itself ends up
  // at its own Left and Top, as the difference in size is 0.
  if (FPosition == poScreenCenter || (FPosition == poMainFormCenter && !Application->getMainForm())) {
    Params.X = (Screen->getWidth() - FWidth) / 2;
    Params.Y = (Screen->getHeight() - FHeight) / 2;
  } else if (FPosition == poMainFormCenter) {
    TForm* Main = Application->getMainForm();
    Params.X = Main->getLeft() + (Main->getWidth() - FWidth) / 2;
    Params.Y = Main->getTop() + (Main->getHeight() - FHeight) / 2;
  }
}

void TForm::Paint() {
  if (OnPaint) OnPaint(this);
}

void TForm::setActiveControl(TWinControl* Value) {
  if (FActiveControl == Value) return;
  if (FActiveControl) FActiveControl->RemoveFreeNotification(this);
  FActiveControl = Value;
  if (Value) {
    Value->FreeNotification(this);
    // On a form not yet shown the control is only remembered, and FocusFirstControl picks it up
    // when Show runs.
    if (HandleAllocated() && getVisible() && Value->CanFocus()) Value->SetFocus();
  }
}

namespace {

// Searches depth first in the order of Controls. A control that can take the focus but is no tab
// stop is searched inside; one that cannot is skipped with all it contains.
TWinControl* FirstFocusable(TWinControl* Parent) {
  for (Integer I = 0; I < Parent->ControlCount(); ++I) {
    auto* W = dynamic_cast<TWinControl*>(Parent->Controls(I));
    if (!W || !W->CanFocus()) continue;
    if (W->getTabStop()) return W;
    if (TWinControl* Inner = FirstFocusable(W)) return Inner;
  }
  return nullptr;
}

}  // namespace

void TForm::FocusFirstControl() {
  if (!HandleAllocated()) return;
  TWinControl* Target = FActiveControl && FActiveControl->CanFocus() ? FActiveControl : FirstFocusable(this);
  if (Target)
    Target->SetFocus();
  else
    ::SetFocus(FHandle);
}

void TForm::Show() {
  HandleNeeded();
  setVisible(true);
  BringToFront();
  SetActiveWindow(FHandle);
  HWND Focus = GetFocus();
  // The focus is left alone when it is already in the form, for instance when activation has
  // handed it to the active control.
  if (!Focus || (Focus != FHandle && !IsChild(FHandle, Focus))) FocusFirstControl();
  if (OnShow) OnShow(this);
}

void TForm::Hide() {
  if (!getVisible()) return;
  setVisible(false);
  if (OnHide) OnHide(this);
}

Boolean TForm::CloseQuery() {
  Boolean CanClose = true;
  if (OnCloseQuery) OnCloseQuery(this, CanClose);
  return CanClose;
}

void TForm::Close() {
  if (FModal) {
    // The modal loop notices the result and hides the form.
    if (CloseQuery() && FModalResult == mrNone) FModalResult = mrCancel;
    return;
  }
  if (!CloseQuery()) return;
  TCloseAction Action = caHide;
  if (OnClose) OnClose(this, Action);
  if (Action == caNone) return;
  // Noted before Hide, whose OnHide handler could change the main form. An action other than
  // caNone and caFree hides the form.
  const bool IsMain = Application->getMainForm() == this;
  if (Action == caFree)
    Release();
  else
    Hide();
  if (IsMain) Application->Terminate();
}

// The deletion is posted, not done here, so that the code calling Release can go on using the form
// until the message is handled.
void TForm::Release() { PostMessage(getHandle(), CM_RELEASE, 0, 0); }

TModalResult TForm::ShowModal() {
  if (getVisible() || FModal) throw EInvalidOperation("Cannot make a visible window modal");
  // The other forms take no input while this one is up (disabling them
  // takes their focus, so it is noted first).
  HWND ActiveBefore = GetActiveWindow(), FocusBefore = GetFocus();
  std::vector<TForm*> Disabled;
  for (Integer I = 0; I < Screen->FormCount(); ++I) {
    TForm* F = Screen->Forms(I);
    // Only forms disabled here are recorded, so one that the program had disabled itself is not
    // enabled afterwards.
    if (F != this && F->HandleAllocated() && F->getVisible() && F->getEnabled()) {
      EnableWindow(F->FHandle, false);
      Disabled.push_back(F);
    }
  }
  // The destructor undoes the modal state on a normal return and on an exception alike. The other
  // forms are enabled before the old window is activated, because a disabled window would fail the
  // test below.
  struct TRestore {
    TForm* Self;
    std::vector<TForm*>& Forms;
    HWND Active;  // the window and the focus the dialog took over, given back afterwards
    HWND Focus;
    ~TRestore() {
      Self->FModal = false;
      Self->Hide();
      // A form may have been destroyed while the dialog ran, so each pointer is looked up in
      // Screen's list before it is used.
      for (TForm* F : Forms)
        if (std::find(Screen->FForms.begin(), Screen->FForms.end(), F) != Screen->FForms.end() && F->HandleAllocated())
          EnableWindow(F->FHandle, true);
      if (IsWindow(Active) && IsWindowVisible(Active) && IsWindowEnabled(Active)) {
        SetActiveWindow(Active);
        // The focus goes back to the form's active control: the control that
        // had it, or the one a focus change in progress is leaving (an edit
        // whose exit handler showed this dialog keeps the focus).
        HWND Target = Focus;
        if (auto* F = dynamic_cast<TForm*>(FindControl(Active)))
          if (TWinControl* C = F->getActiveControl(); C && C->HandleAllocated() && C->CanFocus()) Target = C->getHandle();
        if (IsWindow(Target) && (Target == Active || IsChild(Active, Target)))
          ::SetFocus(Target);
        else
          ::SetFocus(Active);
      }
    }
  } Restore{this, Disabled, ActiveBefore, FocusBefore};
  FModal = true;
  // Reset before Show, so that an OnShow handler can already set a result; the loop is then not
  // entered.
  FModalResult = mrNone;
  Show();
  while (FModalResult == mrNone) {
    // Ends the dialog when the program is terminating or no message can arrive any more. A result
    // set by the last message is kept, otherwise it becomes mrCancel.
    if (Application->getTerminated() || !Application->HandleMessage()) {
      if (FModalResult == mrNone) FModalResult = mrCancel;
    }
  }
  // The value is copied before Restore hides the form, so an OnHide handler can no longer change
  // what the caller gets.
  return FModalResult;
}

void TForm::WMClose(TMessage& Message) {
  (void)Message;
  Close();
}

void TForm::WMActivate(TMessage& Message) {
  // The low word tells whether the window gains or loses activation. Screen's handler runs before
  // the form's own.
  if (LoWord(Message.WParam) != WA_INACTIVE) {
    if (Screen->OnActiveFormChange) Screen->OnActiveFormChange(Screen);
    if (OnActivate) OnActivate(this);
  } else if (OnDeactivate) {
    OnDeactivate(this);
  }
}

void TForm::WMSetFocus(TMessage& Message) {
  TWinControl::WMSetFocus(Message);
  // A form passes the focus on to the control that had it.
  if (FActiveControl && FActiveControl != this && FActiveControl->CanFocus() && FActiveControl->HandleAllocated())
    ::SetFocus(FActiveControl->getHandle());
}

void TForm::CMRelease(TMessage& Message) {
  (void)Message;
  // Must stay the last statement, since no member may be touched after it.
  delete this;
}
