// FindText: a search from the caret through the paragraphs, forward or
// backward, with or without case and whole-word matching. A match never
// spans a paragraph break; style codes count as characters.
#include <string>
#include <string_view>

#include "editing/Rilomemo.h"
#include "highlight/WordOptions.h"

namespace {

// Where a search looks: the paragraph's characters as matched (upper-cased
// without MatchCase) and its raw characters for the word boundaries.
struct TSearchText {
  std::string_view Matched;
  PCChar Raw;
};

}  // namespace

Boolean TRiloMemo::FindText(const std::string& Text, Boolean Down, Boolean MatchCase, Boolean WholeWord) {
  if (Text.empty()) return false;
  std::string Needle = Text;
  if (!MatchCase) UpperCaseRoutine(FUpperCaseType)(Needle.data());
  const size_t N = Needle.size();

  auto Paragraph = [&](Integer Index) {
    ParInfo* Par = GetParPtr(Index);
    TSearchText T;
    T.Raw = Par->Text;
    if (Par->Length == 0) {
      T.Matched = std::string_view();
    } else if (MatchCase) {
      T.Matched = std::string_view(Par->Text, static_cast<size_t>(Par->Length));
    } else {
      T.Matched = std::string_view(GetUpText(Par, Index, 0, Par->Length), static_cast<size_t>(Par->Length));
    }
    return T;
  };
  auto IsWord = [&](const TSearchText& T, size_t At) {
    if (!WholeWord) return true;
    const size_t End = At + N;
    return (At == 0 || IsDelimiter(T.Raw[At - 1])) && (End >= T.Matched.size() || IsDelimiter(T.Raw[End]));
  };
  // The first match at or after From, npos when none.
  auto First = [&](const TSearchText& T, size_t From) {
    for (size_t At = T.Matched.find(Needle, From); At != std::string_view::npos; At = T.Matched.find(Needle, At + 1))
      if (IsWord(T, At)) return At;
    return std::string_view::npos;
  };
  // The last match starting before Before, npos when none.
  auto Last = [&](const TSearchText& T, size_t Before) {
    if (Before == 0 || T.Matched.size() < N) return std::string_view::npos;
    for (size_t At = std::min(Before - 1, T.Matched.size() - N);; --At) {
      At = T.Matched.rfind(Needle, At);
      if (At == std::string_view::npos) return At;
      if (IsWord(T, At)) return At;
      if (At == 0) return std::string_view::npos;
    }
  };

  const Integer CaretPar = FCaret->GetParNb();
  const size_t CaretOffset = static_cast<size_t>(std::min(FCaret->GetOffset(), FCaret->GetPar()->Length));
  Integer FoundPar = -1;
  size_t FoundAt = std::string_view::npos;
  if (Down) {
    for (Integer i = CaretPar; i < GetParCount() && FoundPar < 0; ++i) {
      const size_t At = First(Paragraph(i), i == CaretPar ? CaretOffset : 0);
      if (At != std::string_view::npos) {
        FoundPar = i;
        FoundAt = At;
      }
    }
  } else {
    for (Integer i = CaretPar; i >= 0 && FoundPar < 0; --i) {
      const TSearchText T = Paragraph(i);
      const size_t At = Last(T, i == CaretPar ? CaretOffset : T.Matched.size() + 1);
      if (At != std::string_view::npos) {
        FoundPar = i;
        FoundAt = At;
      }
    }
  }
  if (FoundPar < 0) return false;

  const Integer Start = ParStart(FoundPar) + static_cast<Integer>(FoundAt);
  const Integer Length = static_cast<Integer>(N);
  if (Down) {
    setSelStart(Start + Length);
    setSelLength(-Length);
  } else {
    setSelStart(Start);
    setSelLength(Length);
  }
  if (HandleAllocated()) {
    UpdateCaret(false);
    ScrollInView();
  }
  return true;
}
