// Keyword matching over paragraphs: precedence, whole words, case rules,
// blocking by contexts and batching.
#include "HighlightFixture.h"

using hl::ContextMap;
using hl::HighlightAll;
using hl::MakeMemo;
using hl::RecordsSound;
using hl::Rehighlight;
using hl::Styles;

namespace {

// Builds memos from short texts, registers keywords and start-stop pairs, runs the highlighting
// and compares the outcome with a context map. The map has one character per text character: a
// digit for the context in force, a dot where there is none, and a bar between paragraphs. Later
// tests match chosen stretches through navigators or attach a highlighter of their own. The batch
// size is static, so the test that varies it has to set it back.
struct Key {
  const char* word;
  TWordOptions options;
  Integer context;
};

struct Pair {
  const char* start;
  const char* stop;
  TWordOptions options;
  Integer context;
  bool bound;
};

void AddKeys(TRiloMemo& Memo, const std::vector<Key>& Keys) {
  // The last three arguments are cursor, background and foreground. Adding in list order matters,
  // because the position in the list decides precedence.
  for (const Key& k : Keys) Memo.getKeywords()->AddKeyWord(k.word, k.options, Styles(hl::kBold), k.context, 0, -1, -1);
}

void AddPairs(TRiloMemo& Memo, const std::vector<Pair>& Pairs) {
  for (const Pair& p : Pairs)
    Memo.getStartStopKeys()->AddStartStopKey(p.start, p.stop, p.options, Styles(0), p.context, 0, -1, -1, p.bound);
}

constexpr TWordOptions WW = kWoWholeWordsOnly;
constexpr TWordOptions MC = kWoMatchCase;

}  // namespace

TEST(KeywordMatching, PrecedenceWholeWordsAndCase) {
  // In "int", a plain "in" listed first takes offsets 0 and 1, and "int" can no longer fit, giving
  // "11.". With WW, "in" fails because a letter follows it, so "int" gets all three characters.
  struct Case {
    const char* text;
    std::vector<Key> keys;
    const char* expected;
  } cases[] = {
      {"int", {{"in", 0, 1}, {"int", 0, 2}}, "11."},          // the earlier keyword wins
      {"int", {{"in", WW, 1}, {"int", 0, 2}}, "222"},
      {"int", {{"int", 0, 2}, {"in", 0, 1}}, "222"},
      {"begin", {{"begin", 0, 0}}, "....."},                  // context 0: never highlighted
      {"begin x begin", {{"begin", WW, 1}}, "11111...11111"},
      {"beginx xbegin", {{"begin", WW, 1}}, "............."},
      {"a.begin,b", {{"begin", WW, 1}}, "..11111.."},         // delimiters around the word
      {"BeGiN begin BEGIN", {{"begin", 0, 1}}, "11111.11111.11111"},
      {"BEGIN begin", {{"begin", MC, 1}}, "......11111"},
      {"aaaa", {{"aa", 0, 1}}, "1111"},                       // left to right, no overlap
      {"aaa", {{"aa", 0, 1}}, "11."},
      {"abc", {{"abc", 0, 1}, {"b", 0, 2}}, "111"},           // masked by the earlier match
      {"x abc b", {{"abc", 0, 1}, {"b", 0, 2}}, "..111.2"},
      {"one\r\ntwo one", {{"one", 0, 1}, {"two", 0, 3}}, "111|333.111"},
  };
  for (const Case& c : cases) {
    auto memo = MakeMemo(c.text);
    AddKeys(*memo, c.keys);
    Rehighlight(*memo);
    EXPECT_EQ(ContextMap(*memo), c.expected) << c.text;
    EXPECT_TRUE(RecordsSound(*memo)) << c.text;
  }
}

TEST(KeywordMatching, KeywordSpanRecordsCarryTheKeyword) {
  auto memo = MakeMemo("xx begin");
  memo->getKeywords()->AddKeyWord("if", 0, Styles(0), 1, 0, -1, -1);
  memo->getKeywords()->AddKeyWord("begin", 0, Styles(hl::kBold), 4, -21, 0x11, 0x22);
  Rehighlight(*memo);
  ParInfo* p = memo->GetParPtr(0);
  // The keyword runs to the end of the text, so its opening record at offset 3 is the only one.
  ASSERT_EQ(p->DynCount, 1) << "no closing record at the end of the text";
  const DynInfoRec& r = p->Dyns[0];
  EXPECT_EQ(r.Start, 3);
  EXPECT_EQ(r.Style, kStyleBold | kDynRegion | kDynStyled);
  EXPECT_EQ(r.Level, 0);
  // The stack holds the keyword's index in the list: "if" is 0, "begin" is 1.
  EXPECT_EQ(r.KeyStack[0], 1);
  EXPECT_EQ(r.Context, 4);
  EXPECT_EQ(r.Cursor, -21);
  EXPECT_EQ(r.Backgnd, 0x11);
  EXPECT_EQ(r.Foregnd, 0x22);
  EXPECT_EQ(r.StartKeyLen, 5);
  EXPECT_EQ(r.StopKeyLen, 5);
}

TEST(KeywordMatching, ContextsBlockAndContextZeroDoesNot) {
  // A pair of context 0 still shows as '0' in the map, unlike a keyword of context 0, which leaves
  // dots. In "int 'int' int" the quotes stay 0 while the word between them becomes 2.
  struct Case {
    const char* text;
    std::vector<Pair> pairs;
    const char* expected;
  } cases[] = {
      {"int /* int */ int", {{"/*", "*/", 0, 1, false}}, "222.111111111.222"},   // comment blocks
      {"int 'int' int", {{"'", "'", 0, 0, false}}, "222.02220.222"},            // string of context 0 does not
      {"int\r\n/* int\r\nint */ int", {{"/*", "*/", 0, 1, false}}, "222|111111|111111.222"},
  };
  for (const Case& c : cases) {
    auto memo = MakeMemo(c.text);
    AddPairs(*memo, c.pairs);
    AddKeys(*memo, {{"int", 0, 2}});
    Rehighlight(*memo);
    EXPECT_EQ(ContextMap(*memo), c.expected) << c.text;
    EXPECT_TRUE(RecordsSound(*memo)) << c.text;
  }
}

TEST(KeywordMatching, ApplicationSpansWithAContextBlockMatching) {
  auto memo = MakeMemo("int int int int");
  AddKeys(*memo, {{"int", 0, 2}});
  memo->SetDynStyle(4, 7, Styles(0), false, 9, 0, -1, -1);
  // Context 0 lets the third "int" match inside this span, while context 9 on the second keeps it
  // out.
  memo->SetDynStyle(8, 11, Styles(0), false, 0, 0, -1, -1);
  memo->GetParPtr(0)->KeywordsApplied = false;  // layout may have matched before the second span
  HighlightAll(*memo);
  EXPECT_EQ(ContextMap(*memo), "222.999.222.222");
}

TEST(KeywordMatching, ContextMatchLetsKeywordsIntoKeywordSpans) {
  auto memo = MakeMemo("abc");
  AddKeys(*memo, {{"abc", 0, 1}});
  Rehighlight(*memo);
  // Emptying the list leaves the "abc" span in the records. The next pass therefore meets "b"
  // inside an existing keyword span and, with ContextMatch on, nests it one level deeper.
  memo->getKeywords()->Clear();
  AddKeys(*memo, {{"b", 0, 2}});
  memo->getKeywords()->ContextMatch = true;
  TRiloNavigator a(memo.get()), b(memo.get());
  b.SetPos(3);
  memo->ApplyKeywordsList(&a, &b);
  EXPECT_EQ(ContextMap(*memo), "121");
  EXPECT_EQ(hl::LevelMap(*memo), "010");
  EXPECT_TRUE(RecordsSound(*memo));
}

TEST(KeywordMatching, BatchesGiveTheSameResultAsOneTable) {
  std::string text;
  for (int i = 0; i < 40; ++i) text += (i % 3 == 0) ? "if x " : "do y ";
  std::string expected;
  // The text holds 66 matches (14 "if", 26 "do", 26 "y"), so the sizes run from one match per
  // batch to all in a single batch. The first size supplies the map the others must equal.
  for (Integer batch : {1, 2, 16, 17, 1000}) {
    TRiloHighlightMemo::MatchBatchSize = batch;
    auto memo = MakeMemo(text);
    AddKeys(*memo, {{"if", WW, 1}, {"do", WW, 2}, {"y", WW, 3}});
    Rehighlight(*memo);
    EXPECT_TRUE(RecordsSound(*memo));
    if (expected.empty())
      expected = ContextMap(*memo);
    else
      EXPECT_EQ(ContextMap(*memo), expected) << batch;
  }
  TRiloHighlightMemo::MatchBatchSize = 16;
  EXPECT_EQ(expected.substr(0, 10), "11...22.3.");
}

TEST(KeywordMatching, StretchInsideAParagraph) {
  // Re-matching a stretch finds the keywords that overlap it, whole-word rules
  // looking at the paragraph around it.
  auto memo = MakeMemo("begin begin beginx");
  AddKeys(*memo, {{"begin", WW, 1}});
  // The words start at 0, 6 and 12. An empty stretch at 0 still finds the first word, and 4 to 7
  // touches two words, so both are marked in full. The third never matches, because the 'x' at 17
  // follows it even when the stretch stops there.
  struct Case {
    Integer start, stop;
    const char* expected;
  } cases[] = {
      {0, 0, "11111............."},
      {7, 8, "......11111......."},
      {4, 7, "11111.11111......."},
      {12, 17, ".................."},   // ends right at a keyword followed by a letter
      {17, 18, ".................."},
  };
  for (const Case& c : cases) {
    // Drops the spans of the previous case, so that each map shows the matches of its own stretch
    // alone.
    memo->ReApplyKeywords();
    TRiloNavigator a(memo.get()), b(memo.get());
    a.SetPos(c.start);
    b.SetPos(c.stop);
    memo->ApplyKeywordsList(&a, &b);
    EXPECT_EQ(ContextMap(*memo), c.expected) << c.start << ".." << c.stop;
    EXPECT_TRUE(RecordsSound(*memo));
  }
}

TEST(KeywordMatching, OffOrEmptyChangesNothing) {
  auto memo = MakeMemo("begin");
  Rehighlight(*memo);
  EXPECT_EQ(ContextMap(*memo), ".....");
  AddKeys(*memo, {{"begin", 0, 1}});
  memo->setApplyKeywords(false);
  Rehighlight(*memo);
  EXPECT_EQ(ContextMap(*memo), ".....");
  memo->setApplyKeywords(true);
  Rehighlight(*memo);
  EXPECT_EQ(ContextMap(*memo), "11111");
}

TEST(KeywordMatching, SeparatorsDecideWholeWords) {
  auto memo = MakeMemo("a-begin-b");
  AddKeys(*memo, {{"begin", WW, 1}});
  Rehighlight(*memo);
  EXPECT_EQ(ContextMap(*memo), ".........");
  EXPECT_EQ(memo->getSeparators(), std::string("\t $%&,./:;<=>"));
  // '-' is not among the default separators, so "begin" counted as part of a longer word until
  // now.
  memo->setSeparators(memo->getSeparators() + "-");
  Rehighlight(*memo);
  EXPECT_EQ(ContextMap(*memo), "..11111..");
}

namespace {

// Marks every '@' as a highlighter keyword span of context 6.
class AtSignHighlighter : public TRiloHighlighter {
 public:
  using TRiloHighlighter::TRiloHighlighter;
  Integer calls = 0;
  Integer lastKeyCount = -1;
  void ApplyKeywordsList(TRiloNavigator* Start, TRiloNavigator* Stop, Integer KeyCount) override {
    ++calls;
    lastKeyCount = KeyCount;
    auto* memo = static_cast<TRiloHighlightMemo*>(Start->Memo);
    ParInfo* par = Start->GetPar();
    const Integer parStart = memo->ParStart(Start->GetParNb());
    // Offsets are compared without paragraph numbers, so Start and Stop must lie in the same
    // paragraph.
    for (Integer o = Start->GetOffset(); o < Stop->GetOffset() && o < par->Length; ++o) {
      if (par->Text[o] != '@') continue;
      TRiloNavigator a(memo), b(memo);
      a.SetPos(parStart + o);
      b.SetPos(parStart + o + 1);
      DynInfoRec rec = a.GetDynInfo();
      // Outside a region l is -1 and the new span gets level 0; inside one it goes a level deeper.
      // Starting from the record in force keeps the stack entries of the enclosing levels.
      const Integer l = rec.IsRegion() ? rec.Level : -1;
      rec.Style = kDynStyled | kDynRegion;
      rec.Level = static_cast<Shortint>(l + 1);
      // The memo's own keywords use indexes 0 to KeyCount - 1, so KeyCount is the first free
      // number; with two keywords '@' gets 2.
      rec.KeyStack[l + 1] = static_cast<Smallint>(KeyCount + 0);
      rec.Context = 6;
      rec.StartKeyLen = rec.StopKeyLen = 1;
      memo->SetDynStyleP(&a, &b, rec, true, false);
    }
  }
};

}  // namespace

TEST(KeywordMatching, TheHighlighterGoesFirstAndKeywordsKeepOut) {
  auto memo = MakeMemo("a@b int@int");
  // "@" is listed as a keyword too, yet its context 3 must not appear, since the highlighter has
  // already claimed those characters.
  AddKeys(*memo, {{"int", 0, 2}, {"@", 0, 3}});
  AtSignHighlighter h(nullptr);
  memo->setHighlighter(&h);
  Rehighlight(*memo);
  EXPECT_EQ(ContextMap(*memo), ".6..2226222");
  EXPECT_EQ(h.lastKeyCount, 2);
  memo->setApplyKeywords(false);
  Rehighlight(*memo);
  EXPECT_GT(h.calls, 1) << "called whether or not the memo matches its own keywords";
  EXPECT_EQ(ContextMap(*memo), ".6.....6...");
  // h is declared after memo and destroyed before it, so it is detached while both still exist.
  memo->setHighlighter(nullptr);
}
