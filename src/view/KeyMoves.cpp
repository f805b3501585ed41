// Caret movement by keys: character and word steps left and right, and the
// vertical moves that keep the remembered x. Each moves the move target,
// which the key handler then turns into the caret and the selection.
#include "editing/Rilomemo.h"

namespace {

bool IsBlank(Char C) { return C == ' ' || C == '\t'; }

}  // namespace

Boolean TRiloMemo::MoveLeft(Boolean Ctrl) {
  TRiloNavigator* T = FMoveTarget;
  if (T->Pos == 0 && FVirtualSpaces == 0) return false;
  // The break set: the delimiters and the two characters of a paragraph break.
  auto IsBreak = [this](Char C) { return C == 13 || C == 10 || IsDelimiter(C); };

  if (Ctrl) {
    FVirtualSpaces = 0;
    if (T->Pos == 0) return true;
    Integer P = T->Pos;
    // The first step always happens, so that a paragraph start is left for
    // the end of the paragraph before it; delimiters are stepped over.
    do {
      --P;
    } while (P > 0 && IsDelimiter(getChar(P)));
    if (getChar(P) == 10) {
      --P;  // onto the CR: the end of the previous paragraph
    } else {
      while (P > 0 && !IsBreak(getChar(P - 1))) --P;
    }
    T->SetPos(P);
    return true;
  }

  if (FVirtualSpaces > 0) {
    --FVirtualSpaces;
    return true;
  }
  const Integer ParStart = T->Pos - T->GetOffset();
  const Boolean PassCodes = FPassOverCodes && FStaticFormat;
  Integer P = T->Pos;
  const Boolean AtStart = P == ParStart;
  Boolean OnlyCodes = false;
  if (!AtStart) {
    --P;
    // A visible character is passed together with the codes in front of it.
    if (PassCodes)
      while (P > ParStart && IsStyleCode(getChar(P))) --P;
    OnlyCodes = PassCodes && P == ParStart && IsStyleCode(getChar(P));
  }
  if ((AtStart || OnlyCodes) && !FColumnSel && T->GetParNb() > 0) {
    P = ParStart - 2;
    if (HasOption(rmoDiscardTrailingSpaces)) {
      const Integer PrevStart = ParStart - 2 - GetParPtr(T->GetParNb() - 1)->Length;
      while (P > PrevStart && IsBlank(getChar(P - 1))) --P;
    }
  }
  T->SetPos(P);
  return true;
}

void TRiloMemo::MoveRight(Boolean Ctrl) {
  TRiloNavigator* T = FMoveTarget;
  auto IsBreak = [this](Char C) { return C == 13 || C == 10 || IsDelimiter(C); };

  if (Ctrl) {
    FVirtualSpaces = 0;
    Integer P = T->Pos;
    // The end of the text reads as a CR, but there is no paragraph after it.
    if (P >= TextLength) return;
    if (getChar(P) == 13) {
      P += 2;
    } else {
      const Integer From = P;
      while (P < TextLength && !IsBreak(getChar(P))) ++P;
      if (P == From && getChar(P) == 13) P += 2;
      while (P < TextLength && IsDelimiter(getChar(P))) ++P;
    }
    T->SetPos(Min(P, TextLength));
    return;
  }

  const Boolean AtParEnd = T->GetOffset() >= T->GetPar()->Length;
  const Boolean IntoVirtual = HasOption(rmoKeepColumnPos) && !HasOption(rmoWrapCaret);
  if (AtParEnd && (IntoVirtual || FColumnSel)) {
    ++FVirtualSpaces;
    return;
  }
  if (T->Pos >= TextLength) return;
  FVirtualSpaces = 0;
  Integer P = T->Pos;
  if (FStaticFormat && FPassOverCodes)
    while (P < TextLength && IsStyleCode(getChar(P))) ++P;
  if (HasOption(rmoDiscardTrailingSpaces) && !FColumnSel) {
    // Trailing blanks are passed in one step to the next paragraph.
    const Integer From = P;
    while (P < TextLength && IsBlank(getChar(P))) ++P;
    if (getChar(P) != 13) P = From;
  }
  P += getChar(P) == 13 ? 2 : 1;
  T->SetPos(Min(P, TextLength));
}

void TRiloMemo::VerticalMove(Boolean Shift) {
  TRiloNavigator* T = FMoveTarget;
  FVirtualSpaces = 0;
  const Boolean Keep = HasOption(rmoKeepColumnPos);
  if (FRememberedX == MinInt || (!FWordWrap && HasOption(rmoPutExtraSpaces) && !Keep)) FRememberedX = FCaretX;
  ParInfo* Par = T->GetPar();
  const Integer ParNb = T->GetParNb();
  const Integer ParLine = T->GetParLine();
  T->SetColNb(ColNb(Par, ParNb, ParLine, FRememberedX, Keep));
  if ((FColumnSel || Keep) && (!Shift || FColumnSel)) {
    // Beyond the end of a shorter line the caret keeps its x in virtual space.
    const Integer Offset = T->GetOffset();
    const Boolean AtEnd = Offset >= Par->Length;
    const Boolean OnTab = !AtEnd && Par->Text[Offset] == 9;
    if (AtEnd || OnTab) {
      const Integer X = ColPos(Par, ParNb, ParLine, T->GetColNb());
      if (FRememberedX > X) FVirtualSpaces = (FRememberedX - X) / Max(FSpaceWidth, 1);
    }
  }
}
