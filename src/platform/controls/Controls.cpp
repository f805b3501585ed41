// Temporary minimal bodies of the control classes so that the library links;
// the window-backed versions replace them.
#include "platform/controls/Controls.h"

TControl::TControl(TComponent* AOwner) : TComponent(AOwner) {}
TControl::~TControl() = default;

void TControl::SetBounds(Integer ALeft, Integer ATop, Integer AWidth, Integer AHeight) {
  FLeft = ALeft;
  FTop = ATop;
  FWidth = AWidth;
  FHeight = AHeight;
}
// No window is consulted here, so the client area is as large as the bounds, and ClientRect
// follows each SetBounds at once.
Integer TControl::getClientWidth() const { return FWidth; }
Integer TControl::getClientHeight() const { return FHeight; }
void TControl::setFont(TFont* Value) { (void)Value; }
void TControl::setColor(TColor Value) { FColor = Value; }
void TControl::setParent(TWinControl* Value) { FParent = Value; }
void TControl::Invalidate() {}
void TControl::Repaint() {}
void TControl::Update() {}
// Runs the message through WndProc before returning, with no queue between, so the caller gets
// whatever the handler left in Result. An override of WndProc sees these messages too.
LRESULT TControl::Perform(Cardinal Msg, WPARAM WParam, LPARAM LParam) {
  TMessage M;
  M.Msg = Msg;
  M.WParam = WParam;
  M.LParam = LParam;
  WndProc(M);
  return M.Result;
}
void TControl::WndProc(TMessage& Message) { Dispatch(Message); }
// FHandlers holds one entry per message number, and a registered handler runs instead of
// DefaultHandler, not before it. A handler that wants the default treatment has to call
// DefaultHandler itself.
void TControl::Dispatch(TMessage& Message) {
  auto It = FHandlers.find(Message.Msg);
  if (It != FHandlers.end())
    It->second(Message);
  else
    DefaultHandler(Message);
}
// A message nobody registered for ends here, so Perform returns 0 for it.
void TControl::DefaultHandler(TMessage& Message) { Message.Result = 0; }

TWinControl::TWinControl(TComponent* AOwner) : TControl(AOwner) {}
TWinControl::~TWinControl() = default;
HWND TWinControl::getHandle() { return FHandle; }
void TWinControl::HandleNeeded() {}
void TWinControl::RecreateWnd() {}
Boolean TWinControl::Focused() const { return false; }
void TWinControl::SetFocus() {}
void TWinControl::CreateParams(TCreateParams& Params) { (void)Params; }
void TWinControl::CreateHandle() {}
void TWinControl::DestroyWindowHandle() {}

TCustomControl::TCustomControl(TComponent* AOwner) : TWinControl(AOwner) {}
TCustomControl::~TCustomControl() = default;
