// Keyword matching: finds the memo's keywords in a stretch of text and turns
// every match into a dynamic-style span.
//
// Per paragraph the stretch is widened by the longest keyword on each side and
// copied into two private buffers (exact and upper-cased). Characters where
// matching is blocked, and characters already taken by an earlier keyword, are
// masked there with code 5, so keywords are searched one after the other in
// list order and an earlier keyword wins wherever two would overlap.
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

// Drops the cached record index of a navigator whose paragraph's records changed.
void Refresh(TRiloNavigator* Nav) {
  Nav->DynNb = kInvalid;
  Nav->ParLine = kInvalid;
  Nav->RightOfDyn();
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
  const bool contextMatch = keys.ContextMatch;
  const Integer L = keys.MaxKeyLength;
  const Integer sp = Start->GetParNb();
  const Integer ep = Stop->GetParNb();
  std::vector<TKeywordMatch> table;
  table.reserve(size_t(MatchBatchSize));

  for (Integer i = sp; i <= ep; ++i) {
    ParInfo* par = GetParPtr(i);

    // Skip test: nothing can lift a block that holds where the stretch starts.
    DynInfoRec* inForce;
    Integer nextRec;
    if (i == sp) {
      Start->RightOfDyn();
      inForce = Start->GetpDynInfo();
      nextRec = Start->GetDynNb();
    } else {
      inForce = par->StartDynState;
      nextRec = 0;
    }
    if (!CanMatch(*inForce, contextMatch)) {
      bool follows = nextRec < par->DynCount;
      if (follows && sp == ep) follows = par->Dyns[nextRec].Start <= Stop->GetOffset();
      if (!follows) continue;
    }

    // Window: every occurrence overlapping startOff .. stopOff, with the
    // character in front of it.
    const Integer startOff = i == sp ? Min(Start->GetOffset(), par->Length) : 0;
    const Integer lo = i == sp ? Max(startOff - L - 1, 0) : 0;
    const Integer stopOff = i == ep ? Min(Stop->GetOffset(), par->Length) : par->Length;
    const Integer hi = i == ep ? Min(par->Length, stopOff + L) : par->Length;
    const Integer n = hi - lo;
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

    // Blocked characters, record by record.
    if (FMasked.size() < size_t(n)) FMasked.resize(size_t(n));
    char* masked = FMasked.data();
    {
      Integer k = 0;
      while (k < par->DynCount && par->Dyns[k].Start <= lo) ++k;
      for (Integer x = 0; x < n; ++x) {
        while (k < par->DynCount && par->Dyns[k].Start <= lo + x) ++k;
        masked[x] = !CanMatch(*par->DynBefore(k), contextMatch);
      }
    }

    // Accepts an occurrence at window index k of keyword K (length m).
    auto accept = [&](Integer K, Integer k, Integer m) {
      if (Integer(table.size()) >= MatchBatchSize) {
        ApplyMatchTable(par, i, table, Start, Stop);
        par = GetParPtr(i);
      }
      table.push_back(TKeywordMatch{K, lo + k, m});
      std::memset(masked + k, 1, size_t(m));
    };
    auto wholeWord = [&](Integer k, Integer m) {
      const Integer a = lo + k;
      const Integer b = a + m;
      return (a == 0 || IsDelimiter(par->Text[a - 1])) && (b >= par->Length || IsDelimiter(par->Text[b]));
    };

    if (!LiteralKeywordSearch) {
      if (!FKeywordIndex) FKeywordIndex = std::make_unique<TKeywordIndex>();
      FKeywordIndex->Prepare(keys);
    }
    if (!LiteralKeywordSearch && FKeywordIndex->Usable()) {
      // One pass finds every occurrence in the unmasked text; walking them per
      // keyword in list order, skipping those over masked characters, finds
      // exactly what a search of the masked window would.
      if (FCandidates.size() < size_t(keyCount)) FCandidates.resize(size_t(keyCount));
      for (Integer K = 0; K < keyCount; ++K) FCandidates[size_t(K)].clear();
      FKeywordIndex->Scan(exact, upper, n, FCandidates);
      for (Integer K = 0; K < keyCount; ++K) {
        std::vector<Integer>& found = FCandidates[size_t(K)];
        if (found.empty()) continue;
        const TKeywordInfo* info = keys.KeyRecord(K);
        const Integer m = info ? info->KeyLength : 0;
        if (!info || info->ContextNumber == 0 || m <= 0 || (!(info->Options & kWoMatchCase) && !upper)) {
          found.clear();
          continue;
        }
        const bool wholeWords = (info->Options & kWoWholeWordsOnly) != 0;
        Integer from = (!contextMatch && startOff - lo > m) ? startOff - lo - m : 0;
        const Integer limit = Min(stopOff - lo + m, n);
        for (const Integer k : found) {
          if (k < from) continue;
          if (k + m > limit) break;
          bool free = true;
          for (Integer x = k; x < k + m && free; ++x) free = !masked[x];
          if (!free) continue;
          if (!wholeWords || wholeWord(k, m)) accept(K, k, m);
          from = k + m;
        }
        found.clear();
      }
    } else {
      for (Integer x = 0; x < n; ++x)
        if (masked[x]) {
          exact[x] = kCodeMask;
          if (upper) upper[x] = kCodeMask;
        }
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
