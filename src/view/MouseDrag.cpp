// Dragging with the left button down: extending the selection (by
// characters, whole words after a double click, whole lines from the margin,
// or as a column block), dragging the selection to move or copy it, and
// scrolling while the mouse is held beyond the window's edge.
#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <thread>

#include "editing/Rilomemo.h"
#include "platform/Forms.h"
#include "platform/SysUtils.h"
#include "platform/win/Win.h"

namespace {

// Milliseconds between two auto-scroll steps by speed (distance beyond the
// edge div 3): close to the edge slowly, far from it without delay.
Cardinal AutoScrollDelay(Integer Speed) {
  switch (Speed) {
    case 1: return 400;
    case 2: return 300;
    case 3: return 200;
    case 4: return 130;
    case 5: return 78;
    case 6: return 48;
    case 7: return 30;
    default: return 0;
  }
}

Cardinal Now() { return TRiloMemo::AutoScrollClock ? TRiloMemo::AutoScrollClock() : GetTickCount(); }

}  // namespace

void TRiloMemo::DragMove(TShiftState Shift, Integer X, Integer Y) {
  const Integer T = getTopLine();
  const Integer TextBottom = LinePos(TotalLines - T);
  if (Y > TextBottom) Y = TextBottom - 1;

  // The direction of auto-scrolling, decided anew at every move.
  const Integer W = getClientWidth();
  const Integer H = getClientHeight();
  const TMouseScrollType Previous = FScrollDir;
  TMouseScrollType Dir = msNoScroll;
  Integer Speed = 0;
  if (X < 0 && (X >= -23 || !FDragging)) {
    Dir = msLeft;
    Speed = -X / 3;
  }
  if (X > W && (X < W + 24 || !FDragging)) {
    Dir = msRight;
    Speed = (X - W) / 3;
  }
  if (Y < -3 && (Y >= -26 || !FDragging)) {
    Dir = msUp;
    Speed = -Y / 3;
  }
  if (Y > H && (Y < H + 24 || !FDragging)) {
    Dir = msDown;
    Speed = (Y - H) / 3;
  }
  // Carrying text beside the window is no request to scroll up or down.
  if (FDragging && (Dir == msUp || Dir == msDown) && (X < -3 || X > W + 3)) Dir = msNoScroll;
  FScrollDir = Dir;
  FScrollSpeed = Speed;
  if (Dir != msNoScroll && Dir != Previous) {
    // The loop's own moves keep the selection with the scrolled text.
    AutoScrollLoop();
    return;
  }

  if (FLineSelLine >= 0) {
    // Whole lines, from the line pressed in the margin to the line under the mouse.
    const Integer L = FLineSelLine;
    const Integer Hover = FHover->GetLineNb();
    auto LineStart = [this](Integer Line) {
      if (Line >= TotalLines) return TextLength;
      FMoveTarget->SetLineNb(Line);
      return FMoveTarget->Pos;
    };
    const Integer OldFirst = FSelStart->GetLineNb();
    const Integer OldLast = FSelEnd->GetLineNb();
    if (Hover < L) {
      const Integer End = LineStart(L + 1);
      FMoveTarget->Assign(FHover);
      PlaceSelection(FMoveTarget, End - FHover->Pos);
    } else {
      const Integer Start = Hover > L ? LineStart(L) : FHover->Pos;
      const Integer End = LineStart(Hover + 1);
      FMoveTarget->SetPos(Hover > L ? End : Start);
      PlaceSelection(FMoveTarget, Hover > L ? Start - End : End - Start);
    }
    InvalidateLines(Min(OldFirst, FSelStart->GetLineNb()), Max(OldLast, FSelEnd->GetLineNb()), false);
    UpdateCaret(false);
    return;
  }

  if (FDragging) {
    const Boolean Inside = FLastMouse.X >= 0 && FLastMouse.Y >= 0 && FLastMouse.X < W && FLastMouse.Y < H;
    if (Inside) {
      UpdateCaret(false);  // the caret shows the drop point
      if (FDragOutside) {
        FDragOutside = false;
        SetScreenCursor(Shift.Contains(ssCtrl) ? crRiloDragCopy : crDrag);
      }
    } else if (FScrollDir == msNoScroll && !FDragOutside) {
      SetScreenCursor(crNoDrop);
      FDragOutside = true;
    }
    return;
  }

  // Extending the selection to the mouse.
  Integer Virtual = 0;
  if (FColumnSel) {
    const Integer At = ColPos(FHover->GetPar(), FHover->GetParNb(), FHover->GetParLine(), FHover->GetColNb());
    Virtual = Max(X - At, 0) / Max(FSpaceWidth, 1);
  }
  const Boolean VirtualChanged = Virtual != FVirtualSpaces;
  if (FHover->Pos != FCaret->Pos || VirtualChanged) {
    const Integer OldLine = FCaret->GetLineNb();
    const Integer OldFirst = FSelStart->GetLineNb();
    const Integer OldLast = FSelEnd->GetLineNb();
    FVirtualSpaces = Virtual;
    FMoveTarget->Assign(FHover);
    PlaceSelection(FMoveTarget, FSelLength + (FCaret->Pos - FHover->Pos));
    if (FColumnSel)
      InvalidateLines(Min(OldFirst, FSelStart->GetLineNb()), Max(OldLast, FSelEnd->GetLineNb()), false);
    else
      InvalidateLines(Min(OldLine, FCaret->GetLineNb()), Max(OldLine, FCaret->GetLineNb()), false);
  }
  if (FCaret->Pos != FReportedCaretPos || VirtualChanged) {
    UpdateCaret(false);
    if (FColumnSel) {
      FBlockEndCol = CaretBlockColumn();
      InvalidateSelection();
    }
  }
  if (FWordMode) {
    // Whole words, from the double-clicked word (which stays selected) to
    // the word under the mouse, on either side of it.
    const Integer Hover = FHover->Pos;
    FMoveTarget->Assign(FHover);
    if (FPressPos < Hover)
      PlaceSelection(FMoveTarget, FWordStart - Hover);
    else
      PlaceSelection(FMoveTarget, FWordEnd - Hover);
    WordExtension(Hover >= FSelEnd->Pos);
    UpdateCaret(false);
  }
}

void TRiloMemo::AutoScrollLoop() {
  Cardinal Next = Now();
  for (;;) {
    // Messages are handled while waiting: a move or the release changes the direction.
    while (static_cast<int32_t>(Now() - Next) < 0) {
      Application->ProcessMessages();
      if (FScrollDir == msNoScroll || !FButtonDown) return;
      if (GetQueueLength() == 0) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    const TMouseScrollType Dir = FScrollDir;
    Application->ProcessMessages();
    if (FScrollDir != Dir || FScrollDir == msNoScroll || !FButtonDown || !HandleAllocated()) return;
    Next = Now() + AutoScrollDelay(FScrollSpeed);

    // The point the loop moves to lies as far beyond the edge as the mouse
    // does (one pixel more, so that even next to the edge it stays outside
    // and keeps the direction).
    const Integer Step = 3 * FScrollSpeed + 1;
    Integer X = FLastMouse.X;
    Integer Y = FLastMouse.Y;
    switch (Dir) {
      case msUp:
        if (getTopLine() > 0) Perform(WM_VSCROLL, SB_LINEUP, 0);
        Y = -Step;
        break;
      case msDown:
        if (getTopLine() <= TotalLines - FVisibleLines) Perform(WM_VSCROLL, SB_LINEDOWN, 0);
        Y = getClientHeight() + Step;
        break;
      case msLeft:
        if (FDisplayLeft > 0) Perform(WM_HSCROLL, SB_LINELEFT, 0);
        X = -Step;
        break;
      case msRight:
        if (FDisplayLeft < FWidestWidth - getClientWidth()) Perform(WM_HSCROLL, SB_LINERIGHT, 0);
        X = getClientWidth() + Step;
        break;
      default: return;
    }
    MouseMove(TShiftState{ssLeft}, X, Y);
  }
}

void TRiloMemo::WordExtension(Boolean ExtendEnd) {
  auto IsBreak = [this](Char C) { return C == 13 || C == 10 || IsDelimiter(C); };
  const Boolean CaretAtStart = FCaret == FSelStart;
  Integer S = FSelStart->Pos;
  while (S > 0 && IsBreak(getChar(S))) --S;
  while (S > 0 && !IsBreak(getChar(S - 1))) --S;
  if (S != FSelStart->Pos) {
    FCharNav->SetPos(S);
    InvalidateLines(FCharNav->GetLineNb(), FSelStart->GetLineNb(), false);
    FSelStart->SetPos(S);
  }
  Integer E = FSelEnd->Pos;
  if (ExtendEnd)
    while (E < TextLength && !IsBreak(getChar(E))) ++E;
  if (HasOption(rmoLargeWordSelect))
    while (E < TextLength && IsDelimiter(getChar(E))) ++E;
  if (E != FSelEnd->Pos) {
    FCharNav->SetPos(E);
    InvalidateLines(FSelEnd->GetLineNb(), FCharNav->GetLineNb(), false);
    FSelEnd->SetPos(E);
  }
  FSelLength = CaretAtStart ? E - S : S - E;
}

void TRiloMemo::EndSelectionDrag() {
  FDragging = false;
  SetScreenCursor(crDefault);
  setCursor(FSavedCursor);
  FCaret = FSelLength < 1 ? FSelEnd : FSelStart;
  UpdateCaret(true);
}

void TRiloMemo::DropSelection(TShiftState Shift) {
  const Boolean Outside = FDragOutside;
  FDragging = false;
  SetScreenCursor(crDefault);
  setCursor(FSavedCursor);
  FCaret = FSelLength < 1 ? FSelEnd : FSelStart;
  if (Outside) return;  // dropped beside the window: nothing changes
  const Integer Drop = FHover->Pos;
  if (Drop >= FSelStart->Pos && Drop < FSelEnd->Pos) {
    setSelStart(Drop);  // inside the selection: only the caret goes there
    return;
  }
  const Boolean Copy = Shift.Contains(ssCtrl);
  const std::string Text = GetTextPart(FSelStart->Pos, FSelStart->Pos + Min(std::abs(FSelLength), 2147483547));
  TStrings* Lines = getLines();
  Lines->BeginUpdate();
  Integer Start = Drop;
  try {
    if (Copy)
      setSelLength(0);
    else
      setSelText("");  // the hover navigator moves with the text behind the selection
    Start = FHover->Pos;
    setSelStart(Start);
    SetSelTextBuf(Text.c_str());
    // One undo puts a moved text back in both places; a copy undoes alone.
    if (FUndo.P > 0) FUndo.Records[static_cast<size_t>(FUndo.P - 1)]->Grouped = !Copy && FUndo.P >= 2;
  } catch (...) {
    Lines->EndUpdate();
    throw;
  }
  Lines->EndUpdate();
  setSelLength(Start - FCaret->Pos);  // the dropped text selected, the caret at its end
}
