// Font metrics of the memo's window: line height, baseline, visible line
// count, space width and output chunk, derived again on every font change.
#include <cstdlib>

#include "editing/Rilomemo.h"
#include "platform/win/Win.h"

void TRiloMemo::CMFontChanged(TMessage& Message) {
  TRiloLayoutMemo::CMFontChanged(Message);
  if (FAutoLineHeight) FLineHeight = std::abs(getFont()->getHeight()) + 1;
  if (!HandleAllocated() || FCanvas == nullptr) return;

  // Line height (when automatic), baseline, visible line count, space width
  // and output chunk from the font on the control canvas.
  MeasureFontMetrics();
  RecreateLineBitmap();

  if (!FSkipLayout) {
    FWidestWidth = 0;
    Reformat();
  }

  FDisplayLeft = 0;
  FTopOrigin = 0;
  if (FTopLine != nullptr) FTopLine->SetPos(0);
  setVScrollParams();
  setHScrollParams();
  setCaretWidth(FAutoCaretWidth ? 0 : FCaretWidth);
  UpdateScrollPos(true);
  UpdateScrollPos(false);
  if (OnVScroll) OnVScroll(this);
  UpdateCaret(false);
}
