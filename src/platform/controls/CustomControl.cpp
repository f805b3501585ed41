// TCustomControl (a window painted through its canvas) and TGraphicControl (a
// windowless control painted by its parent).
#include "platform/controls/Controls.h"
#include "platform/win/Painting.h"

TCustomControl::TCustomControl(TComponent* AOwner) : TWinControl(AOwner) {
  FCanvas = new TControlCanvas(this);
  AddMessageHandler(WM_PAINT, &TCustomControl::WMPaint);
}

TCustomControl::~TCustomControl() {
  delete FCanvas;
  FCanvas = nullptr;
}

void TCustomControl::ReleaseCanvasDCs() {
  if (auto* C = dynamic_cast<TControlCanvas*>(FCanvas)) C->FreeHandle();
}

void TCustomControl::WMPaint(TMessage& Message) {
  auto PaintOn = [this](HDC DC) {
    ReleaseCanvasDCs();
    FCanvas->setHandle(DC);
    try {
      Paint();
    } catch (...) {
      FCanvas->setHandle(nullptr);
      throw;
    }
    FCanvas->setHandle(nullptr);
    PaintControls(DC);
  };
  // A DC in the message asks for the whole client area on that DC.
  if (Message.WParam) {
    PaintOn(reinterpret_cast<HDC>(Message.WParam));
    return;
  }
  if (!FHandle) return;
  HWND H = FHandle;
  PAINTSTRUCT Ps;
  HDC DC = BeginPaint(H, &Ps);
  try {
    PaintOn(DC);
  } catch (...) {
    EndPaint(H, &Ps);
    throw;
  }
  EndPaint(H, &Ps);
}

TGraphicControl::TGraphicControl(TComponent* AOwner) : TControl(AOwner) { FCanvas = new TControlCanvas(this); }

TGraphicControl::~TGraphicControl() {
  delete FCanvas;
  FCanvas = nullptr;
}

void TGraphicControl::setParent(TWinControl* Value) {
  // The canvas DC belongs to the old parent's window.
  if (auto* C = dynamic_cast<TControlCanvas*>(FCanvas)) C->FreeHandle();
  TControl::setParent(Value);
}
