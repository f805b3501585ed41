// Option set and line-break choice of the memo.
#pragma once
#include "platform/Export.h"
RILO_BEGIN_EXPORTS

#include "platform/Types.h"

enum TRiloMemoOption : Byte {
  // The order must match kOptionNames in MemoFormFile.cpp, which turns a stored name into its
  // index here.
  rmoKeepColumnPos, rmoPutExtraSpaces, rmoWrapCaret, rmoInsertKeyActive, rmoWideOverwriteCaret,
  rmoLargeWordSelect, rmoAutoScrollBars, rmoNoDragnDrop, rmoAutoIndent, rmoBackIndent,
  rmoWindowsSelColors, rmoFullLineSelect, rmoDiscardTrailingSpaces, rmoNoFineScroll,
  // Bit 15 is the last a Word holds; the cast in MemoOption would drop a seventeenth option.
  rmoNoLineSelection, rmoBlockSelection
};
using TRiloMemoOptions = Word;  // bit n = TRiloMemoOption n
constexpr Word MemoOption(TRiloMemoOption O) { return static_cast<Word>(1u << O); }
// Bits 2, 3, 4, 6 and 15: 4 + 8 + 16 + 64 + 32768 = 32860.
constexpr TRiloMemoOptions kDefaultMemoOptions = MemoOption(rmoWrapCaret) | MemoOption(rmoInsertKeyActive) |
                                                 MemoOption(rmoWideOverwriteCaret) | MemoOption(rmoAutoScrollBars) |
                                                 MemoOption(rmoBlockSelection);

// Each value indexes kLineBreaks when the form file is written.
enum TRiloLineBreak : Byte { rbCRLF = 0, rbLFCR = 1, rbCR = 2, rbLF = 3 };

RILO_END_EXPORTS
