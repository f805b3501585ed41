#include "platform/graphics/Pen.h"

#include "platform/gdi/GdiObjects.h"

TPen::~TPen() {
  if (FHandle) DeleteObject(FHandle);
}

void TPen::HandleChanged() {
  if (FHandle) {
    DeleteObject(FHandle);
    FHandle = nullptr;
  }
  Changed();
}

void TPen::Assign(TPersistent* Source) {
  if (auto* P = dynamic_cast<TPen*>(Source)) {
    if (P == this) return;
    FColor = P->FColor;
    FWidth = P->FWidth;
    FStyle = P->FStyle;
    FMode = P->FMode;
    HandleChanged();
    return;
  }
  TPersistent::Assign(Source);
}

void TPen::setColor(TColor Value) {
  if (Value == FColor) return;
  FColor = Value;
  HandleChanged();
}

void TPen::setWidth(Integer Value) {
  if (Value < 0 || Value == FWidth) return;
  FWidth = Value;
  HandleChanged();
}

void TPen::setStyle(TPenStyle Value) {
  if (Value == FStyle) return;
  FStyle = Value;
  HandleChanged();
}

void TPen::setMode(TPenMode Value) {
  if (Value == FMode) return;
  FMode = Value;
  Changed();
}

HPEN TPen::Handle() {
  if (!FHandle) {
    static constexpr Integer Styles[] = {PS_SOLID, PS_DASH, PS_DOT, PS_DASHDOT, PS_DASHDOTDOT, PS_NULL, PS_INSIDEFRAME};
    FHandle = CreatePen(Styles[FStyle], FWidth, ColorToRGB(FColor));
  }
  return FHandle;
}

Integer TPen::Rop2() const {
  // Win32 numbers the binary raster operations 1..16 in this order.
  static constexpr Integer Modes[] = {1, 16, 11, 6, 13, 4, 14, 5, 12, 3, 15, 2, 9, 8, 7, 10};
  return Modes[FMode];
}
