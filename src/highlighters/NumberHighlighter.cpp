// The number scan reads the paragraph text directly, word by word, and asks
// the scope test once per record met; numbers are queued and styled in
// batches. Whether a word is marked depends only on the text and the records
// around it, never on where the scan began, so re-scanning a stretch after an
// edit marks what a scan of the whole paragraph marks.
#include "highlighters/NumberHighlighter.h"

#include <array>
#include <vector>

#include "highlighters/ExtPrepared.h"
#include "highlighters/RecordTools.h"

namespace {

bool IsDigit(unsigned char c) { return c >= '0' && c <= '9'; }
bool IsHexDigit(unsigned char c) { return IsDigit(c) || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f'); }

// "$" followed by hexadecimal digits (a lone "$" too), or decimal digits.
bool IsNumber(const unsigned char* W, Integer N) {
  if (N <= 0) return false;
  if (W[0] == '$') {
    for (Integer i = 1; i < N; ++i)
      if (!IsHexDigit(W[i])) return false;
    return true;
  }
  for (Integer i = 0; i < N; ++i)
    if (!IsDigit(W[i])) return false;
  return true;
}

}  // namespace

Boolean TNumberHighlighter::OkContext(const DynInfoRec& Info) {
  Smallint s;
  if (!(Info.Style & kDynStyled))
    s = 0;
  else if ((Info.Style & kDynRegion) != 0)
    s = static_cast<Smallint>(Info.Context & 0xFFFF);
  else
    s = -32768;
  Boolean doHilit = s == FScope;
  if (OnQueryHilit) OnQueryHilit(this, s, doHilit);
  return doHilit;
}

void TNumberHighlighter::ApplyKeywordsList(TRiloNavigator* Start, TRiloNavigator* Stop, Integer KeyCount) {
  TRiloHighlightMemo& memo = MemoOf(Start);
  if (Stop->Pos < Start->Pos) std::swap(Start, Stop);
  const Integer sp = Start->GetParNb();
  const Integer ep = Stop->GetParNb();
  const Integer startOff = Start->GetOffset();
  const Integer stopOff = Stop->GetOffset();
  const Integer firstStart = ParStartOf(Start);
  bool flushed = false;
  for (Integer i = sp; i <= ep; ++i) {
    ParInfo* par = memo.GetParPtr(i);
    ScanParagraph(memo, i, i == sp ? firstStart : -1, i == sp ? Min(startOff, par->Length) : 0,
                  i == ep ? Min(stopOff, par->Length) : par->Length, KeyCount, flushed);
  }
  if (flushed) {
    InvalidateNavs(memo.NavList, firstStart, ep);
    Start->DynNb = Stop->DynNb = kInvalid;
    Start->ParLine = Stop->ParLine = kInvalid;
  }
}

void TNumberHighlighter::ScanParagraph(TRiloHighlightMemo& Memo, Integer ParNb, Integer ParStartPos, Integer From,
                                       Integer To, Integer KeyCount, bool& Flushed) {
  ParInfo* P = Memo.GetParPtr(ParNb);
  const Integer len = P->Length;
  // Looked up when the first number is styled (-1 until then).
  Integer parStart = ParStartPos;
  const auto* T = reinterpret_cast<const unsigned char*>(P->Text);
  // The separator set as a byte table, kept with the prepared tables.
  TPrepared& prep = Prepared();
  prep.PrepareKeywords(FKeywords, FSeparators);
  const std::array<bool, 256>& sepTable = prep.Separator;
  auto sep = [&](Integer i) { return sepTable[T[i]]; };
  std::vector<TSpan>& queue = FQueue;
  queue.clear();

  // The scope test, asked once per record met (index k: the record DynBefore(k)).
  // Filled when the first word that is a number asks.
  std::vector<signed char>& verdict = FVerdicts;
  bool verdictsReady = false;
  auto ok = [&](Integer k) {
    if (!verdictsReady) {
      verdict.assign(size_t(P->DynCount) + 1, -1);
      verdictsReady = true;
    }
    signed char& v = verdict[size_t(k)];
    if (v < 0) v = OkContext(*P->DynBefore(k)) ? 1 : 0;
    return v == 1;
  };

  auto flush = [&] {
    if (queue.empty()) return;
    if (parStart < 0) parStart = Memo.ParStart(ParNb);
    TBoundNavigators bound(&Memo, FWork[0], FWork[1]);
    const Integer need = P->DynCount + 2 * Integer(queue.size());
    if (P->DynCapacity < need) SetDynCapacity(*P, need);
    for (const TSpan& s : queue) {
      const Integer first = FirstRecordFrom(P, s.From, true);
      const DynInfoRec& R = *P->DynBefore(first);
      const Integer level = RecordLevel(R);
      if (level >= kMaxKeyLevel) continue;
      // A span of this highlighter over the same word is already in place (a
      // second pass over text highlighted before must not nest another).
      if (level >= 0 && first > 0 && R.Start == s.From && OwnEntry(R) == Smallint(KeyCount) &&
          R.StartKeyLen == Byte(s.To - s.From))
        continue;
      DynInfoRec rec = R;
      rec.Style = static_cast<Byte>(FStyle.Bits_() | kDynStyled | kDynRegion | (FAltFont ? kStyleAltFont : 0));
      rec.Backgnd = FBackground;
      rec.Foregnd = FForeground;
      rec.Context = FContextNum;
      rec.Cursor = 0;
      rec.StartKeyLen = static_cast<Byte>(s.To - s.From);
      rec.StopKeyLen = static_cast<Byte>(s.To - s.From);
      rec.Level = static_cast<Shortint>(level + 1);
      rec.KeyStack[level + 1] = static_cast<Smallint>(KeyCount);
      if (LiteralSpanWrites) {
        PlaceNavAfterRecords(FWork[0], P, ParNb, parStart, s.From);
        PlaceNav(FWork[1], P, ParNb, parStart, s.To);
        Memo.SetDynStyleP(FWork[0], FWork[1], rec, true, false);
      } else {
        PutSpan(Memo, P, parStart, s.From, s.To, rec);
      }
    }
    queue.clear();
    Flushed = true;
    // The records moved: every verdict is asked again.
    verdictsReady = false;
  };

  // An edit inside a number re-examines the whole word.
  Integer i = From > 0 ? From - 1 : 0;
  const Integer hi = Min(To + 1, len);
  while (i > 0 && !sep(i - 1)) --i;
  while (i < hi) {
    // The next word: a run of non-separators after a separator or the
    // paragraph's start, ending at a separator or a NUL.
    while (i < hi && sep(i)) ++i;
    if (i >= hi) break;
    const Integer w = i;
    ++i;
    while (i < len && !sep(i) && T[i] != 0) ++i;
    if (T[w] == 0 || !IsNumber(T + w, i - w)) continue;
    // Marked where the scope test lets the record in force at the word pass,
    // when no record begins inside the word, and unless the word begins
    // right where a refused stretch ends.
    const Integer k = FirstRecordFrom(P, w, true);
    if (!ok(k)) continue;
    if (k < P->DynCount && P->Dyns[k].Start < i) continue;
    const Integer before = FirstRecordFrom(P, w);
    if (before < k && !ok(before)) continue;
    queue.push_back(TSpan{w, i});
    if (Integer(queue.size()) >= Max(BatchSize, 1)) flush();
  }
  flush();
}

void TNumberHighlighter::DefineProperties(TFiler* Filer) {
  TCustomExtHighlighter::DefineProperties(Filer);
  DefineAttributeGroup(Filer);
}
