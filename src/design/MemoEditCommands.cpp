/*
 * Clipboard and search commands that work on a memo through its selection. The clipboard commands
 * read or replace the selected text; FindText scans paragraph by paragraph from the caret with the
 * help of TSearch and selects the match, so a match cannot span two paragraphs and the search does
 * not wrap around.
 */
#include "design/MemoEditCommands.h"

#include "platform/controls/Clipbrd.h"

namespace MemoEditFallback {

void Copy(TRiloMemo* Memo) {
  // Returning here keeps the clipboard's contents when nothing is selected.
  if (Memo->getSelLength() == 0) return;
  Clipboard()->setAsText(Memo->getSelText());
}

void Cut(TRiloMemo* Memo) {
  if (Memo->getSelLength() == 0) return;
  // Copying has to come first, since the next step deletes the selection.
  Copy(Memo);
  Memo->setSelText("");
}

void Paste(TRiloMemo* Memo) {
  if (!Clipboard()->HasFormat(CF_TEXT)) return;
  const std::string Text = Clipboard()->getAsText();
  // A paste is an undo step of its own, never merged with typing around it.
  Memo->ForceNewUndo();
  Memo->setSelText(Text);
  Memo->ForceNewUndo();
}

namespace {

struct TSearch {
  TRiloMemo* Memo;
  std::string Needle;
  Boolean MatchCase;
  Boolean WholeWord;
  TUpperCaseProc Upper;

  std::string Paragraph(Integer Par) const {
    std::string S = Memo->getParagraphs(Par);
    // Upper-cases the copy in place, so its length stays the same and offsets found in it hold for
    // the memo's text.
    if (!MatchCase) Upper(S.data());
    return S;
  }
  Boolean WholeAt(const std::string& S, size_t At) const {
    const size_t End = At + Needle.size();
    // The edges of the paragraph count as delimiters. For "cat" in "cat, dog", At is 0 and End is
    // 3, so the comma decides.
    return (At == 0 || Memo->IsDelimiter(S[At - 1])) && (End == S.size() || Memo->IsDelimiter(S[End]));
  }
  // The first match at or after From.
  size_t First(const std::string& S, size_t From) const {
    // Advances by one character, so overlapping candidates are tried too.
    for (size_t At = S.find(Needle, From); At != std::string::npos; At = S.find(Needle, At + 1))
      if (!WholeWord || WholeAt(S, At)) return At;
    return std::string::npos;
  }
  // The last match that starts before Limit.
  size_t LastBefore(const std::string& S, size_t Limit) const {
    size_t Found = std::string::npos;
    for (size_t At = First(S, 0); At != std::string::npos && At < Limit; At = First(S, At + 1)) Found = At;
    return Found;
  }
};

}  // namespace

Boolean FindText(TRiloMemo* Memo, const std::string& Text, Boolean Down, Boolean MatchCase, Boolean WholeWord) {
  if (Text.empty()) return false;
  TSearch S{Memo, Text, MatchCase, WholeWord, UpperCaseRoutine(Memo->getUpperCaseType())};
  if (!MatchCase) S.Upper(S.Needle.data());
  TRiloNavigator* Caret = Memo->getCaretNav();
  const Integer CaretPar = Caret->GetParNb();
  const size_t CaretOffset = static_cast<size_t>(Caret->GetOffset());
  const Integer Count = Memo->GetParCount();
  const Integer Length = static_cast<Integer>(Text.size());
  auto Select = [&](Integer Par, size_t At) {
    // Turns the offset within the paragraph into one in the whole text.
    const Integer Start = Memo->ParStart(Par) + static_cast<Integer>(At);
    Memo->setSelLength(0);
    if (Down) {
      // A match of 3 characters at 10 gives start 13 and length -3 downwards, start 10 and length
      // 3 upwards.
      Memo->setSelStart(Start + Length);
      Memo->setSelLength(-Length);
    } else {
      Memo->setSelStart(Start);
      Memo->setSelLength(Length);
    }
    return true;
  };
  if (Down) {
    for (Integer Par = CaretPar; Par < Count; ++Par) {
      const size_t At = S.First(S.Paragraph(Par), Par == CaretPar ? CaretOffset : 0);
      if (At != std::string::npos) return Select(Par, At);
    }
  } else {
    for (Integer Par = CaretPar; Par >= 0; --Par) {
      // In the caret's paragraph a match must start before the caret; in earlier ones npos sets no
      // limit.
      const size_t At = S.LastBefore(S.Paragraph(Par), Par == CaretPar ? CaretOffset : std::string::npos);
      if (At != std::string::npos) return Select(Par, At);
    }
  }
  return false;
}

}  // namespace MemoEditFallback
