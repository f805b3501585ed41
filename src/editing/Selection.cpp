// The selection API: caret and selection length, reading the selected or any
// other text, selecting by paragraph, display line, column and column block,
// and the style toggles that wrap the selection in style codes.
#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "editing/Rilomemo.h"
#include "platform/Exceptions.h"
#include "platform/SysUtils.h"

namespace {
constexpr Integer kMaxTextPart = 2147483547;
constexpr Integer kMaxToggleSelection = 2147483544;  // room for the two codes and the terminator
}  // namespace

Integer TRiloMemo::getSelStart() { return FCaret->Pos; }

// Drops the selection and puts both of its ends and the caret at Value, clamped to the text: with
// TextLength 10, 15 becomes 10 and -3 becomes 0. Callers that want a selection, virtual spaces or
// a column block must set them afterwards, because all three are reset here.
void TRiloMemo::setSelStart(Integer Value) {
  // The lines of the selection that goes away show it no more.
  if (FSelLength != 0 && !FFormatting) InvalidateSelection();
  FSelLength = 0;
  // A caret move ends a column block: an edit at the new caret must not
  // delete the block's columns there.
  FBlockMode = false;
  FColumnSel = false;
  Value = std::clamp(Value, 0, TextLength);
  FSelStart->SetPos(Value);
  FSelEnd->Assign(FSelStart);
  FSelEnd->Pos = FSelStart->Pos;
  FCaret = FSelStart;
  FVirtualSpaces = 0;
  FRememberedX = MinInt;
  FUndo.ForceNew = true;
  if (HandleAllocated()) UpdateCaret(false);
}

// The length is signed and counts from the caret, which stays where it is. With the caret at 10, a
// Value of -4 puts FSelStart at 6 and makes FSelEnd the caret; a Value of 4 puts FSelEnd at 14 and
// makes FSelStart the caret. FSelStart therefore never lies behind FSelEnd, whichever way the
// selection runs.
void TRiloMemo::setSelLength(Integer Value) {
  // A column block covers other pixels than the stream selection that follows.
  if (FBlockMode && FSelLength != 0 && !FFormatting) InvalidateSelection();
  FBlockMode = false;
  FColumnSel = false;
  // Kept as a number because FCaret points to one of the two navigators that are reassigned below.
  const Integer Caret = FCaret->Pos;
  const Integer OldFar = Caret + FSelLength;
  if (Value != FSelLength) {
    // The sum is taken in 64 bits, as caret plus Value may exceed Integer. With the caret at 8 in
    // a text of 10, a Value of 5 is cut to 2.
    const int64_t Far = std::clamp<int64_t>(int64_t(Caret) + Value, 0, TextLength);
    Value = static_cast<Integer>(Far - Caret);
  }
  if (Value <= 0) {
    FSelEnd->Assign(FCaret);
    FSelEnd->Pos = Caret;
    FSelStart->Assign(FSelEnd);
    FSelStart->Pos = Caret;
    FSelStart->SetPos(Caret + Value);
    FCaret = FSelEnd;
  } else {
    FSelStart->Assign(FCaret);
    FSelStart->Pos = Caret;
    FSelEnd->Assign(FSelStart);
    FSelEnd->Pos = Caret;
    FSelEnd->SetPos(Caret + Value);
    FCaret = FSelStart;
  }
  FSelLength = Value;
  FUndo.ForceNew = true;
  if (HandleAllocated() && !FFormatting) {
    const Integer NewFar = Caret + Value;
    // Only the far end moves, so just the lines between its old and new place need repainting.
    // This also covers a change of direction: from far end 15 to 5 around a caret at 10, the range
    // spans both stretches.
    FCharNav->SetPos(std::clamp(OldFar, 0, TextLength));
    const Integer L1 = FCharNav->GetLineNb();
    FCharNav->SetPos(NewFar);
    const Integer L2 = FCharNav->GetLineNb();
    if (OldFar != NewFar) InvalidateLines(std::min(L1, L2), std::max(L1, L2), false);
  }
}

std::string TRiloMemo::getSelText() {
  if (FSelLength == 0) return "";
  if (FBlockMode) return SelectedBlockText();
  return GetTextPart(FSelStart->Pos, FSelEnd->Pos);
}

void TRiloMemo::setSelText(const std::string& Value) {
  // The caret stands FVirtualSpaces columns behind the line's end, so that many blanks go in front
  // of the text to make it land where the caret shows: with 3 of them, "x" is inserted as "   x".
  if (FVirtualSpaces > 0 && HasOption(rmoPutExtraSpaces) && !FBlockMode) {
    const std::string Padded = std::string(static_cast<size_t>(FVirtualSpaces), ' ') + Value;
    SetSelTextBuf(Padded.c_str());
    return;
  }
  SetSelTextBuf(Value.c_str());
}

Integer TRiloMemo::GetSelTextBuf(PChar Buffer, Integer BufSize) {
  if (BufSize < 1) return 0;
  // One character is reserved for the terminator, and the sign only tells the direction: a length
  // of -8 with a BufSize of 5 copies 4 characters.
  const Integer n = std::min(std::abs(FSelLength), BufSize - 1);
  if (n <= 0) {
    Buffer[0] = 0;
    return 0;
  }
  FCharNav->SetPos(FSelStart->Pos);
  FCharNav->GetTextBuf(Buffer, n);
  return n;
}

std::string TRiloMemo::GetTextPart(Integer Start, Integer Stop) {
  Start = std::max(Start, 0);
  Stop = std::min(Stop, TextLength);
  if (Start >= Stop) return "";
  std::string Result(static_cast<size_t>(Stop - Start) + 1, '\0');
  // FCharNav is shared scratch state, so its position does not survive a call; the caret and the
  // selection stay untouched.
  FCharNav->SetPos(Start);
  FCharNav->GetTextBuf(Result.data(), Stop - Start);
  Result.resize(static_cast<size_t>(Stop - Start));
  return Result;
}

// Returns nullptr only when Stop is less than Start as passed in. A range wholly behind the text
// still yields an allocated empty string: 12 to 15 in a text of 10 gives n = -2, raised to 0. The
// caller owns the buffer and releases it with StrDispose.
PChar TRiloMemo::GetTextPartBuf(Integer Start, Integer Stop) {
  if (Stop < Start) return nullptr;
  Start = std::max(Start, 0);
  Stop = std::min(Stop, TextLength);
  const Integer n = std::clamp(Stop - Start, 0, kMaxTextPart);
  PChar Buffer = StrAlloc(static_cast<Cardinal>(n) + 1);
  Buffer[0] = 0;
  if (n > 0) {
    FCharNav->SetPos(Start);
    FCharNav->GetTextBuf(Buffer, n);
  }
  return Buffer;
}

void TRiloMemo::SelectAll() {
  // Selecting backwards from the end leaves the caret at the end of the text.
  setSelStart(TextLength);
  setSelLength(-TextLength);
  if (HandleAllocated()) UpdateCaret(false);
}

Integer TRiloMemo::getSelPar() { return FCaret->GetParNb(); }

void TRiloMemo::setSelPar(Integer Index) {
  Index = std::min(Index, GetParCount() - 1);
  setSelStart(ParStart(Index));
}

Integer TRiloMemo::getSelLine() { return FCaret->GetLineNb(); }

void TRiloMemo::setSelLine(Integer Line) {
  if (getParent() != nullptr) HandleNeeded();
  for (;;) {
    // While background layout is pending, the navigator may not reach the wanted line. Layout is
    // then advanced to the paragraph it did reach and the search repeated, until the line is found
    // or nothing is left to lay out.
    FEditNav->SetLineNb(Line);
    if (FEditNav->GetLineNb() == Line || FBkgLast < FBkgNext) break;
    const Integer Before = FBkgNext;
    FormatNow(FBkgNext, std::max(FEditNav->GetParNb(), FBkgNext), false);
    // Without progress in FBkgNext the loop would never end, so the nearest position reached is
    // accepted.
    if (FBkgNext == Before) {
      FEditNav->SetLineNb(Line);
      break;
    }
  }
  setSelStart(FEditNav->Pos);
}

Integer TRiloMemo::getSelCol() { return FCaret->GetColNb() + FVirtualSpaces; }

void TRiloMemo::setSelCol(Integer Col) {
  const Integer Length = FSelLength;
  FSelStart->SetColNb(Col);
  FSelEnd->Assign(FSelStart);
  FSelEnd->Pos = FSelStart->Pos;
  FCaret = FSelStart;
  // Zeroed so that setSelLength sees a changed value and clamps it at the new caret: a length of 4
  // at position 8 in a text of 10 becomes 2.
  FSelLength = 0;
  setSelLength(Length);
  if (HandleAllocated()) UpdateCaret(false);
}

TRiloFontStyles TRiloMemo::getCurrentStyle() {
  // The dynamic record read next depends on the paragraph having been parsed.
  ParseStartStopNow(FCaret->GetParNb());
  return AttrToExtFontStyles(FCaret->GetStyle(), FCaret->GetpDynInfo()->Style);
}

// The second corner becomes the caret and the first the far end. Does nothing under word wrap.
void TRiloMemo::SelectBlock(Integer Col1, Integer Par1, Integer Col2, Integer Par2) {
  if (FWordWrap) return;
  const Integer Last = GetParCount() - 1;
  Par1 = std::clamp(Par1, 0, Last);
  Par2 = std::clamp(Par2, 0, Last);
  // Columns are taken on each paragraph's first display line.
  FEditNav->setParNb(Par2);
  FEditNav->SetColNb(std::max(Col2, 0));
  const Integer Reached = FEditNav->GetColNb();
  setSelStart(FEditNav->Pos);
  FEditNav->setParNb(Par1);
  FEditNav->SetColNb(std::max(Col1, 0));
  setSelLength(FEditNav->Pos - getSelStart());
  // Set after setSelStart, which clears it. If Col2 is 12 but the line ends at column 9, the caret
  // gets 3 virtual spaces.
  FVirtualSpaces = std::max(Col2 - Reached, 0);
  // Must follow setSelStart and setSelLength, since both end block mode.
  FBlockMode = true;
  FBlockStartCol = Col1;
  FBlockEndCol = Col2;
  if (HandleAllocated()) UpdateCaret(false);
}

TRect TRiloMemo::GetColumnBlockXY() {
  if (!FBlockMode) return TRect();
  return TRect(std::min(FBlockStartCol, FBlockEndCol), FSelStart->GetLineNb(), std::max(FBlockStartCol, FBlockEndCol),
               FSelEnd->GetLineNb());
}

std::string TRiloMemo::SelectedBlockText() {
  if (!FBlockMode || FSelLength == 0) return "";
  const Integer Lo = std::min(FBlockStartCol, FBlockEndCol);
  const Integer Hi = std::max(FBlockStartCol, FBlockEndCol);
  const Integer First = FSelStart->GetParNb();
  const Integer Last = FSelEnd->GetParNb();
  std::string Result;
  for (Integer i = First; i <= Last; ++i) {
    const ParInfo* Par = GetParPtr(i);
    const Integer A = ColumnToOffset(Par, Lo, FTabStops, FStaticFormat);
    const Integer B = ColumnToOffset(Par, Hi, FTabStops, FStaticFormat);
    // A paragraph where both columns map to the same offset adds only its line break, so the
    // result keeps one row per paragraph, the last one ending in a break too.
    if (B > A) Result.append(Par->Text + A, static_cast<size_t>(B - A));
    Result += "\r\n";
  }
  return Result;
}

void TRiloMemo::SetSelAttrib(Char Code) {
  if (!FStaticFormat || std::abs(FSelLength) > kMaxToggleSelection) return;
  // Read before the replacement, which collapses the selection behind the inserted text.
  const Integer Start = FSelStart->Pos;
  const Integer Length = FSelLength;
  const std::string Text = std::string(1, Code) + getSelText() + std::string(1, Code);
  // The pair balances itself, so it needs no compensating codes, and it must
  // survive as typed: an empty pair is where typing continues in the style.
  const Boolean SavedCleanup = FCleanupRunning;
  FCleanupRunning = true;
  try {
    SetSelTextBuf(Text.c_str());
  } catch (...) {
    FCleanupRunning = SavedCleanup;
    throw;
  }
  FCleanupRunning = SavedCleanup;
  const Integer NewLength = static_cast<Integer>(Text.size());
  // The new selection includes both codes and keeps its direction: 4 characters at 10 become 10 to
  // 16, with the caret at 16 if the length was negative. With no selection, the caret goes between
  // the two codes.
  if (Length > 0) {
    setSelStart(Start);
    setSelLength(NewLength);
  } else if (Length < 0) {
    setSelStart(Start + NewLength);
    setSelLength(-NewLength);
  } else {
    setSelStart(Start + 1);
  }
}
