// An index over the prepared keywords of a keyword list that finds, in one
// pass over a window of text, every position where each keyword occurs.
// Keyword matching uses it instead of searching the window once per keyword.
#pragma once
#include "platform/Export.h"
RILO_BEGIN_EXPORTS

#include <vector>

#include "highlight/KeywordList.h"

// Invariants: while Version() equals the list's Version, the buckets hold
// exactly the entries that have a record and a non-empty keyword, each in the
// table of the buffer it is matched in (0 exact, 1 upper-cased), keyed by its
// first two bytes (one-byte keywords by their byte).
class TKeywordIndex {
 public:
  // Rebuilds the buckets when the list changed since the last build.
  void Prepare(const TKeywordList& List);
  // False when some keyword contains the masking character: occurrences over
  // masked text could then exist that the index cannot see.
  bool Usable() const { return usable_; }
  // Appends to PerKey[K] every offset (ascending) at which keyword K occurs
  // within Exact / Upper (either may be nil), N characters long.
  void Scan(const char* Exact, const char* Upper, Integer N, std::vector<std::vector<Integer>>& PerKey) const;

 private:
  static constexpr unsigned kBuckets = 4096;
  static unsigned Hash(unsigned char A, unsigned char B) { return (A * 31u + B) & (kBuckets - 1); }

  Integer version_ = -1;
  const TKeywordList* list_ = nullptr;
  bool usable_ = false;
  std::vector<PCChar> needles_;
  std::vector<Integer> lengths_;
  std::vector<Integer> start_[2];         // kBuckets + 1 offsets into keys_
  std::vector<Integer> keys_[2];
  std::vector<Integer> singleStart_[2];   // 257 offsets into singles_, by byte
  std::vector<Integer> singles_[2];
};

RILO_END_EXPORTS
