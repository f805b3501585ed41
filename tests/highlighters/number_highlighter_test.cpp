// The number highlighter: which words are numbers, where numbers are marked,
// and the records it leaves.
#include "HighlighterFixture.h"
#include "highlighters/NumberHighlighter.h"
#include "highlighters/RecordTools.h"
#include "platform/classes/Filer.h"

namespace {

// Returns the styled spans of Text as text:context, so "12:0" is the number 12 with context 0. A
// null H means a highlighter with default settings.
std::string Numbers(const std::string& Text, TNumberHighlighter* H = nullptr) {
  TNumberHighlighter own(nullptr);
  auto memo = hls::Highlighted(Text, H ? H : &own);
  return hls::Spans(*memo);
}

}  // namespace

TEST(NumberHighlighter, WhichWordsAreNumbers) {
  struct Case {
    const char* Text;
    const char* Expected;
  };
  // A word counts only as a whole, as decimal digits or as a dollar sign with hexadecimal ones;
  // 12A and $1G fail at their last character. The hyphen is no separator by default, so -5 is one
  // word and no number, whereas the point is one and cuts 3.14 in two. A dollar sign alone passes.
  const Case cases[] = {
      {"12 $1F", "12:0 $1F:0"},
      {"12A $1G -5 x1", ""},
      {"3.14", "3:0 14:0"},
      {"a $ b", "$:0"},
      {"$ff,0;7", "$ff:0 0:0 7:0"},
      {"\t42\t", "42:0"},
  };
  for (const Case& c : cases) EXPECT_EQ(Numbers(c.Text), c.Expected) << c.Text;
}

TEST(NumberHighlighter, SpansCarryTheFixedAttributes) {
  TNumberHighlighter h(nullptr);
  h.setStyle(TFontStyles{TFontStyle::fsBold});
  h.setAltFont(true);
  h.setBackgnd(0x112233);
  h.setForegnd(0x445566);
  h.setContextNum(5);
  auto memo = hls::Highlighted("a 42 b", &h);
  ParInfo* p = memo->GetParPtr(0);
  // One record opens the number at 2 and a second one at 4 returns to plain text; the "a " in
  // front needs none.
  ASSERT_EQ(p->DynCount, 2);
  const DynInfoRec& r = p->Dyns[0];
  EXPECT_EQ(+r.Start, 2);
  EXPECT_EQ(+r.Style, kStyleBold | kStyleAltFont | kDynStyled | kDynRegion);
  EXPECT_EQ(+r.Backgnd, 0x112233);
  EXPECT_EQ(+r.Foregnd, 0x445566);
  EXPECT_EQ(+r.Context, 5);
  EXPECT_EQ(+r.Cursor, 0);
  EXPECT_EQ(+r.Level, 0);
  EXPECT_EQ(+r.KeyStack[0], 0);  // the index base the memo passed
  // The whole number counts as the start key, hence 2 for "42".
  EXPECT_EQ(+r.StartKeyLen, 2);
  EXPECT_EQ(+p->Dyns[1].Start, 4);
  EXPECT_FALSE(p->Dyns[1].IsStyled());
}

TEST(NumberHighlighter, ScopeDecidesInsideRegionsAndApplicationSpans) {
  // "( .. )" is a region of the memo with context 7.
  struct Case {
    Integer Scope;
    bool EventAllows;
    const char* Expected;
  };
  // Scope 0 reaches only the 1 outside the region and scope 7 only the 2 inside it, which splits
  // the region's span around the number. With the event both are marked.
  const Case cases[] = {
      {0, false, "1:0 ( 2 ):7"},
      {7, false, "( :7 2:0  ):7"},
      {0, true, "1:0 ( :7 2:0  ):7"},
  };
  for (const Case& c : cases) {
    TNumberHighlighter h(nullptr);
    h.setScope(c.Scope);
    // The handler only widens the choice: it keeps a true DoHilit and adds scope 7.
    if (c.EventAllows)
      h.OnQueryHilit = [](TObject*, Smallint Scope, Boolean& DoHilit) { DoHilit = DoHilit || Scope == 7; };
    auto memo = hl::MakeMemo("1 ( 2 )");
    memo->getStartStopKeys()->AddStartStopKey("(", ")", 0, hl::Styles(0), 7, 0, -1, -1, false);
    memo->setHighlighter(&h);
    hl::Rehighlight(*memo);
    EXPECT_EQ(hls::Spans(*memo), c.Expected) << "scope " << c.Scope;
  }
  // An application's span counts as scope -32768 unless it is a region span,
  // whose own context is its scope.
  for (bool region : {false, true}) {
    TNumberHighlighter h(nullptr);
    auto memo = hl::MakeMemo("1 2 3");
    memo->setHighlighter(&h);
    // The end is exclusive: 1 to 3 covers the blank and the 2.
    memo->SetDynStyle(1, 3, hl::Styles(0), region, 9, 0, -1, -1);
    hl::HighlightAll(*memo);
    EXPECT_EQ(hls::Spans(*memo), "1:0  2:9 3:0") << region;
    h.setScope(region ? 9 : -32768);
    auto again = hl::MakeMemo("1 2 3");
    again->setHighlighter(&h);
    again->SetDynStyle(1, 3, hl::Styles(0), region, 9, 0, -1, -1);
    hl::HighlightAll(*again);
    EXPECT_EQ(hls::Spans(*again), " :9 2:0") << region;
  }
}

TEST(NumberHighlighter, WordsAcrossRecordsAndRightAfterRefusedSpans) {
  TNumberHighlighter h(nullptr);
  h.SetSeparators(" ()");
  auto memo = hl::MakeMemo("12345 (x)7 8");
  memo->getStartStopKeys()->AddStartStopKey("(", ")", 0, hl::Styles(0), 7, 0, -1, -1, false);
  memo->setHighlighter(&h);
  memo->SetDynStyle(2, 3, hl::Styles(0), false, 0, 0, -1, -1);  // a record begins inside 12345
  hl::HighlightAll(*memo);
  // 12345 holds a record; 7 follows the refused region with no separator.
  EXPECT_EQ(hls::Spans(*memo), "3:0 (x):7 8:0");
}

TEST(NumberHighlighter, StyleCodesAreSeparatorsOnlyOnceSeparatorsWereAssigned) {
  // The literal is split after \x02 because a hexadecimal escape swallows the hexadecimal digits
  // behind it, and "\x0212" would be read as a single escape.
  const std::string text = std::string("a \x02") + "12" + "\x02 b";
  EXPECT_EQ(Numbers(text), "");
  TNumberHighlighter h(nullptr);
  h.SetSeparators(" ");
  EXPECT_EQ(Numbers(text, &h), "12:0");
}

TEST(NumberHighlighter, BatchesGiveTheSameSpans) {
  std::string text;
  for (int i = 0; i < 40; ++i) text += std::to_string(i * 7) + " ";
  std::string expected;
  // The first size supplies the expected records. Size 1 handles the numbers one by one, 3 leaves
  // a remainder from 40, and 1000 takes them all at once.
  for (int batch : {16, 1, 3, 1000}) {
    TNumberHighlighter::BatchSize = batch;
    TNumberHighlighter h(nullptr);
    auto memo = hls::Highlighted(text, &h);
    // Each of the 40 numbers leaves two records, one that opens it and one that ends it.
    EXPECT_EQ(memo->GetParPtr(0)->DynCount, 80) << batch;
    if (expected.empty()) expected = hls::RawRecords(*memo);
    EXPECT_EQ(hls::RawRecords(*memo), expected) << batch;
  }
  // BatchSize belongs to the class and not to an object, so it would otherwise stay at 1000 for
  // the tests that follow.
  TNumberHighlighter::BatchSize = 16;
}

TEST(NumberHighlighter, NothingAtTheLastLevel) {
  // Sixteen nested regions of an extended highlighter that hands its keyword
  // pass on to the number highlighter.
  TExtHighlighter regions(nullptr);
  regions.getStartStopKeys()->AddExStartStopKey("(", ")", 0, 0, 0, 0, kPriorityEverywhere, 0, -1, -1, false);
  TNumberHighlighter h(nullptr);
  regions.setSubHighlighter(&h);
  // Agreeing to every scope makes sure that a missing mark comes from the level and not from the
  // scope.
  h.OnQueryHilit = [](TObject*, Smallint, Boolean& DoHilit) { DoHilit = true; };
  auto memo = hls::Highlighted("(((((((((((((((( 1 ((( 2", &regions);
  const std::string levels = hl::LevelMap(*memo);
  // '?' lies fifteen places after '0', so the sixteenth bracket, the blank and the 1 are at level
  // 15. Marking the 1 would take one level more.
  EXPECT_EQ(levels.substr(15, 3), "???");
  EXPECT_EQ(hls::Spans(*memo).find("1:0"), std::string::npos);
  auto low = hls::Highlighted("((( 2", &regions);
  EXPECT_EQ(hl::LevelMap(*low), "01223");  // the number one level deeper
}

TEST(NumberHighlighter, EditingInsideANumberLooksAtTheWholeWord) {
  TNumberHighlighter h(nullptr);
  auto memo = hls::Highlighted("a 1234 b", &h);
  memo->setSelStart(4);
  // Gives "12x34", where neither remaining half may stay marked. Replacing the x by 9 later makes
  // one number again, and the two records counted at the end show that no remains are left.
  memo->SetSelTextBuf("x");
  hl::HighlightAll(*memo);
  EXPECT_EQ(hls::Spans(*memo), "");
  memo->setSelStart(4);
  memo->setSelLength(1);
  memo->SetSelTextBuf("9");
  hl::HighlightAll(*memo);
  EXPECT_EQ(hls::Spans(*memo), "12934:0");
  EXPECT_EQ(memo->GetParPtr(0)->DynCount, 2);
}

TEST(NumberHighlighter, ASecondPassAddsNothing) {
  TNumberHighlighter h(nullptr);
  auto memo = hls::Highlighted("1 22 $3", &h);
  const std::string once = hls::RawRecords(*memo);
  TRiloNavigator a(memo.get()), b(memo.get());
  a.SetPos(0);
  b.SetPos(memo->GetTextLen());
  // Runs the keyword pass over text that already carries its spans, with the same index base of 0
  // that the memo passes.
  h.ApplyKeywordsList(&a, &b, 0);
  EXPECT_EQ(hls::RawRecords(*memo), once);
}

TEST(NumberHighlighter, FormFileStoresEveryAttribute) {
  TNumberHighlighter h(nullptr);
  const std::string defaults = ComponentToFormText(&h);
  // Even untouched values are written here, with the exception of the separators, which appear
  // only once they were assigned.
  for (const char* name : {"AltFont = false", "Background = -1", "ContextNum = 0", "Foreground = -1", "Style = ( )",
                           "Scope = 0", "Priority = 0"})
    EXPECT_NE(defaults.find(name), std::string::npos) << name << "\n" << defaults;
  EXPECT_EQ(defaults.find("Separators"), std::string::npos);
  h.setContextNum(5);
  h.setStyle(TFontStyles{TFontStyle::fsBold, TFontStyle::fsItalic});
  h.SetSeparators("-");
  TNumberHighlighter back(nullptr);
  FormTextToComponent(ComponentToFormText(&h), &back);
  EXPECT_EQ(back.getContextNum(), 5);
  EXPECT_EQ(back.getStyle(), (TFontStyles{TFontStyle::fsBold, TFontStyle::fsItalic}));
  EXPECT_TRUE(back.IsSeparator('-'));
  EXPECT_TRUE(back.IsSeparator(2));
  EXPECT_FALSE(back.IsSeparator(' '));
}
