// Drawing laid-out display lines as plain runs, for pictures made without a
// window (the render command, reference pictures of layout). Each run is placed
// where column mapping puts it, so a picture shows exactly what layout and
// ColPos computed; selection, paragraph colours and decorations are left out.
#pragma once
#include "platform/Export.h"
RILO_BEGIN_EXPORTS

#include "platform/gdi/GdiTypes.h"

class TRiloLayoutMemo;

class TLinePreview {
 public:
  // Draws display lines First..Last (clamped to the text) into DC with the top
  // of line First at Origin.Y; window x 0 of the memo lies at Origin.X. The memo
  // must have been laid out for DC (FormatWithDC) and measured
  // (MeasureFontMetrics) first. Text is black, highlighted runs red.
  static void Draw(TRiloLayoutMemo& Memo, HDC DC, Integer First, Integer Last, TPoint Origin);

  // Lays Memo out for a client Width pixels wide on a screen DC and returns a
  // new bitmap (white, Width x lines x LineHeight) with all its lines drawn.
  static HBITMAP Render(TRiloLayoutMemo& Memo, Integer Width);
  // The same four times, left-aligned, centred, right-aligned and justified,
  // stacked with a grey rule between the blocks; the memo's alignment and
  // justification are restored afterwards.
  static HBITMAP RenderAlignments(TRiloLayoutMemo& Memo, Integer Width);
};

RILO_END_EXPORTS
