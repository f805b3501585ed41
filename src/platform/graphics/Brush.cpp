/*
 * Keeps a fill colour and style and turns them into a GDI brush on first use; a change drops that
 * brush before telling listeners, so the next Handle() call builds a fresh one.
 */
#include "platform/graphics/Brush.h"

#include "platform/gdi/GdiObjects.h"

TBrush::~TBrush() {
  if (FHandle) DeleteObject(FHandle);
}

void TBrush::HandleChanged() {
  if (FHandle) {
    DeleteObject(FHandle);
    FHandle = nullptr;
  }
  Changed();
}

void TBrush::Assign(TPersistent* Source) {
  if (auto* B = dynamic_cast<TBrush*>(Source)) {
    if (B == this) return;
    FColor = B->FColor;
    FStyle = B->FStyle;
    HandleChanged();
    return;
  }
  TPersistent::Assign(Source);
}

void TBrush::setColor(TColor Value) {
  if (Value == FColor) return;
  FColor = Value;
  // Choosing a colour makes a clear brush solid again, as users expect.
  if (FStyle == bsClear) FStyle = bsSolid;
  HandleChanged();
}

void TBrush::setStyle(TBrushStyle Value) {
  if (Value == FStyle) return;
  FStyle = Value;
  HandleChanged();
}

HBRUSH TBrush::Handle() {
  if (!FHandle) {
    FHandle = CreateSolidBrush(ColorToRGB(FColor));
    // A hollow brush starts as a solid one and has its style overwritten, so this must follow the
    // creation.
    if (FStyle == bsClear) FHandle->Style = BS_NULL;
  }
  return FHandle;
}
