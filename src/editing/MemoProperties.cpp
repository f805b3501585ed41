// The property setters of the memo that are not about scrolling or the caret:
// each ignores a value equal to the current one (unless it says otherwise),
// lays the text out again when line breaks may change, and otherwise repaints
// only what looks different.
#include "editing/Rilomemo.h"
#include "platform/win/Win.h"

void TRiloMemo::setWordWrap(Boolean Value) {
  if (Value == FWordWrap) return;
  FWordWrap = Value;
  RefreshDisplay();
  if (HandleAllocated()) setHScrollParams();
  setDisplayLeft(0);
  ScrollInView();
}

void TRiloMemo::setAlignment(TAlignment Value) {
  if (Value == FAlignment) return;
  setDisplayLeft(0);
  // Centred and right-aligned lines wrap at the window edge even without word
  // wrap: switching to or from them changes the line breaks.
  const auto WrapsAtEdge = [](TAlignment A) { return A == taCenter || A == taRightJustify; };
  const Boolean Relayout = !FWordWrap && (WrapsAtEdge(FAlignment) || WrapsAtEdge(Value));
  FAlignment = Value;
  if (Relayout) {
    RefreshDisplay();
  } else if (HandleAllocated()) {
    UpdateCaret(false);
    Invalidate();
  }
}

void TRiloMemo::setJustified(Boolean Value) {
  if (Value == FJustified) return;
  setDisplayLeft(0);
  FJustified = Value;
  // Justification only spreads the lines it has: no new breaks.
  if (HandleAllocated()) {
    UpdateCaret(false);
    Invalidate();
  }
}

void TRiloMemo::setLeftMargin(Integer Value) {
  if (Value == FLeftMargin) return;
  FLeftMargin = Value;
  RefreshDisplay();
}

void TRiloMemo::setRightMargin(Integer Value) {
  if (Value == FRightMargin) return;
  FRightMargin = Value;
  RefreshDisplay();
}

void TRiloMemo::setTabStops(Integer Value) {
  if (Value == FTabStops) return;
  FTabStops = Value;
  RefreshDisplay();
}

void TRiloMemo::setfAltFont(TFont* Value) {
  if (Value != nullptr && Value != FAltFont) FAltFont->Assign(Value);
  RefreshDisplay();
}

void TRiloMemo::setLineHeight(Integer Value) {
  if (Value <= 0) {
    FAutoLineHeight = true;
  } else {
    FAutoLineHeight = false;
    FLineHeight = Value;
  }
  // The metrics follow from the font and the line height; the line breaks do not.
  FSkipLayout = true;
  try {
    Perform(CM_FONTCHANGED, 0, 0);
  } catch (...) {
    FSkipLayout = false;
    throw;
  }
  FSkipLayout = false;
}

void TRiloMemo::setHTColor(TColor Value) {
  if (Value == FHighlightColor) return;
  FHighlightColor = Value;
  if (HandleAllocated()) Invalidate();
}

void TRiloMemo::setHBColor(TColor Value) {
  if (Value == FHighlightBackgnd) return;
  FHighlightBackgnd = Value;
  RepaintAll();
}

void TRiloMemo::setSelBackColor(TColor Value) {
  if (Value == FSelBackColor) return;
  FSelBackColor = Value;
  InvalidateSelection();
}

void TRiloMemo::setSelTextColor(TColor Value) {
  if (Value == FSelTextColor) return;
  FSelTextColor = Value;
  InvalidateSelection();
}

void TRiloMemo::setHideSelection(Boolean Value) {
  if (Value == FHideSelection) return;
  FHideSelection = Value;
  // Only an unfocused memo shows the difference.
  if (HandleAllocated() && !Focused()) InvalidateSelection();
}

void TRiloMemo::setShowEndParSelected(Boolean Value) {
  if (Value == FShowEndParSelected) return;
  FShowEndParSelected = Value;
  InvalidateSelection();
}

void TRiloMemo::setParForegnd(Integer Index, TColor Color) {
  ParInfo* Par = GetParPtr(Index);
  Par->Foregnd = Color;
  if (HandleAllocated()) {
    const Integer First = ParFirstLine(Index);
    InvalidateLines(First, First + Par->LineCount - 1, false);
  }
}

void TRiloMemo::setParBackgnd(Integer Index, TColor Color) {
  ParInfo* Par = GetParPtr(Index);
  Par->Backgnd = Color;
  if (HandleAllocated()) {
    const Integer First = ParFirstLine(Index);
    InvalidateLines(First, First + Par->LineCount - 1, false);
  }
}

void TRiloMemo::setOverwrite(Boolean Value) {
  if (Value == FOverwrite) return;
  FOverwrite = Value;
  // The overwrite caret may be as wide as the character under it.
  if (Focused() && !FDisplayOnly) UpdateCaret(true);
}

void TRiloMemo::setDisplayOnly(Boolean Value) {
  if (Value == FDisplayOnly) return;
  FDisplayOnly = Value;
  if (!Focused()) return;
  if (Value) {
    DestroyCaret();
  } else {
    CreateCaret(getHandle(), nullptr, GetCaretWidth(), FLineHeight);
    PlaceCaret();
    ShowCaret(getHandle());
  }
}

void TRiloMemo::InvalidateSelection() {
  if (!HandleAllocated() || FSelLength == 0) return;
  InvalidateLines(FSelStart->GetLineNb(), FSelEnd->GetLineNb(), false);
}

Boolean TRiloMemo::SelectionShown() const {
  if (FSelLength == 0) return false;
  return !FHideSelection || Focused();
}
