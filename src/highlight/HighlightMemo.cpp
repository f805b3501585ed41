/*
 * Owns the memo's keyword and start-stop tables, keeps its highlighting settings in step with
 * them, and serves upper-cased paragraph text from a one-stretch cache. A setter stores its value,
 * updates or drops what was derived from the old one, and calls ReApplyKeywords in design mode; at
 * run time the existing style records stay until something else parses again. The cache is matched
 * by paragraph number and offsets alone, so text changes have to reach it through
 * AdjustUpCacheAfterEdit or DropUpCache. Form loading goes through the same setters.
 */
#include "highlight/HighlightMemo.h"

#include <algorithm>
#include <cstring>

#include "highlight/Highlighter.h"
#include "highlight/KeywordIndex.h"
#include "highlight/KeywordList.h"
#include "highlight/PairView.h"
#include "highlight/StartStopKeyList.h"
#include "platform/Exceptions.h"
#include "platform/SysUtils.h"
#include "platform/classes/Filer.h"

std::string TSetOfChar::ToString() const {
  std::string s;
  // An int counter, because an unsigned char would wrap from 255 to 0 and the loop would not end.
  for (int c = 0; c < 256; ++c)
    if (Contains(static_cast<unsigned char>(c))) s.push_back(static_cast<char>(c));
  return s;
}

TRiloHighlightMemo::TRiloHighlightMemo(TComponent* AOwner) : TRiloTextStore(AOwner) {
  FKeywords = new TKeywordList;
  FStartStopKeys = new TStartStopKeyList;
  FDelimiters = TSetOfChar(std::string("\t $%&,./:;<=>"));
}

TRiloHighlightMemo::~TRiloHighlightMemo() {
  // Leave the highlighter's list directly: the setter would re-highlight, which
  // needs the layers above that are already gone.
  if (FHighlighter) {
    FHighlighter->MemoList->Remove(this);
    RemoveFreeNotification(FHighlighter);
    FHighlighter = nullptr;
  }
  delete FKeywords;
  FKeywords = nullptr;
  delete FStartStopKeys;
  FStartStopKeys = nullptr;
  StrDispose(FUpBuf);
  FUpBuf = nullptr;
  FUpPar = -1;
  // Each spare still carries the one reference it had when its paragraph gave it up, so it is
  // released here.
  for (DynInfoRec* state : FSpareStates) ReleaseDynState(state);
  FSpareStates.clear();
}

DynInfoRec* TRiloHighlightMemo::NewStartState(const DynInfoRec& Rec) {
  if (FSpareStates.empty()) return CloneDynState(Rec);
  DynInfoRec* state = FSpareStates.back();
  FSpareStates.pop_back();
  *state = Rec;
  // Set after the copy, so the count is 1 whatever Rec carried.
  state->RefCount() = 1;
  return state;
}

void TRiloHighlightMemo::setHighlighter(TRiloHighlighter* Value) {
  if (Value == FHighlighter) return;
  // The old highlighter is left completely, list entry and free notification, before FHighlighter
  // is overwritten; afterwards it could no longer be reached from here.
  if (FHighlighter) {
    FHighlighter->MemoList->Remove(this);
    RemoveFreeNotification(FHighlighter);
  }
  FHighlighter = Value;
  if (Value) {
    if (Value->MemoList->IndexOf(this) < 0) Value->MemoList->Add(this);
    FreeNotification(Value);
  }
  if (IsLoading() || IsDesigning()) ReApplyKeywords();
}

void TRiloHighlightMemo::Notification(TComponent* AComponent, TOperation Operation) {
  TRiloTextStore::Notification(AComponent, Operation);
  // The highlighter's own destructor normally detaches us first; this covers a
  // highlighter that goes away by another road. Its memo list may already be gone.
  if (Operation == opRemove && AComponent != nullptr && AComponent == FHighlighter) FHighlighter = nullptr;
}

void TRiloHighlightMemo::setApplyKeywords(Boolean Value) {
  if (Value == FApplyKeyWords) return;
  FApplyKeyWords = Value;
  if (IsDesigning()) ReApplyKeywords();
}

void TRiloHighlightMemo::setApplyStartStopKeys(Boolean Value) {
  if (Value == FApplyStartStopKeys) return;
  FApplyStartStopKeys = Value;
  if (IsDesigning()) ReApplyKeywords();
}

void TRiloHighlightMemo::setUpperCaseType(TrmUpperCase Value) {
  FUpperCaseType = Value;
  FKeywords->setUpperCaseType(Value);
  FStartStopKeys->setUpperCaseType(Value);
  // The cached text was converted by the previous routine.
  StrDispose(FUpBuf);
  FUpBuf = nullptr;
  FUpPar = -1;
  if (IsDesigning()) ReApplyKeywords();
}

void TRiloHighlightMemo::setDelimiters(const TSetOfChar& Value) {
  // No comparison with the old set: setting it always rebuilds the lookup.
  FDelimiters = Value;
  // Makes the start-stop keys get prepared again, as their lookup depends on the delimiters.
  FStartStopKeys->Prepared = false;
  if (IsDesigning()) ReApplyKeywords();
}

void TRiloHighlightMemo::ParagraphsCleared() {
  DropUpCache();
  for (DynInfoRec* state : FSpareStates) ReleaseDynState(state);
  FSpareStates.clear();
}

void TRiloHighlightMemo::DropUpCache() {
  StrDispose(FUpBuf);
  FUpBuf = nullptr;
  FUpPar = -1;
  FUpStart = 0;
  FUpLen = 0;
}

void TRiloHighlightMemo::AdjustUpCacheAfterEdit(Integer FirstPar, Integer LastPar, Integer NewCount) {
  if (FUpPar < 0 || FUpPar < FirstPar) return;
  if (FUpPar <= LastPar) {
    DropUpCache();
    return;
  }
  // Paragraphs behind the edit are only renumbered, their text is unchanged. With paragraph 7
  // cached, turning 2..4 into one paragraph gives 7 + 1 - 3 = 5.
  FUpPar += NewCount - (LastPar - FirstPar + 1);
}

// The cache keeps one upper-cased stretch of one paragraph; a request that
// touches or overlaps it only converts the characters that are new. The
// buffer is kept while it is large enough, so a run over many paragraphs
// allocates only now and then.
PChar TRiloHighlightMemo::GetUpText(ParInfo* Par, Integer ParNb, Integer Offset, Integer Count) {
  if (!Par) Par = GetParPtr(ParNb);
  if (Count < 0) Count = 0;
  const unsigned char* table = UpperCaseTable(FUpperCaseType);
  // With a table the text is converted straight from the paragraph; otherwise a routine works in
  // place on a NUL-terminated copy.
  const TUpperCaseProc upper = table ? nullptr : UpperCaseRoutine(FUpperCaseType);
  auto convert = [&](PChar Dest, Integer From, Integer N) {
    if (N <= 0) return;
    if (table) {
      UpperCaseByTable(table, Dest, Par->Text + From, N);
      return;
    }
    std::memcpy(Dest, Par->Text + From, size_t(N));
    // When a stretch is put in front of cached text, Dest[N] is the first cached character, so the
    // terminator the routine needs may stand there only during the call.
    const Char saved = Dest[N];
    Dest[N] = 0;
    upper(Dest);
    Dest[N] = saved;
  };
  // A buffer for Size bytes; the cached characters stay when the current one is large enough.
  auto room = [&](Integer Size) -> bool {
    if (FUpBuf && int64_t(StrBufSize(FUpBuf)) >= Size) return true;
    // At least doubles the old size, so a stretch extended bit by bit is not copied each time.
    const int64_t grown = FUpBuf ? int64_t(StrBufSize(FUpBuf)) * 2 : 0;
    const int64_t size = std::min<int64_t>(std::max<int64_t>(Size, grown), int64_t(MaxInt));
    PChar buf = StrAlloc(static_cast<Cardinal>(size));
    if (FUpBuf && FUpLen > 0) std::memcpy(buf, FUpBuf, size_t(FUpLen));
    StrDispose(FUpBuf);
    FUpBuf = buf;
    return false;
  };
  // Touching is enough: with 10..14 cached, a request from 15 extends the stretch, while one from
  // 16 would leave a gap and starts afresh.
  const bool reuse = FUpBuf && FUpPar == ParNb && Offset + Count >= FUpStart && Offset <= FUpStart + FUpLen;
  if (!reuse) {
    // Emptied first, so that room does not carry stale characters into a larger buffer.
    FUpLen = 0;
    room(Count + 1);
    convert(FUpBuf, Offset, Count);
    FUpBuf[Count] = 0;
    FUpPar = ParNb;
    FUpStart = Offset;
    FUpLen = Count;
  } else if (FUpStart - Offset > 0) {
    const Integer d = FUpStart - Offset;
    // The request may also reach past the cached end. With 10..14 cached, asking for 20 characters
    // from 6 gives d = 4 and newLen = 20: the old five move up by 4, then 6..9 and 15..25 are
    // converted. Asking for only 6 keeps newLen at 9, so no cached text is lost.
    const Integer newLen = Max(Count, d + FUpLen);
    room(newLen + 1);
    std::memmove(FUpBuf + d, FUpBuf, size_t(FUpLen));
    convert(FUpBuf, Offset, d);
    convert(FUpBuf + d + FUpLen, FUpStart + FUpLen, newLen - d - FUpLen);
    FUpBuf[newLen] = 0;
    FUpStart = Offset;
    FUpLen = newLen;
  } else if (Offset + Count > FUpStart + FUpLen) {
    // With 10..14 cached, 6 characters from 12 give newLen = 8, and only 15..17 are converted.
    const Integer newLen = Offset + Count - FUpStart;
    room(newLen + 1);
    convert(FUpBuf + FUpLen, FUpStart + FUpLen, newLen - FUpLen);
    FUpBuf[newLen] = 0;
    FUpLen = newLen;
  }
  // The terminator stands at the end of the cached stretch, so more characters can follow the
  // Count requested ones.
  return FUpBuf + (Offset - FUpStart);
}

namespace {

const char* const kUpperCaseNames[] = {"rmuAscii", "rmuAnsi", "rmuUserDefined"};
// Has to match the set built in the constructor and stay in ascending code order, the order
// ToString returns; otherwise untouched separators would differ from their default and be stored.
const char* const kDefaultSeparators = "\t $%&,./:;<=>";

}  // namespace

void TRiloHighlightMemo::DefineProperties(TFiler* Filer) {
  TRiloTextStore::DefineProperties(Filer);
  Filer->DefinePersistent("Keywords", FKeywords);
  Filer->DefinePersistent("StartStopKeys", FStartStopKeys);
  Filer->DefineBoolean(
      "ApplyKeyWords", [this] { return FApplyKeyWords; }, [this](bool v) { setApplyKeywords(v); }, true);
  Filer->DefineBoolean(
      "ApplyStartStopKeys", [this] { return FApplyStartStopKeys; }, [this](bool v) { setApplyStartStopKeys(v); },
      true);
  Filer->DefineEnum(
      "UpperCaseType", [this] { return Integer(FUpperCaseType > 2 ? 2 : FUpperCaseType); },
      [this](Integer v) { setUpperCaseType(static_cast<TrmUpperCase>(v)); },
      {kUpperCaseNames[0], kUpperCaseNames[1], kUpperCaseNames[2]}, 0);
  Filer->DefineString(
      "Separators", [this] { return getSeparators(); }, [this](const std::string& v) { setSeparators(v); },
      kDefaultSeparators);
}
