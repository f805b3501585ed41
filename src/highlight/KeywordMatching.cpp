// Keyword matching: finds the memo's keywords in a stretch of text and turns
// every match into a dynamic-style span.
//
// Per paragraph the stretch is widened by the longest keyword on each side.
// Characters where matching is blocked, and characters already taken by an
// earlier keyword, are masked, and keywords are taken one after the other in
// list order, so an earlier keyword wins wherever two would overlap.
//
// The plain way searches a masked copy of the window once per keyword
// (ApplyKeywordsLiteral, kept behind LiteralKeywordSearch as the reference).
// The usual road finds the occurrences of all keywords in one pass over the
// window (TKeywordIndex), walks them keyword by keyword under the same
// masking (or place by place when all keywords are whole words, which cannot
// overlap), and writes the spans straight into the paragraph's records: in
// one pass over them when no two spans touch (ApplyMatchesMerged), else span
// by span in keyword order (ApplyMatchesDirect).
#include <algorithm>
#include <cstring>
#include <memory>

#include "highlight/Highlighter.h"
#include "highlight/HighlightMemo.h"
#include "highlight/KeywordIndex.h"
#include "highlight/KeywordList.h"

namespace {

// A keyword may match unless a dynamic style with a context is in force; a
// keyword span with a context still lets others in when ContextMatch is set.
bool CanMatch(const DynInfoRec& Rec, bool ContextMatch) {
  if (!Rec.IsStyled() || Rec.Context == 0) return true;
  return ContextMatch && Rec.IsRegion() && Rec.KeyStack[Rec.Level] >= 0;
}

// Asks for the first few cache lines of a block that is read soon.
void Prefetch(const void* P, size_t Bytes) {
  if (!P) return;
  const char* c = static_cast<const char*>(P);
  const size_t n = Bytes < 256 ? Bytes : 256;
  for (size_t at = 0; at < n; at += 64) __builtin_prefetch(c + at);
}

// Drops the cached record index of a navigator whose paragraph's records changed.
void Refresh(TRiloNavigator* Nav) {
  Nav->DynNb = kInvalid;
  Nav->ParLine = kInvalid;
  Nav->RightOfDyn();
}

// The window of paragraph I that a call from Start to Stop searches.
struct TMatchWindow {
  Integer StartOff, StopOff, Lo, Hi;
  Integer N() const { return Hi - Lo; }
};

// Paragraph I of a call from Start (in paragraph Sp) to Stop (in paragraph
// Ep), L the longest keyword: false when nothing can lift a block that holds
// where the stretch starts, so nothing there can match; otherwise W is the
// window searched, every occurrence overlapping StartOff .. StopOff with the
// character in front of it.
bool MatchWindowOf(TRiloNavigator* Start, TRiloNavigator* Stop, const ParInfo* Par, Integer I, Integer Sp, Integer Ep,
                   Integer L, bool ContextMatch, TMatchWindow& W) {
  const DynInfoRec* inForce;
  Integer nextRec;
  if (I == Sp) {
    Start->RightOfDyn();
    inForce = Start->GetpDynInfo();
    nextRec = Start->GetDynNb();
  } else {
    inForce = Par->StartDynState;
    nextRec = 0;
  }
  if (!CanMatch(*inForce, ContextMatch)) {
    bool follows = nextRec < Par->DynCount;
    if (follows && Sp == Ep) follows = Par->Dyns[nextRec].Start <= Stop->GetOffset();
    if (!follows) return false;
  }
  W.StartOff = I == Sp ? Min(Start->GetOffset(), Par->Length) : 0;
  W.Lo = I == Sp ? Max(W.StartOff - L - 1, 0) : 0;
  W.StopOff = I == Ep ? Min(Stop->GetOffset(), Par->Length) : Par->Length;
  W.Hi = I == Ep ? Min(Par->Length, W.StopOff + L) : Par->Length;
  return true;
}

}  // namespace

void TRiloHighlightMemo::ApplyKeywordsList(TRiloNavigator* Start, TRiloNavigator* Stop) {
  const Integer keyCount = FKeywords ? FKeywords->GetCount() : 0;
  if (FHighlighter) {
    FHighlighter->ApplyKeywordsList(Start, Stop, keyCount);
    // Its spans may have moved the records under both navigators.
    Start->DynNb = Stop->DynNb = kInvalid;
    Start->ParLine = Stop->ParLine = kInvalid;
  }
  if (!FApplyKeyWords || keyCount == 0) return;

  TKeywordList& keys = *FKeywords;
  if (!FKeywordIndex) FKeywordIndex = std::make_unique<TKeywordIndex>();
  if (!LiteralKeywordSearch) {
    FKeywordIndex->Prepare(keys, FDelimiters.Words(), UpperCaseTable(FUpperCaseType));
  }
  if (LiteralKeywordSearch || !FKeywordIndex->Usable()) {
    ApplyKeywordsLiteral(Start, Stop);
    return;
  }

  const bool contextMatch = keys.ContextMatch;
  const Integer L = keys.MaxKeyLength;
  const Integer sp = Start->GetParNb();
  const Integer ep = Stop->GetParNb();
  std::vector<TKeywordHit>& hits = FHits;
  std::vector<TKeywordMatch>& matches = FMatches;

  const Integer parCount = GetParCount();
  for (Integer i = sp; i <= ep; ++i) {
    ParInfo* par = GetParPtr(i);
    // Layout matches one paragraph after the other: the next one's text and
    // records are on their way while this one is matched.
    if (i + 1 < parCount) {
      const ParInfo* after = GetParPtr(i + 1);
      Prefetch(after->Text, size_t(after->Length));
      Prefetch(after->Dyns, size_t(after->DynCount) * sizeof(DynInfoRec));
      Prefetch(after->StartDynState, sizeof(DynInfoRec));
    }

    TMatchWindow w;
    if (!MatchWindowOf(Start, Stop, par, i, sp, ep, L, contextMatch, w)) continue;
    const Integer n = w.N();
    if (n <= 0) continue;

    // The upper-cased window only when a keyword is searched in it at every
    // place: word keywords compare with the text through the table.
    const char* upper = keys.AnyNoCase && FKeywordIndex->NeedsUpper() ? GetUpText(par, i, w.Lo, n) : nullptr;
    hits.clear();
    FKeywordIndex->Find(upper, n, par->Text, par->Length, w.Lo, hits);
    if (hits.empty()) continue;

    matches.clear();
    // Blocked stretches of the window, record by record (window indexes,
    // end exclusive, ascending); the characters taken by matches are the
    // matches accepted so far. A paragraph has a few of either.
    std::vector<std::pair<Integer, Integer>>& blocked = FBlocked;
    blocked.clear();
    {
      Integer k = 0;
      while (k < par->DynCount && par->Dyns[k].Start <= w.Lo) ++k;
      Integer x = 0;
      while (x < n) {
        // Record par->DynBefore(k) governs x up to the next record's start.
        const Integer until = k < par->DynCount ? Min(par->Dyns[k].Start - w.Lo, n) : n;
        if (until > x && !CanMatch(*par->DynBefore(k), contextMatch)) {
          if (!blocked.empty() && blocked.back().second == x)
            blocked.back().second = until;
          else
            blocked.emplace_back(x, until);
        }
        if (until > x) x = until;
        if (k < par->DynCount) ++k;
      }
    }
    // Whether keyword K may be taken at all, and its length.
    auto searched = [&](Integer K) -> Integer {
      const TKeywordInfo* info = FKeywordIndex->Info(K);
      const Integer m = info ? info->KeyLength : 0;
      if (!info || info->ContextNumber == 0 || m <= 0 || (!(info->Options & kWoMatchCase) && !keys.AnyNoCase)) return 0;
      return m;
    };
    auto wholeWord = [&](Integer A, Integer M) {
      const Integer b = A + M;
      return (A == 0 || IsDelimiter(par->Text[A - 1])) && (b >= par->Length || IsDelimiter(par->Text[b]));
    };

    // Whole words only: the places neither overlap nor touch, so a place goes
    // to the first keyword in list order that may be taken there, unless the
    // place is blocked; the matches come out in text order.
    bool byPlace = false;
    if (FKeywordIndex->OnlyWords()) {
      byPlace = true;
      for (size_t h = 1; h < hits.size() && byPlace; ++h) byPlace = hits[h - 1].At <= hits[h].At;
    }
    if (byPlace) {
      size_t b = 0;
      for (size_t h = 0; h < hits.size();) {
        const Integer k = hits[h].At;
        Integer best = -1, bestLength = 0;
        for (; h < hits.size() && hits[h].At == k; ++h) {
          const Integer K = hits[h].Key;
          const Integer m = searched(K);
          if (m == 0 || (best >= 0 && K > best)) continue;
          // As the search of this keyword's window stretch finds it.
          const Integer from = (!contextMatch && w.StartOff - w.Lo > m) ? w.StartOff - w.Lo - m : 0;
          const Integer limit = Min(w.StopOff - w.Lo + m, n);
          if (k < from || k + m > limit) continue;
          best = K;
          bestLength = m;
        }
        if (best < 0) continue;
        while (b < blocked.size() && blocked[b].second <= k) ++b;
        if (b < blocked.size() && blocked[b].first < k + bestLength) continue;
        // Word hits are whole words of the paragraph already.
        matches.push_back(TKeywordMatch{best, w.Lo + k, bestLength});
      }
    } else {
      // By keyword, then by place. The hits come in text order, and a long
      // paragraph can hold many of several keywords: a real sort, not insertion.
      std::stable_sort(hits.begin(), hits.end(), [](const TKeywordHit& A, const TKeywordHit& B) {
        return A.Key != B.Key ? A.Key < B.Key : A.At < B.At;
      });
      auto isFree = [&](Integer K0, Integer M) {
        for (const auto& r : blocked)
          if (r.first < K0 + M && K0 < r.second) return false;
        for (const TKeywordMatch& t : matches)
          if (t.Offset - w.Lo < K0 + M && K0 < t.Offset - w.Lo + t.Length) return false;
        return true;
      };

      // Keyword by keyword in list order, each one's occurrences from left to
      // right without overlapping, as a search of the masked window finds them.
      for (size_t h = 0; h < hits.size();) {
        const Integer K = hits[h].Key;
        size_t next = h;
        while (next < hits.size() && hits[next].Key == K) ++next;
        const Integer m = searched(K);
        if (m == 0) {
          h = next;
          continue;
        }
        const bool wholeWords = (FKeywordIndex->Info(K)->Options & kWoWholeWordsOnly) != 0;
        Integer from = (!contextMatch && w.StartOff - w.Lo > m) ? w.StartOff - w.Lo - m : 0;
        const Integer limit = Min(w.StopOff - w.Lo + m, n);
        for (; h < next; ++h) {
          const Integer k = hits[h].At;
          if (k < from) continue;
          if (k + m > limit) break;
          if (!isFree(k, m)) continue;  // the masked window does not hold it
          const Integer a = w.Lo + k;
          if (!wholeWords || wholeWord(a, m)) matches.push_back(TKeywordMatch{K, a, m});
          from = k + m;
        }
        h = next;
      }
    }
    if (matches.empty()) continue;

    // The records the matches give applied in keyword order, written in one
    // pass when that order cannot show in them.
    std::vector<TKeywordMatch>& placed = FByPlace;
    const Integer parStart = ParStart(i);
    if (byPlace) {
      if (ApplyMatchesMerged(par, i, parStart, matches, Start, Stop)) continue;
    } else {
      placed.assign(matches.begin(), matches.end());
      std::sort(placed.begin(), placed.end(),
                [](const TKeywordMatch& A, const TKeywordMatch& B) { return A.Offset < B.Offset; });
      if (ApplyMatchesMerged(par, i, parStart, placed, Start, Stop)) continue;
    }
    if (byPlace)
      std::sort(matches.begin(), matches.end(), [](const TKeywordMatch& A, const TKeywordMatch& B) {
        return A.Keyword != B.Keyword ? A.Keyword < B.Keyword : A.Offset < B.Offset;
      });
    ApplyMatchesDirect(par, i, matches, Start, Stop);
  }
}

DynInfoRec* TRiloHighlightMemo::RecordBehind(Integer ParNb, Integer K) {
  if (K > 0) return &GetParPtr(ParNb)->Dyns[K - 1];
  for (Integer p = ParNb - 1; p >= 0; --p) {
    ParInfo* par = GetParPtr(p);
    if (par->DynCount > 0) return &par->Dyns[par->DynCount - 1];
  }
  return nullptr;
}

// Each match as ApplyMatchTable applies it: the span's record goes in after
// the records at its start, the records inside it up to and including its end
// go, and the state they leave resumes at its end (SetDynStyleP within one
// paragraph). The record array grows once per batch as there.
void TRiloHighlightMemo::ApplyMatchesDirect(ParInfo* Par, Integer ParNb, const std::vector<TKeywordMatch>& Table,
                                            TRiloNavigator* Start, TRiloNavigator* Stop) {
  const Integer parStart = ParStart(ParNb);
  const size_t batch = MatchBatchSize > 0 ? size_t(MatchBatchSize) : 1;
  Integer smallest = MaxInt;
  Integer farthest = -1;
  for (size_t first = 0; first < Table.size(); first += batch) {
    const size_t last = std::min(Table.size(), first + batch);
    const Integer room = Par->DynCount + 2 * Integer(last - first);
    if (room > Par->DynCapacity) SetDynCapacity(*Par, room);
    for (size_t j = first; j < last; ++j) {
      const TKeywordMatch& match = Table[j];
      const Integer o = match.Offset;
      const Integer e = o + match.Length;
      if (parStart + o < smallest) smallest = parStart + o;
      DynInfoRec* dyns = Par->Dyns;
      Integer k = 0;
      while (k < Par->DynCount && dyns[k].Start <= o) ++k;
      const DynInfoRec R = *Par->DynBefore(k);
      const Integer l = R.IsRegion() ? R.Level : -1;
      if (l >= kMaxKeyLevel) continue;
      // The enclosing region's closing key is no longer known once a span
      // splits it.
      if (l >= 0)
        if (DynInfoRec* opener = RecordBehind(ParNb, k)) opener->StopKeyLen = 0;
      const TKeywordInfo* info = FKeywordIndex->Info(match.Keyword);
      DynInfoRec rec = R;
      rec.Style = static_cast<Byte>(info->Style | kDynStyled | kDynRegion);
      rec.Backgnd = info->Backgnd;
      rec.Foregnd = info->Foregnd;
      rec.Context = info->ContextNumber;
      rec.Cursor = info->Cursor;
      rec.StartKeyLen = static_cast<Byte>(match.Length);
      rec.StopKeyLen = static_cast<Byte>(match.Length);
      rec.Level = static_cast<Shortint>(l + 1);
      rec.KeyStack[l + 1] = static_cast<Smallint>(match.Keyword);
      rec.Start = o;

      // The records after k up to and including e go; the last of them is
      // the state that held at the span's end (the record in force as it
      // is now, with the opener's key length cleared).
      DynInfoRec old = *Par->DynBefore(k);
      Integer oldAt = k > 0 ? dyns[k - 1].Start : 0;
      Integer gone = 0;
      while (k + gone < Par->DynCount && dyns[k + gone].Start <= e) {
        old = dyns[k + gone];
        oldAt = old.Start;
        ++gone;
      }
      const Integer keyLeft = Integer(old.StartKeyLen) - (e - oldAt);
      old.StartKeyLen = static_cast<Byte>(keyLeft > 0 ? keyLeft : 0);
      old.Start = e;
      const Integer added = parStart + e < TextLength ? 2 : 1;
      const Integer tail = Par->DynCount - k - gone;
      std::memmove(&dyns[k + added], &dyns[k + gone], size_t(tail) * sizeof(DynInfoRec));
      dyns[k] = rec;
      if (added == 2) dyns[k + 1] = old;
      Par->DynCount += added - gone;
      Par->Formatted = false;
      if (parStart + e > farthest) farthest = parStart + e;
    }
  }
  MatchesWritten(Par, ParNb, parStart, smallest, farthest, Start, Stop);
}

void TRiloHighlightMemo::MatchesWritten(ParInfo* Par, Integer ParNb, Integer ParStartPos, Integer Smallest,
                                        Integer Farthest, TRiloNavigator* Start, TRiloNavigator* Stop) {
  const Integer parStart = ParStartPos;
  if (Farthest >= 0) {
    // As SetPos to the farthest span end when short of it, then Refresh.
    for (TRiloNavigator* nav : {Start, Stop}) {
      const Integer pos = Max(nav->Pos, Farthest);
      if (nav->Par == Par && nav->ParNb == ParNb && pos <= parStart + Par->Length + 1) {
        nav->Pos = pos;
        nav->Offset = pos - parStart;
        Integer k = Par->DynCount;
        while (k > 0 && Par->Dyns[k - 1].Start > nav->Offset) --k;
        nav->DynNb = k;
        nav->ParLine = kInvalid;
      } else {
        if (nav->Pos < Farthest) nav->SetPos(Farthest);
        Refresh(nav);
      }
    }
  }
  if (Smallest != MaxInt) InvalidateNavs(NavList, Smallest, ParNb);
}

// Applying the matches one after the other in keyword order changes, for
// each, only the records between the one in force at its start and its end:
// the span's record goes in after the records at its start, the records up to
// its end go, and the state in force at its end resumes there. Matches that
// neither overlap nor touch therefore give one layout whatever the order; the
// order shows only in the closing key lengths that a span inside a region
// clears, and those follow from the records in force:
// - a span whose start is governed by a record of the paragraph clears that
//   record and every copy of it resumed after a span (each clears the record
//   right behind it, and copies are taken after the clearing);
// - the spans governed by the paragraph's start state clear the last record
//   of the paragraphs before, and a copy of the start state resumed after such
//   a span keeps its key length only when no span before it in the paragraph
//   was applied earlier (it was then copied from the start state itself) and
//   the next span, when governed by the start state too, was applied earlier
//   (a span applied later would clear the copy right behind it).
bool TRiloHighlightMemo::ApplyMatchesMerged(ParInfo* Par, Integer ParNb, Integer ParStartPos,
                                            const std::vector<TKeywordMatch>& ByPlace, TRiloNavigator* Start,
                                            TRiloNavigator* Stop) {
  const size_t q = ByPlace.size();
  const TKeywordMatch* const M = ByPlace.data();
  for (size_t j = 1; j < q; ++j)
    if (M[j - 1].Offset + M[j - 1].Length >= M[j].Offset) return false;

  const Integer c = Par->DynCount;
  const DynInfoRec* const dyns = Par->Dyns;
  const DynInfoRec& startState = *Par->StartDynState;
  // A span ending at or past this offset ends the text: no state resumes.
  const Integer textEnd = TextLength - ParStartPos;
  auto applied = [](const TKeywordMatch& A, const TKeywordMatch& B) {  // A applied before B
    return A.Keyword != B.Keyword ? A.Keyword < B.Keyword : A.Offset < B.Offset;
  };

  // Per match: the record in force at its start and at its end (-1 the start
  // state), -2 for a match dropped at the deepest level. Per record: whether
  // its closing key length is cleared.
  if (FMatchPlan.size() < 2 * q) FMatchPlan.resize(2 * q);
  Integer* const plan = FMatchPlan.data();
  uint64_t clearedBits = 0;
  unsigned char* clearedBytes = nullptr;
  if (c > 64) {
    FCleared.assign(size_t(c), 0);
    clearedBytes = FCleared.data();
  }
  Integer smallest = MaxInt, farthest = -1;
  Integer t = 0;
  Integer count = c;  // records when all are applied
  bool any = false;
  for (size_t j = 0; j < q; ++j) {
    const Integer o = M[j].Offset;
    const Integer e = o + M[j].Length;
    if (o < smallest) smallest = o;
    while (t < c && dyns[t].Start <= o) ++t;
    const Integer src = t - 1;
    const DynInfoRec& R = src >= 0 ? dyns[src] : startState;
    const Integer l = R.IsRegion() ? R.Level : -1;
    if (l >= kMaxKeyLevel) {
      plan[2 * j] = plan[2 * j + 1] = -2;
      continue;
    }
    Integer u = t;
    while (u < c && dyns[u].Start <= e) ++u;
    plan[2 * j] = src;
    plan[2 * j + 1] = u - 1;
    if (l >= 0 && src >= 0) {
      if (clearedBytes)
        clearedBytes[src] = 1;
      else
        clearedBits |= uint64_t(1) << src;
    }
    count += (e < textEnd ? 2 : 1) - (u - t);
    farthest = e;
    any = true;
  }
  auto isCleared = [&](Integer X) {
    return clearedBytes ? clearedBytes[X] != 0 : ((clearedBits >> X) & 1u) != 0;
  };

  // The record array as the batches grow it.
  const size_t batch = MatchBatchSize > 0 ? size_t(MatchBatchSize) : 1;
  Integer capacity = Par->DynCapacity;
  if (q <= batch) {
    capacity = Max(capacity, c + 2 * Integer(q));
  } else {
    std::vector<Integer> order(q);
    for (size_t j = 0; j < q; ++j) order[j] = Integer(j);
    std::sort(order.begin(), order.end(), [&](Integer A, Integer B) { return applied(M[A], M[B]); });
    Integer n = c;
    for (size_t first = 0; first < q; first += batch) {
      const size_t last = std::min(q, first + batch);
      capacity = Max(capacity, n + 2 * Integer(last - first));
      for (size_t x = first; x < last; ++x) {
        const size_t j = size_t(order[x]);
        if (plan[2 * j] == -2) continue;
        n += (M[j].Offset + M[j].Length < textEnd ? 2 : 1) - (plan[2 * j + 1] - plan[2 * j]);
      }
    }
  }
  const Integer smallestPos = smallest == MaxInt ? MaxInt : ParStartPos + smallest;
  const Integer farthestPos = farthest < 0 ? -1 : ParStartPos + farthest;
  if (!any) {
    if (capacity > Par->DynCapacity) SetDynCapacity(*Par, capacity);
    MatchesWritten(Par, ParNb, ParStartPos, smallestPos, farthestPos, Start, Stop);
    return true;
  }

  // The new records, in order.
  if (FMerged.size() < size_t(c) + 2 * q) FMerged.resize(size_t(c) + 2 * q);
  DynInfoRec* const first = FMerged.data();
  DynInfoRec* out = first;
  const bool startRegion = startState.IsRegion();
  bool startSpans = false;                  // some span is governed by the start state
  const TKeywordMatch* earliest = nullptr;  // of those before, the one applied first
  Integer next = 0;
  auto copyOriginals = [&](Integer Until) {  // the records from next up to Until, exclusive
    if (Until <= next) return;
    std::memcpy(out, dyns + next, size_t(Until - next) * sizeof(DynInfoRec));
    if (clearedBits != 0 || clearedBytes)
      for (Integer X = next; X < Until; ++X)
        if (isCleared(X)) out[X - next].StopKeyLen = 0;
    out += Until - next;
    next = Until;
  };
  for (size_t j = 0; j < q; ++j) {
    const Integer src = plan[2 * j], end = plan[2 * j + 1];
    if (src == -2) continue;
    const TKeywordMatch& match = M[j];
    const Integer o = match.Offset;
    const Integer e = o + match.Length;
    copyOriginals(src + 1);
    const DynInfoRec& R = src >= 0 ? dyns[src] : startState;
    const Integer l = R.IsRegion() ? R.Level : -1;
    const TKeywordInfo* info = FKeywordIndex->Info(match.Keyword);
    DynInfoRec& rec = *out++;
    rec = R;
    rec.Style = static_cast<Byte>(info->Style | kDynStyled | kDynRegion);
    rec.Backgnd = info->Backgnd;
    rec.Foregnd = info->Foregnd;
    rec.Context = info->ContextNumber;
    rec.Cursor = info->Cursor;
    rec.StartKeyLen = static_cast<Byte>(match.Length);
    rec.StopKeyLen = static_cast<Byte>(match.Length);
    rec.Level = static_cast<Shortint>(l + 1);
    rec.KeyStack[l + 1] = static_cast<Smallint>(match.Keyword);
    rec.Start = o;
    next = end + 1;

    if (src < 0) startSpans = true;
    if (e < textEnd) {
      // The state in force at the span's end, its opening key cut at the end.
      DynInfoRec& old = *out++;
      old = end >= 0 ? dyns[end] : startState;
      const Integer oldAt = end >= 0 ? dyns[end].Start : 0;
      const Integer keyLeft = Integer(old.StartKeyLen) - (e - oldAt);
      old.StartKeyLen = static_cast<Byte>(keyLeft > 0 ? keyLeft : 0);
      old.Start = e;
      if (end >= 0) {
        if (isCleared(end)) old.StopKeyLen = 0;
      } else if (startRegion) {
        bool keeps = earliest == nullptr || applied(match, *earliest);
        if (keeps && j + 1 < q && plan[2 * (j + 1)] == -1) keeps = applied(M[j + 1], match);
        if (!keeps) old.StopKeyLen = 0;
      }
    }
    if (src < 0 && (earliest == nullptr || applied(match, *earliest))) earliest = &match;
  }
  copyOriginals(c);

  if (startSpans && startRegion)
    if (DynInfoRec* opener = RecordBehind(ParNb, 0)) opener->StopKeyLen = 0;
  if (capacity > Par->DynCapacity) SetDynCapacity(*Par, capacity);
  std::memcpy(Par->Dyns, first, size_t(count) * sizeof(DynInfoRec));
  Par->DynCount = count;
  Par->Formatted = false;
  MatchesWritten(Par, ParNb, ParStartPos, smallestPos, farthestPos, Start, Stop);
  return true;
}

void TRiloHighlightMemo::ApplyKeywordsLiteral(TRiloNavigator* Start, TRiloNavigator* Stop) {
  TKeywordList& keys = *FKeywords;
  const Integer keyCount = keys.GetCount();
  const bool contextMatch = keys.ContextMatch;
  const Integer L = keys.MaxKeyLength;
  const Integer sp = Start->GetParNb();
  const Integer ep = Stop->GetParNb();
  std::vector<TKeywordMatch> table;
  table.reserve(size_t(MatchBatchSize));

  for (Integer i = sp; i <= ep; ++i) {
    ParInfo* par = GetParPtr(i);

    TMatchWindow w;
    if (!MatchWindowOf(Start, Stop, par, i, sp, ep, L, contextMatch, w)) continue;
    const Integer startOff = w.StartOff, lo = w.Lo, stopOff = w.StopOff;
    const Integer n = w.N();
    if (n <= 0) continue;

    if (FExactBuf.size() < size_t(n) + 1) FExactBuf.resize(size_t(n) + 1);
    char* exact = FExactBuf.data();
    std::memcpy(exact, par->Text + lo, size_t(n));
    exact[n] = 0;
    char* upper = nullptr;
    if (keys.AnyNoCase) {
      if (FUpperBuf.size() < size_t(n) + 1) FUpperBuf.resize(size_t(n) + 1);
      upper = FUpperBuf.data();
      std::memcpy(upper, GetUpText(par, i, lo, n), size_t(n));
      upper[n] = 0;
    }

    // Blocked characters, record by record, masked with code 5.
    {
      Integer k = 0;
      while (k < par->DynCount && par->Dyns[k].Start <= lo) ++k;
      for (Integer x = 0; x < n; ++x) {
        while (k < par->DynCount && par->Dyns[k].Start <= lo + x) ++k;
        if (!CanMatch(*par->DynBefore(k), contextMatch)) {
          exact[x] = kCodeMask;
          if (upper) upper[x] = kCodeMask;
        }
      }
    }

    auto accept = [&](Integer K, Integer k, Integer m) {
      if (Integer(table.size()) >= MatchBatchSize) {
        ApplyMatchTable(par, i, table, Start, Stop);
        par = GetParPtr(i);
      }
      table.push_back(TKeywordMatch{K, lo + k, m});
    };
    auto wholeWord = [&](Integer k, Integer m) {
      const Integer a = lo + k;
      const Integer b = a + m;
      return (a == 0 || IsDelimiter(par->Text[a - 1])) && (b >= par->Length || IsDelimiter(par->Text[b]));
    };

    // Keyword by keyword over the masked window.
    for (Integer K = 0; K < keyCount; ++K) {
      const TKeywordInfo* info = keys.KeyRecord(K);
      if (!info || info->ContextNumber == 0) continue;
      const Integer m = info->KeyLength;
      if (m <= 0) continue;
      char* buf = (info->Options & kWoMatchCase) ? exact : upper;
      if (!buf) continue;
      PCChar needle = keys.Needle(K);
      const bool wholeWords = (info->Options & kWoWholeWordsOnly) != 0;
      Integer from = (!contextMatch && startOff - lo > m) ? startOff - lo - m : 0;
      // Occurrences must start at or before stopOff.
      const Integer e = stopOff - lo + m;
      char saved = 0;
      if (e < n) {
        saved = buf[e];
        buf[e] = 0;
      }
      while (from < n) {
        const char* hit = std::strstr(buf + from, needle);
        if (!hit) break;
        const Integer k = static_cast<Integer>(hit - buf);
        if (!wholeWords || wholeWord(k, m)) {
          accept(K, k, m);
          std::memset(exact + k, kCodeMask, size_t(m));
          if (upper) std::memset(upper + k, kCodeMask, size_t(m));
        }
        from = k + m;
      }
      if (e < n) buf[e] = saved;
    }
    if (!table.empty()) ApplyMatchTable(par, i, table, Start, Stop);
  }
}

// Turns the pending matches of one paragraph into spans; the state in force
// before each match resumes after it.
void TRiloHighlightMemo::ApplyMatchTable(ParInfo* Par, Integer ParNb, std::vector<TKeywordMatch>& Table,
                                         TRiloNavigator* Start,
                                         TRiloNavigator* Stop) {
  std::unique_ptr<TRiloNavigator> n1(new TRiloNavigator(this));
  std::unique_ptr<TRiloNavigator> n2(new TRiloNavigator(this));
  std::unique_ptr<TRiloNavigator> opener(new TRiloNavigator(this));
  const Integer parStart = ParStart(ParNb);
  n1->SetPos(parStart);
  const Integer parNb = n1->GetParNb();
  const Integer room = Par->DynCount + 2 * Integer(Table.size());
  if (room > Par->DynCapacity) SetDynCapacity(*Par, room);
  Integer smallest = MaxInt;
  for (const TKeywordMatch& match : Table) {
    const TKeywordInfo* info = FKeywords->KeyRecord(match.Keyword);
    const Integer pos = parStart + match.Offset;
    n1->SetPos(pos);
    n1->DynNb = kInvalid;
    if (pos < smallest) smallest = pos;
    n1->RightOfDyn();
    const DynInfoRec R = n1->GetDynInfo();
    const Integer l = R.IsRegion() ? R.Level : -1;
    if (l >= kMaxKeyLevel) continue;
    if (l >= 0) {
      // The enclosing region's closing key is no longer known once a span
      // splits it.
      opener->Assign(n1.get());
      if (opener->BackToDyn(0)) opener->Par->Dyns[opener->DynNb].StopKeyLen = 0;
    }
    n2->Assign(n1.get());
    n2->SetPos(pos + match.Length);
    DynInfoRec rec = R;
    rec.Style = static_cast<Byte>(info->Style | kDynStyled | kDynRegion);
    rec.Backgnd = info->Backgnd;
    rec.Foregnd = info->Foregnd;
    rec.Context = info->ContextNumber;
    rec.Cursor = info->Cursor;
    rec.StartKeyLen = static_cast<Byte>(match.Length);
    rec.StopKeyLen = static_cast<Byte>(match.Length);
    rec.Level = static_cast<Shortint>(l + 1);
    rec.KeyStack[l + 1] = static_cast<Smallint>(match.Keyword);
    SetDynStyleP(n1.get(), n2.get(), rec, true, false);
    const Integer end = n2->Pos;
    if (Start->Pos < end) Start->SetPos(end);
    if (Stop->Pos < end) Stop->SetPos(end);
    Refresh(Start);
    Refresh(Stop);
  }
  n1.reset();
  n2.reset();
  opener.reset();
  if (smallest != MaxInt) InvalidateNavs(NavList, smallest, parNb);
  Table.clear();
}
