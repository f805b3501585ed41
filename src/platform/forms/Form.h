// TForm: a top-level window holding controls.
//
// The form's window is made on demand (Show, HandleNeeded, a child's handle);
// it has no frame of its own: the caption and the decoration are the
// backend's (a window manager's), so the form's size is its client size.
#pragma once
#include "platform/Export.h"
RILO_BEGIN_EXPORTS

#include <functional>

#include "platform/controls/Controls.h"

class TMainMenu;

enum TCloseAction : Byte { caNone, caHide, caFree, caMinimize };
enum TPosition : Byte { poDesigned, poDefault, poScreenCenter, poMainFormCenter };
enum TBorderIcon : Byte { biSystemMenu, biMinimize, biMaximize, biHelp };
using TBorderIcons = TSet<TBorderIcon, uint8_t>;

using TModalResult = Integer;
constexpr TModalResult mrNone = 0;
constexpr TModalResult mrOk = 1;
constexpr TModalResult mrCancel = 2;
constexpr TModalResult mrAbort = 3;
constexpr TModalResult mrRetry = 4;
constexpr TModalResult mrIgnore = 5;
constexpr TModalResult mrYes = 6;
constexpr TModalResult mrNo = 7;
constexpr TModalResult mrAll = 8;

using TCloseEvent = std::function<void(TObject* Sender, TCloseAction& Action)>;
using TCloseQueryEvent = std::function<void(TObject* Sender, Boolean& CanClose)>;

// The message a form posts to itself to free itself once the current message is done.
constexpr Cardinal CM_RELEASE = CM_BASE + 33;

class TForm : public TCustomControl {
 public:
  explicit TForm(TComponent* AOwner);
  ~TForm() override;

  // Makes the window, shows it, brings it to the front and gives the focus to
  // ActiveControl (or to the first control that can take it).
  void Show();
  void Hide();
  // OnCloseQuery, then OnClose; the action hides the form (caHide, the
  // default), frees it (caFree, once the current message is done) or does
  // nothing (caNone). Closing the main form terminates the application.
  void Close();
  // Shows the form and runs the message loop until ModalResult is set (or the
  // application terminates); other forms are disabled meanwhile. When no
  // input can arrive (headless and nothing queued), the loop ends with
  // mrCancel. Afterwards the window that was active gets the focus back.
  TModalResult ShowModal();
  // Frees the form once the messages being handled are done.
  void Release();

  TModalResult getModalResult() const { return FModalResult; }
  void setModalResult(TModalResult Value) { FModalResult = Value; }
  TWinControl* getActiveControl() const { return FActiveControl; }
  void setActiveControl(TWinControl* Value);
  TPosition getPosition() const { return FPosition; }
  void setPosition(TPosition Value) { FPosition = Value; }
  Boolean Modal() const { return FModal; }
  // The menu bar shown at the top of the client area (nullptr: none); the
  // aligned controls share what lies below it. Its shortcuts work anywhere
  // in the form.
  TMainMenu* getMenu() const { return FMenu; }
  void setMenu(TMainMenu* Value);
  // The frame and the buttons on it that the window manager is asked for.
  TFormBorderStyle getBorderStyle() const { return FBorderStyle; }
  void setBorderStyle(TFormBorderStyle Value) { FBorderStyle = Value; }
  TBorderIcons getBorderIcons() const { return FBorderIcons; }
  void setBorderIcons(TBorderIcons Value) { FBorderIcons = Value; }
  // The form sees the keys (OnKeyDown, OnKeyPress) before its focused control.
  Boolean getKeyPreview() const { return FKeyPreview; }
  void setKeyPreview(Boolean Value) { FKeyPreview = Value; }

  void Notification(TComponent* AComponent, TOperation Operation) override;

  TNotifyEvent OnShow;
  TNotifyEvent OnHide;
  TNotifyEvent OnActivate;
  TNotifyEvent OnDeactivate;
  TNotifyEvent OnPaint;
  TCloseEvent OnClose;
  TCloseQueryEvent OnCloseQuery;

 protected:
  void CreateParams(TCreateParams& Params) override;
  void Paint() override;
  virtual Boolean CloseQuery();
  void WMClose(TMessage& Message);
  void WMActivate(TMessage& Message);
  void CMRelease(TMessage& Message);
  void WMSetFocus(TMessage& Message);
  void CMFocusChanged(TMessage& Message);
  // The wheel that the focused control let pass goes to the control under the mouse.
  void WMMouseWheel(TMessage& Message);
  void AdjustClientRect(TRect& Rect) override;
  void AlignControls() override;
  Boolean PreviewKeyDown(Word& Key, TShiftState Shift, TWinControl* Target) override;
  Boolean PreviewKeyPress(Char& Key, TWinControl* Target) override;

 private:
  void FocusFirstControl();
  TModalResult FModalResult = mrNone;
  TWinControl* FActiveControl = nullptr;
  TPosition FPosition = poDesigned;
  Boolean FModal = false;
  Boolean FKeyPreview = false;
  TFormBorderStyle FBorderStyle = bsSizeable;
  TBorderIcons FBorderIcons{biSystemMenu, biMinimize, biMaximize};
  Boolean FRoutingWheel = false;
  TMainMenu* FMenu = nullptr;
};

// The form holding a control (nullptr when it is on none).
TForm* GetParentForm(TControl* Control);
RILO_END_EXPORTS
