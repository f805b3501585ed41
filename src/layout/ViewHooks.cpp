// Base versions of the view hooks that layout calls. A memo of this layer has
// no window to repaint or scroll; they keep the view state layout reads
// consistent, and the view layer overrides them.
#include "layout/LayoutMemo.h"

void TRiloLayoutMemo::InvalidateLines(Integer, Integer, Boolean) {}

void TRiloLayoutMemo::setVScrollParams() { FClientWidthChanged = false; }

void TRiloLayoutMemo::setHScrollParams() {
  FVisibleLines = FLineHeight > 0 ? getClientHeight() / FLineHeight + 1 : 1;
}

void TRiloLayoutMemo::UpdateCaret(Boolean) {}

void TRiloLayoutMemo::RepaintAll() {}
