// The clipboard and search commands the lines editor gives its memo. A memo
// that has CutToClipboard, CopyToClipboard, PasteFromClipboard and FindText of
// its own is asked to do them; a memo without them gets the plain-text forms
// below, which move the selection's text through the clipboard and search the
// paragraphs by the same rules (case through the memo's upper-casing routine,
// whole words between its delimiters, the match selected with the caret
// after it searching down and before it searching up).
#pragma once

#include <concepts>
#include <string>

#include "editing/Rilomemo.h"

namespace MemoEditFallback {

void Cut(TRiloMemo* Memo);
void Copy(TRiloMemo* Memo);
void Paste(TRiloMemo* Memo);
Boolean FindText(TRiloMemo* Memo, const std::string& Text, Boolean Down, Boolean MatchCase, Boolean WholeWord);

}  // namespace MemoEditFallback

template <typename M>
concept HasMemoClipboard = requires(M& Memo) {
  Memo.CutToClipboard();
  Memo.CopyToClipboard();
  Memo.PasteFromClipboard();
};

template <typename M>
concept HasMemoFind = requires(M& Memo, const std::string& Text) {
  { Memo.FindText(Text, true, true, true) } -> std::convertible_to<bool>;
};

template <typename M>
void MemoCut(M* Memo) {
  if constexpr (HasMemoClipboard<M>)
    Memo->CutToClipboard();
  else
    MemoEditFallback::Cut(Memo);
}

template <typename M>
void MemoCopy(M* Memo) {
  if constexpr (HasMemoClipboard<M>)
    Memo->CopyToClipboard();
  else
    MemoEditFallback::Copy(Memo);
}

template <typename M>
void MemoPaste(M* Memo) {
  if constexpr (HasMemoClipboard<M>)
    Memo->PasteFromClipboard();
  else
    MemoEditFallback::Paste(Memo);
}

template <typename M>
Boolean MemoFindText(M* Memo, const std::string& Text, Boolean Down, Boolean MatchCase, Boolean WholeWord) {
  if constexpr (HasMemoFind<M>)
    return Memo->FindText(Text, Down, MatchCase, WholeWord);
  else
    return MemoEditFallback::FindText(Memo, Text, Down, MatchCase, WholeWord);
}
