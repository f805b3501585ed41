#include "highlight/KeywordIndex.h"

#include <cstring>

#include "text/Records.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#include <tmmintrin.h>
#endif

namespace {

uint64_t Load64(const unsigned char* P) {
  uint64_t v;
  std::memcpy(&v, P, sizeof(v));
  return v;
}

// Masks that keep the low M bytes of the first and of the second eight bytes
// of a word of M <= 16 bytes: one load each instead of shifts, since word
// lengths are anybody's guess.
struct TByteMasks {
  uint64_t Lo[17], Hi[17];
  constexpr TByteMasks() : Lo(), Hi() {
    for (int m = 0; m <= 16; ++m) {
      const int lo = m < 8 ? m : 8, hi = m > 8 ? m - 8 : 0;
      Lo[m] = lo == 8 ? ~uint64_t(0) : (uint64_t(1) << (8 * lo)) - 1;
      Hi[m] = hi == 8 ? ~uint64_t(0) : (uint64_t(1) << (8 * hi)) - 1;
    }
  }
};
constexpr TByteMasks kByteMasks;

// The low M bytes of V, for any M (none for M <= 0, all for M >= 8).
uint64_t LowBytes(uint64_t V, Integer M) {
  const Integer n = M < 0 ? 0 : (M > 8 ? 8 : M);
  return V & kByteMasks.Lo[n];
}

uint64_t Mix(uint64_t H) {
  H ^= H >> 33;
  H *= 0xff51afd7ed558ccdull;
  H ^= H >> 33;
  return H;
}

// Whether the M bytes at A and at B agree; both may be read 16 bytes on.
inline __attribute__((always_inline)) bool SameBytes(const unsigned char* A, const unsigned char* B, Integer M) {
  if (M > 16) return std::memcmp(A, B, size_t(M)) == 0;
  const uint64_t lo = (Load64(A) ^ Load64(B)) & kByteMasks.Lo[M];
  const uint64_t hi = (Load64(A + 8) ^ Load64(B + 8)) & kByteMasks.Hi[M];
  return (lo | hi) == 0;
}

#if defined(__SSE2__)
// Delimiters of N bytes (N <= 64, a multiple of 16) by two table look-ups per
// sixteen bytes: Low[l] has bit h set when byte h * 16 + l is a delimiter
// (h < 8), HighBit[h] is 1 << h (0 for h >= 8).
__attribute__((target("ssse3"))) uint64_t NibbleDelimiters(const unsigned char* P, Integer N, const unsigned char* Low,
                                                            const unsigned char* HighBit) {
  const __m128i low = _mm_loadu_si128(reinterpret_cast<const __m128i*>(Low));
  const __m128i high = _mm_loadu_si128(reinterpret_cast<const __m128i*>(HighBit));
  const __m128i nibble = _mm_set1_epi8(0x0f), zero = _mm_setzero_si128();
  uint64_t d = 0;
  for (Integer b = 0; b < N; b += 16) {
    const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(P + b));
    const __m128i l = _mm_shuffle_epi8(low, _mm_and_si128(v, nibble));
    const __m128i h = _mm_shuffle_epi8(high, _mm_and_si128(_mm_srli_epi16(v, 4), nibble));
    const unsigned none = unsigned(_mm_movemask_epi8(_mm_cmpeq_epi8(_mm_and_si128(l, h), zero)));
    d |= uint64_t(~none & 0xffffu) << b;
  }
  return d;
}

// The window's folded copy and its delimiter bits in one pass of sixteen
// bytes at a time over the padded copy W of N bytes (readable to the next
// multiple of sixteen): bit b of Delims[b / 64] for a delimiter at W[b].
// Folded may be nil when the text is matched as it is; Table is then unused.
// With AsciiFold the table agrees with ASCII upper-casing below 128, so that
// groups without a byte of 128 or more fold without it.
__attribute__((target("ssse3"))) void PrepareWindow(const unsigned char* W, Integer N, unsigned char* Folded,
                                                   const unsigned char* Table, bool AsciiFold,
                                                   const unsigned char* Low, const unsigned char* HighBit,
                                                   uint64_t* Delims) {
  const __m128i low = _mm_loadu_si128(reinterpret_cast<const __m128i*>(Low));
  const __m128i high = _mm_loadu_si128(reinterpret_cast<const __m128i*>(HighBit));
  const __m128i nibble = _mm_set1_epi8(0x0f), zero = _mm_setzero_si128();
  const __m128i a1 = _mm_set1_epi8('a' - 1), z1 = _mm_set1_epi8('z' + 1), diff = _mm_set1_epi8(32);
  for (Integer b = 0; b < N; b += 16) {
    const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(W + b));
    const __m128i l = _mm_shuffle_epi8(low, _mm_and_si128(v, nibble));
    const __m128i h = _mm_shuffle_epi8(high, _mm_and_si128(_mm_srli_epi16(v, 4), nibble));
    const unsigned none = unsigned(_mm_movemask_epi8(_mm_cmpeq_epi8(_mm_and_si128(l, h), zero)));
    const uint64_t bits = uint64_t(~none & 0xffffu) << (b & 63);
    if ((b & 63) == 0)
      Delims[b >> 6] = bits;
    else
      Delims[b >> 6] |= bits;
    if (!Folded) continue;
    if (AsciiFold && _mm_movemask_epi8(v) == 0) {
      const __m128i lower = _mm_and_si128(_mm_cmpgt_epi8(v, a1), _mm_cmplt_epi8(v, z1));
      _mm_storeu_si128(reinterpret_cast<__m128i*>(Folded + b), _mm_sub_epi8(v, _mm_and_si128(lower, diff)));
    } else {
      for (int k = 0; k < 16; ++k) Folded[b + k] = Table[W[b + k]];
    }
  }
}

bool HasSsse3() {
  // Initialised here too, in case the first call comes from a static constructor.
  static const bool has = [] {
    __builtin_cpu_init();
    return __builtin_cpu_supports("ssse3") != 0;
  }();
  return has;
}
#endif

}  // namespace

inline uint64_t TKeywordIndex::WordHash(const unsigned char* P, Integer M) {
  if (M <= 16) {
    const uint64_t lo = Load64(P) & kByteMasks.Lo[M];
    const uint64_t hi = Load64(P + 8) & kByteMasks.Hi[M];
    return (lo ^ (hi * 0x9E3779B97F4A7C15ull) ^ (uint64_t(M) << 56)) * 0xff51afd7ed558ccdull;
  }
  uint64_t h = uint64_t(M);
  Integer i = 0;
  for (; i + 8 <= M; i += 8) h = Mix(h ^ Load64(P + i));
  return Mix(h ^ LowBytes(Load64(P + i), M - i) ^ 0x9E3779B97F4A7C15ull);
}

void TKeywordIndex::Prepare(const TKeywordList& List, const uint64_t (&Delimiters)[4],
                            const unsigned char* UpperTable) {
  if (built_ && list_ == &List && version_ == List.Version && upperTable_ == UpperTable &&
      std::memcmp(delims_, Delimiters, sizeof(delims_)) == 0)
    return;
  built_ = true;
  list_ = &List;
  version_ = List.Version;
  upperTable_ = UpperTable;
  std::memcpy(delims_, Delimiters, sizeof(delims_));
  usable_ = true;

  unsigned char delimList[16] = {};
  delimCount_ = 0;
  for (int c = 0; c < 256; ++c) {
    delimiter_[c] = (delims_[c >> 6] >> (c & 63)) & 1u;
    if (delimiter_[c] && delimCount_ >= 0) {
      if (delimCount_ == 16)
        delimCount_ = -1;
      else
        delimList[delimCount_++] = static_cast<unsigned char>(c);
    }
  }
  for (int k = 0; k < 16; ++k) std::memset(delimRows_[k], delimList[k < delimCount_ ? k : 0], 16);
  // Delimiters below 128 alone: looked up by nibbles.
  nibbles_ = true;
  std::memset(nibbleLow_, 0, sizeof(nibbleLow_));
  for (int h = 0; h < 16; ++h) nibbleHigh_[h] = h < 8 ? static_cast<unsigned char>(1u << h) : 0;
  for (int c = 0; c < 256; ++c)
    if (delimiter_[c]) {
      if (c >= 128) nibbles_ = false;
      else nibbleLow_[c & 15] = static_cast<unsigned char>(nibbleLow_[c & 15] | (1u << (c >> 4)));
    }

  // Bytes that upper-case to a delimiter's image: a case-insensitive keyword
  // holding one could be matched over a delimiter of the text.
  bool delimiterImage[256] = {};
  if (UpperTable)
    for (int c = 0; c < 256; ++c)
      if (IsDelimiter(static_cast<unsigned char>(c))) delimiterImage[UpperTable[c]] = true;
  for (int c = 0; c < 256; ++c) fold_[c] = UpperTable ? UpperTable[c] : static_cast<unsigned char>(c);
  asciiFold_ = true;
  for (int c = 0; c < 128; ++c)
    if (fold_[c] != static_cast<unsigned char>(c >= 'a' && c <= 'z' ? c - 32 : c)) asciiFold_ = false;

  const Integer n = List.GetCount();
  needles_.assign(size_t(n), nullptr);
  lengths_.assign(size_t(n), 0);
  options_.assign(size_t(n), 0);
  infos_.assign(size_t(n), nullptr);
  paddedAt_.assign(size_t(n), -1);
  padded_.clear();
  std::vector<std::pair<unsigned, Integer>> pairs[2], singles[2];
  std::vector<Integer> words;  // word keywords in list order
  for (int t = 0; t < 2; ++t) {
    anyScanned_[t] = false;
    std::memset(first_[t], 0, sizeof(first_[t]));
  }
  for (Integer K = 0; K < n; ++K) {
    const TKeywordInfo* info = List.KeyRecord(K);
    infos_[size_t(K)] = info;
    const Integer m = info ? info->KeyLength : 0;
    if (info) options_[size_t(K)] = info->Options;
    if (m <= 0) continue;
    PCChar needle = List.Needle(K);
    needles_[size_t(K)] = needle;
    lengths_[size_t(K)] = m;
    if (std::strlen(needle) != size_t(m) || std::memchr(needle, kCodeMask, size_t(m))) usable_ = false;
    const int t = (info->Options & kWoMatchCase) ? 0 : 1;
    const auto* u = reinterpret_cast<const unsigned char*>(needle);
    bool word = (info->Options & kWoWholeWordsOnly) != 0 && (t == 0 || UpperTable != nullptr);
    for (Integer i = 0; i < m && word; ++i) word = t == 0 ? !IsDelimiter(u[i]) : !delimiterImage[u[i]];
    if (word) {
      words.push_back(K);
      paddedAt_[size_t(K)] = static_cast<Integer>(padded_.size());
      padded_.insert(padded_.end(), u, u + m);
      padded_.insert(padded_.end(), 16, 0);
      continue;
    }
    anyScanned_[t] = true;
    first_[t][u[0]] = true;
    if (m == 1)
      singles[t].emplace_back(u[0], K);
    else
      pairs[t].emplace_back(Hash(u[0], u[1]), K);
  }

  // Counting sort into buckets, keeping keyword order inside each bucket.
  auto build = [](const std::vector<std::pair<unsigned, Integer>>& In, unsigned Buckets, std::vector<Integer>& Start,
                  std::vector<Integer>& Keys) {
    Start.assign(Buckets + 1, 0);
    for (const auto& p : In) ++Start[p.first + 1];
    for (unsigned b = 0; b < Buckets; ++b) Start[b + 1] += Start[b];
    Keys.assign(In.size(), 0);
    std::vector<Integer> fill(Start.begin(), Start.end() - 1);
    for (const auto& p : In) Keys[size_t(fill[p.first]++)] = p.second;
  };
  for (int t = 0; t < 2; ++t) {
    build(pairs[t], kBuckets, start_[t], keys_[t]);
    build(singles[t], 256, singleStart_[t], singles_[t]);
  }

  // Word slots: one per folded text, its keywords in list order.
  anyWords_ = !words.empty();
  size_t cap = 16;
  while (cap < words.size() * 4) cap *= 2;
  slots_.assign(cap, TWordSlot{});
  wordKeys_.clear();
  filter_.assign((size_t(1) << kFilterBits) / 64, 0);
  wordLengths_ = 0;
  std::vector<std::vector<Integer>> runs;
  std::vector<std::vector<unsigned char>> foldedOf(static_cast<size_t>(n));
  for (const Integer K : words) {
    const Integer m = lengths_[size_t(K)];
    std::vector<unsigned char>& f = foldedOf[size_t(K)];
    f.assign(size_t(m) + 16, 0);
    for (Integer i = 0; i < m; ++i) f[size_t(i)] = fold_[static_cast<unsigned char>(needles_[size_t(K)][i])];
    const uint64_t h = WordHash(f.data(), m);
    filter_[size_t(h >> (64 - kFilterBits)) / 64] |= uint64_t(1) << ((h >> (64 - kFilterBits)) & 63);
    wordLengths_ |= uint64_t(1) << (m < 63 ? m : 63);
    for (size_t at = SlotOf(h, cap);; at = (at + 1) & (cap - 1)) {
      TWordSlot& s = slots_[at];
      if (s.Tag == 0) {
        s.Tag = TagOf(h);
        s.Length = m;
        s.First = static_cast<Integer>(runs.size());
        runs.push_back({K});
        break;
      }
      if (s.Tag == TagOf(h) && s.Length == m &&
          std::memcmp(foldedOf[size_t(runs[size_t(s.First)][0])].data(), f.data(), size_t(m)) == 0) {
        runs[size_t(s.First)].push_back(K);
        break;
      }
    }
  }
  // Runs laid out one after the other; slots point at their run.
  std::vector<Integer> runStart(runs.size());
  for (size_t r = 0; r < runs.size(); ++r) {
    runStart[r] = static_cast<Integer>(wordKeys_.size());
    wordKeys_.insert(wordKeys_.end(), runs[r].begin(), runs[r].end());
  }
  slotKeys_.assign(cap, 0);
  for (size_t at = 0; at < cap; ++at)
    if (slots_[at].Tag != 0) slotKeys_[at] = SlotKeyOf(slots_[at].Tag, slots_[at].Length);
  for (TWordSlot& s : slots_)
    if (s.Tag != 0) {
      s.Count = static_cast<Integer>(runs[size_t(s.First)].size());
      s.First = runStart[size_t(s.First)];
      const Integer K = wordKeys_[size_t(s.First)];
      s.Key = K;
      s.Needle = padded_.data() + paddedAt_[size_t(K)];
      s.Exact = (options_[size_t(K)] & kWoMatchCase) != 0;
    }
}

uint64_t TKeywordIndex::DelimiterMask(const unsigned char* Text, Integer B, Integer N, Integer Length) const {
  uint64_t d = 0;
  Integer b = 0;
#if defined(__SSE2__)
  if (nibbles_ && HasSsse3()) {
    // Whole groups of sixteen that may be read; the rest byte by byte.
    Integer whole = N & ~Integer(15);
    if (whole < N && B + whole + 16 <= Length) whole += 16;
    d = NibbleDelimiters(Text + B, whole, nibbleLow_, nibbleHigh_);
    if (whole >= N) return N < 64 ? d & ((uint64_t(1) << N) - 1) : d;
    b = whole;
  } else
  // Few delimiters: sixteen bytes compared with each of them at once.
  if (delimCount_ > 0) {
    __m128i c[16];
    for (int k = 0; k < 16; ++k) c[k] = _mm_load_si128(reinterpret_cast<const __m128i*>(delimRows_[k]));
    for (; b + 16 <= N || (b < N && B + b + 16 <= Length); b += 16) {
      const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(Text + B + b));
      const __m128i m0 = _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(v, c[0]), _mm_cmpeq_epi8(v, c[1])),
                                      _mm_or_si128(_mm_cmpeq_epi8(v, c[2]), _mm_cmpeq_epi8(v, c[3])));
      const __m128i m1 = _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(v, c[4]), _mm_cmpeq_epi8(v, c[5])),
                                      _mm_or_si128(_mm_cmpeq_epi8(v, c[6]), _mm_cmpeq_epi8(v, c[7])));
      const __m128i m2 = _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(v, c[8]), _mm_cmpeq_epi8(v, c[9])),
                                      _mm_or_si128(_mm_cmpeq_epi8(v, c[10]), _mm_cmpeq_epi8(v, c[11])));
      const __m128i m3 = _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(v, c[12]), _mm_cmpeq_epi8(v, c[13])),
                                      _mm_or_si128(_mm_cmpeq_epi8(v, c[14]), _mm_cmpeq_epi8(v, c[15])));
      const __m128i m = _mm_or_si128(_mm_or_si128(m0, m1), _mm_or_si128(m2, m3));
      d |= uint64_t(unsigned(_mm_movemask_epi8(m))) << b;
    }
    if (b >= N) return N < 64 ? d & ((uint64_t(1) << N) - 1) : d;
  }
#endif
  for (; b < N; ++b) d |= uint64_t(delimiter_[Text[B + b]]) << b;
  return d;
}

// The words are the runs of non-delimiters: the delimiters of 64 bytes at a
// time are gathered into a mask, and the masks of the places where a word
// begins and where one ends are read off it two bits at a time. Every word is
// hashed from its folded bytes and tried against the length bits and the bit
// filter without a branch; the few that pass are looked up in the slots.
void TKeywordIndex::FindWords(Integer N, PCChar Text, Integer Length, Integer Lo,
                              std::vector<TKeywordHit>& Hits) const {
  const auto* text = reinterpret_cast<const unsigned char*>(Text);
  if (window_.size() < size_t(N) + 16) {
    window_.resize(size_t(N) + 16);
    folded_.resize(size_t(N) + 16);
  }
  std::memcpy(window_.data(), text + Lo, size_t(N));
  std::memset(window_.data() + N, 0, 16);
  // Without an upper-casing table the words are hashed as they are.
  const unsigned char* exact = window_.data();
  const unsigned char* folded = upperTable_ ? folded_.data() : exact;
  // The delimiter bits of the whole window, gathered with the folding when
  // the delimiters can be looked up by nibbles.
  bool gathered = false;
#if defined(__SSE2__)
  if (nibbles_ && HasSsse3()) {
    if (delimBits_.size() < size_t(N / 64 + 1)) delimBits_.resize(size_t(N / 64 + 1));
    PrepareWindow(exact, N, upperTable_ ? folded_.data() : nullptr, upperTable_, asciiFold_, nibbleLow_, nibbleHigh_,
                  delimBits_.data());
    gathered = true;
  }
#endif
  if (upperTable_) {
    if (!gathered) UpperCaseByTable(upperTable_, reinterpret_cast<PChar>(folded_.data()), Text + Lo, N);
    std::memset(folded_.data() + N, 0, 16);
  }

  struct TCandidate {
    Integer At, Length;
    uint64_t Hash;
  };
  TCandidate candidates[34];
  auto lookUp = [&](const TCandidate& Cand) __attribute__((always_inline)) {
    const uint64_t want = SlotKeyOf(TagOf(Cand.Hash), Cand.Length);
    const size_t mask = slots_.size() - 1;
    const uint64_t* keys = slotKeys_.data();
    for (size_t at = SlotOf(Cand.Hash, slots_.size());; at = (at + 1) & mask) {
      const uint64_t key = keys[at];
      if (key == 0) return;
      if (key != want) continue;
      const TWordSlot& slot = slots_[at];
      if (slot.Count == 1) {
        if (SameBytes((slot.Exact ? exact : folded) + Cand.At, slot.Needle, Cand.Length)) {
          // Its attributes are read next.
          __builtin_prefetch(infos_[size_t(slot.Key)]);
          Hits.push_back(TKeywordHit{slot.Key, Cand.At});
          return;
        }
        continue;
      }
      // Each keyword compares with the bytes it is matched on: the text
      // itself, or the text upper-cased. A slot of another folded text with
      // the same tag matches none, and the search goes on.
      bool any = false;
      for (Integer r = 0; r < slot.Count; ++r) {
        const Integer K = wordKeys_[size_t(slot.First + r)];
        const unsigned char* buf = (options_[size_t(K)] & kWoMatchCase) ? exact : folded;
        if (SameBytes(buf + Cand.At, padded_.data() + paddedAt_[size_t(K)], Cand.Length)) {
          Hits.push_back(TKeywordHit{K, Cand.At});
          any = true;
        }
      }
      if (any) return;
    }
  };
  // A run that begins before the window is no word of it; one cut by the
  // window's end must end there at a delimiter or the paragraph's end.
  const Integer partial = Lo > 0 && !IsDelimiter(text[Lo - 1]) ? 0 : -1;
  const bool endsWhole = Lo + N == Length || IsDelimiter(text[Lo + N]);
  const uint64_t* const filter = filter_.data();
  const uint64_t lengths = wordLengths_;
  Integer pending = -1;   // window index where a word in progress began
  uint64_t before = 1;    // bit 0: the byte before the block counts as a delimiter
  for (Integer base = 0; base < N; base += 64) {
    const Integer n = N - base < 64 ? N - base : 64;
    uint64_t d = gathered ? delimBits_[size_t(base / 64)] : DelimiterMask(exact, base, n, N + 16);
    if (n < 64) d |= ~uint64_t(0) << n;  // past the window: taken as delimiters
    const uint64_t prev = (d << 1) | before;
    before = d >> 63;
    uint64_t starts = ~d & prev;
    uint64_t ends = d & ~prev;
    // Every word of the block is kept and whether it passes goes into a
    // mask, so that no word waits for the test of the one before.
    Integer count = 0;
    uint64_t passing = 0;
    auto keep = [&](Integer S, Integer WordEnd) __attribute__((always_inline)) {
      const Integer m = WordEnd - S;
      const uint64_t h = WordHash(folded + S, m);
      const uint64_t f = h >> (64 - kFilterBits);
      const uint64_t pass = ((filter[size_t(f / 64)] >> (f & 63)) & (lengths >> (m < 63 ? m : 63)) & 1u) &
                            uint64_t(S != partial) & uint64_t(WordEnd < N || endsWhole);
      candidates[count] = TCandidate{S, m, h};
      passing |= pass << count;
      ++count;
    };
    // The word in progress at the block's start ends at its first end.
    if (pending >= 0 && ends != 0) {
      keep(pending, base + __builtin_ctzll(ends));
      ends &= ends - 1;
      pending = -1;
    }
    while (ends != 0) {
      const Integer wordEnd = base + __builtin_ctzll(ends);
      ends &= ends - 1;
      const Integer start = base + __builtin_ctzll(starts);
      starts &= starts - 1;
      keep(start, wordEnd);
    }
    if (starts != 0) pending = base + __builtin_ctzll(starts);
    for (; passing != 0; passing &= passing - 1) lookUp(candidates[__builtin_ctzll(passing)]);
  }
  // A word that runs to the end of a window of whole blocks.
  if (pending >= 0 && pending != partial && endsWhole) {
    const Integer m = N - pending;
    if ((wordLengths_ >> (m < 63 ? m : 63)) & 1u) lookUp(TCandidate{pending, m, WordHash(folded + pending, m)});
  }
}

void TKeywordIndex::FindScanned(const char* Buf, int Table, Integer N, std::vector<TKeywordHit>& Hits) const {
  const bool* first = first_[Table];
  const std::vector<Integer>& singleStart = singleStart_[Table];
  const std::vector<Integer>& start = start_[Table];
  for (Integer k = 0; k < N; ++k) {
    const auto a = static_cast<unsigned char>(Buf[k]);
    if (!first[a]) continue;
    for (Integer i = singleStart[a]; i < singleStart[a + 1]; ++i) Hits.push_back(TKeywordHit{singles_[Table][size_t(i)], k});
    if (k + 1 >= N) continue;
    const unsigned h = Hash(a, static_cast<unsigned char>(Buf[k + 1]));
    for (Integer i = start[h]; i < start[h + 1]; ++i) {
      const Integer K = keys_[Table][size_t(i)];
      const Integer m = lengths_[size_t(K)];
      if (k + m > N) continue;
      PCChar needle = needles_[size_t(K)];
      if (m > 2 && Buf[k + 2] != needle[2]) continue;
      if (std::memcmp(Buf + k, needle, size_t(m)) == 0) Hits.push_back(TKeywordHit{K, k});
    }
  }
}

void TKeywordIndex::Find(const char* Upper, Integer N, PCChar Text, Integer Length, Integer Lo,
                         std::vector<TKeywordHit>& Hits) const {
  if (anyWords_) FindWords(N, Text, Length, Lo, Hits);
  if (anyScanned_[0]) FindScanned(Text + Lo, 0, N, Hits);
  if (anyScanned_[1] && Upper) FindScanned(Upper, 1, N, Hits);
}
