// TControlCanvas: a canvas that gets its DC from the control's window when it
// first draws, and gives it back when the window changes.
#include "platform/Exceptions.h"
#include "platform/controls/Controls.h"
#include "platform/gdi/Gdi.h"
#include "platform/win/Painting.h"

TControlCanvas::TControlCanvas(TControl* AControl) : FControl(AControl) {}

TControlCanvas::~TControlCanvas() { FreeHandle(); }

void TControlCanvas::CreateHandle() {
  FreeHandle();
  if (auto* W = dynamic_cast<TWinControl*>(FControl)) {
    HWND H = W->getHandle();
    HDC DC = ::GetDC(H);
    if (!DC) return;
    FDCWindow = H;
    FDC = DC;
    setHandle(DC);
    return;
  }
  TWinControl* Parent = FControl->getParent();
  if (!Parent) throw EInvalidOperation("Control '" + FControl->getName() + "' has no parent window");
  HWND H = Parent->getHandle();
  HDC DC = ::GetDC(H);
  if (!DC) return;
  // A windowless control draws in its parent's client area, at its own place.
  SetViewportOrgEx(DC, FControl->getLeft(), FControl->getTop(), nullptr);
  IntersectClipRect(DC, 0, 0, FControl->getWidth(), FControl->getHeight());
  FDCWindow = H;
  FDC = DC;
  setHandle(DC);
}

void TControlCanvas::FreeHandle() {
  if (!FDC) return;
  HDC DC = FDC;
  FDC = nullptr;
  if (HandleAllocated()) setHandle(nullptr);
  ReleaseDC(FDCWindow, DC);
  FDCWindow = nullptr;
}
