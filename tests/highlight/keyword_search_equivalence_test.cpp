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

// When every keyword is a whole word free of delimiters, the places are taken
// by place and a paragraph's spans written in one pass. The order keywords are
// applied in still shows where spans split a region: the closing key length
// of the region's records and of the copies resumed after each span, most of
// all in a paragraph that starts inside a region (a string running on from
// the paragraph before), where the spans before the first record of the
// paragraph are governed by its start state. Such paragraphs, keywords given
// in and against text order, several keywords of one word, stretches matched
// again inside a paragraph and batches smaller than a paragraph's matches
// must all come out as the keyword-by-keyword search leaves them.
TEST(KeywordSearchEquivalence, WordKeywordsSplittingRegionsAsTheLiteralSearch) {
  LiteralGuard guard;
  static const char* const kTokens[] = {"ka",  "kb", "kc", "KA", "Kb", "kd", "x", "kab", " ", " ",  " ",  "  ",
                                        ".",   ";",  "\"", "\"", "/*", "*/", "'", "{", "}", "\r\n", "\r\n", "ka."};
  static const char* const kWords[] = {"ka", "kb", "kc", "kd", "kab", "KA"};
  for (unsigned seed = 1; seed <= 150; ++seed) {
    std::mt19937 rng(seed);
    std::string text;
    for (int t = int(5 + rng() % 60); t > 0; --t) text += kTokens[rng() % (sizeof(kTokens) / sizeof(kTokens[0]))];
    struct Key {
      const char* word;
      TWordOptions options;
      Integer context;
    };
    std::vector<Key> keys;
    for (int k = int(1 + rng() % 8); k > 0; --k)
      keys.push_back({kWords[rng() % 6], TWordOptions(kWoWholeWordsOnly | (rng() % 2 ? kWoMatchCase : 0)),
                      Integer(rng() % 3)});
    const Integer batch = Integer(1 + rng() % 6);
    const bool contextMatch = rng() % 3 == 0;
    const Integer stringContext = Integer(rng() % 2);  // 0: keywords match inside strings
    const Integer userAt = Integer(rng() % (text.size() + 1));
    const Integer userContext = Integer(rng() % 2);
    const unsigned from = unsigned(rng()), to = unsigned(rng());
    std::string results[2], maps[2];
    for (int literal = 0; literal < 2; ++literal) {
      TRiloHighlightMemo::LiteralKeywordSearch = literal == 1;
      TRiloHighlightMemo::MatchBatchSize = batch;
      auto memo = hl::MakeMemo(text);
      TStartStopKeyList* pairs = memo->getStartStopKeys();
      pairs->AddStartStopKey("\"", "\"", 0, hl::Styles(0), stringContext, 0, -1, -1, false);
      pairs->AddStartStopKey("/*", "*/", 0, hl::Styles(0), 4, 0, -1, -1, false);
      pairs->AddStartStopKey("'", "", 0, hl::Styles(0), 0, 0, -1, -1, true);
      pairs->AddStartStopKey("{", "}", 0, hl::Styles(0), 0, 0, -1, -1, false);
      for (const Key& k : keys)
        memo->getKeywords()->AddKeyWord(k.word, k.options, hl::Styles(hl::kBold), k.context, 0, -1, -1);
      memo->getKeywords()->ContextMatch = contextMatch;
      hl::Rehighlight(*memo);
      ASSERT_TRUE(hl::RecordsSound(*memo));
      // A stretch matched again, after a user record was set.
      memo->SetDynStyle(userAt, Min(userAt + 4, memo->GetTextLen()), hl::Styles(0), false, userContext, 0, -1, -1);
      const Integer length = memo->GetTextLen();
      const Integer a = Integer(from % unsigned(length + 1)), b = Integer(to % unsigned(length + 1));
      TRiloNavigator s(memo.get()), e(memo.get());
      s.SetPos(Min(a, b));
      e.SetPos(Max(a, b));
      memo->ApplyKeywordsList(&s, &e);
      ASSERT_TRUE(hl::RecordsSound(*memo));
      maps[literal] = hl::ContextMap(*memo) + " " + hl::LevelMap(*memo) + " " + std::to_string(s.Pos) + " " +
                      std::to_string(e.Pos);
      results[literal] = Records(*memo);
    }
    EXPECT_EQ(maps[0], maps[1]) << "seed " << seed << ": " << text;
    EXPECT_TRUE(results[0] == results[1]) << "records differ for seed " << seed << ": " << text;
  }
}

// The cases above one by one: a paragraph starting inside a string of
// context 0 (its start state is the string's region, closing key '"'), with
// word keywords before and after the first record of the paragraph, listed in
// every order, each as the last paragraph of the text and with more text
// behind, in batches of one and of sixteen.
TEST(KeywordSearchEquivalence, SpansInAParagraphStartingInsideARegion) {
  LiteralGuard guard;
  const char* const bodies[] = {"ka kb", "kb ka", "ka kb kc", "kc kb ka", "ka kb\" kc", "kb ka \"kc ka\" kb",
                                "ka\"", "ka kb \"", "ka", "kb x ka x kc"};
  const std::vector<std::vector<const char*>> lists = {
      {"ka", "kb", "kc"}, {"kc", "kb", "ka"}, {"kb", "ka", "kc"}, {"kb"}, {"kc", "ka"}};
  int split = 0, cases = 0;
  for (const char* body : bodies)
    for (const auto& list : lists)
      for (const char* tail : {"", "\r\nafter"})
        for (Integer batch : {1, 16}) {
          const std::string text = std::string("x \"open\r\n") + body + tail;
          std::string results[2], maps[2];
          for (int literal = 0; literal < 2; ++literal) {
            TRiloHighlightMemo::LiteralKeywordSearch = literal == 1;
            TRiloHighlightMemo::MatchBatchSize = batch;
            auto memo = hl::MakeMemo(text);
            memo->getStartStopKeys()->AddStartStopKey("\"", "\"", 0, hl::Styles(0), 0, 0, -1, -1, false);
            for (const char* w : list)
              memo->getKeywords()->AddKeyWord(w, kWoWholeWordsOnly, hl::Styles(hl::kBold), 1, 0, -1, -1);
            hl::Rehighlight(*memo);
            ASSERT_TRUE(hl::RecordsSound(*memo));
            maps[literal] = hl::ContextMap(*memo) + " " + hl::LevelMap(*memo);
            results[literal] = Records(*memo);
          }
          const std::string name = std::string(body) + " / " + list[0] + "... / tail '" + tail + "' / batch " +
                                   std::to_string(batch);
          EXPECT_EQ(maps[0], maps[1]) << name;
          EXPECT_TRUE(results[0] == results[1]) << "records differ: " << name;
          // Keywords inside the string are spans one level down.
          if (maps[0].find('1') != std::string::npos) ++split;
          ++cases;
        }
  EXPECT_GT(split * 2, cases) << "most cases split the string";
}

// Words are folded sixteen bytes at a time where a group holds plain ASCII
// only, through the upper-casing table elsewhere: texts and case-insensitive
// keywords with bytes of 128 or more, in groups next to plain ones, under
// both upper-casing modes.
TEST(KeywordSearchEquivalence, FoldingOfGroupsWithAndWithoutHighBytes) {
  LiteralGuard guard;
  std::mt19937 rng(7);
  const char alphabet[] = "abAB \xe9\xc9\xe0\xc0;";
  for (int round = 0; round < 80; ++round) {
    std::string text;
    const int paragraphs = 1 + int(rng() % 3);
    for (int p = 0; p < paragraphs; ++p) {
      if (p) text += "\r\n";
      // Mostly plain stretches, so that whole groups of sixteen fold without
      // the table, with a high byte here and there.
      for (int n = int(rng() % 150); n > 0; --n) {
        const bool high = rng() % 8 == 0;
        text += high ? alphabet[5 + rng() % 4] : alphabet[rng() % 5];
      }
    }
    std::vector<std::pair<std::string, TWordOptions>> keys;
    for (int k = int(1 + rng() % 10); k > 0; --k) {
      std::string w;
      for (int n = int(1 + rng() % 3); n > 0; --n) w += alphabet[rng() % 9 == 4 ? 0 : rng() % 9];
      if (w.find(' ') != std::string::npos) continue;
      keys.emplace_back(w, TWordOptions(kWoWholeWordsOnly | (rng() % 2 ? kWoMatchCase : 0)));
    }
    const TrmUpperCase mode = round % 2 ? rmuAnsi : rmuAscii;
    std::string results[2];
    for (int literal = 0; literal < 2; ++literal) {
      TRiloHighlightMemo::LiteralKeywordSearch = literal == 1;
      auto memo = hl::MakeMemo(text);
      memo->setUpperCaseType(mode);
      for (const auto& k : keys)
        memo->getKeywords()->AddKeyWord(k.first, k.second, hl::Styles(hl::kBold), 1, 0, -1, -1);
      hl::Rehighlight(*memo);
      ASSERT_TRUE(hl::RecordsSound(*memo));
      results[literal] = Records(*memo);
    }
    EXPECT_TRUE(results[0] == results[1]) << "records differ in round " << round << ": " << text;
  }
}
