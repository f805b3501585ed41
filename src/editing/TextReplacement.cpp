// SetSelTextBuf: the one operation through which every change of the text
// goes. This file holds the outline (checks, splitting, compensating codes,
// undo), the one-paragraph change, the bookkeeping after a change and the
// re-highlighting; the multi-paragraph change and the code-pair clean-up have
// files of their own.
#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "editing/MemoStrings.h"
#include "editing/ReplaceState.h"
#include "editing/Rilomemo.h"
#include "platform/Exceptions.h"
#include "platform/SysUtils.h"

namespace {
constexpr int64_t kMaxParagraph = 2147483547;

bool IsBlank(Char c) { return c == ' ' || c == '\t'; }

// Undoes the depth and update-counter raise of a replacement however it ends.
struct DepthGuard {
  Integer& Depth;
  Integer& Counter;
  DepthGuard(Integer& D, Integer& C) : Depth(D), Counter(C) {
    ++Depth;
    ++Counter;
  }
  ~DepthGuard() {
    --Depth;
    if (Counter > 0) --Counter;
  }
};
}  // namespace

void TRiloMemo::SetSelTextBuf(PCChar Buf) {
  PChar Txt = const_cast<PChar>(Buf);
  if (OnBeforeChange) OnBeforeChange(this, Txt);
  const Cardinal TxtLen = StrLen(Txt);
  if (FSelLength == 0 && TxtLen == 0) return;
  if (TxtLen > static_cast<Cardinal>(kMaxParagraph)) throw Exception("Text too long");
  // A private copy: the caller's buffer may be part of what is replaced.
  const std::string NewText(Txt ? Txt : "", TxtLen);
  {
    DepthGuard Guard(FReplaceDepth, FUpdateCount);
    ReplaceSelection(NewText);
  }
  if (FUpdateCount == 0) {
    UpdateModified();
    ScrollInView();
  }
}

void TRiloMemo::ClearSelection() { setSelText(""); }

void TRiloMemo::Clear() { SetTextBuf(""); }

// Deletes the column block paragraph by paragraph; the caret ends at the block's
// left column in the paragraph that held it. Returns False when the block was empty.
Boolean TRiloMemo::DeleteColumnBlock() {
  FBlockMode = false;
  const Integer LoCol = std::min(FBlockStartCol, FBlockEndCol);
  const Integer HiCol = std::max(FBlockStartCol, FBlockEndCol);
  const Integer First = FSelStart->GetParNb();
  const Integer Last = FSelEnd->GetParNb();
  const Integer CaretPar = FCaret->GetParNb();
  for (Integer i = First; i <= Last; ++i) {
    const ParInfo* Par = GetParPtr(i);
    const Integer A = ColumnToOffset(Par, LoCol, FTabStops, FStaticFormat);
    const Integer B = ColumnToOffset(Par, HiCol, FTabStops, FStaticFormat);
    if (B <= A) continue;
    const Integer Start = ParStart(i);
    FSelStart->SetPos(Start + A);
    FSelEnd->Assign(FSelStart);
    FSelEnd->SetPos(Start + B);
    FCaret = FSelStart;
    FSelLength = B - A;
    SetSelTextBuf(nullptr);
  }
  const ParInfo* Par = GetParPtr(CaretPar);
  const Integer Pos = ParStart(CaretPar) + ColumnToOffset(Par, LoCol, FTabStops, FStaticFormat);
  FSelStart->SetPos(Pos);
  FSelEnd->Assign(FSelStart);
  FCaret = FSelStart;
  FSelLength = 0;
  return true;
}

void TRiloMemo::ReplaceSelection(const std::string& NewText) {
  if (FBlockMode) {
    DeleteColumnBlock();
    if (NewText.empty()) return;
  }

  // A selection end between the CR and the LF of a break is taken at the next
  // paragraph's start: a break is replaced whole or not at all.
  if (FSelStart->GetOffset() > FSelStart->GetPar()->Length) FSelStart->SetPos(FSelStart->Pos + 1);
  if (FSelEnd->Pos < FSelStart->Pos) FSelEnd->Assign(FSelStart);
  if (FSelEnd->GetOffset() > FSelEnd->GetPar()->Length) FSelEnd->SetPos(FSelEnd->Pos + 1);

  FVirtualSpaces = 0;
  FRememberedX = MinInt;
  const Boolean HadPendingMod = FModLastPar >= 0;
  ExtendMods(FSelStart->GetParNb(), FSelStart->GetParLine(), FSelEnd->GetParNb());
  FModified = true;

  TReplaceState S;
  S.HadPendingMod = HadPendingMod;
  // Style toggles of the new text.
  TRiloFontStyles Toggles = 0;
  if (FStaticFormat)
    for (Char c : NewText)
      if (static_cast<unsigned char>(c) < 26) ApplyStyleCode(Toggles, c);

  // Pieces: a CR ends a piece, an LF right after it belongs to the break.
  {
    const char* p = NewText.data();
    const char* End = p + NewText.size();
    const char* PieceStart = p;
    while (p < End) {
      if (*p == '\r') {
        S.Pieces.push_back({PieceStart, static_cast<Integer>(p - PieceStart)});
        ++p;
        if (p < End && *p == '\n') ++p;
        PieceStart = p;
      } else {
        ++p;
      }
    }
    S.Pieces.push_back({PieceStart, static_cast<Integer>(End - PieceStart)});
  }

  // Undo and redo put back exactly what a record holds: trimming, compensating
  // codes or a clean-up there would make the text differ from what the other
  // records expect, and the clean-up's own records would overwrite them.
  const Boolean Replaying = FUndo.Replaying;
  if (HasOption(rmoDiscardTrailingSpaces) && !Replaying) {
    const Boolean EndsAtParEnd = FSelEnd->GetOffset() >= FSelEnd->GetPar()->Length;
    if (S.Pieces.size() > 1 || EndsAtParEnd) {
      const TReplacePiece& First = S.Pieces.front();
      if (std::all_of(First.Text, First.Text + First.Length, IsBlank)) {
        const ParInfo* Par = FSelStart->GetPar();
        Integer Off = FSelStart->GetOffset();
        Integer n = 0;
        while (Off - n > 0 && IsBlank(Par->Text[Off - n - 1])) ++n;
        if (n > 0) {
          FSelStart->SetPos(FSelStart->Pos - n);
          ExtendMods(FSelStart->GetParNb(), FSelStart->GetParLine(), FSelEnd->GetParNb());
        }
      }
      for (size_t k = 0; k < S.Pieces.size(); ++k) {
        if (k + 1 == S.Pieces.size() && !EndsAtParEnd) break;
        TReplacePiece& Piece = S.Pieces[k];
        while (Piece.Length > 0 && IsBlank(Piece.Text[Piece.Length - 1])) --Piece.Length;
      }
    }
  }

  // Both ends of the range with what is needed of them after the change.
  S.LoPos = FSelStart->Pos;
  S.HiPos = FSelEnd->Pos;
  S.LoPar = FSelStart->GetParNb();
  S.HiPar = FSelEnd->GetParNb();
  S.LoOff = FSelStart->GetOffset();
  S.HiOff = FSelEnd->GetOffset();
  S.LoLine = FSelStart->GetParLine();
  S.HiLine = FSelEnd->GetParLine();
  S.FirstSelLine = ParFirstLine(S.LoPar) + S.LoLine;
  S.LastSelLine = ParFirstLine(S.HiPar) + S.HiLine;
  S.StartDyn = FSelStart->GetDynNb();
  S.StartState = FSelStart->GetDynInfo();
  FSelEnd->RightOfDyn();
  S.EndDyn = FSelEnd->GetDynNb();
  FEndDynState = FSelEnd->GetDynInfo();
  if (FWidestLine >= S.FirstSelLine && FWidestLine <= S.LastSelLine) FWidestLine = -1;
  FLineSelLine = -1;

  const std::string Removed = GetTextPart(S.LoPos, S.HiPos);
  if (FStaticFormat)
    for (Char c : Removed)
      if (static_cast<unsigned char>(c) < 26) ApplyStyleCode(Toggles, c);

  // Compensating codes keep the style behind the edit what it was, so the
  // start styles of the following lines and paragraphs stay valid.
  if (!FCleanupRunning && !FNoCompensation && !Replaying) {
    static const Char kOrder[] = {kCodeUnderline, kCodeItalic, kCodeBold, kCodeHighlight, kCodeAltFont};
    for (Char Code : kOrder)
      if (Toggles & StyleCodeBit(Code)) S.Comp.push_back(Code);
  }

  int64_t Inserted = static_cast<int64_t>(S.Comp.size()) + 2 * (static_cast<int64_t>(S.Pieces.size()) - 1);
  for (const TReplacePiece& Piece : S.Pieces) Inserted += Piece.Length;
  if (Inserted > kMaxParagraph) throw Exception("Text too long");
  S.Inserted = static_cast<Integer>(Inserted);
  if (int64_t(TextLength) - (S.HiPos - S.LoPos) + Inserted > MaxInt) throw Exception("Text too long");

  FUndo.Record(S.LoPos, S.HiPos - S.LoPos, FCaret->Pos, Removed.c_str(), static_cast<Integer>(Removed.size()),
               S.Inserted);

  if (S.LoPar == S.HiPar && S.Pieces.size() == 1)
    ReplaceOneParagraph(S);
  else
    ReplaceParagraphs(S);

  AfterTextChange(S);
  MoveNavigatorsAfterEdit(S);
  Rehighlight(S);

  FSelLength = 0;
  FBlockMode = false;
  FColumnSel = false;
  Integer Caret = S.LoPos + S.Inserted;
  if (!Replaying) CleanupCodePairs(S.LoPar, S.LoPar + S.NewCount - 1, Caret);

  FSelStart->Invalidate();
  FSelStart->SetPos(Caret);
  FSelEnd->Invalidate();
  FSelEnd->SetPos(Caret);
  FCaret = FSelStart;
  FSelLength = 0;
}

void TRiloMemo::ReplaceOneParagraph(TReplaceState& S) {
  ParInfo* Par = GetParPtr(S.LoPar);
  const TReplacePiece& Piece = S.Pieces.front();
  const Integer Ins = S.Inserted;
  const Integer Replaced = S.HiOff - S.LoOff;
  const int64_t NewLength64 = int64_t(Par->Length) - Replaced + Ins;
  if (NewLength64 > kMaxParagraph) throw Exception("Text too long");
  const Integer NewLength = static_cast<Integer>(NewLength64);
  const Integer Diff = Ins - Replaced;

  // The buffer is kept while it holds the text and is less than an eighth too large.
  const int64_t Need = int64_t(NewLength) + 1;
  const int64_t Capacity = Par->Text ? int64_t(StrBufSize(Par->Text)) : 0;
  if (Capacity >= Need && Capacity * 8 < Need * 9) {
    std::memmove(Par->Text + S.LoOff + Ins, Par->Text + S.HiOff, static_cast<size_t>(Par->Length - S.HiOff));
  } else {
    const int64_t Size = Need + NewLength / 64;
    if (Size > MaxInt) throw Exception("Text too long");
    PChar Buffer = StrAlloc(static_cast<Cardinal>(Size));
    if (S.LoOff > 0) std::memcpy(Buffer, Par->Text, static_cast<size_t>(S.LoOff));
    if (Par->Length > S.HiOff)
      std::memcpy(Buffer + S.LoOff + Ins, Par->Text + S.HiOff, static_cast<size_t>(Par->Length - S.HiOff));
    StrDispose(Par->Text);
    Par->Text = Buffer;
  }
  if (Piece.Length > 0) std::memcpy(Par->Text + S.LoOff, Piece.Text, static_cast<size_t>(Piece.Length));
  if (!S.Comp.empty()) std::memcpy(Par->Text + S.LoOff + Piece.Length, S.Comp.data(), S.Comp.size());
  Par->Text[NewLength] = 0;
  Par->Length = NewLength;

  // Records inside the range go; the ones behind it move with the text.
  const Integer RemovedRecs = S.EndDyn - S.StartDyn;
  if (RemovedRecs > 0) {
    std::memmove(&Par->Dyns[S.StartDyn], &Par->Dyns[S.EndDyn],
                 static_cast<size_t>(Par->DynCount - S.EndDyn) * sizeof(DynInfoRec));
    Par->DynCount -= RemovedRecs;
  }
  for (Integer k = S.StartDyn; k < Par->DynCount; ++k) Par->Dyns[k].Start += Diff;
  S.DynRemoved = RemovedRecs > 0;

  // Display lines are patched until layout runs, so that layout can stop early
  // where the new lines meet the old ones.
  const Integer NewStop = S.LoOff + Ins;
  if (S.LoLine == S.HiLine) {
    Par->Line(S.LoLine).Stop += Diff;
  } else {
    Par->Line(S.LoLine).Stop = NewStop;
    for (Integer l = S.LoLine + 1; l < S.HiLine; ++l) {
      LineInfo& L = Par->Line(l);
      L.Start = L.Stop = L.JustifyStart = NewStop;
      L.SpaceCount = 0;
    }
    LineInfo& EndLine = Par->Line(S.HiLine);
    EndLine.Start = NewStop;
    EndLine.Stop += Diff;
    EndLine.JustifyStart = std::max(EndLine.JustifyStart + Diff, NewStop);
  }
  {
    LineInfo& StartLine = Par->Line(S.LoLine);
    StartLine.JustifyStart = std::min(StartLine.JustifyStart, StartLine.Stop);
  }
  for (Integer l = S.HiLine + 1; l < Par->LineCount; ++l) {
    LineInfo& L = Par->Line(l);
    L.Start += Diff;
    L.Stop += Diff;
    L.JustifyStart += Diff;
  }
  if (FReplaceDepth <= 1 && !S.HadPendingMod) FOneParagraph = true;
  if (S.DynRemoved) {
    const Integer OldCount = Par->LineCount;
    FLinesAcc->Par = Par;
    FLinesAcc->SetCount(S.LoLine + 1);
    LineInfo& L = Par->Line(S.LoLine);
    L.Stop = NewLength;
    Integer Count = 0;
    while (Count < Par->DynCount && Par->Dyns[Count].Start <= L.Start) ++Count;
    L.StartDyn = Count;
    S.LineDiff = Par->LineCount - OldCount;
    FOneParagraph = false;
  }
  Par->Formatted = false;
  // Later paragraphs keep absolute offsets and line numbers.
  ShiftParagraphs(S.LoPar + 1, Diff, S.LineDiff);
  S.LenDiff = Diff;
  S.ParDiff = 0;
  S.NewCount = 1;
}

void TRiloMemo::AfterTextChange(TReplaceState& S) {
  TextLength += S.LenDiff;
  TotalLines += S.LineDiff;
  if (FWidestLine > S.LastSelLine) FWidestLine += S.LineDiff;
  if (FModLastPar >= 0) {
    if (FModLastPar >= S.HiPar)
      FModLastPar += S.ParDiff;
    else if (FModLastPar > S.LoPar + S.NewCount - 1)
      FModLastPar = S.LoPar + S.NewCount - 1;
    if (FModFirstLine > S.LastSelLine) FModFirstLine += S.LineDiff;
    // Lines that the edit itself added or removed: the window scrolls by them too.
    FModExtraLines += S.LineDiff;
  }
  AdjustUpCacheAfterEdit(S.LoPar, S.HiPar, S.NewCount);
}

void TRiloMemo::MoveNavigatorsAfterEdit(const TReplaceState& S) {
  const Integer Count = NavList->Count();
  for (Integer i = 0; i < Count; ++i) {
    auto* Nav = static_cast<TRiloNavigator*>(NavList->Items(i));
    // A navigator right behind a non-empty range stays with the character it
    // stands before; one at an insertion point stays before the inserted text.
    if (Nav->Pos > S.HiPos || (Nav->Pos == S.HiPos && S.HiPos > S.LoPos)) {
      const Integer NewPos = Nav->Pos + S.LenDiff;
      if (Nav->Par != nullptr && Nav->ParNb > S.HiPar && Nav->Pos > S.HiPos) {
        // A later paragraph: same record contents, new slot and numbers.
        Nav->ParNb += S.ParDiff;
        Nav->Par = GetParPtr(Nav->ParNb);
        if (Nav->Lines) Nav->Lines->Par = Nav->Par;
        Nav->Pos = NewPos;
      } else {
        Nav->Invalidate();
        Nav->Pos = NewPos;
      }
    } else if (Nav->Pos >= S.LoPos) {
      Nav->Invalidate();
      Nav->Pos = S.LoPos;
    } else if (Nav->Par != nullptr && Nav->ParNb == S.LoPar) {
      // Before the range in the start paragraph: its lines may have changed.
      Nav->Par = GetParPtr(Nav->ParNb);
      if (Nav->Lines) Nav->Lines->Par = Nav->Par;
      Nav->ParLine = kInvalid;
    }
  }
}

void TRiloMemo::Rehighlight(TReplaceState& S) {
  const Integer LastNew = S.LoPar + S.NewCount - 1;
  Integer RangeStart = S.LoPos;
  Integer RangeStop = S.LoPos + S.Inserted;
  Boolean Widened = false;
  const DynInfoRec& StartState = S.StartState;
  const Byte RegionBits = kDynStyled | kDynRegion;

  if ((StartState.Style & RegionBits) == RegionBits) {
    if (StartState.Level == -1) {
      // An application region: re-parse from the record before to the one after.
      FEditNav->SetPos(RangeStart);
      if (FEditNav->BackToDyn(0)) {
        RangeStart = FEditNav->Pos;
        Widened = true;
        ExtendMods(FEditNav->GetParNb(), FEditNav->GetParLine(), LastNew);
      }
      FEditNav->SetPos(RangeStop);
      if (FEditNav->ForwardToDyn(TextLength)) {
        RangeStop = FEditNav->Pos;
        Widened = true;
        ExtendMods(S.LoPar, 0, FEditNav->GetParNb());
      }
    } else {
      // An edit inside the key that opened the region re-parses from that key.
      FEditNav->SetPos(RangeStart);
      const Integer StartOfPar = ParStart(FEditNav->GetParNb());
      while (FEditNav->BackToDyn(StartOfPar)) {
        const DynInfoRec& Rec = FEditNav->GetPar()->Dyns[FEditNav->DynNb];
        if (S.LoPos - FEditNav->Pos > Rec.StartKeyLen) {
          // A keyword span laid over a longer key does not reach the edit by
          // itself; the record it covers tells whether that key does.
          if ((Rec.Style & RegionBits) == RegionBits && Rec.Level >= 0 && Rec.KeyStack[Rec.Level] >= 0) continue;
          break;
        }
        RangeStart = FEditNav->Pos;
        Widened = true;
        ExtendMods(FEditNav->GetParNb(), FEditNav->GetParLine(), LastNew);
        if ((Rec.Style & RegionBits) != RegionBits || Rec.Level == -1) break;
      }
    }
  }
  if ((FEndDynState.Style & RegionBits) == RegionBits && FEndDynState.StopKeyLen > 0) {
    // An edit just before a closing key re-parses up to the key's end.
    FEditNav->SetPos(RangeStop);
    const ParInfo* Par = FEditNav->GetPar();
    const Integer Limit =
        std::min(RangeStop + Integer(FEndDynState.StopKeyLen), ParStart(FEditNav->GetParNb()) + Par->Length);
    if (FEditNav->ForwardToDyn(Limit)) {
      FEndDynState = FEditNav->GetPar()->Dyns[FEditNav->DynNb];
      RangeStop = FEditNav->Pos;
      Widened = true;
    }
  }
  if (Widened) FOneParagraph = false;

  const Boolean PlainDynamic = (StartState.Style & RegionBits) == kDynStyled;
  if (S.DynRemoved) {
    const Integer AfterPos = S.LoPos + S.Inserted;
    const Boolean EndIsApplication = (FEndDynState.Style & RegionBits) == kDynStyled && AfterPos < TextLength;
    if (S.Inserted == 0) {
      // Nothing was inserted: one record at the edit point puts back the state
      // that held behind the removed range. A computed region put back there
      // is what re-parsing compares its result with: a plain record in its
      // place would pass for the old state wherever the region before the edit
      // happens to close at the edit point, and re-parsing would stop there
      // although what follows changed.
      const Boolean EndIsComputed = FEndDynState.IsRegion() && !PlainDynamic;
      if (EndIsApplication || EndIsComputed || (StartState.Style & kDynStyled)) {
        DynInfoRec Resume = FEndDynState;
        if (!EndIsApplication && !EndIsComputed) {
          Resume = StartState;
          Resume.Style = 0;
        }
        FEditNav->Invalidate();
        FEditNav->SetPos(S.LoPos);
        FEditNav->AddDyn(Resume);
      }
    } else {
      // The inserted text carries no dynamic style; a style in force behind
      // the edit resumes after it.
      if (StartState.Style & kDynStyled) {
        DynInfoRec Plain = StartState;
        Plain.Style = 0;
        FEditNav->SetPos(S.LoPos);
        FEditNav->AddDyn(Plain);
      }
      if (EndIsApplication) {
        FEditNav->Invalidate();
        FEditNav->SetPos(AfterPos);
        FEditNav->AddDyn(FEndDynState);
      }
    }
    InvalidateNavs(NavList, S.LoPos - 1, LastNew);
  }
  if (PlainDynamic && !S.DynRemoved) return;

  if (OnParse) OnParse(this, RangeStart, RangeStop);
  FEditNav->Invalidate();
  FEditNav->SetPos(RangeStart);
  const Integer ParNb = FEditNav->GetParNb();
  ParInfo* Par = GetParPtr(ParNb);
  if (FReplaceDepth > 1) {
    // Nested replacements leave the paragraph to be parsed when it is laid out.
    Par->Formatted = false;
    Par->StartStopParsed = false;
    Par->KeywordsApplied = false;
    return;
  }
  // Later paragraphs are parsed when they are laid out.
  const Integer Stop = std::min(RangeStop, ParStart(ParNb) + Par->Length);
  // Under an application style with nothing inserted there is no text to parse,
  // and a pass over the empty stretch would take away the record that ends the
  // style at the edit point.
  const Boolean NothingToParse = PlainDynamic && RangeStart == RangeStop;
  if (Par->StartStopParsed && !NothingToParse) {
    FReparseStop->Invalidate();
    FReparseStop->SetPos(Stop);
    ApplyStartStopKeyList(FEditNav, FReparseStop);
  }
  Par = GetParPtr(ParNb);
  if (Par->KeywordsApplied) {
    FEditNav->Invalidate();
    FEditNav->SetPos(RangeStart);
    FReparseStop->Invalidate();
    FReparseStop->SetPos(Stop);
    ApplyKeywordsList(FEditNav, FReparseStop);
    GetParPtr(ParNb)->KeywordsApplied = true;
  }
}
