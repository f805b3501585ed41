// Asking for repaints: the strip of a range of display lines, or everything.
#include "editing/Rilomemo.h"
#include "platform/win/Win.h"

void TRiloMemo::InvalidateLines(Integer First, Integer Last, Boolean Erase) {
  if (!HandleAllocated() || FLineHeight <= 0) return;
  if (First > Last) std::swap(First, Last);
  const Integer T = FTopOrigin / FLineHeight;
  const Integer V = FVisibleLines;
  // Nothing to repaint when the range lies wholly above the top line or more than one line past
  // the visible count.
  if (First - T > V + 1 || Last < T) return;
  const Integer ClientH = getClientHeight();
  TRect R;
  R.Left = 0;
  R.Right = getClientWidth();
  R.Top = First > T ? First * FLineHeight - FTopOrigin : 0;
  R.Bottom = Last > T + V + 1 ? ClientH : (Last + 1) * FLineHeight - FTopOrigin;
  InvalidateRect(getHandle(), &R, Erase);
}

void TRiloMemo::RepaintAll() {
  if (HandleAllocated()) Invalidate();
}
