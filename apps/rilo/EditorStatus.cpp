/*
 * Puts the status line together from the memo's selection getters, asked afresh on every call.
 */
#include "EditorStatus.h"

#include <cstdlib>

#include "editing/Rilomemo.h"

std::string EditorStatusText(TRiloMemo& Memo) {
  std::string S = "Offset " + std::to_string(Memo.getSelStart()) + "   Paragraph " +
                  std::to_string(Memo.getSelPar() + 1) + "   Line " + std::to_string(Memo.getSelLine() + 1) +
                  "   Column " + std::to_string(Memo.getSelCol() + 1);
  // A length of -5 reads "Selected 5"; zero adds nothing.
  if (Memo.getSelLength() != 0) S += "   Selected " + std::to_string(std::abs(Memo.getSelLength()));
  if (Memo.getModified()) S += "   Modified";
  return S;
}
