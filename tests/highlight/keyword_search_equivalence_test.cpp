// The indexed keyword search must give byte-identical records to the search
// of the masked window keyword by keyword.
#include <cstring>
#include <random>

#include "HighlightFixture.h"

namespace {

std::string Records(TRiloMemo& Memo) {
  std::string s;
  for (Integer i = 0; i < Memo.GetParCount(); ++i) {
    ParInfo* p = Memo.GetParPtr(i);
    s.append(reinterpret_cast<const char*>(p->StartDynState) + 4, sizeof(DynInfoRec) - 4);
    s.append(reinterpret_cast<const char*>(p->Dyns), size_t(p->DynCount) * sizeof(DynInfoRec));
    s += '|';
  }
  return s;
}

struct LiteralGuard {
  ~LiteralGuard() {
    TRiloHighlightMemo::LiteralKeywordSearch = false;
    TRiloHighlightMemo::MatchBatchSize = 16;
  }
};

}  // namespace

TEST(KeywordSearchEquivalence, IndexedAndLiteralSearchesGiveTheSameRecords) {
  LiteralGuard guard;
  std::mt19937 rng(99);
  const char* alphabet = "abAB .;/*";
  for (int round = 0; round < 60; ++round) {
    std::string text;
    const int paragraphs = 1 + int(rng() % 5);
    for (int p = 0; p < paragraphs; ++p) {
      if (p) text += "\r\n";
      for (int n = int(rng() % 40); n > 0; --n) text += alphabet[rng() % 9];
    }
    struct Key {
      std::string word;
      TWordOptions options;
      Integer context;
    };
    std::vector<Key> keys;
    for (int k = int(1 + rng() % 12); k > 0; --k) {
      std::string w;
      for (int n = int(1 + rng() % 3); n > 0; --n) w += "abAB"[rng() % 4];
      keys.push_back({w, TWordOptions(rng() % 4), Integer(rng() % 4)});
    }
    const Integer batch = Integer(1 + rng() % 20);
    const bool region = rng() % 2 == 0;
    const Integer userAt = Integer(rng() % (text.size() + 1));
    const bool contextMatch = rng() % 3 == 0;
    const Integer userContext = Integer(rng() % 2);
    const unsigned secondPassFrom = unsigned(rng());
    std::string results[2], maps[2];
    for (int literal = 0; literal < 2; ++literal) {
      TRiloHighlightMemo::LiteralKeywordSearch = literal == 1;
      TRiloHighlightMemo::MatchBatchSize = batch;
      auto memo = hl::MakeMemo(text);
      for (const Key& k : keys)
        memo->getKeywords()->AddKeyWord(k.word, k.options, hl::Styles(hl::kBold), k.context, 0, -1, -1);
      memo->getKeywords()->ContextMatch = contextMatch;
      if (region) memo->getStartStopKeys()->AddStartStopKey("/*", "*/", 0, hl::Styles(0), 5, 0, -1, -1, false);
      hl::Rehighlight(*memo);
      // A second pass over stretches, inside keyword spans and user records.
      memo->SetDynStyle(userAt, Min(userAt + 5, memo->GetTextLen()), hl::Styles(0), false, userContext, 0,
                        -1, -1);
      TRiloNavigator a(memo.get()), b(memo.get());
      a.SetPos(Integer(secondPassFrom % unsigned(memo->GetTextLen() + 1)));
      b.SetPos(memo->GetTextLen());
      memo->ApplyKeywordsList(&a, &b);
      ASSERT_TRUE(hl::RecordsSound(*memo));
      maps[literal] = hl::ContextMap(*memo) + " " + hl::LevelMap(*memo);
      results[literal] = Records(*memo);
    }
    EXPECT_EQ(maps[0], maps[1]) << "round " << round << ": " << text;
    EXPECT_TRUE(results[0] == results[1]) << "records differ in round " << round << ": " << text;
  }
}

// Words are read off the text 64 bytes at a time: keywords that end at, cross
// or follow a multiple of 64, in paragraphs whose length is one, and words
// longer than a block, must all be found as the literal search finds them.
TEST(KeywordSearchEquivalence, WordsAtAndAcrossBlockBoundaries) {
  LiteralGuard guard;
  struct Case {
    const char* name;
    Integer pad;      // filler bytes before the keyword
    const char* key;  // the keyword written into the text
    const char* tail; // what follows it
  };
  const Case cases[] = {
      {"ends the 64-byte paragraph", 59, "begin", ""},
      {"ends the 128-byte paragraph", 123, "begin", ""},
      {"ends at 64, more follows", 59, "begin", " x"},
      {"crosses 64", 61, "begin", " x"},
      {"starts at 64", 64, "begin", ""},
      {"starts at 64 in a 69-byte paragraph", 64, "begin", ""},
      {"crosses 128 at the end", 125, "begin", ""},
      {"upper-cased, ends the 64-byte paragraph", 59, "BEGIN", ""},
      {"long word over two blocks", 3, "verylongidentifier_0123456789verylongidentifier_0123456789verylongidentifier", ""},
  };
  // The default separators, and a set with a byte above 127, which the
  // delimiters are found for by comparing with each of them.
  for (const char* separators : {"", " .;\xA0"})
  for (const Case& c : cases) {
    std::string par;
    while (Integer(par.size()) < c.pad) par += (par.size() % 7 == 6) ? ' ' : 'q';
    if (!par.empty()) par.back() = ' ';
    std::string text = par + c.key + c.tail;
    // The same paragraph again, and once behind a stretch that starts in it.
    text += "\r\n" + text;
    std::string results[2], map;
    for (int literal = 0; literal < 2; ++literal) {
      TRiloHighlightMemo::LiteralKeywordSearch = literal == 1;
      auto memo = hl::MakeMemo(text);
      if (*separators) memo->setSeparators(separators);
      TKeywordList* keys = memo->getKeywords();
      keys->AddKeyWord("begin", kWoWholeWordsOnly, hl::Styles(hl::kBold), 1, 0, -1, -1);
      keys->AddKeyWord("BEGIN", kWoWholeWordsOnly | kWoMatchCase, hl::Styles(hl::kBold), 2, 0, -1, -1);
      keys->AddKeyWord("verylongidentifier_0123456789verylongidentifier_0123456789verylongidentifier",
                       kWoWholeWordsOnly | kWoMatchCase, hl::Styles(hl::kBold), 3, 0, -1, -1);
      hl::Rehighlight(*memo);
      TRiloNavigator a(memo.get()), b(memo.get());
      a.SetPos(memo->GetTextLen() - 3);
      b.SetPos(memo->GetTextLen());
      memo->ApplyKeywordsList(&a, &b);
      results[literal] = Records(*memo);
      if (literal == 0) map = hl::ContextMap(*memo);
    }
    EXPECT_TRUE(results[0] == results[1]) << c.name << " separators '" << separators << "'";
    const size_t keyLength = std::strlen(c.key);
    const std::string span(keyLength, keyLength > 10 ? '3' : '1');
    const size_t first = map.find(span);
    EXPECT_TRUE(first != std::string::npos && map.find(span, first + keyLength) != std::string::npos)
        << c.name << ": the keyword is found in both paragraphs: " << map;
  }
}
