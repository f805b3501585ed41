// The extended highlighter's keyword pass: finds its keywords in a stretch,
// keeps the matches that scope, priority, nesting and the OnKeyword event
// allow, styles them, then hands the stretch down the chain.
//
// Matches are applied keyword by keyword in table order and, for one keyword,
// left to right; each match is judged against the records as the earlier
// matches left them. Whole-word keywords without separators in their text can
// only match a whole run of non-separators, so one pass over those runs with a
// hash of the keyword texts finds them all; the others are searched one by one.
#include <algorithm>
#include <cstring>

#include "highlighters/ExtHighlighter.h"
#include "highlighters/ExtPrepared.h"
#include "highlighters/RecordTools.h"

void TCustomExtHighlighter::TPrepared::PrepareKeywords(const TExtKeywordList* List, const TSetOfChar& Seps) {
  const Integer n = List ? List->GetCount() : 0;
  if (List && List->Version == KeywordVersion && n == KeywordCount && Seps == KeywordSeparators) return;
  KeywordVersion = List ? List->Version : -1;
  KeywordCount = n;
  KeywordSeparators = Seps;
  for (int c = 0; c < 256; ++c) Separator[size_t(c)] = Seps.Contains(static_cast<unsigned char>(c));
  Keywords.assign(size_t(n), Keyword{});
  OtherKeys.clear();
  MinTokenLength = MaxInt;
  MaxTokenLength = 0;
  std::vector<unsigned> hashOf(size_t(n), 0);
  std::vector<Integer> counts[2] = {std::vector<Integer>(kBuckets + 1, 0), std::vector<Integer>(kBuckets + 1, 0)};
  for (Integer i = 0; i < n; ++i) {
    Keyword& k = Keywords[size_t(i)];
    const TKeywordInfo* info = List->KeyRecord(i);
    if (!info) continue;
    k.Needle = List->Needle(i);
    k.Length = info->KeyLength;
    k.Style = info->Style;
    k.Context = info->ContextNumber;
    k.Cursor = info->Cursor;
    k.Backgnd = info->Backgnd;
    k.Foregnd = info->Foregnd;
    k.Scope = List->ScopeOf(i);
    k.Priority = List->PriorityOf(i);
    k.MatchCase = (info->Options & kWoMatchCase) != 0;
    k.WholeWords = (info->Options & kWoWholeWordsOnly) != 0;
    k.Enabled = k.Context != 0 && k.Length > 0 && k.Needle != nullptr;
    if (!k.Enabled) continue;
    // A text character, or one that folds onto it, that is a separator would
    // split the runs the index walks over.
    bool token = k.WholeWords;
    for (Integer j = 0; j < k.Length && token; ++j) {
      const unsigned char c = static_cast<unsigned char>(k.Needle[j]);
      if (Separator[c]) token = false;
      if (!k.MatchCase && (c >= 128 || (c >= 'A' && c <= 'Z' && Separator[size_t(c + 32)]))) token = false;
    }
    k.Token = token;
    if (!token) {
      OtherKeys.push_back(i);
      continue;
    }
    const auto* t = reinterpret_cast<const unsigned char*>(k.Needle);
    hashOf[size_t(i)] = Hash(k.Length, t[0], k.Length > 1 ? t[1] : 0, t[k.Length - 1]);
    ++counts[k.MatchCase ? 0 : 1][hashOf[size_t(i)] + 1];
    MinTokenLength = std::min(MinTokenLength, k.Length);
    MaxTokenLength = std::max(MaxTokenLength, k.Length);
  }
  for (int side = 0; side < 2; ++side) {
    std::vector<Integer>& start = counts[side];
    for (unsigned h = 0; h < kBuckets; ++h) start[h + 1] += start[h];
    Bucket[side] = start;
    TokenKeys[side].assign(size_t(start[kBuckets]), 0);
    std::vector<Integer> fill(start.begin(), start.end() - 1);
    for (Integer i = 0; i < n; ++i) {
      const Keyword& k = Keywords[size_t(i)];
      if (!k.Enabled || !k.Token || (k.MatchCase ? 0 : 1) != side) continue;
      TokenKeys[side][size_t(fill[hashOf[size_t(i)]]++)] = i;
    }
  }
  if (MaxTokenLength == 0) MinTokenLength = 0;
}

void TCustomExtHighlighter::ApplyKeywordsList(TRiloNavigator* Start, TRiloNavigator* Stop, Integer KeyCount) {
  const Integer n = FKeywords ? FKeywords->GetCount() : 0;
  if (FActive && n > 0) {
    TRiloHighlightMemo& memo = MemoOf(Start);
    TPrepared& prep = Prepared();
    prep.PrepareKeywords(FKeywords, FSeparators);
    const Integer pairBase = PairBaseIn(memo, KeyCount);
    const Integer L = FKeywords->MaxKeyLength;
    if (Stop->Pos < Start->Pos) std::swap(Start, Stop);
    const Integer sp = Start->GetParNb();
    const Integer ep = Stop->GetParNb();
    const Integer startOffRaw = Start->GetOffset();
    const Integer stopOffRaw = Stop->GetOffset();
    Integer smallest = MaxInt;
    Integer lastPar = sp;
    using TMatch = TPrepared::Match;
    std::vector<TMatch>& matches = prep.Matches;
    TBoundNavigators bound(&memo, FWork[0], FWork[1]);
    TRiloNavigator* n1 = FWork[0];
    TRiloNavigator* n2 = FWork[1];

    for (Integer i = sp; i <= ep; ++i) {
      ParInfo* par = memo.GetParPtr(i);
      const Integer len = par->Length;
      const Integer startOff = i == sp ? Min(startOffRaw, len) : 0;
      const Integer stopOff = i == ep ? Min(stopOffRaw, len) : len;
      const Integer lo = i == sp ? Max(0, startOff - L - 1) : 0;
      const Integer hi = i == ep ? Min(len, stopOff + L) : len;
      if (hi - lo <= 0) continue;
      const Integer parStart = i == sp ? ParStartOf(Start) : memo.ParStart(i);
      const auto* text = reinterpret_cast<const unsigned char*>(par->Text);
      const auto& sep = prep.Separator;
      TFoldedText folded(memo, par, i, lo, hi - lo);
      matches.clear();

      // Runs of non-separators: the whole-word keywords without separators.
      if (prep.MaxTokenLength > 0) {
        Integer p = lo;
        // A run that began before the window is not whole inside it.
        if (p > 0 && !sep[text[p - 1]])
          while (p < hi && !sep[text[p]]) ++p;
        while (p < hi) {
          while (p < hi && sep[text[p]]) ++p;
          if (p >= hi || p > stopOff) break;
          const Integer ts = p;
          while (p < len && !sep[text[p]]) ++p;
          const Integer te = p;
          const Integer m = te - ts;
          if (m < prep.MinTokenLength || m > prep.MaxTokenLength || te < startOff || te > hi) continue;
          for (int side = 0; side < 2; ++side) {
            if (prep.TokenKeys[side].empty()) continue;
            unsigned char a, b, z;
            if (side == 0) {
              a = text[ts];
              b = m > 1 ? text[ts + 1] : 0;
              z = text[te - 1];
            } else {
              a = folded.At(ts);
              b = m > 1 ? folded.At(ts + 1) : 0;
              z = folded.At(te - 1);
            }
            const unsigned h = TPrepared::Hash(m, a, b, z);
            const std::vector<Integer>& bucket = prep.Bucket[side];
            for (Integer x = bucket[h]; x < bucket[h + 1]; ++x) {
              const Integer K = prep.TokenKeys[side][size_t(x)];
              const TPrepared::Keyword& k = prep.Keywords[size_t(K)];
              if (k.Length != m) continue;
              const bool same = side == 0 ? MatchesExact(par, ts, k.Needle, m) : folded.Matches(ts, k.Needle, m);
              if (same) matches.push_back(TMatch{K, ts, m});
            }
          }
        }
      }

      // Every other keyword: occurrences from left to right, each search
      // going on at the end of the previous occurrence.
      for (const Integer K : prep.OtherKeys) {
        const TPrepared::Keyword& k = prep.Keywords[size_t(K)];
        const Integer m = k.Length;
        Integer from = Max(lo, startOff - m);
        while (from + m <= hi && from <= stopOff) {
          Integer j = from;
          bool found = false;
          for (; j + m <= hi && j <= stopOff; ++j)
            if (k.MatchCase ? MatchesExact(par, j, k.Needle, m) : folded.Matches(j, k.Needle, m)) {
              found = true;
              break;
            }
          if (!found) break;
          // Only the paragraph's ends count as word ends besides separators.
          const bool whole = (j == 0 || sep[text[j - 1]]) && (j + m >= len || sep[text[j + m]]);
          if (!k.WholeWords || whole) matches.push_back(TMatch{K, j, m});
          from = j + m;
        }
      }
      if (matches.empty()) continue;
      // Keyword by keyword, each left to right (a stable sort; paragraphs hold few matches).
      auto byKeyword = [](const TMatch& a, const TMatch& b) { return a.Keyword < b.Keyword; };
      if (matches.size() <= 64) {
        for (size_t x = 1; x < matches.size(); ++x)
          for (size_t y = x; y > 0 && byKeyword(matches[y], matches[y - 1]); --y) std::swap(matches[y], matches[y - 1]);
      } else {
        std::stable_sort(matches.begin(), matches.end(), byKeyword);
      }

      // Applying, in batches for which the record array grows once.
      for (size_t at = 0; at < matches.size(); ++at) {
        if (at % size_t(Max(MatchBatchSize, 1)) == 0) {
          const Integer batch = Integer(std::min(matches.size() - at, size_t(Max(MatchBatchSize, 1))));
          const Integer room = par->DynCount + 2 * batch;
          if (room > par->DynCapacity) SetDynCapacity(*par, room);
        }
        const TMatch& match = matches[at];
        const TPrepared::Keyword& k = prep.Keywords[size_t(match.Keyword)];
        const Integer off = match.Offset;
        const Integer end = off + match.Length;
        const Integer first = FirstRecordFrom(par, off, true);
        const DynInfoRec E = *par->DynBefore(first);
        const Integer N = RecordLevel(E);
        if (N >= kMaxKeyLevel) continue;
        // The keyword's own span over the same text is already in place: a
        // second pass over text matched before must not nest another.
        if (N >= 0 && first > 0 && E.Start == off && OwnEntry(E) == match.Keyword && E.StartKeyLen == Byte(match.Length))
          continue;
        if (!Accepts(k.Scope, k.Priority, E, pairBase, false)) continue;
        // It may cover earlier keyword spans whole, never cut one, and never
        // hold the edge of a region.
        bool fits = true, open = false;
        for (Integer r = first; r < par->DynCount && par->Dyns[r].Start < end && fits; ++r) {
          const DynInfoRec& d = par->Dyns[r];
          if (RecordLevel(d) >= 0) {
            if (d.Level < N || OwnEntry(d) < 0)
              fits = false;
            else
              open = true;
          } else if (open) {
            open = false;
          } else {
            fits = false;
          }
        }
        if (!fits || open) continue;
        if (OnKeyword) {
          PlaceNavAfterRecords(n1, par, i, parStart, off);
          PlaceNav(n2, par, i, parStart, end);
          Boolean accept = true;
          OnKeyword(this, n1, n2, match.Keyword, accept);
          if (!accept) continue;
          par = memo.GetParPtr(i);
        }
        DynInfoRec rec = E;
        rec.Style = static_cast<Byte>(k.Style | kDynStyled | kDynRegion);
        rec.Backgnd = k.Backgnd;
        rec.Foregnd = k.Foregnd;
        rec.Context = k.Context;
        rec.Cursor = k.Cursor;
        rec.Level = static_cast<Shortint>(N + 1);
        rec.KeyStack[N + 1] = static_cast<Smallint>(match.Keyword);
        rec.StartKeyLen = static_cast<Byte>(match.Length);
        rec.StopKeyLen = static_cast<Byte>(match.Length);
        if (LiteralSpanWrites) {
          PlaceNavAfterRecords(n1, par, i, parStart, off);
          PlaceNav(n2, par, i, parStart, end);
          memo.SetDynStyleP(n1, n2, rec, true, false);
        } else {
          PutSpan(memo, par, parStart, off, end, rec);
        }
        smallest = Min(smallest, parStart + off);
        lastPar = i;
      }
    }
    if (smallest != MaxInt) InvalidateNavs(memo.NavList, smallest, Max(lastPar, ep));
    Start->DynNb = Stop->DynNb = kInvalid;
    Start->ParLine = Stop->ParLine = kInvalid;
  }
  if (FSubHighlighter) FSubHighlighter->ApplyKeywordsList(Start, Stop, KeyCount + n);
}
