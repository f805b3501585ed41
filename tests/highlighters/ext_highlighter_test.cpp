// The extended highlighter: where its keywords and regions take effect (scope,
// priority, nesting), its events, its separators and its chain.
#include <vector>

#include "HighlighterFixture.h"
#include "highlighters/ExtHighlighter.h"
#include "highlighters/RecordTools.h"
#include "platform/Exceptions.h"

namespace {

constexpr Byte kW = kWoWholeWordsOnly;

// A pair "[" .. "]" whose region has context Context and priority Priority.
void AddBrackets(TExtHighlighter& H, Smallint Context, Smallint Priority) {
  // Scope 0 lets the pair open in plain text. The last argument leaves it unbound, so an unclosed
  // region would run on into the next paragraph.
  H.getStartStopKeys()->AddExStartStopKey("[", "]", 0, 0, Context, 0, Priority, 0, -1, -1, false);
}

// The memo lives only for this call and the result is a plain string, so H must outlive just the
// call and can be run over further texts.
std::string Highlight(TExtHighlighter& H, const std::string& Text) {
  auto memo = hls::Highlighted(Text, &H);
  return hls::Spans(*memo);
}

}  // namespace

TEST(ExtHighlighter, KeywordsTakeEffectWhereScopeAndPriorityAllow) {
  struct Case {
    const char* What;
    Smallint Scope, Priority;  // of the keyword "k"
    Smallint RegionContext, RegionPriority;
    const char* Expected;
  };
  // The text is "k [k]", so each row tests the keyword once in plain text and once inside the
  // region. With priority 6 against 5 the inner k splits the region into three runs, "[:3 k:9
  // ]:3"; with 5 against 5 it stays part of "[k]:3". A scope of 7 matches only inside context 7,
  // which is why the first k is missing from the last-but-two and last-but-one results.
  const Case cases[] = {
      {"scope 0 in plain text", 0, 0, 5, 5, "k:9 [k]:5"},
      {"priority not above the region's", 0, 5, 3, 5, "k:9 [k]:3"},
      {"priority above the region's", 0, 6, 3, 5, "k:9 [:3 k:9 ]:3"},
      {"scope equal to the region's context", 7, 0, 7, 0, "[:7 k:9 ]:7"},
      {"scope of another context", 7, 0, 6, 0, "[k]:6"},
      {"priority that wins everywhere", 0, kPriorityEverywhere, 3, 100, "k:9 [:3 k:9 ]:3"},
  };
  for (const Case& c : cases) {
    TExtHighlighter h(nullptr);
    AddBrackets(h, c.RegionContext, c.RegionPriority);
    h.getKeywords()->AddExtKeyWord("k", 0, 0, 9, c.Scope, c.Priority, 0, -1, -1);
    EXPECT_EQ(Highlight(h, "k [k]"), c.Expected) << c.What;
  }
}

TEST(ExtHighlighter, KeywordWithoutContextNumberIsNeverApplied) {
  TExtHighlighter h(nullptr);
  // The fourth argument, the context, is 0. Even the priority that wins everywhere does not make
  // up for it, and plain text stays unstyled.
  h.getKeywords()->AddExtKeyWord("k", kW, 0, 0, 0, kPriorityEverywhere, 0, -1, -1);
  EXPECT_EQ(Highlight(h, "k k"), "");
}

TEST(ExtHighlighter, InsideAKeywordOnlyAMatchingScopeOrTheTopPriorityGetsIn) {
  TExtHighlighter h(nullptr);
  // The longer word takes both characters with context 4. Then "b" gets in because its scope is 4,
  // while "a" has scope 0 and a priority of 30000, which is not enough inside a keyword, so the
  // first character keeps context 4.
  h.getKeywords()->AddExtKeyWord("ab", 0, 0, 4, 0, 0, 0, -1, -1);
  h.getKeywords()->AddExtKeyWord("b", 0, 0, 5, 4, 0, 0, -1, -1);   // scope 4: inside "ab"
  h.getKeywords()->AddExtKeyWord("a", 0, 0, 6, 0, 30000, 0, -1, -1);  // high, but below 32767
  EXPECT_EQ(Highlight(h, "ab"), "a:4 b:5");
}

TEST(ExtHighlighter, StartKeysWhereADynamicStyleOfContextZeroIsInForce) {
  // The region "<" .. ">" has context 0 but is a dynamic style: a start key of
  // scope 0 opens inside it only with a priority above the region's, while a
  // keyword of scope 0 is accepted there.
  for (Smallint priority : {Smallint(0), Smallint(1)}) {
    TExtHighlighter h(nullptr);
    h.getStartStopKeys()->AddExStartStopKey("<", ">", 0, 0, 0, 0, 0, 0, -1, -1, false);
    h.getStartStopKeys()->AddExStartStopKey("(", ")", 0, 0, 8, 0, priority, 0, -1, -1, false);
    h.getKeywords()->AddExtKeyWord("k", kW, 0, 9, 0, 0, 0, -1, -1);
    // Spans prints ":0" here because the region's records are styled; plain text also has context
    // 0 but is left out. At priority 0 the text "(b)" is swallowed by the outer region, at
    // priority 1 it beats the region's 0 and opens context 8. The k gets in both times.
    EXPECT_EQ(Highlight(h, "<a (b) k >"), priority == 0 ? "<a (b) :0 k:9  >:0" : "<a :0 (b):8  :0 k:9  >:0")
        << "priority " << priority;
  }
}

TEST(ExtHighlighter, RegionsOfTheTableKinds) {
  struct Case {
    const char* What;
    const char* Start;
    const char* Stop;
    Smallint Scope;
    Boolean Bound;
    const char* Text;
    const char* Expected;
  };
  // In the second row the quote after b closes the region instead of opening a deeper one, and the
  // quote before d opens a new one that lasts to the end of the text. The last two rows differ
  // only in Bound: the region either stops at the paragraph break, leaving "c) d" plain, or goes
  // on to the ")" in the next paragraph.
  const Case cases[] = {
      {"scope 32767 ends before the first separator", "#", "", kPriorityEverywhere, false, "a #tag. b", "#tag:2"},
      {"same start and stop key do not nest", "'", "'", 0, false, "a 'b' c\r\n'd", "'b':2 | 'd:2"},
      {"paragraph-bound without a stop key", "(", ")", 0, true, "a (b\r\nc) d", "(b:2 |"},
      {"not paragraph-bound crosses the break", "(", ")", 0, false, "a (b\r\nc) d", "(b:2 | c):2"},
  };
  for (const Case& c : cases) {
    TExtHighlighter h(nullptr);
    // A scope of 32767 matches no context, so that pair opens by its priority.
    const Smallint priority = c.Scope == kPriorityEverywhere ? kPriorityEverywhere : 0;
    h.getStartStopKeys()->AddExStartStopKey(c.Start, c.Stop, 0, 0, 2, c.Scope, priority, 0, -1, -1, c.Bound);
    EXPECT_EQ(Highlight(h, c.Text), c.Expected) << c.What;
  }
}

// At ">" the first pair ends and the second, which shares the start key "<", takes over at once.
// So " b!" gets context 4 without another "<" in the text, and the whole stretch ends at "!".
TEST(ExtHighlighter, APairWithTheSameStartContinuesTheRegion) {
  TExtHighlighter h(nullptr);
  h.getStartStopKeys()->AddExStartStopKey("<", ">", 0, 0, 3, 0, 0, 0, -1, -1, false);
  h.getStartStopKeys()->AddExStartStopKey("<", "!", 0, 0, 4, 0, 0, 0, -1, -1, false);
  auto memo = hls::Highlighted("x <a> b! y", &h);
  EXPECT_EQ(hls::Spans(*memo), "<a>:3  b!:4");
  // The continued region stays at the first region's level.
  EXPECT_EQ(hl::LevelMap(*memo), "..000000..");
}

TEST(ExtHighlighter, WholeWordKeywordFollowedByALetterDoesNotMatchAtTheStretchEnd) {
  TExtHighlighter h(nullptr);
  h.getKeywords()->AddExtKeyWord("begin", kW, 0, 1, 0, 0, 0, -1, -1);
  auto memo = hl::MakeMemo("beginx begin");
  memo->setHighlighter(&h);
  // Regions are parsed first and no keyword is styled yet, as the empty spans after the first call
  // below confirm. The keyword pass is then called by hand for chosen positions.
  memo->ParseStartStopNow(0);
  // A stretch that ends right after the keyword: only the paragraph's end
  // counts as a word end.
  TRiloNavigator a(memo.get()), b(memo.get());
  a.SetPos(0);
  b.SetPos(0);
  h.ApplyKeywordsList(&a, &b, 0);
  EXPECT_EQ(hls::Spans(*memo), "");
  // Offset 7 is the second word's first character; its five letters end at 12, the paragraph's
  // end, which counts as a word end. Both navigators stand at the same place, yet the whole
  // keyword is styled.
  a.SetPos(7);
  b.SetPos(7);
  h.ApplyKeywordsList(&a, &b, 0);
  EXPECT_EQ(hls::Spans(*memo), "begin:1");
}

TEST(ExtHighlighter, EventsRefuseMatches) {
  TExtHighlighter h(nullptr);
  h.getKeywords()->AddExtKeyWord("k", kW, 0, 9, 0, 0, 0, -1, -1);
  h.getStartStopKeys()->AddExStartStopKey("(", ")", 0, 0, 2, 0, 0, 0, -1, -1, false);
  std::vector<Integer> refusedKeywordsAt, starts, stops;
  // Accept arrives true, so the handler sets it only to refuse: the k at 0 is dropped, while those
  // at 2 and 15 are styled without the handler touching it.
  h.OnKeyword = [&](TObject* Sender, TRiloNavigator* StartKey, TRiloNavigator* StopKey, Integer KIndex, Boolean& Accept) {
    EXPECT_EQ(Sender, &h);
    EXPECT_EQ(KIndex, 0);
    EXPECT_EQ(StopKey->Pos - StartKey->Pos, 1);
    if (StartKey->Pos == 0) {
      Accept = false;
      refusedKeywordsAt.push_back(StartKey->Pos);
    }
  };
  h.OnStart = [&](TObject*, TRiloNavigator* StartKey, TRiloNavigator* StopKey, Integer KIndex, Boolean& Accept) {
    EXPECT_EQ(StopKey, nullptr);
    EXPECT_EQ(KIndex, 0);
    starts.push_back(StartKey->Pos);
    Accept = StartKey->Pos != 4;  // the first "(" is no start
  };
  // StopKey stands just behind the stop key: the ")" at 10 is reported as 11 and the one at 13 as
  // 14. Refusing 11 keeps the region open up to the second.
  h.OnStop = [&](TObject*, TRiloNavigator*, TRiloNavigator* StopKey, Integer, Boolean& Accept) {
    stops.push_back(StopKey->Pos);
    Accept = StopKey->Pos != 11;  // the first ")" after the region's start is no stop
  };
  //                     0123456789012345
  auto memo = hls::Highlighted("k k (a) (b) c) k", &h);
  EXPECT_EQ(hls::Spans(*memo), "k:9 (b) c):2 k:9");
  EXPECT_EQ(refusedKeywordsAt, std::vector<Integer>{0});
  // The "(" at 4 is offered and refused, so no region is open at the ")" at 6 and OnStop is not
  // asked about it. Exact lists also prove that no candidate is offered twice.
  EXPECT_EQ(starts, (std::vector<Integer>{4, 8}));
  EXPECT_EQ(stops, (std::vector<Integer>{11, 14}));
}

TEST(ExtHighlighter, SeparatorsAsAString) {
  TExtHighlighter h(nullptr);
  EXPECT_TRUE(h.IsSeparator(9));
  EXPECT_FALSE(h.IsSeparator(5));
  EXPECT_EQ(h.GetSeparators(), " ,.;");
  // Setting the string replaces the printable separators, so the blank stops being one, and makes
  // all characters from 0 to 26 separators, including 5, which was none by default. GetSeparators
  // does not list these control characters.
  h.SetSeparators("+-");
  EXPECT_EQ(h.GetSeparators(), "+-");
  for (int c = 0; c <= 26; ++c) EXPECT_TRUE(h.IsSeparator(Char(c))) << c;
  EXPECT_FALSE(h.IsSeparator(' '));
  EXPECT_FALSE(h.IsSeparator(27));
}

TEST(ExtHighlighter, PriorityInForce) {
  TExtHighlighter h(nullptr);
  AddBrackets(h, 3, 12);
  DynInfoRec r = EmptyDynInfo();
  EXPECT_EQ(h.GetPriority(r, 0), 0);  // no dynamic style
  r.Style = kDynStyled | kDynRegion;
  r.Level = 0;
  r.KeyStack[0] = 5;  // a keyword
  // A keyword in force counts as having the top priority, whatever its own was, which is why a
  // merely high priority cannot get inside one.
  EXPECT_EQ(h.GetPriority(r, 0), kPriorityEverywhere);
  r.KeyStack[0] = RegionEntry(2);  // pair 0 with two pairs before this table
  // The second argument is the number of pairs before this table. Entry 2 less base 2 is pair 0,
  // with priority 12; with base 0 it would be pair 2 in a table of one, giving 0.
  EXPECT_EQ(h.GetPriority(r, 2), 12);
  EXPECT_EQ(h.GetPriority(r, 0), 0);  // outside the table
  r.Level = -1;
  EXPECT_EQ(h.GetPriority(r, 2), 0);
}

TEST(ExtHighlighter, TheChainGetsEveryCallWithTheIndexBaseRaised) {
  struct TRecorder : TRiloHighlighter {
    using TRiloHighlighter::TRiloHighlighter;
    std::vector<std::string> Calls;
    void ApplyKeywordsList(TRiloNavigator*, TRiloNavigator*, Integer KeyCount) override {
      Calls.push_back("keywords " + std::to_string(KeyCount));
    }
    Boolean FindStart(TRiloNavigator*, TRiloNavigator*, Integer KeyCount) override {
      Calls.push_back("start " + std::to_string(KeyCount));
      return false;
    }
  };
  TRecorder sub(nullptr);
  TExtHighlighter h(nullptr);
  h.getKeywords()->AddExtKeyWord("k", kW, 0, 9, 0, 0, 0, -1, -1);
  h.getKeywords()->AddExtKeyWord("m", kW, 0, 9, 0, 0, 0, -1, -1);
  AddBrackets(h, 3, 0);
  h.setSubHighlighter(&sub);
  // Switching the head off stops its own styling only. Its sub-highlighter is still called, and
  // the bases still count the head's two keywords and one pair, each kind separately.
  h.setActive(false);
  auto memo = hls::Highlighted("k", &h);
  EXPECT_EQ(hls::Spans(*memo), "");
  ASSERT_FALSE(sub.Calls.empty());
  for (const std::string& c : sub.Calls) EXPECT_TRUE(c == "keywords 2" || c == "start 1") << c;
  EXPECT_NE(std::find(sub.Calls.begin(), sub.Calls.end(), "keywords 2"), sub.Calls.end());
  EXPECT_NE(std::find(sub.Calls.begin(), sub.Calls.end(), "start 1"), sub.Calls.end());
}

TEST(ExtHighlighter, AChainNeverClosesACircle) {
  TExtHighlighter a(nullptr), b(nullptr);
  a.setSubHighlighter(&b);
  // With b already below a, linking a below b would make every walk down the chain endless. The
  // refused call throws and leaves b without a sub-highlighter.
  EXPECT_THROW(b.setSubHighlighter(&a), EComponentError);
  EXPECT_THROW(a.setSubHighlighter(&a), EComponentError);
  EXPECT_EQ(b.getSubHighlighter(), nullptr);
}

TEST(ExtHighlighter, ASubHighlighterThatGoesAwayLeavesTheChain) {
  TExtHighlighter h(nullptr);
  auto sub = std::make_unique<TExtHighlighter>(nullptr);
  h.setSubHighlighter(sub.get());
  // The sub-highlighter is destroyed while h still links to it, so h must drop the link itself or
  // it would keep a dangling pointer.
  sub.reset();
  EXPECT_EQ(h.getSubHighlighter(), nullptr);
}

TEST(ExtHighlighter, NoKeywordOrRegionBeyondSixteenLevels) {
  TExtHighlighter h(nullptr);
  h.getStartStopKeys()->AddExStartStopKey("(", ")", 0, 0, 2, 0, kPriorityEverywhere, 0, -1, -1, false);
  h.getKeywords()->AddExtKeyWord("k", kW, 0, 9, 0, kPriorityEverywhere, 0, -1, -1);
  // Seventeen openers: the sixteenth opens level 15, the last one is text.
  auto memo = hls::Highlighted(std::string(17, '(') + " k", &h);
  const std::string levels = hl::LevelMap(*memo);
  // Levels are printed as characters counted up from '0', so '?' is level 15. Sixteen openers give
  // 0 to 15; the seventeenth, the blank and the k add three more '?', since they stay in the
  // deepest region despite the top priority of both pair and keyword.
  EXPECT_EQ(levels, "0123456789:;<=>??" + std::string("??"));
}
