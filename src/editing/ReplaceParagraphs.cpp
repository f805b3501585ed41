// The multi-paragraph text change of SetSelTextBuf: the paragraphs from the
// selection start's to the selection end's are replaced by one new paragraph
// per piece of the new text, built in the scratch list shared by all memos.
#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "editing/ReplaceState.h"
#include "editing/Rilomemo.h"
#include "platform/Exceptions.h"
#include "platform/SysUtils.h"

namespace {
constexpr int64_t kMaxParagraph = 2147483547;

// A paragraph buffer of n characters with one sixty-fourth of spare room.
PChar AllocParText(Integer n) {
  const int64_t Size = int64_t(n) + n / 64 + 1;
  if (Size > MaxInt) throw Exception("Text too long");
  return StrAlloc(static_cast<Cardinal>(Size));
}

void AppendRecords(ParInfo& Par, const DynInfoRec* Recs, Integer Count, Integer Shift) {
  if (Count <= 0) return;
  const Integer Old = Par.DynCount;
  SetDynCapacity(Par, Old + Count);
  std::memcpy(&Par.Dyns[Old], Recs, static_cast<size_t>(Count) * sizeof(DynInfoRec));
  for (Integer k = Old; k < Old + Count; ++k) Par.Dyns[k].Start += Shift;
  Par.DynCount = Old + Count;
}
}  // namespace

void TRiloMemo::ReplaceParagraphs(TReplaceState& S) {
  const Integer k = static_cast<Integer>(S.Pieces.size());
  const Integer m = S.HiPar - S.LoPar + 1;
  ParInfo* First = GetParPtr(S.LoPar);
  ParInfo* Last = GetParPtr(S.HiPar);
  const Integer TailLen = Last->Length - S.HiOff;

  // Lengths first: "Text too long" must come before anything changes.
  std::vector<Integer> Lengths(static_cast<size_t>(k));
  for (Integer j = 0; j < k; ++j) {
    int64_t n = S.Pieces[size_t(j)].Length;
    if (j == 0) n += S.LoOff;
    if (j == k - 1) n += int64_t(S.Comp.size()) + TailLen;
    if (n > kMaxParagraph || n + n / 64 + 1 > MaxInt) throw Exception("Text too long");
    Lengths[size_t(j)] = static_cast<Integer>(n);
  }

  // Records that go with the range.
  Boolean Removed = First->DynCount > S.StartDyn || S.EndDyn > 0;
  for (Integer i = S.LoPar + 1; i < S.HiPar && !Removed; ++i) Removed = GetParPtr(i)->DynCount > 0;
  S.DynRemoved = Removed;
  Integer OldLines = 0;
  for (Integer i = S.LoPar; i <= S.HiPar; ++i) OldLines += GetParPtr(i)->LineCount;

  TParagraphsList* Scratch = SharedParList();
  Scratch->SetCount(k);
  DynInfoRec* SharedStart = nullptr;  // start state of the new paragraphs after the first
  TRiloFontStyles Style = First->FirstLineInfo.StartStyle;
  try {
    for (Integer j = 0; j < k; ++j) {
      ParInfo& N = *Scratch->GetParPointers(j);
      std::memset(&N, 0, sizeof(ParInfo));
      const Integer n = Lengths[size_t(j)];
      const TReplacePiece& Piece = S.Pieces[size_t(j)];
      if (n > 0) {
        N.Text = AllocParText(n);
        Integer At = 0;
        if (j == 0 && S.LoOff > 0) {
          std::memcpy(N.Text, First->Text, size_t(S.LoOff));
          At = S.LoOff;
        }
        if (Piece.Length > 0) std::memcpy(N.Text + At, Piece.Text, size_t(Piece.Length));
        At += Piece.Length;
        if (j == k - 1) {
          if (!S.Comp.empty()) std::memcpy(N.Text + At, S.Comp.data(), S.Comp.size());
          At += static_cast<Integer>(S.Comp.size());
          if (TailLen > 0) std::memcpy(N.Text + At, Last->Text + S.HiOff, size_t(TailLen));
        }
        N.Text[n] = 0;
      }
      N.Length = n;
      if (j == 0) {
        N.Foregnd = First->Foregnd;
        N.Backgnd = First->Backgnd;
        N.StartStopParsed = First->StartStopParsed;
        N.KeywordsApplied = First->KeywordsApplied;
        AppendRecords(N, First->Dyns, S.StartDyn, 0);
      } else {
        N.Foregnd = -1;
        N.Backgnd = -1;
        if (SharedStart == nullptr)
          SharedStart = S.StartDyn == 0 ? ShareDynState(First->StartDynState) : CloneDynState(S.StartState);
        else
          ShareDynState(SharedStart);
        N.StartDynState = SharedStart;
      }
      if (j == k - 1)
        AppendRecords(N, Last->Dyns + S.EndDyn, Last->DynCount - S.EndDyn, (n - TailLen) - S.HiOff);
      N.LineCount = 1;
      N.FirstLineInfo.Stop = n;
      N.FirstLineInfo.StartStyle = Style;
      Integer AtStart = 0;
      while (AtStart < N.DynCount && N.Dyns[AtStart].Start <= 0) ++AtStart;
      N.FirstLineInfo.StartDyn = AtStart;
      for (Integer c = 0; c < n; ++c) ApplyStyleCode(Style, N.Text[c]);
    }
  } catch (...) {
    for (Integer j = 0; j < Scratch->Count; ++j) {
      ParInfo& N = *Scratch->GetParPointers(j);
      N.MoreLines = nullptr;
      FreeParagraph(N);
    }
    Scratch->SetCount(0);
    throw;
  }

  // The first new paragraph took over the first old one's start state.
  Scratch->GetParPointers(0)->StartDynState = First->StartDynState;
  First->StartDynState = nullptr;
  for (Integer i = S.LoPar; i <= S.HiPar; ++i) FreeParagraph(*GetParPtr(i));
  // The new records take the old ones' place; the paragraphs behind keep
  // their records and move their positions by the difference.
  ParList->ReplaceRecords(S.LoPar, m, *Scratch);
  Scratch->SetCount(0);
  Scratch->SetCapacity(2);

  S.NewCount = k;
  S.ParDiff = k - m;
  S.LenDiff = S.Inserted - (S.HiPos - S.LoPos);
  S.LineDiff = k - OldLines;
  const Integer Count = GetParCount();
  if (ParList->Capacity > Count + Count / 16 + 8) ParList->SetCapacity(Count + Count / 32 + 4);

  // The background range follows the paragraphs behind the edit.
  if (FBkgNext > S.HiPar) FBkgNext += S.ParDiff;
  if (FBkgNext > Count) FBkgNext = Count;
  // MaxInt stands for "to the end" and stays so.
  if (FBkgLast >= S.HiPar && FBkgLast != MaxInt) FBkgLast = std::min(FBkgLast + S.ParDiff, Count - 1);
  FOneParagraph = false;
}
