#include "platform/controls/PaintBox.h"

TPaintBox::TPaintBox(TComponent* AOwner) : TGraphicControl(AOwner) {
  FWidth = 105;
  FHeight = 105;
}

void TPaintBox::Paint() {
  // The handler starts with the box's font and colour on the canvas; the
  // box's own colour is laid down first unless it follows its parent's.
  TCanvas* C = getCanvas();
  C->setFont(FFont);
  C->getBrush()->setStyle(bsSolid);
  C->getBrush()->setColor(FColor);
  if (!FParentColor) C->FillRect(C->ClipRect());
  if (OnPaint) OnPaint(this);
}
