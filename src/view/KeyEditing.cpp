// Editing keys: Backspace and Delete (with Ctrl and Shift, over style codes,
// back to the previous indentation), Enter with auto-indent and overwrite,
// and typed characters.
#include <string>

#include "editing/Rilomemo.h"

namespace {

bool IsBlank(Char C) { return C == ' ' || C == '\t'; }

// Leading tabs and spaces of a display line of Par.
Integer LeadingBlanks(const ParInfo* Par, const LineInfo& Line) {
  Integer N = 0;
  while (Line.Start + N < Line.Stop && IsBlank(Par->Text[Line.Start + N])) ++N;
  return N;
}

}  // namespace

void TRiloMemo::KeyBackspace(Boolean Ctrl) {
  FRememberedX = MinInt;
  if (FReadOnly) return;
  if (FSelLength != 0) {
    ClearSelection();
    return;
  }
  const Integer Caret = FCaret->Pos;
  const Integer ParStart = Caret - FCaret->GetOffset();
  auto IsBreak = [this](Char C) { return C == 13 || C == 10 || IsDelimiter(C); };
  // Selects back from the caret to From and deletes; no paint sees the
  // selection half made.
  auto DeleteBackTo = [&](Integer From) {
    FFormatting = true;
    setSelLength(From - Caret);
    FFormatting = false;
    ClearSelection();
  };

  if (Ctrl) {
    // The word before the caret with the delimiters after it, inside the paragraph.
    Integer From = Caret;
    if (From > ParStart) --From;
    while (From > ParStart && IsBreak(getChar(From))) --From;
    while (From > ParStart && !IsBreak(getChar(From - 1))) --From;
    DeleteBackTo(From);
    return;
  }
  if (Caret == ParStart && FVirtualSpaces == 0) {
    DeleteBackTo(Caret - 2);  // the paragraph break: joins the paragraph to the one before
    return;
  }
  if (HasOption(rmoBackIndent)) {
    const Integer Column = getSelCol();
    const ParInfo* Par = FCaret->GetPar();
    const LineInfo& Line = Par->Line(FCaret->GetParLine());
    if (Column > 0 && Column == LeadingBlanks(Par, Line)) {
      // Back to the indentation of the nearest line above that is indented less.
      Integer Indent = 0;
      for (Integer L = FCaret->GetLineNb() - 1; L >= 0; --L) {
        FEditNav->SetLineNb(L);
        const ParInfo* Above = FEditNav->GetPar();
        const Integer N = LeadingBlanks(Above, Above->Line(FEditNav->GetParLine()));
        if (N < Column) {
          Indent = N;
          break;
        }
      }
      const Integer Real = FCaret->GetColNb();
      if (Indent >= Real) {
        FVirtualSpaces = Indent - Real;
      } else {
        FVirtualSpaces = 0;
        DeleteBackTo(ParStart + Line.Start + Indent);
      }
      return;
    }
  }
  if (FVirtualSpaces > 0) {
    --FVirtualSpaces;
    return;
  }
  // The character before the caret, with the style codes in front of it.
  Integer From = Caret - 1;
  while (FStaticFormat && From > 0 && IsStyleCode(getChar(From))) {
    FCharNav->SetPos(From);
    From -= FCharNav->GetOffset() == 0 ? 2 : 1;
  }
  DeleteBackTo(From);
}

void TRiloMemo::KeyDelete(TShiftState Shift) {
  if (FReadOnly) return;
  const Boolean Keep = HasOption(rmoKeepColumnPos);
  const Integer RememberedX = Keep && FSelLength == 0 ? FCaretX : MinInt;
  const Integer Caret = FCaret->Pos;
  const Integer Offset = FCaret->GetOffset();
  const ParInfo* Par = FCaret->GetPar();

  if (Shift.Contains(ssShift)) {
    if (FSelLength != 0) {
      CutToClipboard();
    } else {
      setSelLength(Offset == 0 ? -2 : -1);
      ClearSelection();
    }
  } else if (Shift.Contains(ssCtrl) && FSelStart->GetLineNb() == FSelEnd->GetLineNb()) {
    // From the selection start to the end of its display line.
    const Integer Start = FSelStart->Pos;
    const LineInfo& Line = FSelStart->GetPar()->Line(FSelStart->GetParLine());
    const Integer LineEnd = FSelStart->Pos - FSelStart->GetOffset() + Line.Stop;
    setSelStart(Start);
    setSelLength(LineEnd - Start);
    ClearSelection();
  } else if (FSelLength == 0) {
    Integer To = Caret;
    if (Offset >= Par->Length) {
      To = Caret + 2;  // the paragraph break: joins the next paragraph to this one
    } else {
      // The style codes at the caret go with the character after them.
      Integer Off = Offset;
      while (FStaticFormat && Off < Par->Length && IsStyleCode(Par->Text[Off])) ++Off;
      To = Caret + (Off - Offset) + (Off >= Par->Length ? 2 : 1);
    }
    setSelLength(To - Caret);
    ClearSelection();
  } else {
    ClearSelection();
  }

  if (RememberedX != MinInt) {
    UpdateCaret(false);
    if (FCaretX < RememberedX) FVirtualSpaces = (RememberedX - FCaretX) / Max(FSpaceWidth, 1);
  }
}

void TRiloMemo::KeyEnter() {
  if (FOverwrite && FSelLength == 0) {
    // Overwriting, Enter only goes to the next line; at the end it adds one.
    const Integer Line = FCaret->GetLineNb();
    if (Line < TotalLines - 1) {
      setSelLine(Line + 1);
      ScrollInView();
    } else {
      setSelStart(TextLength);
      setSelText("\r\n");
    }
    return;
  }
  if (FSelLength == 0 && HasOption(rmoAutoIndent)) {
    // The indentation of this line, or of the nearest non-empty one above,
    // no longer than the caret column.
    Integer L = FCaret->GetLineNb();
    std::string Text = getLines(L);
    while (Text.empty() && L > 0) Text = getLines(--L);
    const size_t Limit = static_cast<size_t>(Max(getSelCol(), 0));
    size_t N = 0;
    while (N < Text.size() && N < Limit && IsBlank(Text[N])) ++N;
    const std::string Indent = Text.substr(0, N);
    if (HasOption(rmoDiscardTrailingSpaces) && FCaret->GetOffset() >= FCaret->GetPar()->Length) {
      // Blanks at a paragraph end would be discarded: the indentation is
      // where the caret stands, in virtual space, until something is typed.
      setSelText("\r\n");
      Integer Columns = 0;
      for (char C : Indent) Columns += C == '\t' ? FTabStops : 1;
      FVirtualSpaces = Columns;
      UpdateCaret(false);
      ScrollInView();
    } else {
      setSelText("\r\n" + Indent);
    }
    return;
  }
  setSelText("\r\n");
}

void TRiloMemo::KeyTyped(Char Key) {
  if (FOverwrite && FSelLength == 0 && FCaret->GetOffset() < FCaret->GetPar()->Length) {
    setSelLength(1);  // the character under the caret is replaced
  } else if (Key == ' ' && FSelLength == 0 && HasOption(rmoDiscardTrailingSpaces) && HasOption(rmoKeepColumnPos) &&
             FCaret->GetOffset() >= FCaret->GetPar()->Length) {
    // A blank at a paragraph end would be discarded: the caret moves instead.
    ++FVirtualSpaces;
    UpdateCaret(false);
    ScrollInView();
    return;
  }
  setSelText(std::string(1, Key));
}
