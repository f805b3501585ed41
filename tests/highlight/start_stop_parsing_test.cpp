// Start-stop parsing: regions within and across paragraphs, chained and
// paragraph-bound pairs, whole words, nesting limits, the highlighter hooks
// and lazy propagation from paragraph to paragraph.
#include "HighlightFixture.h"

using hl::ContextMap;
using hl::HighlightAll;
using hl::LevelMap;
using hl::MakeMemo;
using hl::RecordsSound;
using hl::Rehighlight;
using hl::Styles;

namespace {

// One row of arguments for AddStartStopKey. Style, cursor and colours are the same for all rows,
// so the context number is what tells the pairs apart in a ContextMap.
struct Pair {
  const char* start;
  const char* stop;
  TWordOptions options;
  Integer context;
  bool bound;
};

void AddPairs(TRiloMemo& Memo, const std::vector<Pair>& Pairs) {
  for (const Pair& p : Pairs)
    Memo.getStartStopKeys()->AddStartStopKey(p.start, p.stop, p.options, Styles(0), p.context, 0, -1, -1, p.bound);
}

constexpr TWordOptions WW = kWoWholeWordsOnly;

const std::vector<Pair> kComment = {{"/*", "*/", 0, 1, false}};

std::string Lines(int Count, const char* Prefix = "line ") {
  std::string s;
  for (int i = 0; i < Count; ++i) {
    if (i) s += "\r\n";
    s += Prefix + std::to_string(i);
  }
  return s;
}

}  // namespace

// The expected maps hold one character per text position: the context number, a dot for plain
// text, and a bar for a paragraph break. In a<b>c!d both pairs start with the same key, so the
// second region begins where the first closes: <b> gets 1 and c! gets 2. Whole-word matching holds
// for stop keys too, which is why "endless" does not end the region.
TEST(StartStopParsing, RegionsFromStartToStopKey) {
  struct Case {
    const char* text;
    std::vector<Pair> pairs;
    const char* expected;
  } cases[] = {
      {"a/*b*/c", kComment, ".11111."},
      {"/**/x", kComment, "1111."},
      {"/*/x", kComment, "1111"},                                         // the opening key is not a stop key
      {"a /* b\r\nccc\r\nd */ e\r\nf", kComment, "..1111|111|1111..|."},  // across paragraphs
      {"/* a */ b /* c */", kComment, "1111111...1111111"},
      {"/* /* */ x", kComment, "11111111.."},                             // memo regions do not nest
      {"a /* never closed\r\nb", kComment, "..111111111111111|1"},
      {"x // c\r\nd", {{"//", "", 0, 2, true}}, "..2222|."},             // paragraph-bound, empty stop key
      {"x ( y\r\nz ) w", {{"(", ")", 0, 3, true}}, "..333|....."},        // bound: ends with its paragraph
      {"a<b>c!d", {{"<", ">", 0, 1, false}, {"<", "!", 0, 2, false}}, ".11122."},   // chained pairs
      {"beginning", {{"begin", "end", WW, 4, false}}, "........."},
      {"begin x end", {{"begin", "end", WW, 4, false}}, "44444444444"},
      {"begin x endless end.", {{"begin", "end", WW, 4, false}}, "4444444444444444444."},
      {"REM x\r\nrem y", {{"Rem", "", 0, 5, true}}, "55555|55555"},      // case-insensitive
      {"'a' \"b\"", {{"'", "'", 0, 6, false}, {"\"", "\"", 0, 7, false}}, "666.777"},
  };
  for (const Case& c : cases) {
    auto memo = MakeMemo(c.text);
    AddPairs(*memo, c.pairs);
    Rehighlight(*memo);
    EXPECT_EQ(ContextMap(*memo), c.expected) << c.text;
    EXPECT_TRUE(RecordsSound(*memo)) << c.text;
  }
}

// Two records bound the region. The one at 1 opens it on the first character of the key, and the
// one at 6, just behind the closing key, puts back the plain state that held before.
TEST(StartStopParsing, TheStateBeforeTheRegionResumesAfterIt) {
  auto memo = MakeMemo("a/*b*/c");
  AddPairs(*memo, kComment);
  Rehighlight(*memo);
  ParInfo* p = memo->GetParPtr(0);
  ASSERT_EQ(p->DynCount, 2);
  const DynInfoRec& open = p->Dyns[0];
  EXPECT_EQ(open.Start, 1);
  EXPECT_EQ(open.Level, 0);
  EXPECT_EQ(open.KeyStack[0], -32768);
  EXPECT_EQ(open.StartKeyLen, 2);
  EXPECT_EQ(open.StopKeyLen, 2) << "the opening record learns its closing key";
  const DynInfoRec& close = p->Dyns[1];
  EXPECT_EQ(close.Start, 6);
  EXPECT_FALSE(close.IsStyled());
}

TEST(StartStopParsing, UserRecordInsideARegionSurvivesReparsing) {
  auto memo = MakeMemo("/* aaaa bbbb */ c");
  AddPairs(*memo, kComment);
  Rehighlight(*memo);
  ASSERT_EQ(ContextMap(*memo), "111111111111111..");
  // The user style covers positions 3 to 6, so the comment has to resume at 7 with its own context
  // and level. LevelMap shows such a span as u, since it is styled but is no region.
  memo->SetDynStyle(3, 7, Styles(0), false, 9, 0, -1, -1);
  ASSERT_EQ(ContextMap(*memo), "111999911111111..");
  for (int round = 0; round < 3; ++round) {
    TRiloNavigator a(memo.get()), b(memo.get());
    b.SetPos(memo->GetTextLen());
    memo->ApplyStartStopKeyList(&a, &b);
    EXPECT_EQ(ContextMap(*memo), "111999911111111..") << round;
    EXPECT_EQ(LevelMap(*memo), "000uuuu00000000..");
    EXPECT_TRUE(RecordsSound(*memo));
  }
}

// The user style covers positions 1 to 5 and with them the opening key at 2. No region opens, and
// the closing key at 7 is then plain text.
TEST(StartStopParsing, TextUnderAUserRecordIsNotParsed) {
  auto memo = MakeMemo("a /* b */ c");
  AddPairs(*memo, kComment);
  memo->SetDynStyle(1, 6, Styles(0), false, 9, 0, -1, -1);
  memo->ParseStartStopNow(0);
  EXPECT_EQ(ContextMap(*memo), ".99999.....");
}

TEST(StartStopParsing, LongRegionPropagatesParagraphByParagraph) {
  std::string text = "/* open\r\n" + Lines(8) + "\r\nclose */ after\r\n" + Lines(3, "tail ");
  auto memo = MakeMemo(text);
  AddPairs(*memo, kComment);
  memo->ReApplyKeywords();
  // Paragraph 0 opens the comment and eight filler lines take 1 to 8, which puts the closing key
  // in paragraph 9.
  const Integer closing = 9;
  for (Integer k = 0; k < memo->GetParCount(); ++k) {
    memo->ParseStartStopNow(k);
    EXPECT_TRUE(RecordsSound(*memo));
    for (Integer i = 0; i <= k; ++i) EXPECT_TRUE(memo->GetParPtr(i)->StartStopParsed) << k << " " << i;
    // Paragraph 9 still starts inside the region, because the closing key lies within it; so the
    // bound includes closing here. The check on paragraph k + 1 below uses k < closing, as 10 is
    // the first paragraph to start outside.
    for (Integer i = 1; i <= k && i <= closing; ++i)
      EXPECT_TRUE(memo->GetParPtr(i)->StartDynState->IsRegion()) << "paragraph " << i << " after parsing to " << k;
    // The next paragraph holds the state handed on; the one after it is untouched.
    if (k + 1 < memo->GetParCount()) {
      EXPECT_EQ(memo->GetParPtr(k + 1)->StartDynState->IsRegion(), k < closing) << k;
    }
    if (k + 2 < memo->GetParCount()) {
      EXPECT_FALSE(memo->GetParPtr(k + 2)->StartDynState->IsStyled()) << k;
    }
  }
  EXPECT_EQ(memo->getStartStopFrontier(), memo->GetParCount() - 1);
  std::string expected(7, '1');
  for (int i = 0; i < 8; ++i) expected += "|" + std::string(("line " + std::to_string(i)).size(), '1');
  expected += "|11111111......";
  for (int i = 0; i < 3; ++i) expected += "|" + std::string(("tail " + std::to_string(i)).size(), '.');
  EXPECT_EQ(ContextMap(*memo), expected);
}

TEST(StartStopParsing, ParsingInStepsEqualsParsingAtOnce) {
  // Fixed-seed texts of keys and words, parsed paragraph by paragraph in
  // random steps and all at once.
  const char* atoms[] = {"/*", "*/", "'", "//", "begin", "end", "x", " ", "<", ">", "!", "\r\n"};
  // Unsigned arithmetic wraps in a defined way, so every run builds the same texts. The result is
  // taken from the upper bits because the low bits of such a generator repeat after a short
  // period.
  uint32_t seed = 12345;
  auto next = [&seed]() {
    seed = seed * 1103515245u + 12345u;
    return (seed >> 16) & 0x7FFF;
  };
  const std::vector<Pair> pairs = {{"/*", "*/", 0, 1, false}, {"'", "'", 0, 2, false}, {"//", "", 0, 3, true},
                                   {"begin", "end", WW, 4, false}, {"<", ">", 0, 5, false}, {"<", "!", 0, 6, false}};
  for (int round = 0; round < 40; ++round) {
    std::string text;
    const int n = 20 + int(next() % 60);
    for (int i = 0; i < n; ++i) {
      text += atoms[next() % (sizeof atoms / sizeof *atoms)];
    }
    auto whole = MakeMemo(text);
    AddPairs(*whole, pairs);
    whole->ReApplyKeywords();
    whole->ParseStartStopNow(whole->GetParCount() - 1);
    auto steps = MakeMemo(text);
    AddPairs(*steps, pairs);
    steps->ReApplyKeywords();
    // Steps are 0, 1 or 2 paragraphs. A step of 0 asks for the same paragraph again, and a step of
    // 2 leaves one out that must be parsed on the way to the next.
    for (Integer k = 0; k < steps->GetParCount(); k += Integer(next() % 3)) steps->ParseStartStopNow(k);
    steps->ParseStartStopNow(steps->GetParCount() - 1);
    ASSERT_TRUE(RecordsSound(*steps)) << text;
    EXPECT_EQ(ContextMap(*steps), ContextMap(*whole)) << text;
    EXPECT_EQ(LevelMap(*steps), LevelMap(*whole)) << text;
    // Parsing again changes nothing.
    TRiloNavigator a(whole.get()), b(whole.get());
    b.SetPos(whole->GetTextLen());
    const std::string before = ContextMap(*whole);
    whole->ApplyStartStopKeyList(&a, &b);
    EXPECT_EQ(ContextMap(*whole), before) << text;
  }
}

namespace {

// Opens a nested region of its own at every '(' and closes it at ')'.
class ParenHighlighter : public TRiloHighlighter {
 public:
  using TRiloHighlighter::TRiloHighlighter;
  // Written to the key stack for each region opened here, so that FindStop can tell its own
  // regions from those of the memo's pairs.
  static constexpr Smallint kEntry = 7;

  // Looks for the first parenthesis between Start and Stop within one paragraph. On success it
  // adds the opening record, moves Stop just behind the key and returns true; otherwise Stop stays
  // where it was. The surrounding level must be below 15, since levels run from 0 to 15.
  Boolean FindStart(TRiloNavigator* Start, TRiloNavigator* Stop, Integer) override {
    ParInfo* par = Start->GetPar();
    const Integer parStart = Start->Memo->ParStart(Start->GetParNb());
    for (Integer o = Start->GetOffset(); o < Stop->GetOffset() && o < par->Length; ++o) {
      if (par->Text[o] != '(') continue;
      TRiloNavigator at(Start->Memo);
      at.SetPos(parStart + o);
      at.RightOfDyn();
      // Starting from a copy of the surrounding state keeps the lower key stack entries, so the
      // outer regions are still known once this one closes.
      DynInfoRec rec = at.GetDynInfo();
      // Outside a region there is no level to build on, so counting starts from -1: the first
      // region gets level 0 and context 1, one nested in it level 1 and context 2.
      const Integer l = rec.IsRegion() ? rec.Level : -1;
      rec.Style = kDynStyled | kDynRegion;
      rec.Level = static_cast<Shortint>(l + 1);
      rec.KeyStack[l + 1] = kEntry;
      rec.Context = l + 2;
      rec.StartKeyLen = 1;
      rec.StopKeyLen = 0;
      at.AddDyn(rec);
      // AddDyn has just changed the paragraph's records, so Stop is invalidated before it gets its
      // new position.
      Stop->Invalidate();
      Stop->SetPos(parStart + o + 1);
      return true;
    }
    return false;
  }

  // Closes only a region whose innermost key stack entry is kEntry. Inside a comment opened by the
  // memo it returns false, so a parenthesis there ends nothing.
  Boolean FindStop(TRiloNavigator* Start, TRiloNavigator* Stop, Integer) override {
    DynInfoRec rec = Start->GetDynInfo();
    if (!rec.IsRegion() || rec.KeyStack[rec.Level] != kEntry) return false;
    ParInfo* par = Start->GetPar();
    const Integer parStart = Start->Memo->ParStart(Start->GetParNb());
    for (Integer o = Start->GetOffset(); o < Stop->GetOffset() && o < par->Length; ++o) {
      if (par->Text[o] != ')') continue;
      TRiloNavigator at(Start->Memo);
      // The record goes behind the parenthesis, which therefore still belongs to the region: a(b)c
      // gives .111. as its contexts.
      at.SetPos(parStart + o + 1);
      rec.Level = static_cast<Shortint>(rec.Level - 1);
      // Leaving level 0 brings the level to -1 and the context to 0, and clearing the style makes
      // the text plain again. From level 1 the region style stays and level 0 resumes.
      if (rec.Level < 0) rec.Style = 0;
      rec.Context = rec.Level + 1;
      at.AddDyn(rec);
      Stop->Invalidate();
      Stop->SetPos(parStart + o + 1);
      return true;
    }
    return false;
  }
};

}  // namespace

// LevelMap counts on through the character codes after 9, so a colon is level 10 and a question
// mark level 15; in ContextMap, a is 10 and g is 16. After 15 parentheses the comment still opens,
// at level 15 with context 1. After 16 no level is left, and the next paragraph simply continues
// the innermost region with context 16.
TEST(StartStopParsing, HighlighterRegionsAndTheSixteenLevelLimit) {
  // The highlighter gives each of its levels the context level + 1.
  struct Case {
    std::string text;
    const char* levels;
    const char* contexts;
  } cases[] = {
      {"a(b)c", ".000.", ".111."},
      {"((x))", "01110", "12221"},
      {"(\r\n/*)*/", "0|11111", "1|11111"},  // a memo region opens inside a highlighter region
      {std::string(15, '(') + "\r\n/*x", "0123456789:;<=>|???", "123456789abcdef|111"},
      {std::string(16, '(') + "\r\n/*x", "0123456789:;<=>?|???", "123456789abcdefg|ggg"},  // no room at level 15
      {std::string(17, '(') + "x", "0123456789:;<=>???", "123456789abcdefggg"},
  };
  for (const Case& c : cases) {
    auto memo = MakeMemo(c.text);
    AddPairs(*memo, kComment);
    ParenHighlighter h(nullptr);
    memo->setHighlighter(&h);
    Rehighlight(*memo);
    EXPECT_EQ(LevelMap(*memo), c.levels) << c.text;
    EXPECT_EQ(ContextMap(*memo), c.contexts) << c.text;
    EXPECT_TRUE(RecordsSound(*memo)) << c.text;
    // The highlighter is declared after the memo and so is destroyed first; detaching it keeps the
    // memo from holding a pointer to a dead object.
    memo->setHighlighter(nullptr);
  }
}

TEST(StartStopParsing, TheMemosOwnPairsComeBeforeTheHighlighterInAStep) {
  auto memo = MakeMemo("(/*)*/");
  AddPairs(*memo, kComment);
  ParenHighlighter h(nullptr);
  memo->setHighlighter(&h);
  Rehighlight(*memo);
  // The parenthesis at 0 comes earlier in the text, yet the comment key at 1 wins and the
  // parenthesis stays plain. With the memo's pairs switched off, the highlighter's region covers
  // positions 0 to 3 instead.
  EXPECT_EQ(LevelMap(*memo), ".00000");
  memo->setApplyStartStopKeys(false);
  Rehighlight(*memo);
  EXPECT_EQ(LevelMap(*memo), "0000..") << "without its own pairs the memo asks the highlighter";
  memo->setHighlighter(nullptr);
}

TEST(StartStopParsing, ReparsingFromInsideAKeywordSpanStartsAtTheKeyword) {
  // Otherwise the span's closing record would go and its style run on.
  auto memo = MakeMemo("x abcdef y");
  memo->getKeywords()->AddKeyWord("abcdef", 0, Styles(0), 5, 0, -1, -1);
  Rehighlight(*memo);
  ASSERT_EQ(ContextMap(*memo), "..555555..");
  // The pair is added after highlighting, so its start key, at 4 and 5, lies under a keyword span
  // that runs from 2 to 7.
  AddPairs(*memo, {{"cd", "zz", 0, 1, false}});
  TRiloNavigator a(memo.get()), b(memo.get());
  // Position 5 is in the middle of "cd". Parsing from there would miss the key, while going back
  // to the keyword's start at 2 finds it at 4. With no "zz" in the text, the region then runs to
  // the end, well past the requested stop at 6.
  a.SetPos(5);
  b.SetPos(6);
  memo->ApplyStartStopKeyList(&a, &b);
  EXPECT_EQ(LevelMap(*memo), "....000000");
  EXPECT_FALSE(memo->GetParPtr(0)->KeywordsApplied) << "parsed past the stretch: matched again as a whole";
  HighlightAll(*memo);
  // The reference memo has keyword and pair in place before its first highlighting, so its result
  // owes nothing to earlier records. The region from 4 on cuts into "abcdef", which is why the
  // keyword is no longer matched in either memo.
  auto fresh = MakeMemo("x abcdef y");
  fresh->getKeywords()->AddKeyWord("abcdef", 0, Styles(0), 5, 0, -1, -1);
  AddPairs(*fresh, {{"cd", "zz", 0, 1, false}});
  Rehighlight(*fresh);
  EXPECT_EQ(ContextMap(*memo), ContextMap(*fresh));
  EXPECT_EQ(ContextMap(*memo), "....111111");
  EXPECT_TRUE(RecordsSound(*memo));
}
