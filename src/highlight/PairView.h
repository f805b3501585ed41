// What the direct road of start-stop parsing keeps of the memo's pairs from
// one paragraph to the next: the pairs themselves and the bytes a start key
// may begin with, checked against the list on every use.
#pragma once

#include <cstring>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "highlight/StartStopKeyList.h"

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
    // Rows past the last byte repeat the first, so a fixed number of
    // comparisons always covers the set.
    for (int k = 0; k < 16; ++k) std::memset(rows_[Upper][k], bytes_[Upper][k < n ? k : 0], 16);
  }
  void Clear() { *this = TKeyStarts(); }
  // The first place in [From, To) where Exact (or Upper) holds a byte that
  // may begin a key, or To. Both texts may be read up to Length.
  Integer Next(PCChar Exact, PCChar Upper, Integer From, Integer To, Integer Length) const {
    if (all_) return From;
    Integer i = From;
#if defined(__SSE2__)
    if (count_[1] == 0 && count_[0] > 0) {
      // The usual case, bytes of the text itself: four or sixteen compares.
      const __m128i* r = reinterpret_cast<const __m128i*>(rows_[0]);
      const __m128i c0 = _mm_load_si128(r), c1 = _mm_load_si128(r + 1), c2 = _mm_load_si128(r + 2),
                    c3 = _mm_load_si128(r + 3);
      const bool wide = count_[0] > 4;
      auto hits = [&](const char* At) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(At));
        __m128i m = _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(v, c0), _mm_cmpeq_epi8(v, c1)),
                                 _mm_or_si128(_mm_cmpeq_epi8(v, c2), _mm_cmpeq_epi8(v, c3)));
        if (wide)
          for (int k = 4; k < 16; ++k) m = _mm_or_si128(m, _mm_cmpeq_epi8(v, _mm_load_si128(r + k)));
        return unsigned(_mm_movemask_epi8(m));
      };
      for (; i < To; i += 16) {
        unsigned bits;
        if (i + 16 <= Length) {
          bits = hits(Exact + i);
        } else if (i >= Length) {
          return To;  // nothing of the text is left to read
        } else if (Length >= 16) {
          // The last bytes of the text: the sixteen that end it, those before
          // I shifted out.
          bits = hits(Exact + Length - 16) >> (i - (Length - 16));
        } else {
          for (; i < To && i < Length; ++i)
            for (int k = 0; k < count_[0]; ++k)
              if (static_cast<unsigned char>(Exact[i]) == bytes_[0][k]) return i;
          return To;
        }
        if (bits != 0) {
          const Integer at = i + __builtin_ctz(bits);
          return at < To ? at : To;
        }
      }
      return To;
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
  alignas(16) unsigned char rows_[2][16][16] = {};
  int count_[2] = {0, 0};
  bool all_ = false;
};

// Invariant: while Fresh() holds, Pairs[e] is Items(e) of the list, and Starts
// holds, in its exact part, every byte that begins a case-sensitive start key
// and every byte that the upper-casing table maps to the first byte of a
// case-insensitive one (so candidates are found in the text itself).
struct TPairView {
  const TStartStopKeyList* List = nullptr;
  const unsigned char* Table = nullptr;
  std::vector<const StartStopInfo*> Pairs;
  std::vector<char> First;  // each pair's prepared first byte, to see a change
  std::vector<TWordOptions> Options;
  TKeyStarts Starts;
  std::vector<TKeyStarts> StopStarts;  // per pair, the same for its stop key
  // Bit e set in Beginning[c] when pair e's start key may begin with text
  // byte c (every bit from 63 on stands for all pairs beyond).
  uint64_t Beginning[256] = {};
  bool AnyNoCase = false;

  bool Fresh(const TStartStopKeyList* L, const unsigned char* T) const {
    if (L != List || T != Table || !L || Integer(Pairs.size()) != L->Count) return false;
    if (L->Count > 0 && L->Items(0) != Pairs[0]) return false;
    for (size_t e = 0; e < Pairs.size(); ++e)
      if (Pairs[e]->StartKeyBuf[0] != First[e] || Pairs[e]->Options != Options[e]) return false;
    return true;
  }
  void Build(const TStartStopKeyList* L, const unsigned char* T) {
    List = L;
    Table = T;
    Pairs.clear();
    First.clear();
    Options.clear();
    Starts.Clear();
    StopStarts.clear();
    std::memset(Beginning, 0, sizeof(Beginning));
    AnyNoCase = false;
    for (Integer e = 0; L && e < L->Count; ++e) {
      const StartStopInfo* P = L->Items(e);
      Pairs.push_back(P);
      First.push_back(P->StartKeyBuf[0]);
      Options.push_back(P->Options);
      const bool noCase = !(P->Options & kWoMatchCase);
      AnyNoCase = AnyNoCase || noCase;
      auto add = [&](TKeyStarts& Set, char First) {
        const auto f = static_cast<unsigned char>(First);
        if (!noCase) {
          Set.Add(false, f);
        } else if (T) {
          for (int c = 0; c < 256; ++c)
            if (T[c] == f) Set.Add(false, static_cast<unsigned char>(c));
        } else {
          Set.Add(true, f);
        }
      };
      StopStarts.emplace_back();
      if (P->StopKeyLen > 0) add(StopStarts.back(), P->StopKeyBuf[0]);
      if (P->StartKeyLen > 0) {
        add(Starts, P->StartKeyBuf[0]);
        const uint64_t bit = uint64_t(1) << (e < 63 ? e : 63);
        const auto f = static_cast<unsigned char>(P->StartKeyBuf[0]);
        for (int c = 0; c < 256; ++c)
          if (noCase ? (T ? T[c] == f : true) : c == f) Beginning[c] |= bit;
      }
    }
  }
};

// The closing record of region R when pair Pair's stop ends it and a later
// pair with the same start key (the first such) goes on from there: R with
// that pair's key and attributes. False, Rec untouched, when none does.
inline bool ContinueChain(const TStartStopKeyList& Pairs, Integer Pair, const DynInfoRec& R, DynInfoRec& Rec) {
  for (Integer j = Pair + 1; j < Pairs.Count; ++j) {
    const StartStopInfo& J = *Pairs.Items(j);
    if (J.SameStartAs != Pair) continue;
    Rec = R;
    Rec.KeyStack[Rec.Level] = static_cast<Smallint>(j - 32768);
    Rec.Style = static_cast<Byte>(J.Style | kDynStyled | kDynRegion);
    Rec.Cursor = J.Cursor;
    Rec.Backgnd = J.Backgnd;
    Rec.Foregnd = J.Foregnd;
    Rec.Context = J.ContextNumber;
    Rec.StopKeyLen = static_cast<Byte>(J.StopKeyLen);
    return true;
  }
  return false;
}
