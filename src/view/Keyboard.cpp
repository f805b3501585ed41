// The keyboard: key-downs move the caret, extend the selection and delete,
// typed characters insert, hot keys toggle styles and undo. Navigation and
// deletion keys are handled on their virtual-key codes in KeyDown, characters
// (Enter and the control characters of Ctrl+C, Ctrl+V, Ctrl+X included) in
// KeyPress. Every change of the text goes through the replacement path.
#include <algorithm>

#include "editing/Rilomemo.h"
#include "platform/win/VirtualKeys.h"
#include "platform/win/Win.h"

namespace {

// The modifier keys of a shift state (mouse buttons left out).
TShiftState Modifiers(TShiftState Shift) {
  TShiftState M;
  for (TShiftStateItem I : {ssShift, ssAlt, ssCtrl})
    if (Shift.Contains(I)) M.Include(I);
  return M;
}

bool IsArrow(Word Key) { return Key >= VK_LEFT && Key <= VK_DOWN; }

}  // namespace

void TRiloMemo::WMGetDlgCode(TMessage& Message) {
  DefaultHandler(Message);
  // Arrows, Enter, Escape and characters belong to the memo, not to the
  // dialog navigation of its form; Tab too while the memo takes tabs.
  Message.Result = DLGC_WANTARROWS | DLGC_WANTALLKEYS | DLGC_WANTCHARS;
  if (FWantTabs && !FDisplayOnly) Message.Result |= DLGC_WANTTAB;
}

Integer TRiloMemo::CaretBlockColumn() const {
  return (FCaretX + FDisplayLeft - FLeftMargin) / Max(FSpaceWidth, 1);
}

void TRiloMemo::ClearColumnSelection() {
  if (FColumnSel && FBlockMode && FSelLength != 0) InvalidateSelection();
  FColumnSel = false;
  FBlockMode = false;
}

void TRiloMemo::PlaceSelection(TRiloNavigator* Target, Integer Length) {
  const int64_t Anchor = std::clamp<int64_t>(int64_t(Target->Pos) + Length, 0, TextLength);
  Length = static_cast<Integer>(Anchor - Target->Pos);
  if (Length >= 0) {
    FSelStart->Assign(Target);
    FSelEnd->Assign(Target);
    FSelEnd->SetPos(Target->Pos + Length);
    FCaret = FSelStart;
  } else {
    FSelEnd->Assign(Target);
    FSelStart->Assign(Target);
    FSelStart->SetPos(Target->Pos + Length);
    FCaret = FSelEnd;
  }
  // The target may stand right of a dynamic record starting there (the
  // hover navigator does); the selection ends count the records before them.
  FSelStart->DynNb = kInvalid;
  FSelEnd->DynNb = kInvalid;
  FSelLength = Length;
  FBlockMode = FColumnSel && Length != 0;
}

void TRiloMemo::KeyDown(Word& Key, TShiftState Shift) {
  TRiloLayoutMemo::KeyDown(Key, Shift);  // OnKeyDown
  if (Key == 0 || FUpdateCount > 0) return;
  if (FDragging) {
    // Ctrl held at the drop copies instead of moving.
    if (Key == VK_CONTROL && !FDragOutside) SetScreenCursor(crRiloDragCopy);
    return;
  }
  if (FDisplayOnly) {
    DisplayOnlyKey(Key, Shift);
    return;
  }
  const TShiftState Mods = Modifiers(Shift);
  const Boolean Ctrl = Mods.Contains(ssCtrl);
  const Boolean Alt = Mods.Contains(ssAlt);
  const Boolean ShiftDown = Mods.Contains(ssShift);
  if (Ctrl && !Alt) {
    // The events after a hot key report against the state before it.
    FReportedStyle = getCurrentStyle();
    FReportedCaretPos = FCaret->Pos;
    if (!FReadOnly && FEnableHotKeys && RunHotKey(Key, Mods)) {
      Key = 0;
      return;
    }
  }
  if (Key >= 48) return;  // letters, digits and the rest type characters

  const Word Saved = Key;
  Key = 0;
  {
    const Integer CaretPar = FCaret->GetParNb();
    FormatNow(CaretPar, CaretPar, false);
  }
  const Integer OldPos = FCaret->Pos;
  const Integer OldLine = FCaret->GetLineNb();
  const Integer OldSelFirstLine = FSelStart->GetLineNb();
  const Integer OldSelLastLine = FSelEnd->GetLineNb();
  FMoveTarget->Assign(FCaret);

  if (Mods == TShiftState{ssShift, ssAlt} && HasOption(rmoBlockSelection) && !FWordWrap && !FColumnSel &&
      IsArrow(Saved)) {
    FColumnSel = true;
    FBlockStartCol = CaretBlockColumn();
    FBlockEndCol = FBlockStartCol;
  }

  // A movement key without Shift first drops the selection and the column block.
  auto BeginMove = [&]() {
    if (!ShiftDown) {
      if (FSelLength != 0) setSelLength(0);
      ClearColumnSelection();
    }
  };
  auto Reoffer = [&]() {
    Word Again = Saved;
    TRiloLayoutMemo::KeyDown(Again, Shift);
  };

  Boolean Moves = false;  // the key moves the target (and may extend the selection)
  switch (Saved) {
    case VK_HOME:
    case VK_END: {
      if (Alt) return;
      BeginMove();
      ClearColumnSelection();
      FVirtualSpaces = 0;
      FRememberedX = MinInt;
      const Boolean Home = Saved == VK_HOME;
      if (Ctrl) {
        FMoveTarget->SetPos(Home ? 0 : TextLength);
      } else {
        const LineInfo& L = FMoveTarget->GetPar()->Line(FMoveTarget->GetParLine());
        FMoveTarget->SetColNb(Home ? 0 : L.Stop - L.Start);
      }
      Moves = true;
      break;
    }
    case VK_LEFT:
    case VK_RIGHT:
      if (Alt && !FColumnSel) return;
      BeginMove();
      FRememberedX = MinInt;
      if (Saved == VK_LEFT) {
        if (!MoveLeft(Ctrl)) Reoffer();
      } else {
        MoveRight(Ctrl);
      }
      Moves = true;
      break;
    case VK_UP:
    case VK_DOWN:
    case VK_PRIOR:
    case VK_NEXT: {
      const Boolean Vertical = Saved == VK_UP || Saved == VK_DOWN;
      if (Alt && (!Vertical || !FColumnSel)) return;
      BeginMove();
      const Integer Par = FMoveTarget->GetParNb();
      const Integer LastPar = GetParCount() - 1;
      const Integer V = Max(FVisibleLines, 1);
      Integer Line = FMoveTarget->GetLineNb();
      Integer NewLine = Line;
      if (Saved == VK_UP) {
        if (Line == 0) {
          Reoffer();
          Moves = true;
          break;
        }
        if (FMoveTarget->GetParLine() == 0 && Par > 0) FormatNow(Par - 1, Par - 1, false);
        Line = FMoveTarget->GetLineNb();
        NewLine = Line - 1;
      } else if (Saved == VK_DOWN) {
        if (Line >= TotalLines - 1) {
          Moves = true;
          break;
        }
        if (FMoveTarget->GetParLine() == FMoveTarget->GetPar()->LineCount - 1 && Par < LastPar)
          FormatNow(Par + 1, Par + 1, false);
        NewLine = FMoveTarget->GetLineNb() + 1;
      } else if (Saved == VK_PRIOR) {
        FormatNow(Max(Par - V + 1, 0), Par, false);
        NewLine = Max(FMoveTarget->GetLineNb() - V + 1, 0);
      } else {
        FormatNow(Par, Min(Par + V - 1, LastPar), false);
        NewLine = Min(FMoveTarget->GetLineNb() + V - 1, TotalLines - 1);
      }
      FMoveTarget->SetLineNb(std::clamp(NewLine, 0, TotalLines - 1));
      VerticalMove(ShiftDown);
      Moves = true;
      break;
    }
    case VK_BACK:
      KeyBackspace(Ctrl);
      break;
    case VK_DELETE:
      KeyDelete(Mods);
      break;
    case VK_INSERT:
      if (Alt) return;
      if (ShiftDown && !FReadOnly) {
        PasteFromClipboard();
      } else if (Ctrl) {
        CopyToClipboard();
      } else if (HasOption(rmoInsertKeyActive)) {
        setOverwrite(!FOverwrite);
        if (OnStyleChange) OnStyleChange(this);
      }
      return;
    case VK_TAB:
      if (Alt) {
        Key = Saved;
        return;
      }
      if (!FReadOnly) setSelText("\t");
      return;
    default:
      Key = Saved;
      return;
  }

  if (Moves) {
    const Boolean Moved = FMoveTarget->Pos != OldPos || FMoveTarget->GetLineNb() != OldLine;
    if (Moved) {
      if (ShiftDown) {
        PlaceSelection(FMoveTarget, FSelLength + (OldPos - FMoveTarget->Pos));
        const Integer NewLine = FCaret->GetLineNb();
        if (FColumnSel)
          InvalidateLines(Min(OldSelFirstLine, FSelStart->GetLineNb()), Max(OldSelLastLine, FSelEnd->GetLineNb()),
                          false);
        else
          InvalidateLines(Min(OldLine, NewLine), Max(OldLine, NewLine), false);
      } else {
        PlaceSelection(FMoveTarget, 0);
      }
    }
  }
  FUndo.ForceNew = true;
  UpdateCaret(false);
  if (FColumnSel) {
    const Integer Column = CaretBlockColumn();
    if (Column != FBlockEndCol) {
      FBlockEndCol = Column;
      if (FSelLength != 0) InvalidateSelection();
    }
  }
  ScrollInView();
  if (HandleAllocated()) UpdateWindow(getHandle());
}

Boolean TRiloMemo::RunHotKey(Word Key, TShiftState Shift) {
  switch (Key) {
    case 'B': SetBold(); return true;
    case 'I': SetItalic(); return true;
    case 'U': SetUnderline(); return true;
    case 'H': SetHighlight(); return true;
    case 'F': SetAltFont(); return true;
    case 'T': setSelText("\t"); return true;
    case 'P': setSelText("\r\n\x10\r\n"); return true;  // the byte 16 on a line of its own
    case 'Z':
      if (Shift.Contains(ssShift))
        Redo();
      else
        Undo();
      return true;
    default: return false;
  }
}

void TRiloMemo::DisplayOnlyKey(Word Key, TShiftState Shift) {
  const Boolean Ctrl = Shift.Contains(ssCtrl);
  const Integer T = getTopLine();
  const Integer V = Max(FVisibleLines, 1);
  const Integer Bottom = Max(TotalLines - V + 1, 0);
  const Integer RightEnd = Max(FWidestWidth + FRightMargin - getClientWidth(), 0);
  switch (Key) {
    case VK_UP: setTopLine(Max(T - 1, 0)); break;
    case VK_PRIOR: setTopLine(Ctrl ? 0 : Max(T - 1, 0)); break;
    case VK_DOWN: setTopLine(Min(T + 1, Bottom)); break;
    case VK_NEXT: setTopLine(Ctrl ? Bottom : Min(T + 1, Bottom)); break;
    case VK_HOME: setDisplayLeft(0); break;
    case VK_END: setDisplayLeft(RightEnd); break;
    case VK_LEFT: setDisplayLeft(Max(FDisplayLeft - FHScrollUnit, 0)); break;
    case VK_RIGHT: setDisplayLeft(Min(FDisplayLeft + FHScrollUnit, RightEnd)); break;
    default: return;
  }
  Key = 0;
  if (HandleAllocated()) UpdateWindow(getHandle());
}

void TRiloMemo::KeyUp(Word& Key, TShiftState Shift) {
  FKeyReleased = true;
  TRiloLayoutMemo::KeyUp(Key, Shift);  // OnKeyUp
  if (FDragging && !FDragOutside && Key == VK_CONTROL) SetScreenCursor(crDrag);
}

void TRiloMemo::KeyPress(Char& Key) {
  TRiloLayoutMemo::KeyPress(Key);  // OnKeyPress
  const unsigned char C = static_cast<unsigned char>(Key);
  if (FUpdateCount > 0 || FDragging || (FReadOnly && C != 3) || FDisplayOnly) return;
  switch (C) {
    case 3: CopyToClipboard(); break;
    case 5:
      Invalidate();
      CheckIntegrity();
      break;
    case 13: KeyEnter(); break;
    case 22: PasteFromClipboard(); break;
    case 24: CutToClipboard(); break;
    default:
      if (C >= 31 && C != 127) KeyTyped(Key);
      break;
  }
  // Under auto-repeat no key goes up between characters: paint now, so
  // that the window keeps up with the keys.
  if (!FKeyReleased) {
    if (HandleAllocated()) UpdateWindow(getHandle());
  } else {
    FKeyReleased = false;
  }
}
