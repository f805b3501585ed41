// TApplication and the global Application and Screen objects.
#include "platform/forms/Application.h"

#include "platform/Forms.h"
#include "platform/win/Backend.h"
#include "platform/win/MessageQueue.h"

TApplication* Application = new TApplication(nullptr);
TScreen* Screen = new TScreen(nullptr);

TApplication::TApplication(TComponent* AOwner) : TComponent(AOwner) {}
TApplication::~TApplication() = default;

void TApplication::Notification(TComponent* AComponent, TOperation Operation) {
  TComponent::Notification(AComponent, Operation);
  if (Operation == opRemove && AComponent == FMainForm) FMainForm = nullptr;
}

Boolean TApplication::ProcessMessage() {
  MSG Msg;
  if (!PeekMessage(&Msg, nullptr, 0, 0, PM_REMOVE)) return false;
  if (Msg.message == WM_QUIT) {
    FTerminated = true;
    return true;
  }
  try {
    TranslateMessage(&Msg);
    DispatchMessage(&Msg);
  } catch (const std::exception& E) {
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
  if (GetQueueLength() > 0) return true;
  return WindowBackend().PollEvents(true);
}

void TApplication::Run() {
  if (FMainForm) FMainForm->Show();
  while (!FTerminated)
    if (!HandleMessage()) break;
}

void TApplication::Terminate() { PostQuitMessage(0); }
