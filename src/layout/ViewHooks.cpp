// Base versions of the view hooks that layout calls.
#include "layout/LayoutMemo.h"

void TRiloLayoutMemo::InvalidateLines(Integer, Integer, Boolean) {}
void TRiloLayoutMemo::setVScrollParams() {}
void TRiloLayoutMemo::setHScrollParams() {}
void TRiloLayoutMemo::UpdateCaret(Boolean) {}
void TRiloLayoutMemo::RepaintAll() {}
