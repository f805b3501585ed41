// The extended highlighter's tables in the form its searches use: per keyword
// the attributes read once, an index of the whole-word keywords by their text,
// and per first character the pairs whose start key may begin with it. Rebuilt
// whenever the tables or the separators changed; internal to the highlighter.
#pragma once
#include "platform/Export.h"
RILO_BEGIN_EXPORTS

#include <array>
#include <vector>

#include "highlighters/ExtHighlighter.h"

struct TCustomExtHighlighter::TPrepared {
  struct Keyword {
    PCChar Needle = nullptr;  // prepared text: upper-cased unless MatchCase
    Integer Length = 0;
    Byte Style = 0;
    Integer Context = 0;
    TCursor Cursor = 0;
    TColor Backgnd = -1;
    TColor Foregnd = -1;
    Smallint Scope = 0;
    Smallint Priority = 0;
    bool Enabled = false;  // has a record, a context number and a text
    bool MatchCase = false;
    bool WholeWords = false;
    // Whole words only and no separator in its text: it can match only a
    // whole run of non-separators, so the token index finds it.
    bool Token = false;
  };

  // Keyword side.
  Integer KeywordVersion = -1;
  Integer KeywordCount = -1;
  TSetOfChar KeywordSeparators;
  std::vector<Keyword> Keywords;
  std::array<bool, 256> Separator{};  // membership in Separators, as a byte table
  Integer MinTokenLength = 0;
  Integer MaxTokenLength = 0;
  // Token keywords hashed by (length, first, second, last character) of their
  // prepared text; Bucket[h] .. Bucket[h + 1] index TokenKeys, in table order.
  static constexpr unsigned kBuckets = 4096;
  std::vector<Integer> Bucket[2];  // 0: match case (exact text), 1: folded text
  std::vector<Integer> TokenKeys[2];
  std::vector<Integer> OtherKeys;  // enabled keywords that the token index cannot find

  struct Match {
    Integer Keyword;
    Integer Offset;
    Integer Length;
  };
  std::vector<Match> Matches;  // of the paragraph being matched, kept for its storage

  static unsigned Hash(Integer Length, unsigned char A, unsigned char B, unsigned char Z) {
    return (unsigned(Length) * 131u + A * 31u + B * 7u + Z) & (kBuckets - 1);
  }

  // Pair side, built whenever the table's separator flags are computed and
  // when its records moved or its upper-casing changed.
  Integer PairCount = -1;
  Pointer PairData = nullptr;
  TrmUpperCase PairUpper = rmuAscii;
  std::array<std::vector<Smallint>, 256> PairsByFirst[2];  // 0: exact first byte, 1: folded
  std::array<bool, 256> AnyPairFirst[2]{};
  // A raw byte that may begin a start key when text is folded as ASCII.
  std::array<bool, 256> MayBeginKey{};
  // Of those, a byte that may begin a start key with no separator needed
  // before it; the others begin a key only after a separator or at the
  // paragraph's start.
  std::array<bool, 256> MayBeginKeyInWord{};
  std::vector<bool> SameStartStop;  // start and stop key are the same text

  void PrepareKeywords(const TExtKeywordList* List, const TSetOfChar& Separators);
  void PreparePairs(const TExtStartStopList* List);
  bool PairsCurrent(const TExtStartStopList* List) const {
    return List->Prepared && PairCount == List->Count && PairData == List->Data && PairUpper == List->UpperCaseType;
  }
};

RILO_END_EXPORTS
