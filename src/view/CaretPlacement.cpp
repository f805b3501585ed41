// The caret: its position from the layout, the system caret, and the events
// that report caret moves and style changes.
#include "editing/Rilomemo.h"
#include "platform/win/Win.h"

void TRiloMemo::UpdateCaret(Boolean Recreate) {
  if (FUpdateCount > 0 || FCaret == nullptr) return;
  const Integer ParNb = FCaret->GetParNb();
  if (HandleAllocated()) {
    FormatNow(ParNb, ParNb, false);
    ParInfo* Par = FCaret->GetPar();
    FCaretX = ColPos(Par, ParNb, FCaret->GetParLine(), FCaret->GetColNb()) + FVirtualSpaces * FSpaceWidth;
    FWideCaretWidth = FCharWidthAtPos;
  }
  const Integer TopLine = FLineHeight > 0 ? FTopOrigin / FLineHeight : 0;
  FCaretY = LinePos(FCaret->GetLineNb() - TopLine);

  if (HandleAllocated() && Focused() && !FDisplayOnly) {
    // The overwrite caret takes the width of the character under it.
    if (Recreate || (FOverwrite && HasOption(rmoWideOverwriteCaret))) {
      DestroyCaret();
      CreateCaret(getHandle(), nullptr, GetCaretWidth(), FLineHeight);
      ShowCaret(getHandle());
    }
    PlaceCaret();
  }

  const Integer Style = getCurrentStyle();
  const Integer Pos = FCaret->Pos;
  if (Pos != FReportedCaretPos) {
    FReportedCaretPos = Pos;
    Perform(RM_CARETMOVED, 0, 0);
    if (OnSelMove) OnSelMove(this);
  }
  if (Style != FReportedStyle) {
    FReportedStyle = Style;
    if (OnStyleChange) OnStyleChange(this);
  }
  SyncPrimarySelection();
}

void TRiloMemo::PlaceCaret() {
  Integer X = FCaretX;
  // At a wrapped line's end the caret stays inside the window.
  if (FWordWrap && FLineBitmapWidth > 0 && X >= FLineBitmapWidth) X = FLineBitmapWidth - 1;
  SetCaretPos(X, FCaretY);
}

Integer TRiloMemo::GetCaretWidth() {
  if (FSelLength == 0 && FOverwrite && HasOption(rmoWideOverwriteCaret) && FWideCaretWidth > 0 &&
      FCaret->GetOffset() < FCaret->GetPar()->Length)
    return FWideCaretWidth;
  return FCaretWidth;
}

void TRiloMemo::setCaretWidth(Integer Value) {
  if (Value != 0) {
    FAutoCaretWidth = false;
    FCaretWidth = Value;
  } else {
    FAutoCaretWidth = true;
    FCaretWidth = FLineHeight / 14 + 1;
  }
  if (HandleAllocated() && Focused() && !FDisplayOnly) {
    DestroyCaret();
    CreateCaret(getHandle(), nullptr, GetCaretWidth(), FLineHeight - 1);
    PlaceCaret();
    ShowCaret(getHandle());
  }
}
