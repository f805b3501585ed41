// Code-pair clean-up after a replacement: a style code followed by the same
// code with only style codes between toggles nothing, so both go. Each deletion
// is a nested replacement without compensating codes.
#include "editing/Rilomemo.h"

void TRiloMemo::CleanupCodePairs(Integer FirstPar, Integer LastPar, Integer& CaretPos) {
  if (!FStaticFormat || FCleanupRunning || FNoCompensation) return;
  FCleanupRunning = true;
  auto DeleteAt = [this](Integer Pos) {
    FSelStart->SetPos(Pos);
    FSelEnd->Assign(FSelStart);
    FSelEnd->SetPos(Pos + 1);
    FCaret = FSelStart;
    FSelLength = 1;
    SetSelTextBuf(nullptr);
    if (FCleanupDeletions) FCleanupDeletions->push_back(Pos);
  };
  try {
    for (Integer p = FirstPar; p <= LastPar && p < GetParCount(); ++p) {
      // Only the codes are visited: the text between them is skipped a word
      // at a time, so a long paragraph without pairs costs a fast scan.
      Integer i = FindStyleCode(GetParPtr(p)->Text, 0, GetParPtr(p)->Length);
      for (;;) {
        const ParInfo* Par = GetParPtr(p);
        if (i >= Par->Length) break;
        const Char c = Par->Text[i];
        Integer j = i + 1;
        while (j < Par->Length && IsStyleCode(Par->Text[j]) && Par->Text[j] != c) ++j;
        if (j >= Par->Length || Par->Text[j] != c) {
          i = FindStyleCode(Par->Text, i + 1, Par->Length);
          continue;
        }
        const Integer Base = ParStart(p);
        DeleteAt(Base + j);
        DeleteAt(Base + i);
        if (Base + j < CaretPos) --CaretPos;
        if (Base + i < CaretPos) --CaretPos;
        // The codes after i moved down; look at position i again.
        const ParInfo* After = GetParPtr(p);
        i = FindStyleCode(After->Text, i, After->Length);
      }
    }
  } catch (...) {
    FCleanupRunning = false;
    throw;
  }
  FCleanupRunning = false;
}
