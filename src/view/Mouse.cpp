// The mouse: the text position under the pointer and the cursor it shows
// (the line-selection arrow in the left margin, an arrow over the selection
// that can be dragged, a dynamic span's own cursor), presses that place the
// caret, extend the selection, select lines and words or start a column
// block or a drag of the selection, and releases that drop the dragged text,
// report clicks on spans with a context, paste the primary selection or open
// the context menu. Dragging itself is MouseDrag.cpp.
#include <algorithm>

#include "editing/Rilomemo.h"
#include "platform/controls/Menus.h"
#include "platform/win/Win.h"

Boolean TRiloMemo::TrackHover(Integer X, Integer Y) {
  FLastMouse = TPoint(X, Y);
  if (TotalLines <= 0) return false;
  const Integer T = getTopLine();
  const Integer LastVisible = T + Max(FVisibleLines, 1) - 1;
  const Integer Line = std::clamp(Max(LineNb(Y) + T, 0), 0, Max(Min(LastVisible, TotalLines - 1), 0));
  FHover->SetLineNb(Line);
  ParInfo* Par = FHover->GetPar();
  if (!Par->Formatted) return false;
  if (Line < TotalLines - 1 || LinePos(TotalLines - T) >= Y)
    FHover->SetColNb(ColNb(Par, FHover->GetParNb(), FHover->GetParLine(), X, HasOption(rmoKeepColumnPos)));
  else
    FHover->SetPos(TextLength);  // below the text: its end
  FHover->RightOfDyn();
  return true;
}

void TRiloMemo::UpdateHoverCursor(Integer X) {
  const Boolean InMargin = X < FLeftMargin - FDisplayLeft - 2 && !HasOption(rmoNoLineSelection);
  if (InMargin) {
    if (FLineSelLine < 0) {
      if (!FSpanCursor && !FOverSelection) FSavedCursor = getCursor();
      // The margin's arrow shows at once, not only at the next move.
      if (HandleAllocated())
        PostMessage(getHandle(), WM_SETCURSOR, reinterpret_cast<WPARAM>(getHandle()), MakeLParam(HTCLIENT, WM_MOUSEMOVE));
    }
    FLineSelLine = FHover->GetLineNb();
    FOverSelection = false;
    FSpanCursor = false;
    return;
  }
  if (FLineSelLine >= 0) {
    FLineSelLine = -1;
    setCursor(FSavedCursor);
  }
  if (!HasOption(rmoNoDragnDrop)) {
    const Integer Pos = FHover->Pos;
    const Boolean Over = Pos >= FSelStart->Pos && Pos < FSelEnd->Pos && !FColumnSel && !FReadOnly && !FDisplayOnly;
    if (Over && !FOverSelection) {
      if (!FSpanCursor) FSavedCursor = getCursor();
      FOverSelection = true;
      setCursor(crArrow);
    } else if (!Over && FOverSelection) {
      FOverSelection = false;
      setCursor(FSavedCursor);
    }
  }
  if (FOverSelection) return;
  const DynInfoRec* Rec = FHover->GetpDynInfo();
  if (FHover->Pos < TextLength && Rec != nullptr && Rec->IsStyled() && Rec->Cursor != 0) {
    if (!FSpanCursor) FSavedCursor = getCursor();
    FSpanCursor = true;
    setCursor(Rec->Cursor);
  } else if (FSpanCursor) {
    FSpanCursor = false;
    setCursor(FSavedCursor);
  }
}

void TRiloMemo::WMSetCursor(TMessage& Message) {
  const Integer Hit = static_cast<Smallint>(LoWord(static_cast<uintptr_t>(Message.LParam)));
  if (HandleAllocated() && reinterpret_cast<HWND>(Message.WParam) == getHandle() && Hit == HTCLIENT &&
      FLineSelLine >= 0) {
    SetCursor(CursorHandle(crRiloRightArrow));
    Message.Result = 1;
    return;
  }
  TRiloLayoutMemo::WMSetCursor(Message);
}

void TRiloMemo::MouseMove(TShiftState Shift, Integer X, Integer Y) {
  if (FUpdateCount == 0 && TrackHover(X, Y)) {
    if (!Shift.Contains(ssLeft)) UpdateHoverCursor(X);
    if (FButtonDown && Shift.Contains(ssLeft)) DragMove(Shift, X, Y);
  }
  TRiloLayoutMemo::MouseMove(Shift, X, Y);  // OnMouseMove
}

void TRiloMemo::MouseDown(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) {
  TRiloLayoutMemo::MouseDown(Button, Shift, X, Y);  // OnMouseDown
  // A press without a move before it: the position under it first.
  if (FLastMouse != TPoint(X, Y) && FUpdateCount == 0 && TrackHover(X, Y)) UpdateHoverCursor(X);
  FPressPos = FHover->Pos;
  if (Button == TMouseButton::mbLeft) {
    ClearColumnSelection();
    FRememberedX = MinInt;
    if (!FDisplayOnly) {
      FButtonDown = true;
      if (FWordMode) return;  // the press of a double click: the word is selected
      FVirtualSpaces = 0;
      if (FOverSelection && !FReadOnly) {
        // The selection is dragged: the caret shows where it would drop.
        FDragging = true;
        FDragOutside = false;
        FCaret = FHover;
        SetScreenCursor(crDrag);
        UpdateCaret(true);
        return;
      }
      if (FLineSelLine >= 0) {
        // A press in the margin selects the display line, with the paragraph
        // break on a paragraph's last line.
        FMoveTarget->Assign(FHover);
        const ParInfo* Par = FMoveTarget->GetPar();
        const Integer ParLine = FMoveTarget->GetParLine();
        const LineInfo& L = Par->Line(ParLine);
        Integer Length = L.Stop - L.Start;
        if (ParLine == Par->LineCount - 1 && FMoveTarget->GetParNb() < GetParCount() - 1) Length += 2;
        setSelStart(FMoveTarget->Pos - FMoveTarget->GetOffset() + L.Start);
        setSelLength(Length);
      } else {
        const Boolean Extend = Shift.Contains(ssShift);
        if (!Extend) setSelLength(0);
        if (Shift == TShiftState{ssAlt, ssLeft} && HasOption(rmoBlockSelection) && !FWordWrap) FColumnSel = true;
        FMoveTarget->Assign(FHover);
        if (HasOption(rmoKeepColumnPos) || FColumnSel) {
          const ParInfo* Par = FMoveTarget->GetPar();
          const Integer Offset = FMoveTarget->GetOffset();
          if (Offset >= Par->Length || Par->Text[Offset] == 9) {
            const Integer At = ColPos(FMoveTarget->GetPar(), FMoveTarget->GetParNb(), FMoveTarget->GetParLine(),
                                      FMoveTarget->GetColNb());
            FVirtualSpaces = Max(X - At, 0) / Max(FSpaceWidth, 1);
          }
        }
        if (Extend) {
          const Integer OldLine = FCaret->GetLineNb();
          PlaceSelection(FMoveTarget, FSelLength + (FCaret->Pos - FMoveTarget->Pos));
          InvalidateLines(Min(OldLine, FCaret->GetLineNb()), Max(OldLine, FCaret->GetLineNb()), true);
        } else {
          PlaceSelection(FMoveTarget, 0);
        }
      }
      FUndo.ForceNew = true;
      UpdateCaret(false);
      if (FColumnSel) {
        FBlockStartCol = CaretBlockColumn();
        FBlockEndCol = FBlockStartCol;
      }
    }
  }
  if (!Focused() && CanFocus()) SetFocus();
}

void TRiloMemo::DblClick() {
  if (!FDisplayOnly) {
    FWordMode = true;
    WordExtension(true);
    FWordStart = FSelStart->Pos;
    FWordEnd = FSelEnd->Pos;
    UpdateCaret(false);
  }
  TRiloLayoutMemo::DblClick();  // OnDblClick
}

Boolean TRiloMemo::ContextClick(TMouseButton Button) {
  if (FHover->Pos >= TextLength) return false;
  const DynInfoRec* Rec = FHover->GetpDynInfo();
  if (Rec == nullptr || !Rec->IsStyled() || Rec->Context == 0) return false;
  const Boolean Told = HasListeners() || FHighlighter != nullptr;
  if (!OnContext && !Told) return false;
  const Integer Context = Rec->Context;
  // The span: from the start of the record in force to the next record.
  FMoveTarget->Assign(FHover);
  const Integer Start = FMoveTarget->BackToDyn(0) ? FMoveTarget->Pos : 0;
  FMoveTarget->Assign(FHover);
  const Integer Stop = FMoveTarget->ForwardToDyn(TextLength) ? FMoveTarget->Pos : TextLength;
  if (Told) {
    std::string Text = GetTextPart(Start, Stop);
    const TMessage Handling = FLastMessage;
    TMessage Click{};
    Click.Msg = Button == TMouseButton::mbRight ? RM_CONTEXTRCLICK : RM_CONTEXTCLICK;
    Click.WParam = static_cast<WPARAM>(Context);
    Click.LParam = reinterpret_cast<LPARAM>(&Text);
    Perform(Click.Msg, Click.WParam, Click.LParam);
    if (FHighlighter != nullptr) {
      // A listener may have sent the memo other messages meanwhile; the
      // highlighter reads the click itself.
      FLastMessage = Click;
      FHighlighter->Notification(this, kListenerNotification);
    }
    // Text goes now: the memo goes on with the message it was handling.
    FLastMessage = Handling;
  }
  if (OnContext) OnContext(this, Context, Start, Stop);
  return true;
}

void TRiloMemo::MouseUp(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) {
  if (FWordMode) UpdateCaret(false);
  FButtonDown = false;
  FWordMode = false;
  FScrollDir = msNoScroll;
  if (Button == TMouseButton::mbRight && FOverSelection) {
    FOverSelection = false;
    setCursor(FSavedCursor);
  }
  FLastMouse = TPoint(X, Y);

  if (FDragging) {
    DropSelection(Shift);
    UpdateCaret(true);
    ScrollInView();
    FOverSelection = false;
    MouseMove(Shift, X, Y);  // the cursor for what is under the mouse now
    TRiloLayoutMemo::MouseUp(Button, Shift, X, Y);  // OnMouseUp
    return;
  }

  const Boolean Still = FHover->Pos == FPressPos;
  if ((Still || Button == TMouseButton::mbRight) && ContextClick(Button)) {
    TRiloLayoutMemo::MouseUp(Button, Shift, X, Y);
    return;
  }
  TRiloLayoutMemo::MouseUp(Button, Shift, X, Y);
  if (Button == TMouseButton::mbMiddle && Still && !FReadOnly && !FDisplayOnly) PastePrimaryAt(FHover->Pos);
  if (!FDisplayOnly) ScrollInView();
  if (Button == TMouseButton::mbRight) {
    // The menu runs its own message loop; the memo is in its final state first.
    const TPoint Screen = ClientToScreen(TPoint(X, Y));
    if (TPopupMenu* Menu = getPopupMenu()) {
      if (Menu->getAutoPopup()) {
        Menu->setPopupComponent(this);
        Menu->Popup(Screen.X, Screen.Y);
      }
    } else {
      if (FBuiltinMenu == nullptr) CreatePopupMenu();
      FBuiltinMenu->setPopupComponent(this);
      FBuiltinMenu->Popup(Screen.X, Screen.Y);
    }
  }
}

void TRiloMemo::WMCaptureChanged(TMessage& Message) {
  // Another window took the mouse while a button was down here: the release
  // will not come, so the press ends now and a dragged selection stays put.
  HWND Taker = reinterpret_cast<HWND>(Message.LParam);
  if (Taker != nullptr && HandleAllocated() && Taker != getHandle()) {
    FButtonDown = false;
    FWordMode = false;
    FScrollDir = msNoScroll;
    if (FDragging) EndSelectionDrag();
  }
  DefaultHandler(Message);
}
