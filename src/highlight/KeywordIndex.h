// An index over the prepared keywords of a keyword list that finds, in one
// pass over a window of text, where each keyword occurs. Keyword matching uses
// it instead of searching the window once per keyword.
//
// Two kinds of keywords are indexed apart:
// - Word keywords: whole-word keywords none of whose characters can stand for
//   a delimiter (neither the character itself nor, for a case-insensitive
//   keyword, any character that upper-cases to it). Such a keyword can only
//   be taken where it is a whole word of the paragraph, a maximal run of
//   non-delimiters, and no occurrence of it that is not a whole word can ever
//   overlap one that is. So the words of the window are looked up in a hash
//   table of these keywords, and only whole-word occurrences are reported.
//   Case-insensitive ones are word keywords only when the memo's upper-casing
//   works byte by byte (a table), so that the word's upper-cased text is the
//   table applied to it.
// - Every other keyword is found at every position where it occurs, by a scan
//   that looks only at positions whose byte can begin one of them, and then
//   at the keywords filed under the position's first two bytes.
#pragma once
#include "platform/Export.h"
RILO_BEGIN_EXPORTS

#include <vector>

#include "highlight/KeywordList.h"

// One place where keyword Key occurs, at window index At.
struct TKeywordHit {
  Integer Key;
  Integer At;
};

// Invariants: while the list's Version, the delimiters and the upper-casing
// table are those it was prepared with, every entry with a record and a
// non-empty keyword is in exactly one of the two indexes; the scanned ones in
// the part for the buffer they are matched in (0 exact, 1 upper-cased), each
// bucket keeping list order; the word ones in the slot of their folded text
// (the text through the upper-casing table, or as it is without one), each
// slot's run keeping list order.
class TKeywordIndex {
 public:
  // Rebuilds the index when the list, the delimiter set or the upper-casing
  // table changed since the last build. UpperTable maps a byte to its upper
  // case for the memo's mode, nil when the mode's routine is not a table.
  void Prepare(const TKeywordList& List, const uint64_t (&Delimiters)[4], const unsigned char* UpperTable);
  // False when some keyword contains the masking character or a NUL: the
  // literal search is the one that knows what to make of those.
  bool Usable() const { return usable_; }
  // Whether Find needs the upper-cased window: some case-insensitive keyword
  // is searched at every position.
  bool NeedsUpper() const { return anyScanned_[1]; }
  // Whether every keyword is a word keyword: Find then reports whole words
  // only, in text order, and hits at different places neither overlap nor
  // touch (a delimiter lies between any two words).
  bool OnlyWords() const { return !anyScanned_[0] && !anyScanned_[1]; }
  // Appends to Hits every occurrence of the scanned keywords in the window
  // (Upper, the window upper-cased, may be nil when NeedsUpper is false), and
  // every whole-word occurrence of the word keywords. Text is the paragraph's
  // text of Length characters, the window its N characters from offset Lo.
  // The hits come in no particular order.
  void Find(const char* Upper, Integer N, PCChar Text, Integer Length, Integer Lo,
            std::vector<TKeywordHit>& Hits) const;
  // The entry's record (KeyRecord), looked up when the index was built.
  const TKeywordInfo* Info(Integer Key) const { return infos_[size_t(Key)]; }

 private:
  static constexpr unsigned kBuckets = 4096;
  static unsigned Hash(unsigned char A, unsigned char B) { return (A * 31u + B) & (kBuckets - 1); }
  bool IsDelimiter(unsigned char C) const { return delimiter_[C] != 0; }
  // Bit b set when Text[B + b] is a delimiter, for b < N <= 64; the bytes
  // up to Text[Length - 1] may be read.
  uint64_t DelimiterMask(const unsigned char* Text, Integer B, Integer N, Integer Length) const;
  // Hash of M folded bytes at P; P may be read 16 bytes on (zero after M).
  static uint64_t WordHash(const unsigned char* P, Integer M);
  void FindWords(Integer N, PCChar Text, Integer Length, Integer Lo, std::vector<TKeywordHit>& Hits) const;
  void FindScanned(const char* Buf, int Table, Integer N, std::vector<TKeywordHit>& Hits) const;

  // What the index was built from.
  Integer version_ = -1;
  const TKeywordList* list_ = nullptr;
  uint64_t delims_[4] = {0, 0, 0, 0};
  const unsigned char* upperTable_ = nullptr;
  bool built_ = false;

  bool usable_ = false;
  std::vector<PCChar> needles_;
  std::vector<Integer> lengths_;
  std::vector<TWordOptions> options_;
  std::vector<const TKeywordInfo*> infos_;

  Byte delimiter_[256] = {};  // 1 for a delimiter
  int delimCount_ = -1;       // how many, -1 for more than 16
  // Row k holds the k-th delimiter sixteen times (the rows past the last
  // delimiter repeat the first), for comparing sixteen bytes at once.
  alignas(16) unsigned char delimRows_[16][16] = {};
  // By nibbles, when every delimiter is below 128: bit h of nibbleLow_[l]
  // for delimiter h * 16 + l, nibbleHigh_[h] = 1 << h for h < 8.
  bool nibbles_ = false;
  unsigned char nibbleLow_[16] = {}, nibbleHigh_[16] = {};

  // Scanned keywords, per buffer: keywords filed by their first two bytes,
  // one-byte keywords by their byte, and which bytes can begin one.
  std::vector<Integer> start_[2];        // kBuckets + 1 offsets into keys_
  std::vector<Integer> keys_[2];
  std::vector<Integer> singleStart_[2];  // 257 offsets into singles_, by byte
  std::vector<Integer> singles_[2];
  bool first_[2][256] = {};
  bool anyScanned_[2] = {false, false};

  // Word keywords: an open-addressed table of slots, one per folded text,
  // each a run of the keywords with that folded text in list order; a bit
  // filter on the word hash that lets most words of a text go without a look
  // into the table; the folded and the exact needles, each followed by 16
  // zero bytes so that words compare sixteen bytes at a time.
  struct TWordSlot {
    uint32_t Tag = 0;  // 0: empty slot
    Integer Length = 0;
    Integer First = 0;  // into wordKeys_
    Integer Count = 0;
    // The first keyword of the run, and the bytes it compares with.
    Integer Key = 0;
    bool Exact = false;
    const unsigned char* Needle = nullptr;
  };
  static constexpr int kFilterBits = 14;
  static uint32_t TagOf(uint64_t Hash) { return static_cast<uint32_t>(Hash >> 16) | 1u; }
  // First slot to try, from the hash's high bits (Capacity a power of two).
  static size_t SlotOf(uint64_t Hash, size_t Capacity) {
    return size_t(Hash >> (64 - __builtin_ctzll(Capacity))) & (Capacity - 1);
  }
  unsigned char fold_[256] = {};
  std::vector<TWordSlot> slots_;
  // Per slot its tag and length in one word (0 for an empty slot), so that
  // probing reads a small table.
  static uint64_t SlotKeyOf(uint32_t Tag, Integer Length) { return (uint64_t(Tag) << 32) | uint32_t(Length); }
  std::vector<uint64_t> slotKeys_;
  std::vector<Integer> wordKeys_;
  std::vector<uint64_t> filter_;       // 1 << kFilterBits bits, by the top bits of the hash
  uint64_t wordLengths_ = 0;           // bit n: a word keyword of length n (63: 63 or more)
  std::vector<unsigned char> padded_;  // the needles of the word keywords, padded
  std::vector<Integer> paddedAt_;      // per entry: its needle in padded_, -1 none
  bool anyWords_ = false;

  // Per call: the window and its folded copy, each followed by 16 zero bytes.
  mutable std::vector<unsigned char> window_, folded_;
  // Per call: the window's delimiter bits, 64 bytes to a word.
  mutable std::vector<uint64_t> delimBits_;
  // Whether the folding table agrees with ASCII upper-casing below 128.
  bool asciiFold_ = false;
};

RILO_END_EXPORTS
