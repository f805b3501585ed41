// Code-pair clean-up after a replacement: a style code followed by the same
// code with only style codes between toggles nothing, so both go. Each deletion
// is a nested replacement without compensating codes.
#include "editing/Rilomemo.h"

void TRiloMemo::CleanupCodePairs(Integer FirstPar, Integer LastPar, Integer& CaretPos) {
  if (!FStaticFormat || FCleanupRunning) return;
  FCleanupRunning = true;
  auto DeleteAt = [this](Integer Pos) {
    FSelStart->SetPos(Pos);
    FSelEnd->Assign(FSelStart);
    FSelEnd->SetPos(Pos + 1);
    FCaret = FSelStart;
    FSelLength = 1;
    SetSelTextBuf(nullptr);
  };
  try {
    for (Integer p = FirstPar; p <= LastPar && p < GetParCount(); ++p) {
      Integer i = 0;
      for (;;) {
        const ParInfo* Par = GetParPtr(p);
        if (i >= Par->Length) break;
        const Char c = Par->Text[i];
        if (!IsStyleCode(c)) {
          ++i;
          continue;
        }
        Integer j = i + 1;
        while (j < Par->Length && IsStyleCode(Par->Text[j]) && Par->Text[j] != c) ++j;
        if (j >= Par->Length || Par->Text[j] != c) {
          ++i;
          continue;
        }
        const Integer Base = Par->StartOffset;
        DeleteAt(Base + j);
        DeleteAt(Base + i);
        if (Base + j < CaretPos) --CaretPos;
        if (Base + i < CaretPos) --CaretPos;
        // The codes after i moved down; look at position i again.
      }
    }
  } catch (...) {
    FCleanupRunning = false;
    throw;
  }
  FCleanupRunning = false;
}
