// TApplication and the global Application and Screen objects.
#include "platform/forms/Application.h"

#include "platform/Forms.h"
#include "platform/forms/HintWindow.h"
#include "platform/win/Focus.h"
#include "platform/win/Cursors.h"
#include "platform/win/Backend.h"
#include "platform/win/MessageQueue.h"

// Objects of one source file are initialized in order, so the constructor of TApplication runs
// while Screen is still null and must not use it.
TApplication* Application = new TApplication(nullptr);
TScreen* Screen = new TScreen(nullptr);

TApplication::TApplication(TComponent* AOwner) : TComponent(AOwner) {
  SetMouseOverHook([this](TControl* C) { MouseOver(C); });
}
TApplication::~TApplication() = default;

void TApplication::setShowHint(Boolean Value) {
  FShowHint = Value;
  if (!Value) CancelHint();
}

THintWindow* TApplication::HintWindow() const { return FHintWindow && FHintWindow->getVisible() ? FHintWindow : nullptr; }

void TApplication::CancelHint() {
  if (FHintWindow) FHintWindow->ReleaseHint();
}

void TApplication::MouseOver(TControl* Control) {
  if (FHintWindow && Control == FHintWindow) {
    // The pointer ran onto the hint itself: it steps aside.
    CancelHint();
    return;
  }
  CancelHint();
  // The status text follows every control's hint; the window only those with ShowHint.
  const std::string Hint = Control ? Control->getHint() : std::string();
  const std::string Long = GetLongHint(Hint);
  // OnHint runs only when the text differs, so moving between controls with the same long hint
  // stays quiet. FHint is set first so that the handler can read the new text.
  if (Long != FHint) {
    FHint = Long;
    if (OnHint) OnHint(this);
  }
  if (!FShowHint || !Control || !Control->getShowHint() || GetShortHint(Hint).empty()) return;
  if (!FHintWindow) FHintWindow = new THintWindow(this);
  TPoint P;
  GetCursorPos(&P);
  // Placed 20 below the pointer: at (100, 50) the hint is activated at (100, 70).
  FHintWindow->ActivateHint(TPoint(P.X, P.Y + 20), GetShortHint(Hint));
}

void TApplication::Notification(TComponent* AComponent, TOperation Operation) {
  TComponent::Notification(AComponent, Operation);
  if (Operation == opRemove && AComponent == FMainForm) FMainForm = nullptr;
}

Boolean TApplication::ProcessMessage() {
  MSG Msg;
  if (!PeekMessage(&Msg, nullptr, 0, 0, PM_REMOVE)) return false;
  // WM_QUIT is taken here and not dispatched. Besides ending Run, the flag makes the loop in
  // TForm::ShowModal give up.
  if (Msg.message == WM_QUIT) {
    FTerminated = true;
    return true;
  }
  // A press or a key ends the hint.
  switch (Msg.message) {
    case WM_LBUTTONDOWN: case WM_RBUTTONDOWN: case WM_MBUTTONDOWN: case WM_NCLBUTTONDOWN:
    case WM_KEYDOWN: case WM_SYSKEYDOWN: case WM_MOUSEWHEEL:
      CancelHint();
      break;
    default: break;
  }
  try {
    TranslateMessage(&Msg);
    DispatchMessage(&Msg);
  } catch (const std::exception& E) {
    // Without a handler the exception goes on to the caller of the loop. Something thrown that is
    // not a std::exception passes by OnException altogether.
    if (!OnException) throw;
    OnException(this, E);
  }
  return true;
}

void TApplication::ProcessMessages() {
  while (ProcessMessage()) {
  }
}

Boolean TApplication::HandleMessage() {
  if (ProcessMessage()) return true;
  if (OnIdle) OnIdle(this);
  // The idle handler may have posted messages, so the queue is looked at again before the backend
  // is allowed to wait.
  if (GetQueueLength() > 0) return true;
  return WindowBackend().PollEvents(true);
}

void TApplication::Run() {
  if (FMainForm) FMainForm->Show();
  while (!FTerminated)
    if (!HandleMessage()) break;
}

void TApplication::Terminate() { PostQuitMessage(0); }
