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
