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
#include <cstring>

#include "highlight/HighlightMemo.h"
#include "highlight/PairView.h"
#include "highlight/StartStopKeyList.h"
#include "highlight/WordOptions.h"

namespace {

bool CanStart(const DynInfoRec& R) {
  if (R.IsUser()) return false;
  return !(R.IsRegion() && R.KeyStack[R.Level] < -1);
}

Integer RegionLevel(const DynInfoRec& R) { return R.IsRegion() ? R.Level : -1; }

// Inserts Rec at index K of Par's records with Start At, growing the array as
// a navigator's AddDyn does.
void InsertRecord(ParInfo& Par, Integer K, const DynInfoRec& Rec, Integer At) {
  const Integer need = Par.DynCount + 1;
  if (need > Par.DynCapacity) SetDynCapacity(Par, need + need / 64);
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
  const Integer maxStart = FStartStopKeys ? FStartStopKeys->MaxStartKeyLen : 0;
  const TKeyStarts& starts = view.Starts;

  // The state that held after the paragraph before parsing: the next
  // paragraph's start state, which nothing here changes before it is compared.
  FExpectedKnown = parNb < lastPar;
  ParInfo* const next = FExpectedKnown ? GetParPtr(parNb + 1) : nullptr;

  // The first step takes every computed record of the paragraph away.
  bool changed = par->DynCount > 0;
  par->DynCount = 0;

  // BackToDyn(0) from record index K: the record the navigator then stands at.
  auto recordBehind = [&](Integer K) -> DynInfoRec* { return RecordBehind(parNb, K); };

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
    Integer chained = -1;
    for (Integer j = Pair + 1; j < pairCount; ++j)
      if (pairs[size_t(j)]->SameStartAs == Pair) {
        chained = j;
        break;
      }
    DynInfoRec rec;
    if (chained >= 0) {
      const StartStopInfo& J = *pairs[size_t(chained)];
      rec = R;
      rec.KeyStack[rec.Level] = static_cast<Smallint>(chained - 32768);
      rec.Style = static_cast<Byte>(J.Style | kDynStyled | kDynRegion);
      rec.Cursor = J.Cursor;
      rec.Backgnd = J.Backgnd;
      rec.Foregnd = J.Foregnd;
      rec.Context = J.ContextNumber;
      rec.StopKeyLen = static_cast<Byte>(J.StopKeyLen);
    } else {
      rec = EmptyDynInfo();
      rec.Style = 0;
      // Back record by record, into earlier paragraphs if need be, to the
      // first record in force whose level is below the region's.
      Integer pi = parNb, di = curK;
      for (;;) {
        const DynInfoRec& in = *GetParPtr(pi)->DynBefore(di);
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

  // The start search from Cur to Tmp.
  auto findStart = [&](Integer cur, Integer curK, Integer& tmp) -> bool {
    if (RegionLevel(*par->DynBefore(curK)) >= kMaxKeyLevel) return false;
    if (!keys) return false;
    const Integer curOff = Min(cur, len);
    const Integer h = Min(curOff, maxStart + 1);
    const Integer W = curOff - h;
    const Integer tmpOff = Min(tmp, len);
    const Integer b = Max(0, Min(maxStart + 1, len - tmpOff));
    const Integer g = tmpOff + b - W;
    const Integer lastCandidate = g - b;
    if (g <= 0) return false;
    Integer k = 0;
    while (k < par->DynCount && par->Dyns[k].Start <= W) ++k;
    if (!CanStart(*par->DynBefore(k)) && k >= par->DynCount) return false;
    // Whether pair E's start key qualifies at window index I.
    auto qualifies = [&](Integer E, Integer I) {
      const StartStopInfo& P = *pairs[size_t(E)];
      const Integer d = P.StartKeyLen;
      if (d <= 0) return false;
      const Integer na = P.NeedDelimAfterStart ? 1 : 0;
      if (!(h < I + d + na) || I + d > g) return false;
      // The upper-cased text is the table applied to the text.
      const auto* t = reinterpret_cast<const unsigned char*>(text + W + I);
      const auto* key = reinterpret_cast<const unsigned char*>(P.StartKeyBuf);
      if (P.Options & kWoMatchCase) {
        if (t[0] != key[0] || std::memcmp(t, key, size_t(d)) != 0) return false;
      } else {
        for (Integer x = 0; x < d; ++x)
          if (table[t[x]] != key[x]) return false;
      }
      const Integer q = W + I;
      if (P.NeedDelimBeforeStart && !(q == 0 || IsDelimiter(text[q - 1]))) return false;
      if (na && !(q + d >= len || IsDelimiter(text[q + d]))) return false;
      return true;
    };
    Integer winI = -1, winE = -1;
    for (Integer i = 0; i <= lastCandidate && winI < 0;) {
      i = starts.Next(text, nullptr, W + i, W + lastCandidate + 1, len) - W;
      if (i > lastCandidate) break;
      while (k < par->DynCount && par->Dyns[k].Start <= W + i) ++k;
      if (!CanStart(*par->DynBefore(k))) {
        if (k >= par->DynCount) break;
        i = par->Dyns[k].Start - W;  // on to where the next record takes over
        continue;
      }
      // The pairs whose key may begin here, in list order; the first that
      // qualifies wins.
      const unsigned char here = static_cast<unsigned char>(text[W + i]);
      for (uint64_t can = view.Beginning[here]; can != 0 && winI < 0; can &= can - 1) {
        const Integer lowest = __builtin_ctzll(can);
        const Integer last = lowest < 63 ? lowest : pairCount - 1;  // bit 63 stands for the rest
        for (Integer e = lowest; e <= last && winI < 0; ++e)
          if (qualifies(e, i)) {
            winI = i;
            winE = e;
          }
      }
      ++i;
    }
    if (winI < 0) return false;
    const StartStopInfo& P = *pairs[size_t(winE)];
    const Integer d = P.StartKeyLen;
    const Integer q = W + winI;
    const Integer kq = RecordsUpTo(*par, q);
    const DynInfoRec base = *par->DynBefore(kq);
    const Integer l = RegionLevel(base);
    if (l >= kMaxKeyLevel) return false;
    // The enclosing region's closing key is no longer known once a region opens inside it.
    if (l >= 0)
      if (DynInfoRec* opener = recordBehind(kq)) opener->StopKeyLen = 0;
    RemoveRecords(*par, kq, RecordsUpTo(*par, q + d) - kq);
    DynInfoRec rec = base;
    rec.Style = static_cast<Byte>(P.Style | kDynStyled | kDynRegion);
    rec.Level = static_cast<Shortint>(l + 1);
    rec.KeyStack[l + 1] = static_cast<Smallint>(winE - 32768);
    rec.Cursor = P.Cursor;
    rec.Backgnd = P.Backgnd;
    rec.Foregnd = P.Foregnd;
    rec.Context = P.ContextNumber;
    rec.StartKeyLen = static_cast<Byte>(d + (P.NeedDelimAfterStart ? 1 : 0));
    rec.StopKeyLen = static_cast<Byte>(P.StopKeyLen);
    if (kq > 0 && par->Dyns[kq - 1].Start == q) {
      par->Dyns[kq - 1] = rec;
      par->Dyns[kq - 1].Start = q;
    } else {
      InsertRecord(*par, kq, rec, q);
    }
    tmp = q + d;
    return true;
  };

  // The scan loop over the paragraph, step by step.
  Integer cur = 0, curK = 0;
  bool foundStart = false;
  Integer stalled = 0;
  do {
    const Integer stepFrom = cur;
    Integer tmp = len;
    const DynInfoRec& R = *par->DynBefore(curK);
    if (R.IsRegion()) {
      const Smallint t = R.KeyStack[R.Level];
      if (t < 0 && pairCount > (t & 32767) && findStop(cur, curK, tmp, t & 32767)) changed = true;
    }
    curK = RecordsUpTo(*par, cur);
    foundStart = findStart(cur, curK, tmp);
    if (foundStart) changed = true;
    cur = tmp;
    curK = RecordsUpTo(*par, cur);
    stalled = (foundStart && cur <= stepFrom) ? stalled + 1 : 0;
    if (stalled > 2) foundStart = false;
  } while (cur < len || foundStart);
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
    DynInfoRec* state = endK == 0 ? ShareDynState(par->StartDynState) : CloneDynState(par->Dyns[endK - 1]);
    ReleaseDynState(next->StartDynState);
    next->StartDynState = state;
    ExtendBackgroundRange(parNb + 1);
  }
  Changed = changed;
  return true;
}
