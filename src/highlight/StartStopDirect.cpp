// Start-stop parsing of one whole paragraph straight on its record array.
//
// This is the road ParseStartStopNow takes paragraph after paragraph: the
// stretch is a whole paragraph, no highlighter is attached (so no hook is
// asked anything), the paragraph holds no application record, and it starts
// outside any region or inside a region of the memo's own pairs at the first
// level. Then the general loop of ApplyStartStopKeyList reduces to steps in
// one paragraph whose records all lie at or before the scan position, and the
// steps are taken here on the record array itself, without navigators, the
// positions where a start key may begin found sixteen bytes at a time. Every
// record, key length and start state comes out byte for byte as the general
// loop makes it (LiteralStartStopParsing switches this road off).
#include <cstdint>
#include <cstdlib>
#include <cstring>
#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include "highlight/HighlightMemo.h"
#include "highlight/PairView.h"
#include "highlight/StartStopKeyList.h"
#include "highlight/WordOptions.h"

namespace {

Integer RegionLevel(const DynInfoRec& R) { return R.IsRegion() ? R.Level : -1; }

// Makes room for Need records. The capacity becomes what a navigator's
// AddDyn gives (need + need div 64); the block behind it may be larger, so
// that a paragraph parsed record by record for the first time does not
// reallocate its array for every record: a capacity the block already covers
// is taken without reallocating, and a block that must grow gets room for
// twice as many records.
void GrowRecords(ParInfo& Par, Integer Need) {
  const Integer capacity = Need + Need / 64;
#if defined(__GLIBC__)
  constexpr size_t kSize = sizeof(DynInfoRec);
  if (Par.Dyns && malloc_usable_size(Par.Dyns) >= size_t(capacity) * kSize) {
    Par.DynCapacity = capacity;
    return;
  }
  const Integer room = Max(capacity, Max(2 * Par.DynCapacity, 2));
  if (size_t(room) > SIZE_MAX / kSize) RaiseOutOfMemory();
  void* p = std::realloc(Par.Dyns, size_t(room) * kSize);
  if (!p) RaiseOutOfMemory();
  Par.Dyns = static_cast<DynInfoRec*>(p);
  Par.DynCapacity = capacity;
#else
  SetDynCapacity(Par, capacity);
#endif
}

// Inserts Rec at index K of Par's records with Start At, with the capacity a
// navigator's AddDyn leaves.
void InsertRecord(ParInfo& Par, Integer K, const DynInfoRec& Rec, Integer At) {
  const Integer need = Par.DynCount + 1;
  if (need > Par.DynCapacity) GrowRecords(Par, need);
  if (K < Par.DynCount) std::memmove(&Par.Dyns[K + 1], &Par.Dyns[K], size_t(Par.DynCount - K) * sizeof(DynInfoRec));
  Par.Dyns[K] = Rec;
  Par.Dyns[K].Start = At;
  ++Par.DynCount;
}

void RemoveRecords(ParInfo& Par, Integer K, Integer N) {
  if (N <= 0) return;
  std::memmove(&Par.Dyns[K], &Par.Dyns[K + N], size_t(Par.DynCount - K - N) * sizeof(DynInfoRec));
  Par.DynCount -= N;
}

// Records with Start <= At.
Integer RecordsUpTo(const ParInfo& Par, Integer At) {
  Integer k = Par.DynCount;
  while (k > 0 && Par.Dyns[k - 1].Start > At) --k;
  return k;
}

}  // namespace

TPairView* TRiloHighlightMemo::DirectPairView() {
  if (LiteralStartStopParsing || FHighlighter) return nullptr;
  const unsigned char* table = UpperCaseTable(FUpperCaseType);
  if (!FPairView) FPairView = std::make_unique<TPairView>();
  if (!FPairView->Fresh(FStartStopKeys, table)) FPairView->Build(FStartStopKeys, table);
  return FPairView.get();
}

Boolean TRiloHighlightMemo::ParseParagraphDirect(TRiloNavigator* Start, TRiloNavigator* Stop) {
  TPairView* view = DirectPairView();
  if (!view) return false;
  const Integer parNb = Start->GetParNb();
  if (Stop->GetParNb() != parNb || Start->GetOffset() != 0) return false;
  ParInfo* par = Start->GetPar();
  if (Stop->GetOffset() != par->Length) return false;
  Boolean changed = false;
  if (!ParseWholeParagraph(*view, par, parNb, changed)) return false;
  // Stop after every record (all lie at or before the paragraph's end).
  Stop->DynNb = par->DynCount;
  Stop->ParLine = kInvalid;
  if (changed) {
    ClearOneParagraphFlag();
    InvalidateNavs(NavList, Start->Pos, parNb);
  }
  return true;
}

Boolean TRiloHighlightMemo::ParseWholeParagraph(TPairView& view, ParInfo* par, Integer parNb,
                                                Boolean& Changed) {
  const Integer len = par->Length;
  for (Integer k = 0; k < par->DynCount; ++k)
    if (par->Dyns[k].IsUser() || par->Dyns[k].Start > len) return false;
  const Integer pairCount = FStartStopKeys ? FStartStopKeys->Count : 0;
  const DynInfoRec& first = *par->StartDynState;
  if (first.IsStyled()) {
    if (!first.IsRegion() || first.Level != 0) return false;
    const Smallint t = first.KeyStack[0];
    if (!(t < -1 && pairCount > (t & 32767))) return false;
  }
  const unsigned char* table = view.Table;
  // Case-insensitive keys compare with the text through the upper-casing
  // table; a routine that is not a table must see the windows the general
  // loop asks for.
  if (view.AnyNoCase && len > 0 && !table) return false;
  const std::vector<const StartStopInfo*>& pairs = view.Pairs;

  const PCChar text = par->Text;
  const Integer lastPar = GetParCount() - 1;
  const bool keys = FApplyStartStopKeys && pairCount > 0;
  const TKeyStarts& starts = view.Starts;

  // The state that held after the paragraph before parsing: the next
  // paragraph's start state, which nothing here changes before it is compared.
  FExpectedKnown = parNb < lastPar;
  ParInfo* const next = FExpectedKnown ? GetParPtr(parNb + 1) : nullptr;

  // The first step takes every computed record of the paragraph away.
  bool changed = par->DynCount > 0;
  par->DynCount = 0;

  // BackToDyn(0) from record index K: the record the navigator then stands at.
  auto recordBehind = [&](Integer K) -> DynInfoRec* { return K > 0 ? &par->Dyns[K - 1] : RecordBehind(parNb, K); };

  // The stop search for pair Pair of the region R in force at Cur.
  auto findStop = [&](Integer cur, Integer curK, Integer& tmp, Integer Pair) -> bool {
    const StartStopInfo& P = *pairs[size_t(Pair)];
    const DynInfoRec R = *par->DynBefore(curK);
    const Integer curOff = Min(cur, len);
    const Integer keyLen = P.StopKeyLen;
    bool nb = P.NeedDelimBeforeStop;
    Integer ws = curOff - keyLen - (nb ? 1 : 0);
    if (ws < 0) {
      ws = 0;
      nb = false;
    }
    if (curK > 0) {
      const Integer f = R.Start + R.StartKeyLen;
      if (f > ws) ws = (nb && f > 0) ? f - 1 : f;
    }
    bool na = P.NeedDelimAfterStop;
    const Integer tmpOff = Min(tmp, len);
    Integer we = tmpOff + keyLen + (na ? 1 : 0);
    if (we > len) {
      we = len;
      na = false;
    }
    Integer found = -1;
    const Integer wn = we - ws;
    if (keyLen > 0 && wn >= keyLen) {
      // The upper-cased text is the table applied to the text; while na, the
      // window's last character counts as the masking character.
      const bool exact = (P.Options & kWoMatchCase) != 0;
      const auto* src = reinterpret_cast<const unsigned char*>(text + ws);
      const auto* key = reinterpret_cast<const unsigned char*>(P.StopKeyBuf);
      auto at = [&](Integer j) -> unsigned char {
        if (na && j == wn - 1) return static_cast<unsigned char>(kCodeMask);
        return exact ? src[j] : table[src[j]];
      };
      const TKeyStarts& firsts = view.StopStarts[size_t(Pair)];
      const bool skip = key[0] != static_cast<unsigned char>(kCodeMask);
      for (Integer j = nb ? 1 : 0; j + keyLen <= wn; ++j) {
        if (skip) {
          j = firsts.Next(text, nullptr, ws + j, ws + wn - keyLen + 1, len) - ws;
          if (j + keyLen > wn) break;
        }
        bool same = true;
        for (Integer x = 0; x < keyLen && same; ++x) same = at(j + x) == key[x];
        if (!same) continue;
        const Integer a = ws + j;
        const bool badBefore = P.NeedDelimBeforeStop && a > 0 && !IsDelimiter(text[a - 1]);
        const bool badAfter = P.NeedDelimAfterStop && a + keyLen < len && !IsDelimiter(text[a + keyLen]);
        if (badBefore || badAfter) continue;
        found = a;
        break;
      }
    }
    if (found >= 0) {
      const Integer p = found + keyLen;
      const Integer from = RecordsUpTo(*par, p - keyLen);
      RemoveRecords(*par, from, RecordsUpTo(*par, p) - from);
      tmp = p;
    } else if (!(P.ParagraphBound && tmpOff >= len)) {
      return false;
    }
    // The region's opening record learns the length of its closing key.
    if (DynInfoRec* opener = recordBehind(curK))
      opener->StopKeyLen = static_cast<Byte>(keyLen + (P.NeedDelimBeforeStop ? 1 : 0));
    // Closing record: a chained pair continues the region, otherwise the
    // state outside the region resumes.
    DynInfoRec rec;
    if (!ContinueChain(*FStartStopKeys, Pair, R, rec)) {
      rec = EmptyDynInfo();
      rec.Style = 0;
      // Back record by record, into earlier paragraphs if need be, to the
      // first record in force whose level is below the region's.
      Integer pi = parNb, di = curK;
      for (;;) {
        const DynInfoRec& in = *(pi == parNb ? par : GetParPtr(pi))->DynBefore(di);
        if (!in.IsUser() && RegionLevel(in) < R.Level) {
          rec = in;
          break;
        }
        Integer i = di;
        while (i == 0 && pi > 0) i = GetParPtr(--pi)->DynCount;
        if (i == 0) break;
        di = i - 1;
      }
    }
    rec.StartKeyLen = 0;
    // Before the records already at Tmp.
    Integer before = par->DynCount;
    while (before > 0 && par->Dyns[before - 1].Start >= tmp) --before;
    InsertRecord(*par, before, rec, tmp);
    return true;
  };

  // Whether pair E's start key qualifies at offset Q of the text.
  auto qualifies = [&](Integer E, Integer Q) {
    const StartStopInfo& P = *pairs[size_t(E)];
    const Integer d = P.StartKeyLen;
    if (d <= 0 || Q + d > len) return false;
    // The upper-cased text is the table applied to the text.
    const auto* t = reinterpret_cast<const unsigned char*>(text + Q);
    const auto* key = reinterpret_cast<const unsigned char*>(P.StartKeyBuf);
    if (P.Options & kWoMatchCase) {
      if (t[0] != key[0] || std::memcmp(t, key, size_t(d)) != 0) return false;
    } else {
      for (Integer x = 0; x < d; ++x)
        if (table[t[x]] != key[x]) return false;
    }
    if (P.NeedDelimBeforeStart && !(Q == 0 || IsDelimiter(text[Q - 1]))) return false;
    if (P.NeedDelimAfterStart && !(Q + d >= len || IsDelimiter(text[Q + d]))) return false;
    return true;
  };

  // The first place at or after From where a start key qualifies, and the
  // pair whose key it is (the first in list order there); -1 when none.
  auto nextStart = [&](Integer From, Integer& Pair) -> Integer {
    for (Integer q = From; q < len; ++q) {
      q = starts.Next(text, nullptr, q, len, len);
      if (q >= len) break;
      const unsigned char here = static_cast<unsigned char>(text[q]);
      for (uint64_t can = view.Beginning[here]; can != 0; can &= can - 1) {
        const Integer lowest = __builtin_ctzll(can);
        const Integer last = lowest < 63 ? lowest : pairCount - 1;  // bit 63 stands for the rest
        for (Integer e = lowest; e <= last; ++e)
          if (qualifies(e, q)) {
            Pair = e;
            return q;
          }
      }
    }
    return -1;
  };

  // The region of pair E opens at Q, after every record of the paragraph:
  // its record is the one in force there with the pair's values, written in
  // place of a record already at Q or after the last one.
  auto openAt = [&](Integer Q, Integer E) {
    const StartStopInfo& P = *pairs[size_t(E)];
    const Integer n = par->DynCount;
    DynInfoRec* rec;
    if (n > 0 && par->Dyns[n - 1].Start == Q) {
      rec = &par->Dyns[n - 1];
    } else {
      if (n + 1 > par->DynCapacity) GrowRecords(*par, n + 1);
      rec = &par->Dyns[n];
      *rec = *par->DynBefore(n);
      rec->Start = Q;
      par->DynCount = n + 1;
    }
    rec->Style = static_cast<Byte>(P.Style | kDynStyled | kDynRegion);
    rec->Level = 0;
    rec->KeyStack[0] = static_cast<Smallint>(E - 32768);
    rec->Cursor = P.Cursor;
    rec->Backgnd = P.Backgnd;
    rec->Foregnd = P.Foregnd;
    rec->Context = P.ContextNumber;
    rec->StartKeyLen = static_cast<Byte>(P.StartKeyLen + (P.NeedDelimAfterStart ? 1 : 0));
    rec->StopKeyLen = static_cast<Byte>(P.StopKeyLen);
  };

  // The steps of the general loop, taken in order. Every record lies at or
  // before the scan position, so the region that governs it is the last
  // record's (or the start state's): inside one of the memo's own regions at
  // the first level no start key is recognised and only its stop key is
  // searched; outside, the first start key from the scan position on opens
  // the next region. A start search never finds a key that begins before the
  // scan position: such places lie in the region just closed, or were
  // searched, over the whole rest of the paragraph, by the step that found
  // the key after them.
  Integer cur = 0;
  for (;;) {
    const DynInfoRec& R = *par->DynBefore(par->DynCount);
    if (R.IsRegion()) {
      const Smallint t = R.KeyStack[R.Level];
      Integer tmp = len;
      if (!(t < 0 && pairCount > (t & 32767)) || !findStop(cur, par->DynCount, tmp, t & 32767)) break;
      changed = true;
      cur = tmp;
      // A stop at the paragraph's end ends the parse there: a chained pair
      // that goes on from it carries on into the next paragraph (its closing
      // record is in place), and searching its stop again at the end would
      // close it again on the same spot without end.
      if (cur >= len) break;
      continue;
    }
    if (!keys || R.IsUser()) break;
    Integer e = -1;
    const Integer q = nextStart(cur, e);
    if (q < 0) break;
    openAt(q, e);
    changed = true;
    cur = q + pairs[size_t(e)]->StartKeyLen;
  }
  par->StartStopParsed = true;

  // The end of a stretch that is one whole paragraph: the frontier moves on,
  // and a changed end state is handed to the next paragraph.
  FStartStopFrontier = parNb;
  const Integer endK = par->DynCount;
  const DynInfoRec& R = *par->DynBefore(endK);
  if (next && !SameDynState(R, *next->StartDynState)) {
    FExpectedState = *next->StartDynState;
    // Hand the changed end state on; the next paragraph is parsed, matched
    // and laid out again when it is needed.
    next->Formatted = false;
    next->StartStopParsed = false;
    next->KeywordsApplied = false;
    DynInfoRec* state = endK == 0 ? ShareDynState(par->StartDynState) : NewStartState(par->Dyns[endK - 1]);
    ReleaseDynState(next->StartDynState);
    next->StartDynState = state;
    ExtendBackgroundRange(parNb + 1);
  }
  Changed = changed;
  return true;
}
