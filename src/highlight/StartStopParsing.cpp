// Start-stop parsing: turns the text into regions, from a start key of a pair
// up to and including the pair's next stop key (or the end of the paragraph
// for a paragraph-bound pair). Regions cross paragraph breaks; the state in
// force at each paragraph start is kept with the paragraph, so parsing goes
// paragraph by paragraph and lazily, and a changed state at a paragraph's end
// is handed on to the next paragraph.
//
// The scan position (Cur), the end of the current stretch (Lim) and the end of
// the current step (Tmp) are the three navigators shared by all memos; they
// are attached to the memo for the length of one parse so that whatever
// invalidates the memo's navigators also reaches them.
#include <cstring>

#include "highlight/Highlighter.h"
#include "highlight/HighlightMemo.h"
#include "highlight/PairView.h"
#include "highlight/KeywordList.h"
#include "highlight/StartStopKeyList.h"

namespace {

// Keyword spans are laid over the parsed text after parsing, so the text
// before the scan position may still carry them: a start key found there
// opens on, and is held back by, the state they cover. Without a highlighter
// every entry >= 0 is a keyword of the memo.
Integer LevelBeneathKeywords(const DynInfoRec& R, bool Highlighter) {
  Integer l = R.IsRegion() ? R.Level : -1;
  if (!Highlighter)
    while (l >= 0 && R.KeyStack[l] >= 0) --l;
  return l;
}

// Start keys are not recognised inside a region of the memo's own pairs (top
// entry below -1, under the keyword spans), nor in text governed by an
// application's record.
bool CanStart(const DynInfoRec& R, bool Highlighter) {
  if (R.IsUser()) return false;
  const Integer l = LevelBeneathKeywords(R, Highlighter);
  return !(l >= 0 && R.KeyStack[l] < -1);
}

Integer RegionLevel(const DynInfoRec& R) { return R.IsRegion() ? R.Level : -1; }

// Parsing may stop where the state after a stretch is what it was before.
// Highlighter components keep the state of their recognisers in the context
// of their region records, so for a region the context counts as well.
bool SameParseState(const DynInfoRec& A, const DynInfoRec& B) {
  return SameDynState(A, B) && (!A.IsRegion() || A.Context == B.Context);
}

// Moves a navigator anywhere, dropping every cached value.
void Place(TRiloNavigator* Nav, Integer Pos) {
  Nav->Invalidate();
  Nav->SetPos(Pos);
}

// Moves a navigator to a position inside a paragraph whose record and index
// the caller already holds, without resolving the paragraph again.
void PlaceIn(TRiloNavigator* Nav, ParInfo* Par, Integer ParNb, Integer Pos) {
  Nav->Pos = Pos;
  Nav->Par = Par;
  Nav->ParNb = ParNb;
  Nav->Offset = Pos - Nav->Memo->ParStart(ParNb);
  Nav->DynNb = kInvalid;
  Nav->ParLine = kInvalid;
  if (Nav->Lines) Nav->Lines->Par = Par;
}

// PlaceIn for a caller that knows the offset as well.
void PlaceAt(TRiloNavigator* Nav, ParInfo* Par, Integer ParNb, Integer Pos, Integer Offset) {
  Nav->Pos = Pos;
  Nav->Par = Par;
  Nav->ParNb = ParNb;
  Nav->Offset = Offset;
  Nav->DynNb = kInvalid;
  Nav->ParLine = kInvalid;
  if (Nav->Lines) Nav->Lines->Par = Par;
}

// Place(Nav, Source->Pos) for a Source whose paragraph is resolved: the
// paragraph holding a position is the one Source already knows.
void PlaceLike(TRiloNavigator* Nav, TRiloNavigator* Source) {
  const Integer nb = Source->GetParNb();
  PlaceAt(Nav, Source->Par, nb, Source->Pos, Source->GetOffset());
}

// Recomputes the record index after records of the navigator's paragraph
// changed, and puts the navigator after the records at its position: the
// index of the first record starting past its offset. Records are ordered by
// Start, so that index is unique; the index the navigator held before is
// mostly at or near it and is walked from, a far one is bisected.
void Refresh(TRiloNavigator* Nav) {
  Nav->ParLine = kInvalid;
  Integer k = Nav->DynNb;
  const ParInfo* par = Nav->Par;
  if (k == kInvalid || !par || k < 0) {
    Nav->DynNb = kInvalid;
    Nav->RightOfDyn();
    return;
  }
  const Integer off = Nav->GetOffset();
  const Integer n = par->DynCount;
  const DynInfoRec* d = par->Dyns;
  if (k > n) k = n;
  constexpr int kWalk = 8;
  int steps = 0;
  while (k > 0 && d[k - 1].Start > off && steps < kWalk) --k, ++steps;
  while (k < n && d[k].Start <= off && steps < kWalk) ++k, ++steps;
  if (steps >= kWalk) {
    Nav->DynNb = kInvalid;
    Nav->RightOfDyn();
    return;
  }
  Nav->DynNb = k;
}

// TRiloNavigator::ForwardToDyn for a limit in the navigator's own paragraph
// at or before its end (LimOff), whose start (ParStartPos) the caller holds.
bool ForwardInPar(TRiloNavigator* Nav, Integer ParStartPos, Integer LimOff) {
  const Integer i = Nav->GetDynNb();
  const ParInfo* par = Nav->Par;
  if (i >= par->DynCount) return false;
  const Integer off = par->Dyns[i].Start;
  if (off > LimOff) return false;
  Nav->Offset = off;
  Nav->Pos = ParStartPos + off;
  Nav->ParLine = kInvalid;
  return true;
}

// Attaches the three shared navigators to a memo for the length of a parse.
class TParseNavigators {
 public:
  explicit TParseNavigators(TRiloTextStore* Memo) : memo_(Memo) {
    for (int i = 0; i < 3; ++i) {
      nav_[i] = TRiloTextStore::SharedNav(i);
      nav_[i]->Memo = Memo;
      nav_[i]->Pos = 0;
      nav_[i]->Invalidate();
      Memo->NavList->Add(nav_[i]);
    }
  }
  ~TParseNavigators() {
    for (int i = 2; i >= 0; --i) {
      TRiloNavigator* nav = nav_[i];
      memo_->NavList->RemoveItem(nav, TList::TDirection::FromEnd);
      nav->Invalidate();
      nav->Pos = 0;
      nav->Memo = nullptr;
    }
  }
  TRiloNavigator* operator[](int i) const { return nav_[i]; }

 private:
  TRiloTextStore* memo_;
  TRiloNavigator* nav_[3];
};

}  // namespace

void TRiloHighlightMemo::PreparePairs() {
  if (!FStartStopKeys || FStartStopKeys->Prepared) return;
  for (Integer i = 0; i < FStartStopKeys->Count; ++i) {
    StartStopInfo* p = FStartStopKeys->Items(i);
    const bool whole = (p->Options & kWoWholeWordsOnly) != 0;
    const bool start = whole && p->StartKeyLen > 0;
    const bool stop = whole && p->StopKeyLen > 0;
    p->NeedDelimBeforeStart = start && !IsDelimiter(p->StartKey[0]);
    p->NeedDelimAfterStart = start && !IsDelimiter(p->StartKey[p->StartKeyLen - 1]);
    p->NeedDelimBeforeStop = stop && !IsDelimiter(p->StopKey[0]);
    p->NeedDelimAfterStop = stop && !IsDelimiter(p->StopKey[p->StopKeyLen - 1]);
  }
  FStartStopKeys->Prepared = true;
}

void TRiloHighlightMemo::ApplyStartStopKeyList(TRiloNavigator* Start, TRiloNavigator* Stop) {
  if (Stop->Pos < Start->Pos) return;  // an empty stretch: nothing to parse
  PreparePairs();
  if (ParseParagraphDirect(Start, Stop)) return;
  bool changed = false;
  const Integer askedStop = Stop->Pos;
  const Integer askedPar = Stop->GetParNb();
  Integer parsedFrom = Start->Pos;
  {
    TParseNavigators navs(this);
    TRiloNavigator* Cur = navs[0];
    TRiloNavigator* Lim = navs[1];
    TRiloNavigator* Tmp = navs[2];
    const Integer pairCount = FStartStopKeys ? FStartStopKeys->Count : 0;
    const Integer lastPar = GetParCount() - 1;
    Integer sp = Start->GetParNb();
    Integer ep = Stop->GetParNb();
    PlaceLike(Cur, Start);
    {
      // A keyword span open at Start is parsed again from its beginning, so
      // that its closing record is not taken away alone: the keyword pass over
      // the stretch that follows matches it anew. With a highlighter attached
      // every keyword-type entry counts, since its keyword spans (and numbers,
      // addresses) carry entries of its own numbering.
      const Integer k = Cur->GetDynNb();
      ParInfo* p = Cur->GetPar();
      const Integer keyCount = FKeywords ? FKeywords->GetCount() : 0;
      if (k > 0) {
        auto keywordType = [&](const DynInfoRec& r) {
          return r.IsRegion() && r.KeyStack[r.Level] >= 0 && (r.KeyStack[r.Level] < keyCount || FHighlighter);
        };
        // A span that ends where the next one begins has no closing record
        // but that span's own: taking it away would let the earlier span run
        // on, so the earlier span is parsed again too.
        Integer j = k - 1;
        while (j > 0 && keywordType(p->Dyns[j]) && keywordType(p->Dyns[j - 1]) && p->Dyns[j - 1].Start < p->Dyns[j].Start)
          --j;
        const DynInfoRec& r = p->Dyns[j];
        if (keywordType(r)) {
          const Integer nb = Cur->GetParNb();
          PlaceIn(Cur, p, nb, ParStart(nb) + r.Start);
          // Only the span's own record and what follows it are parsed again:
          // a record before it at the same offset (the end of a span just
          // before) belongs to text outside the stretch.
          Cur->DynNb = j;
          parsedFrom = Cur->Pos;
        }
      }
    }

    for (;;) {
      // The state that held after the stretch before parsing, when it is known.
      FExpectedKnown = false;
      if (Stop->GetOffset() >= GetParPtr(ep)->Length && ep < lastPar) {
        FExpectedState = *GetParPtr(ep + 1)->StartDynState;
        FExpectedKnown = true;
      }

      for (Integer i = sp; i <= ep; ++i) {
        ParInfo* par = GetParPtr(i);
        const Integer parStart = ParStart(i);
        if (i > sp) PlaceIn(Cur, par, i, parStart);
        if (i == ep)
          PlaceLike(Lim, Stop);
        else
          PlaceIn(Lim, par, i, parStart + par->Length);
        Lim->RightOfDyn();
        if (i == ep && Lim->GetOffset() < par->Length) {
          const Integer k = Lim->GetDynNb();
          // A region record whose key begins at Stop says nothing about the
          // state there once parsing has taken it away: the key's characters
          // are then read again, for instance as the closing key of a region
          // with the same key stack, so the rest of the paragraph is parsed.
          const DynInfoRec* r = k > 0 ? &par->Dyns[k - 1] : nullptr;
          if (r && r->Start == Lim->GetOffset() && !(r->IsRegion() && r->StartKeyLen > 0)) {
            FExpectedState = *r;
            FExpectedKnown = true;
          }
        }

        bool foundStart = false;
        Integer stalled = 0;
        do {
          const Integer stepFrom = Cur->Pos;
          // Text governed by an application's record is not parsed.
          while (Cur->GetpDynInfo()->IsUser() && Cur->Pos < Lim->Pos) {
            if (!Cur->ForwardToDyn(Lim->Pos)) Cur->SetPos(Lim->Pos);
            Cur->RightOfDyn();
          }

          // The step runs to the next application record or to Lim; the
          // computed records inside it go.
          Tmp->Assign(Cur);
          bool atUser = false;
          // Within one paragraph the walk needs no paragraph lookups.
          const bool samePar = Tmp->GetPar() == Lim->GetPar() && Lim->GetOffset() <= Lim->Par->Length;
          const Integer tmpParStart = Tmp->Pos - Tmp->GetOffset();
          const Integer limOff = Lim->Offset;
          while (samePar ? ForwardInPar(Tmp, tmpParStart, limOff) : Tmp->ForwardToDyn(Lim->Pos)) {
            if (Tmp->Par->Dyns[Tmp->DynNb].IsUser()) {
              atUser = true;
              break;
            }
            if (Tmp->Par == Lim->Par && Tmp->DynNb < Lim->DynNb) --Lim->DynNb;
            Tmp->RemoveDyn();
            changed = true;
          }
          if (!atUser) Tmp->Assign(Lim);

          // Stop search for the region open at Cur.
          const DynInfoRec R = Cur->GetDynInfo();
          if (R.IsRegion()) {
            const Smallint t = R.KeyStack[R.Level];
            bool found;
            if (t < 0 && pairCount > (t & 32767))
              found = FindPairStop(Cur, Tmp, t & 32767);
            else
              found = FHighlighter && FHighlighter->FindStop(Cur, Tmp, pairCount);
            if (found) changed = true;
          }

          // Start search; a region found means another pass from its key's end.
          foundStart = FindPairStart(Cur, Tmp);
          if (foundStart) changed = true;

          Cur->Assign(Tmp);
          Refresh(Cur);

          if (Tmp->Pos > Lim->Pos) {
            // A key reached past Stop: parse to the end of that paragraph.
            ParInfo* tp = Tmp->GetPar();
            const Integer tpNb = Tmp->GetParNb();
            PlaceIn(Lim, tp, tpNb, ParStart(tpNb) + tp->Length);
            Lim->RightOfDyn();
            if (tpNb == ep && ep < lastPar) {
              FExpectedState = *GetParPtr(ep + 1)->StartDynState;
              FExpectedKnown = true;
            }
          } else if (changed) {
            Refresh(Lim);
          }
          // Guard against a hook that reports a region without moving on.
          stalled = (foundStart && Cur->Pos <= stepFrom) ? stalled + 1 : 0;
          if (stalled > 2) foundStart = false;
        } while (Cur->Pos < Lim->Pos || foundStart);

        par = GetParPtr(i);
        par->StartStopParsed = true;
        if (i < ep) HandOnState(Cur, par, GetParPtr(i + 1));
      }

      FStartStopFrontier = ep;
      Refresh(Lim);
      Stop->Assign(Lim);
      const DynInfoRec R = Lim->GetDynInfo();
      if (FExpectedKnown && SameParseState(R, FExpectedState)) break;

      ParInfo* lp = Lim->GetPar();
      const Integer lpNb = Lim->GetParNb();
      if (Lim->GetOffset() < lp->Length) {
        // The state after the stretch changed: parse the rest of the paragraph.
        Cur->Assign(Lim);
        Place(Stop, ParStart(lpNb) + lp->Length);
        sp = ep = lpNb;
        continue;
      }
      if (lpNb < lastPar) {
        // Hand the changed end state on; the next paragraph is parsed, matched
        // and laid out again when it is needed.
        ParInfo* next = GetParPtr(lpNb + 1);
        next->Formatted = false;
        next->StartStopParsed = false;
        next->KeywordsApplied = false;
        HandOnState(Lim, lp, next);
        ExtendBackgroundRange(lpNb + 1);
      }
      break;
    }
  }
  // Parsing outside the stretch it was given (from a keyword span open at its
  // start, or on because the state after it changed) took away keyword spans
  // there; the paragraph is matched again as a whole.
  if (parsedFrom < Start->Pos) Start->GetPar()->KeywordsApplied = false;
  if (Stop->Pos > askedStop && askedPar < GetParCount()) GetParPtr(askedPar)->KeywordsApplied = false;
  if (changed) {
    ClearOneParagraphFlag();
    InvalidateNavs(NavList, parsedFrom, Stop->GetParNb());
  }
}

void TRiloHighlightMemo::HandOnState(TRiloNavigator* Nav, ParInfo* Par, ParInfo* Next) {
  // The state in force at Nav (which stands at the end of Par) becomes Next's
  // start state: shared when no record of Par lies before Nav, else a record
  // of its own, written over Next's old one when no other paragraph holds that.
  const Integer k = Nav->GetDynNb();
  if (k == 0) {
    DynInfoRec* state = ShareDynState(Par->StartDynState);
    ReleaseDynState(Next->StartDynState);
    Next->StartDynState = state;
    return;
  }
  DynInfoRec* old = Next->StartDynState;
  if (old && old->RefCount() == 1 && old != Par->StartDynState) {
    *old = Par->Dyns[k - 1];
    old->RefCount() = 1;
    return;
  }
  DynInfoRec* state = NewStartState(Par->Dyns[k - 1]);
  ReleaseDynState(Next->StartDynState);
  Next->StartDynState = state;
}

Boolean TRiloHighlightMemo::FindPairStop(TRiloNavigator* Cur, TRiloNavigator* Tmp, Integer Pair) {
  const StartStopInfo& P = *FStartStopKeys->Items(Pair);
  const DynInfoRec R = Cur->GetDynInfo();
  ParInfo* par = Cur->GetPar();
  const Integer parNb = Cur->GetParNb();
  const Integer curOff = Min(Cur->GetOffset(), par->Length);
  const Integer len = P.StopKeyLen;

  // Window start: look back over what may end with a stop key typed at Cur,
  // but never into the key that opened the region.
  bool nb = P.NeedDelimBeforeStop;
  Integer ws = curOff - len - (nb ? 1 : 0);
  if (ws < 0) {
    ws = 0;
    nb = false;  // the paragraph start counts as a boundary
  }
  if (Cur->GetDynNb() > 0) {
    const Integer f = R.Start + R.StartKeyLen;
    if (f > ws) ws = (nb && f > 0) ? f - 1 : f;
  }

  // Window end: the stop-key length past Tmp, or the paragraph end.
  bool na = P.NeedDelimAfterStop;
  const Integer tmpOff = Min(Tmp->GetOffset(), par->Length);
  Integer we = tmpOff + len + (na ? 1 : 0);
  if (we > par->Length) {
    we = par->Length;
    na = false;
  }

  Integer found = -1;
  const Integer wn = we - ws;
  if (len > 0 && wn >= len) {
    PCChar src = (P.Options & kWoMatchCase) ? par->Text + ws : GetUpText(par, parNb, ws, wn);
    std::string window(src, size_t(wn));
    if (na) window[size_t(wn - 1)] = kCodeMask;  // kept free for the delimiter test
    size_t j = nb ? 1 : 0;
    for (;;) {
      const size_t hit = window.find(P.StopKeyBuf, j, size_t(len));
      if (hit == std::string::npos) break;
      const Integer at = ws + Integer(hit);
      // Where the window was cut at a paragraph end, that end is the boundary;
      // an occurrence inside the window still needs its delimiters.
      const bool badBefore = P.NeedDelimBeforeStop && at > 0 && !IsDelimiter(par->Text[at - 1]);
      const bool badAfter = P.NeedDelimAfterStop && at + len < par->Length && !IsDelimiter(par->Text[at + len]);
      if (badBefore || badAfter) {
        j = hit + 1;
        continue;
      }
      found = at;
      break;
    }
  }

  if (found >= 0) {
    const Integer p = ParStart(parNb) + found + len;
    PlaceIn(Tmp, par, parNb, p - len);
    Tmp->RightOfDyn();
    while (Tmp->ForwardToDyn(p)) {
      if (Tmp->Par->Dyns[Tmp->DynNb].IsUser())
        ++Tmp->DynNb;
      else
        Tmp->RemoveDyn();
    }
    PlaceIn(Tmp, par, parNb, p);
  } else if (!(P.ParagraphBound && tmpOff >= par->Length)) {
    return false;
  }

  // The region's opening record learns the length of its closing key.
  TRiloNavigator* nav = FStopSearch;
  nav->Assign(Cur);
  if (nav->BackToDyn(0))
    nav->Par->Dyns[nav->DynNb].StopKeyLen = static_cast<Byte>(len + (P.NeedDelimBeforeStop ? 1 : 0));

  // Closing record: a chained pair continues the region, otherwise the state
  // outside the region resumes.
  DynInfoRec rec;
  if (!ContinueChain(*FStartStopKeys, Pair, R, rec)) {
    rec = EmptyDynInfo();
    rec.Style = 0;
    nav->Assign(Cur);
    // Application records met on the way lie inside the region (no region
    // opens in their text), so they are not the state outside it.
    for (;;) {
      const DynInfoRec& in = *nav->GetpDynInfo();
      if (!in.IsUser() && RegionLevel(in) < R.Level) {
        rec = in;
        break;
      }
      if (!nav->BackToDyn(0)) break;
    }
  }
  rec.StartKeyLen = 0;
  Refresh(Tmp);
  // Insert before the records already at Tmp, so an application's record there stays in force.
  Tmp->DynNb = kInvalid;
  Tmp->AddDyn(rec);
  return true;
}

Boolean TRiloHighlightMemo::FindPairStart(TRiloNavigator* Cur, TRiloNavigator* Tmp) {
  Cur->RightOfDyn();
  if (RegionLevel(*Cur->GetpDynInfo()) >= kMaxKeyLevel) return false;
  const Integer pairCount = FStartStopKeys ? FStartStopKeys->Count : 0;

  if (FApplyStartStopKeys && pairCount > 0) {
    ParInfo* par = Cur->GetPar();
    const Integer parNb = Cur->GetParNb();
    const Integer M = FStartStopKeys->MaxStartKeyLen;
    const Integer curOff = Min(Cur->GetOffset(), par->Length);
    const Integer h = Min(curOff, M + 1);
    const Integer W = curOff - h;
    const Integer tmpOff = Min(Tmp->GetOffset(), par->Length);
    const Integer b = Max(0, Min(M + 1, par->Length - tmpOff));
    const Integer g = tmpOff + b - W;
    const Integer lastCandidate = g - b;

    Integer winI = -1, winE = -1;
    if (g > 0) {
      Integer k = 0;
      while (k < par->DynCount && par->Dyns[k].Start <= W) ++k;
      if (CanStart(*par->DynBefore(k), FHighlighter) || k < par->DynCount) {
        PCChar upper = nullptr;
        for (Integer i = 0; i <= lastCandidate && winI < 0; ++i) {
          while (k < par->DynCount && par->Dyns[k].Start <= W + i) ++k;
          if (!CanStart(*par->DynBefore(k), FHighlighter)) {
            if (k >= par->DynCount) break;
            i = par->Dyns[k].Start - W - 1;  // on to where the next record takes over
            continue;
          }
          for (Integer e = 0; e < pairCount; ++e) {
            const StartStopInfo& P = *FStartStopKeys->Items(e);
            const Integer d = P.StartKeyLen;
            if (d <= 0) continue;
            const Integer na = P.NeedDelimAfterStart ? 1 : 0;
            if (!(h < i + d + na) || i + d > g) continue;
            PCChar text;
            if (P.Options & kWoMatchCase) {
              text = par->Text + W;
            } else {
              if (!upper) upper = GetUpText(par, parNb, W, g);
              text = upper;
            }
            if (text[i] != P.StartKeyBuf[0] || std::memcmp(text + i, P.StartKeyBuf, size_t(d)) != 0) continue;
            const Integer q = W + i;
            if (P.NeedDelimBeforeStart && !(q == 0 || IsDelimiter(par->Text[q - 1]))) continue;
            if (na && !(q + d >= par->Length || IsDelimiter(par->Text[q + d]))) continue;
            winI = i;
            winE = e;
            break;
          }
        }
      }
    }

    if (winI >= 0) {
      const StartStopInfo& P = *FStartStopKeys->Items(winE);
      const Integer d = P.StartKeyLen;
      const Integer q = W + winI;
      const Integer qPos = ParStart(parNb) + q;
      PlaceIn(Tmp, par, parNb, qPos);
      Tmp->RightOfDyn();
      const DynInfoRec base = Tmp->GetDynInfo();
      const Integer l = LevelBeneathKeywords(base, FHighlighter);
      if (l >= kMaxKeyLevel) return false;
      TRiloNavigator* nav = FStartSearch;
      if (l >= 0) {
        // The enclosing region's closing key is no longer known once a region opens inside it.
        nav->Assign(Tmp);
        if (nav->BackToDyn(0)) nav->Par->Dyns[nav->DynNb].StopKeyLen = 0;
      }
      nav->Assign(Tmp);
      while (nav->ForwardToDyn(qPos + d)) {
        if (nav->Par->Dyns[nav->DynNb].IsUser())
          ++nav->DynNb;
        else
          nav->RemoveDyn();
      }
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
      Refresh(Tmp);
      const Integer kk = Tmp->GetDynNb();
      if (kk > 0 && par->Dyns[kk - 1].Start == q && !par->Dyns[kk - 1].IsUser()) {
        par->Dyns[kk - 1] = rec;
        par->Dyns[kk - 1].Start = q;
      } else {
        Tmp->AddDyn(rec);
      }
      PlaceIn(Tmp, par, parNb, qPos + d);
      Tmp->RightOfDyn();
      return true;
    }
  }
  return FHighlighter ? FHighlighter->FindStart(Cur, Tmp, pairCount) : false;
}

void TRiloHighlightMemo::ParseStartStopNow(Integer ParNb) {
  const Integer last = GetParCount() - 1;
  if (ParNb > last) ParNb = last;
  // Paragraphs the direct road takes are parsed here one after the other;
  // the navigators' cached record indexes are dropped once for all of them,
  // before any paragraph goes the general way and at the end.
  PreparePairs();
  TPairView* view = DirectPairView();
  Integer dropFrom = MaxInt, dropTo = -1;
  auto drop = [&] {
    if (dropTo < 0) return;
    ClearOneParagraphFlag();
    InvalidateNavs(NavList, dropFrom, dropTo);
    dropFrom = MaxInt;
    dropTo = -1;
  };
  for (Integer i = FStartStopFrontier + 1; i <= ParNb; ++i) {
    ParInfo* par = GetParPtr(i);
    if (par->StartStopParsed) continue;
    Boolean changed = false;
    if (view && ParseWholeParagraph(*view, par, i, changed)) {
      if (changed) {
        if (dropTo < 0) dropFrom = ParStart(i);
        dropTo = i;
      }
      continue;
    }
    drop();
    const Integer parStart = ParStart(i);
    PlaceAt(FParse1, par, i, parStart, 0);
    PlaceAt(FParse2, par, i, parStart + par->Length, par->Length);
    ApplyStartStopKeyList(FParse1, FParse2);
    // A hook may have attached or detached a highlighter.
    view = DirectPairView();
  }
  drop();
  if (ParNb > FStartStopFrontier) FStartStopFrontier = ParNb;
  Place(FParse1, 0);
  Place(FParse2, 0);
}
