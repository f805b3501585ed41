// The extended highlighter's side of start-stop parsing: the search for the
// start key of one of its pairs (FindStart) and for the stop key of a region it
// opened (FindStop), with scope and priority deciding where a region may open.
// Whatever is not its own goes down the chain.
#include <cstring>

#include "highlighters/ExtHighlighter.h"
#include "highlighters/ExtPrepared.h"
#include "highlighters/RecordTools.h"

void TCustomExtHighlighter::TPrepared::PreparePairs(const TExtStartStopList* List) {
  const Integer n = List ? List->Count : 0;
  for (auto& side : PairsByFirst)
    for (auto& v : side) v.clear();
  for (auto& side : AnyPairFirst) side.fill(false);
  SameStartStop.assign(size_t(n), false);
  PairCount = n;
  PairData = List ? List->Data : nullptr;
  PairUpper = List ? List->UpperCaseType : rmuAscii;
  for (Integer i = 0; i < n; ++i) {
    const StartStopInfo& p = List->ExtItems(i)->Info;
    if (p.StartKeyLen <= 0 || !p.StartKeyBuf) continue;
    const int side = (p.Options & kWoMatchCase) ? 0 : 1;
    const unsigned char first = static_cast<unsigned char>(p.StartKeyBuf[0]);
    PairsByFirst[side][first].push_back(static_cast<Smallint>(i));
    AnyPairFirst[side][first] = true;
    SameStartStop[size_t(i)] = p.StartKeyLen == p.StopKeyLen &&
                               std::memcmp(p.StartKeyBuf, p.StopKeyBuf, size_t(p.StartKeyLen)) == 0;
  }
  const unsigned char* fold = AsciiUpperTable();
  for (int c = 0; c < 256; ++c) MayBeginKey[size_t(c)] = AnyPairFirst[0][size_t(c)] || AnyPairFirst[1][fold[c]];
  MayBeginKeyInWord.fill(false);
  for (int c = 0; c < 256; ++c)
    for (const auto* v : {&PairsByFirst[0][size_t(c)], &PairsByFirst[1][fold[c]]})
      for (const Smallint e : *v)
        if (!List->ExtItems(e)->Info.NeedDelimBeforeStart) MayBeginKeyInWord[size_t(c)] = true;
}

void TCustomExtHighlighter::PreparePairTables() {
  TPrepared& prep = Prepared();
  if (!FStartStopKeys->Prepared) {
    PrepareSeparatorFlags();
    prep.PreparePairs(FStartStopKeys);
  } else if (!prep.PairsCurrent(FStartStopKeys)) {
    prep.PreparePairs(FStartStopKeys);
  }
}

void TCustomExtHighlighter::PrepareSeparatorFlags() {
  for (Integer i = 0; i < FStartStopKeys->Count; ++i) {
    StartStopInfo& p = FStartStopKeys->ExtItems(i)->Info;
    const bool whole = (p.Options & kWoWholeWordsOnly) != 0;
    const bool start = whole && p.StartKeyLen > 0;
    const bool stop = whole && p.StopKeyLen > 0;
    p.NeedDelimBeforeStart = start && !IsSeparator(p.StartKey[0]);
    p.NeedDelimAfterStart = start && !IsSeparator(p.StartKey[p.StartKeyLen - 1]);
    p.NeedDelimBeforeStop = stop && !IsSeparator(p.StopKey[0]);
    p.NeedDelimAfterStop = stop && !IsSeparator(p.StopKey[p.StopKeyLen - 1]);
  }
  FStartStopKeys->Prepared = true;
}

Boolean TCustomExtHighlighter::FindStart(TRiloNavigator* Start, TRiloNavigator* Stop, Integer KeyCount) {
  Start->RightOfDyn();
  if (RecordLevel(*Start->GetpDynInfo()) >= kMaxKeyLevel) return false;
  const Integer pairCount = FStartStopKeys ? FStartStopKeys->Count : 0;

  if (FActive && pairCount > 0) {
    PreparePairTables();
    TPrepared& prep = Prepared();
    TRiloHighlightMemo& memo = MemoOf(Start);
    ParInfo* par = Start->GetPar();
    const Integer parNb = Start->ParNb;
    const Integer len = par->Length;
    const Integer startOff = Min(Start->GetOffset(), len);
    const Integer stopOff = Stop->GetParNb() == parNb ? Max(startOff, Min(Stop->GetOffset(), len)) : len;
    const Integer K = FStartStopKeys->MaxStartKeyLen;
    const Integer ws = startOff - Min(K + 1, startOff);
    const Integer we = stopOff + Min(K + 1, len - stopOff);
    const auto* text = reinterpret_cast<const unsigned char*>(par->Text);
    TFoldedText folded(memo, par, parNb, ws, we - ws);
    const Integer parStart = ParStartOf(Start);
    // With ASCII folding one table tells which bytes may begin a key.
    const bool skip = memo.getUpperCaseType() == rmuAscii;

    Integer k = FirstRecordFrom(par, ws, true);
    Integer takenAt = -1, taken = -1;
    const Integer last = Min(stopOff, we - 1);
    for (Integer q = ws; q <= last && taken < 0; ++q) {
      if (skip) {
        // A key that needs a separator before it cannot begin inside a word.
        if (LiteralRegionSearch)
          while (q <= last && !prep.MayBeginKey[text[q]]) ++q;
        else
          while (q <= last && !(prep.MayBeginKey[text[q]] &&
                                (q == 0 || prep.MayBeginKeyInWord[text[q]] || IsSeparator(Char(text[q - 1])))))
            ++q;
        if (q > last) break;
      }
      while (k < par->DynCount && par->Dyns[k].Start <= q) ++k;
      const unsigned char raw = text[q];
      const unsigned char up = folded.At(q);
      if (!prep.AnyPairFirst[0][raw] && !prep.AnyPairFirst[1][up]) continue;
      const DynInfoRec& E = *par->DynBefore(k);
      if (RecordLevel(E) >= kMaxKeyLevel) continue;
      // The pairs whose key may begin here, in table order.
      const std::vector<Smallint>& a = prep.PairsByFirst[0][raw];
      const std::vector<Smallint>& b = prep.PairsByFirst[1][up];
      size_t ia = 0, ib = 0;
      while ((ia < a.size() || ib < b.size()) && taken < 0) {
        Integer e;
        if (ib >= b.size() || (ia < a.size() && a[ia] < b[ib]))
          e = a[ia++];
        else
          e = b[ib++];
        const TExtStartStopInfo& X = *FStartStopKeys->ExtItems(e);
        const StartStopInfo& P = X.Info;
        const Integer n = P.StartKeyLen;
        const Integer na = P.NeedDelimAfterStart ? 1 : 0;
        if (q + n + na <= startOff || q + n > we) continue;
        if (!Accepts(X.Scope, X.Priority, E, KeyCount, true)) continue;
        const bool same = (P.Options & kWoMatchCase) ? MatchesExact(par, q, P.StartKeyBuf, n)
                                                      : folded.Matches(q, P.StartKeyBuf, n);
        if (!same) continue;
        if (P.NeedDelimBeforeStart && q > 0 && !IsSeparator(par->Text[q - 1])) continue;
        if (na && q + n < len && !IsSeparator(par->Text[q + n])) continue;
        // A key that is also the stop key of the region it opened ends that region.
        if (prep.SameStartStop[size_t(e)] && RecordLevel(E) >= 0 && OwnEntry(E) == RegionEntry(KeyCount + e)) break;
        if (OnStart) {
          TBoundNavigators bound(&memo, FWork[2]);
          PlaceNav(FWork[2], par, parNb, parStart, q);
          Boolean accept = true;
          OnStart(this, FWork[2], nullptr, e, accept);
          if (!accept) continue;
        }
        takenAt = q;
        taken = e;
      }
    }

    if (taken >= 0) {
      const TExtStartStopInfo& X = *FStartStopKeys->ExtItems(taken);
      const StartStopInfo& P = X.Info;
      const Integer q = takenAt;
      const Integer n = P.StartKeyLen;
      DynInfoRec* inForce = par->DynBefore(FirstRecordFrom(par, q, true));
      const Integer N = RecordLevel(*inForce);
      // The span before the key no longer ends with a stop key.
      if (N >= 0) inForce->StopKeyLen = 0;
      DynInfoRec rec = *inForce;
      RemoveComputedRecords(par, q, q + n);
      rec.Style = static_cast<Byte>(P.Style | kDynStyled | kDynRegion);
      rec.Level = static_cast<Shortint>(N + 1);
      rec.KeyStack[N + 1] = RegionEntry(KeyCount + taken);
      rec.Cursor = P.Cursor;
      rec.Backgnd = P.Backgnd;
      rec.Foregnd = P.Foregnd;
      rec.Context = P.ContextNumber;
      rec.StartKeyLen = static_cast<Byte>(n + (P.NeedDelimAfterStart ? 1 : 0));
      rec.StopKeyLen = static_cast<Byte>(P.StopKeyLen);
      InsertRecordAt(par, FirstRecordFrom(par, q, true), q, rec);
      if (q < startOff) {
        // A key that began before the scan position: every navigator past its
        // start looks its record up again.
        Start->DynNb = kInvalid;
        InvalidateNavs(memo.NavList, parStart + q, parNb);
      }
      PlaceNavAfterRecords(Stop, par, parNb, parStart, q + n);
      return true;
    }
  }
  return FSubHighlighter ? FSubHighlighter->FindStart(Start, Stop, KeyCount + pairCount) : false;
}

Boolean TCustomExtHighlighter::FindStop(TRiloNavigator* Start, TRiloNavigator* Stop, Integer KeyCount) {
  DynInfoRec* Ep = Start->GetpDynInfo();
  if (RecordLevel(*Ep) < 0) return false;
  const Smallint c = OwnEntry(*Ep);
  const Integer i = (c & 0x7FFF) - KeyCount;
  if (i < 0) return false;
  const Integer pairCount = FStartStopKeys ? FStartStopKeys->Count : 0;
  if (!(FActive && c < 0 && i < pairCount))
    return FSubHighlighter ? FSubHighlighter->FindStop(Start, Stop, KeyCount + pairCount) : false;

  PreparePairTables();
  TRiloHighlightMemo& memo = MemoOf(Start);
  const TExtStartStopInfo& X = *FStartStopKeys->ExtItems(i);
  const StartStopInfo& P = X.Info;
  ParInfo* par = Start->GetPar();
  const Integer parNb = Start->ParNb;
  const Integer len = par->Length;
  const Integer startOff = Min(Start->GetOffset(), len);
  const Integer stopOff = Stop->GetParNb() == parNb ? Max(startOff, Min(Stop->GetOffset(), len)) : len;
  const Integer m = P.StopKeyLen;
  const DynInfoRec E = *Ep;

  // Window: the stop-key length around the step, never into the key that
  // opened the record in force.
  bool nb = P.NeedDelimBeforeStop;
  Integer ws = startOff - m - (nb ? 1 : 0);
  if (ws < 0) {
    ws = 0;
    nb = false;
  }
  if (Start->GetDynNb() > 0) {
    const Integer f = E.Start + E.StartKeyLen;
    if (f > ws) ws = (nb && f > 0) ? f - 1 : f;
  }
  bool na = P.NeedDelimAfterStop;
  Integer we = stopOff + m + (na ? 1 : 0);
  if (we > len) {
    we = len;
    na = false;
  }
  // With a separator to test after the key, the window's last character is
  // kept free for that test.
  const Integer lastStart = we - m - (na ? 1 : 0);
  const auto* text = reinterpret_cast<const unsigned char*>(par->Text);
  const bool matchCase = (P.Options & kWoMatchCase) != 0;
  TFoldedText folded(memo, par, parNb, ws, we - ws);

  TBoundNavigators bound(&memo, FWork[2]);
  const Integer parStart = ParStartOf(Start);
  Integer j = ws + (nb ? 1 : 0);
  Integer endAt = -1;  // offset where the region ends
  Integer keyAt = -1;  // offset of the stop key, -1 at a paragraph end
  for (;;) {
    Integer s = -1;
    if (X.Scope == kPriorityEverywhere) {
      for (Integer x = j; x < we && s < 0; ++x)
        if (IsSeparator(par->Text[x])) s = x;
    } else if (m > 0) {
      for (Integer x = j; x <= lastStart && s < 0; ++x) {
        if (!(matchCase ? MatchesExact(par, x, P.StopKeyBuf, m) : folded.Matches(x, P.StopKeyBuf, m))) continue;
        // Only the paragraph's ends stand in for separators around the key.
        if (P.NeedDelimBeforeStop && x > 0 && !IsSeparator(static_cast<Char>(text[x - 1]))) continue;
        if (P.NeedDelimAfterStop && x + m < len && !IsSeparator(static_cast<Char>(text[x + m]))) continue;
        s = x;
      }
    }
    if (s < 0) {
      if (P.ParagraphBound && stopOff >= len) {
        endAt = len;
        keyAt = -1;
      }
    } else {
      endAt = s + m;
      keyAt = s;
    }
    if (endAt < 0) return false;
    if (!OnStop) break;
    PlaceNav(FWork[2], par, parNb, parStart, endAt);
    Boolean accept = true;
    OnStop(this, Start, FWork[2], i, accept);
    if (accept) break;
    endAt = -1;
    if (keyAt < 0) return false;
    j = keyAt + 1;
  }

  // The window never reaches into the record in force, so what is removed lies
  // behind it and Ep stays valid.
  if (keyAt >= 0) RemoveComputedRecords(par, keyAt, endAt);
  Ep->StopKeyLen = static_cast<Byte>(m + (P.NeedDelimBeforeStop ? 1 : 0));

  // The closing record: a chained pair continues the region, otherwise the
  // state from before the region resumes.
  Integer chained = -1;
  for (Integer j2 = i + 1; j2 < pairCount && chained < 0; ++j2) {
    const TExtStartStopInfo& J = *FStartStopKeys->ExtItems(j2);
    if (J.Info.SameStartAs == i && J.Scope == X.Scope && J.Priority == X.Priority) chained = j2;
  }
  DynInfoRec rec;
  if (chained >= 0) {
    const StartStopInfo& J = FStartStopKeys->ExtItems(chained)->Info;
    rec = E;
    rec.KeyStack[RecordLevel(rec)] = RegionEntry(KeyCount + chained);
    rec.Style = static_cast<Byte>(J.Style | kDynStyled | kDynRegion);
    rec.Cursor = J.Cursor;
    rec.Backgnd = J.Backgnd;
    rec.Foregnd = J.Foregnd;
    rec.Context = J.ContextNumber;
    rec.StopKeyLen = static_cast<Byte>(J.StopKeyLen);
  } else {
    rec = PlainRecord();
    TRiloNavigator* nav = FWork[2];
    PlaceNav(nav, par, parNb, parStart, startOff);
    // Application records met on the way lie inside the region.
    for (;;) {
      const DynInfoRec& in = *nav->GetpDynInfo();
      if (!in.IsUser() && RecordLevel(in) < E.Level) {
        rec = in;
        break;
      }
      if (!nav->BackToDyn(0)) break;
    }
  }
  rec.StartKeyLen = 0;
  InsertRecordAt(par, FirstRecordFrom(par, endAt), endAt, rec);
  if (endAt <= startOff) {
    // The region closed at or before the scan position.
    Start->DynNb = kInvalid;
    InvalidateNavs(memo.NavList, parStart + Min(keyAt < 0 ? endAt : keyAt, endAt), parNb);
  }
  PlaceNavAfterRecords(Stop, par, parNb, parStart, endAt);
  return true;
}
