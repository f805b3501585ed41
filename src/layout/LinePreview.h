// Drawing laid-out display lines as plain runs, for pictures made without a
// window (the render command, reference pictures of layout). Each run is placed
// where column mapping puts it, so a picture shows exactly what layout and
// ColPos computed; selection, paragraph colours and decorations are left out.
#pragma once

#include "platform/gdi/GdiTypes.h"

class TRiloLayoutMemo;

class TLinePreview {
 public:
  // Draws display lines First..Last (clamped to the text) into DC with the top
  // of line First at Origin.Y; window x 0 of the memo lies at Origin.X. The memo
  // must have been laid out for DC (FormatWithDC) and measured
  // (MeasureFontMetrics) first. Text is black, highlighted runs red.
  static void Draw(TRiloLayoutMemo& Memo, HDC DC, Integer First, Integer Last, TPoint Origin);
};
