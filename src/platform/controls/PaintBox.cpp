#include "platform/controls/PaintBox.h"

TPaintBox::TPaintBox(TComponent* AOwner) : TGraphicControl(AOwner) {
  FWidth = 105;
  FHeight = 105;
}

void TPaintBox::Paint() {
  // The box's own colour first, unless it follows its parent's.
  if (!FParentColor) {
    TCanvas* C = getCanvas();
    C->getBrush()->setStyle(bsSolid);
    C->getBrush()->setColor(FColor);
    C->FillRect(C->ClipRect());
  }
  if (OnPaint) OnPaint(this);
}
