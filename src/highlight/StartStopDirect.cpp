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

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "highlight/HighlightMemo.h"
#include "highlight/StartStopKeyList.h"
#include "highlight/WordOptions.h"

namespace {

bool CanStart(const DynInfoRec& R) {
  if (R.IsUser()) return false;
  return !(R.IsRegion() && R.KeyStack[R.Level] < -1);
}

Integer RegionLevel(const DynInfoRec& R) { return R.IsRegion() ? R.Level : -1; }

// The bytes a start key may begin with, in the exact text and in the
// upper-cased one; finds the next place where one of them stands.
class TKeyStarts {
 public:
  void Add(bool Upper, unsigned char C) {
    int& n = count_[Upper];
    for (int k = 0; k < n; ++k)
      if (bytes_[Upper][k] == C) return;
    if (n < 16) {
      bytes_[Upper][n++] = C;
    } else {
      all_ = true;  // too many to compare with: every place is a candidate
    }
  }
  // The first place in [From, To) where Exact (or Upper) holds a byte that
  // may begin a key, or To. Both texts may be read up to Length.
  Integer Next(PCChar Exact, PCChar Upper, Integer From, Integer To, Integer Length) const {
    if (all_) return From;
    Integer i = From;
#if defined(__SSE2__)
    __m128i e[16], u[16];
    for (int k = 0; k < count_[0]; ++k) e[k] = _mm_set1_epi8(static_cast<char>(bytes_[0][k]));
    for (int k = 0; k < count_[1]; ++k) u[k] = _mm_set1_epi8(static_cast<char>(bytes_[1][k]));
    for (; i < To && i + 16 <= Length; i += 16) {
      __m128i m = _mm_setzero_si128();
      if (count_[0]) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(Exact + i));
        for (int k = 0; k < count_[0]; ++k) m = _mm_or_si128(m, _mm_cmpeq_epi8(v, e[k]));
      }
      if (count_[1]) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(Upper + i));
        for (int k = 0; k < count_[1]; ++k) m = _mm_or_si128(m, _mm_cmpeq_epi8(v, u[k]));
      }
      const unsigned bits = unsigned(_mm_movemask_epi8(m));
      if (bits != 0) {
        const Integer at = i + __builtin_ctz(bits);
        return at < To ? at : To;
      }
    }
#endif
    for (; i < To; ++i) {
      for (int k = 0; k < count_[0]; ++k)
        if (static_cast<unsigned char>(Exact[i]) == bytes_[0][k]) return i;
      for (int k = 0; k < count_[1]; ++k)
        if (static_cast<unsigned char>(Upper[i]) == bytes_[1][k]) return i;
    }
    return To;
  }

 private:
  unsigned char bytes_[2][16] = {};
  int count_[2] = {0, 0};
  bool all_ = false;
};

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

Boolean TRiloHighlightMemo::ParseParagraphDirect(TRiloNavigator* Start, TRiloNavigator* Stop) {
  if (LiteralStartStopParsing || FHighlighter) return false;
  const Integer parNb = Start->GetParNb();
  if (Stop->GetParNb() != parNb || Start->GetOffset() != 0) return false;
  ParInfo* par = Start->GetPar();
  const Integer len = par->Length;
  if (Stop->GetOffset() != len) return false;
  for (Integer k = 0; k < par->DynCount; ++k)
    if (par->Dyns[k].IsUser() || par->Dyns[k].Start > len) return false;
  const Integer pairCount = FStartStopKeys ? FStartStopKeys->Count : 0;
  const DynInfoRec& first = *par->StartDynState;
  if (first.IsStyled()) {
    if (!first.IsRegion() || first.Level != 0) return false;
    const Smallint t = first.KeyStack[0];
    if (!(t < -1 && pairCount > (t & 32767))) return false;
  }
  // Case-insensitive keys compare with the upper-cased paragraph, made once;
  // a routine that is not a table must see the windows the general loop asks for.
  bool anyNoCase = false;
  for (Integer e = 0; e < pairCount; ++e) anyNoCase = anyNoCase || !(FStartStopKeys->Items(e)->Options & kWoMatchCase);
  if (anyNoCase && len > 0 && !UpperCaseTable(FUpperCaseType)) return false;

  const PCChar text = par->Text;
  const PCChar upper = anyNoCase && len > 0 ? GetUpText(par, parNb, 0, len) : nullptr;
  const Integer parStart = ParStart(parNb);
  const Integer lastPar = GetParCount() - 1;
  const bool keys = FApplyStartStopKeys && pairCount > 0;
  const Integer maxStart = FStartStopKeys ? FStartStopKeys->MaxStartKeyLen : 0;
  TKeyStarts starts;
  if (keys)
    for (Integer e = 0; e < pairCount; ++e) {
      const StartStopInfo& P = *FStartStopKeys->Items(e);
      if (P.StartKeyLen > 0) starts.Add(!(P.Options & kWoMatchCase), static_cast<unsigned char>(P.StartKeyBuf[0]));
    }

  // The state that held after the paragraph before parsing.
  FExpectedKnown = parNb < lastPar;
  if (FExpectedKnown) FExpectedState = *GetParPtr(parNb + 1)->StartDynState;

  // The first step takes every computed record of the paragraph away.
  bool changed = par->DynCount > 0;
  par->DynCount = 0;

  // BackToDyn(0) from record index K: the record the navigator then stands at.
  auto recordBehind = [&](Integer K) -> DynInfoRec* { return RecordBehind(parNb, K); };

  // C. The stop search for pair Pair of the region R in force at Cur.
  auto findStop = [&](Integer cur, Integer curK, Integer& tmp, Integer Pair) -> bool {
    const StartStopInfo& P = *FStartStopKeys->Items(Pair);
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
      const char* src = (P.Options & kWoMatchCase) ? text + ws : upper + ws;
      const char* key = P.StopKeyBuf;
      // While na, the window's last character counts as the masking character.
      auto at = [&](Integer j) { return na && j == wn - 1 ? kCodeMask : src[j]; };
      const bool skip = key[0] != kCodeMask;  // the masked last character stays findable
      for (Integer j = nb ? 1 : 0; j + keyLen <= wn; ++j) {
        if (skip) {
          const void* hit = std::memchr(src + j, key[0], size_t(wn - keyLen - j + 1));
          if (!hit) break;
          j = static_cast<Integer>(static_cast<const char*>(hit) - src);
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
    for (Integer j = Pair + 1; j < FStartStopKeys->Count; ++j)
      if (FStartStopKeys->Items(j)->SameStartAs == Pair) {
        chained = j;
        break;
      }
    DynInfoRec rec;
    if (chained >= 0) {
      const StartStopInfo& J = *FStartStopKeys->Items(chained);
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

  // D. The start search from Cur to Tmp.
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
    Integer winI = -1, winE = -1;
    for (Integer i = 0; i <= lastCandidate && winI < 0;) {
      i = starts.Next(text, upper, W + i, W + lastCandidate + 1, len) - W;
      if (i > lastCandidate) break;
      while (k < par->DynCount && par->Dyns[k].Start <= W + i) ++k;
      if (!CanStart(*par->DynBefore(k))) {
        if (k >= par->DynCount) break;
        i = par->Dyns[k].Start - W;  // on to where the next record takes over
        continue;
      }
      for (Integer e = 0; e < pairCount; ++e) {
        const StartStopInfo& P = *FStartStopKeys->Items(e);
        const Integer d = P.StartKeyLen;
        if (d <= 0) continue;
        const Integer na = P.NeedDelimAfterStart ? 1 : 0;
        if (!(h < i + d + na) || i + d > g) continue;
        const PCChar src = (P.Options & kWoMatchCase) ? text + W : upper + W;
        if (src[i] != P.StartKeyBuf[0] || std::memcmp(src + i, P.StartKeyBuf, size_t(d)) != 0) continue;
        const Integer q = W + i;
        if (P.NeedDelimBeforeStart && !(q == 0 || IsDelimiter(text[q - 1]))) continue;
        if (na && !(q + d >= len || IsDelimiter(text[q + d]))) continue;
        winI = i;
        winE = e;
        break;
      }
      ++i;
    }
    if (winI < 0) return false;
    const StartStopInfo& P = *FStartStopKeys->Items(winE);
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

  // B.3.4, the scan loop over the paragraph.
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

  // B.4 to B.9 for a stretch that is one whole paragraph.
  FStartStopFrontier = parNb;
  Stop->DynNb = kInvalid;
  Stop->ParLine = kInvalid;
  Stop->RightOfDyn();
  const Integer endK = par->DynCount;
  const DynInfoRec& R = *par->DynBefore(endK);
  if (!(FExpectedKnown && SameDynState(R, FExpectedState)) && parNb < lastPar) {
    // Hand the changed end state on; the next paragraph is parsed, matched
    // and laid out again when it is needed.
    ParInfo* next = GetParPtr(parNb + 1);
    next->Formatted = false;
    next->StartStopParsed = false;
    next->KeywordsApplied = false;
    DynInfoRec* state = endK == 0 ? ShareDynState(par->StartDynState) : CloneDynState(par->Dyns[endK - 1]);
    ReleaseDynState(next->StartDynState);
    next->StartDynState = state;
    ExtendBackgroundRange(parNb + 1);
  }
  if (changed) {
    ClearOneParagraphFlag();
    InvalidateNavs(NavList, parStart, parNb);
  }
  return true;
}
