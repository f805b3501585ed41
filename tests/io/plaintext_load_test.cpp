// Loading plain text: paragraph breaks, NUL bytes, style codes, trailing
// blanks, chunk boundaries, failing streams and the state a load leaves.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "io/MemoFixture.h"
#include "platform/SysUtils.h"

namespace {

using Pars = std::vector<std::string>;

std::string Bytes(std::initializer_list<const char*> Parts, const std::string& Sep) {
  std::string s;
  bool first = true;
  for (const char* p : Parts) {
    if (!first) s += Sep;
    s += p;
    first = false;
  }
  return s;
}

TEST(PlainTextLoad, BreaksPairAsCRLFOrLFCRAndNeverMore) {
  struct Case {
    std::string bytes;
    Pars pars;
  } cases[] = {
      {"", {""}},
      {"a\r\nb", {"a", "b"}},
      {"a\nb", {"a", "b"}},
      {"a\rb", {"a", "b"}},
      {"a\n\rb", {"a", "b"}},
      {"a\r\rb", {"a", "", "b"}},
      {"a\n\nb", {"a", "", "b"}},
      {"a\r\n\r\nb", {"a", "", "b"}},  // CR LF CR LF makes two breaks
      {"a\n\r\n\rb", {"a", "", "b"}},
      {"a\r\n\rb", {"a", "", "b"}},
      {"a\r\n\nb", {"a", "", "b"}},
      {"\n\r\n", {"", "", ""}},       // the skipped CR pairs with nothing after it
      {"ab\r\n", {"ab", ""}},
      {"\r\n", {"", ""}},
      {"x\ty \x05\x1f", {"x\ty \x05\x1f"}},  // other control characters are text
  };
  for (const Case& c : cases) {
    TTestMemo m;
    LoadBytes(m, c.bytes);
    EXPECT_EQ(Paragraphs(m), c.pars) << testing::PrintToString(c.bytes);
    EXPECT_EQ(FindBrokenInvariant(m), 0);
    Integer expected = -2;
    for (const auto& p : c.pars) expected += Integer(p.size()) + 2;
    EXPECT_EQ(m.TextLength, expected);
    EXPECT_EQ(m.TotalLines, Integer(c.pars.size()));
  }
}

TEST(PlainTextLoad, NulEndsTheTextUnlessReplaced) {
  {
    TTestMemo m;
    TStringStream s(std::string("xyab\0cd\r\nef", 11));
    s.setPosition(2);
    m.LoadFromStream(&s);
    EXPECT_EQ(Paragraphs(m), Pars({"ab"}));
    EXPECT_EQ(s.getPosition(), 4);  // at the NUL
  }
  {
    TTestMemo m;
    TStringStream s(std::string("a\r\n\0b", 5));
    m.LoadFromStream(&s);
    EXPECT_EQ(Paragraphs(m), Pars({"a", ""}));
    EXPECT_EQ(s.getPosition(), 3);
  }
  {
    TTestMemo m;
    m.setNullReplacement(' ');
    TStringStream s(std::string("ab\0cd\0", 6));
    m.LoadFromStream(&s);
    EXPECT_EQ(Paragraphs(m), Pars({"ab cd "}));
    EXPECT_EQ(s.getPosition(), 6);
  }
  {
    TTestMemo m;  // a replacement that is itself a break character breaks
    m.setNullReplacement('\n');
    LoadBytes(m, std::string("a\0b", 3));
    EXPECT_EQ(Paragraphs(m), Pars({"a", "b"}));
  }
}

TEST(PlainTextLoad, StaticStyleRunsOnIntoTheNextParagraph) {
  TTestMemo m;
  LoadBytes(m, "a\x02" "b\r\nc\x02\r\nd\x01\x15\r\ne");
  ASSERT_EQ(m.GetParCount(), 4);
  const TRiloFontStyles expected[] = {0, kStyleBold, 0, kStyleItalic | kStyleUnderline};
  for (Integer i = 0; i < 4; ++i) EXPECT_EQ(m.GetParPtr(i)->FirstLineInfo.StartStyle, expected[i]) << i;
  // The codes stay in the text.
  EXPECT_EQ(Paragraphs(m)[0], "a\x02" "b");
  m.FStaticFormat = false;
  LoadBytes(m, "a\x02" "b\r\nc");
  EXPECT_EQ(m.GetParPtr(1)->FirstLineInfo.StartStyle, 0);
}

TEST(PlainTextLoad, DiscardTrailingSpacesSparesTheLastParagraph) {
  TTestMemo m;
  m.FOptions |= MemoOption(rmoDiscardTrailingSpaces);
  LoadBytes(m, "a  \t\r\n \t \nb c \r\nd  ");
  EXPECT_EQ(Paragraphs(m), Pars({"a", "", "b c", "d  "}));
  EXPECT_EQ(FindBrokenInvariant(m), 0);
}

TEST(PlainTextLoad, ParagraphRecordsAsTheLoaderBuildsThem) {
  TTestMemo m;
  LoadBytes(m, Bytes({"", "abcdefghij", std::string(130, 'x').c_str(), "z"}, "\n"));
  ASSERT_EQ(m.GetParCount(), 4);
  const DynInfoRec* shared = m.GetParPtr(0)->StartDynState;
  EXPECT_EQ(shared->Start, 4);  // one reference per paragraph
  Integer offset = 0;
  for (Integer i = 0; i < m.GetParCount(); ++i) {
    const ParInfo* p = m.GetParPtr(i);
    EXPECT_EQ(p->StartDynState, shared);
    EXPECT_EQ(m.ParFirstLine(i), i);
    EXPECT_EQ(m.ParStart(i), offset);
    EXPECT_EQ(p->LineCount, 1);
    EXPECT_EQ(p->FirstLineInfo.Start, 0);
    EXPECT_EQ(p->FirstLineInfo.Stop, p->Length);
    EXPECT_EQ(p->Foregnd, -1);
    EXPECT_EQ(p->Backgnd, -1);
    EXPECT_EQ(p->DynCount, 0);
    EXPECT_FALSE(p->Formatted);
    EXPECT_FALSE(p->StartStopParsed);
    EXPECT_FALSE(p->KeywordsApplied);
    if (p->Length == 0) {
      EXPECT_EQ(p->Text, nullptr);
    } else {
      EXPECT_EQ(StrBufSize(p->Text), Cardinal(p->Length + p->Length / 64 + 1));  // 1/64 spare
      EXPECT_EQ(p->Text[p->Length], 0);
    }
    offset += p->Length + 2;
  }
}

TEST(PlainTextLoad, ParagraphsAndPairsSpanningChunks) {
  {
    TTestMemo m;  // one paragraph over four chunks
    std::string big;
    for (int i = 0; i < 200000; ++i) big.push_back(char('a' + i % 26));
    LoadBytes(m, big);
    ASSERT_EQ(m.GetParCount(), 1);
    EXPECT_EQ(Paragraphs(m)[0], big);
    EXPECT_EQ(m.TextLength, 200000);
  }
  for (Integer at : {65498, 65499, 65500, 131000}) {
    // A CR LF pair whose halves fall into different 65500-byte chunks.
    TTestMemo m;
    std::string bytes(size_t(at), 'q');
    bytes += "\r\nrest";
    LoadBytes(m, bytes);
    EXPECT_EQ(Paragraphs(m), Pars({std::string(size_t(at), 'q'), "rest"})) << at;
  }
}

TEST(PlainTextLoad, FailingStreamLeavesOneEmptyParagraphAndPassesTheError) {
  std::string text;
  for (int i = 0; i < 30000; ++i) text += "line " + std::to_string(i) + "\r\n";
  for (int64_t failAt : {int64_t(0), int64_t(1), int64_t(7), int64_t(65500), int64_t(65501), int64_t(200000)}) {
    TTestMemo m;
    LoadBytes(m, "previous\r\ntext");
    TRiloNavigator nav(&m);
    nav.SetPos(5);
    nav.GetPar();
    int changes = 0;
    m.OnChange = [&changes](TObject*) { ++changes; };
    TFailingStream s(text, failAt);
    EXPECT_THROW(m.LoadFromStream(&s), EReadError) << failAt;
    EXPECT_EQ(m.GetParCount(), 1);
    EXPECT_EQ(m.TextLength, 0);
    EXPECT_EQ(m.TotalLines, 1);
    EXPECT_EQ(Paragraphs(m), Pars({""}));
    EXPECT_EQ(FindBrokenInvariant(m), 0);
    EXPECT_EQ(nav.Pos, 0);
    EXPECT_EQ(nav.GetParNb(), 0);
    EXPECT_EQ(m.FUpdateCount, 0);
    EXPECT_EQ(changes, 1);  // the closing steps still ran
    // The memo works normally afterwards.
    LoadBytes(m, "a\nb");
    EXPECT_EQ(Paragraphs(m), Pars({"a", "b"}));
  }
}

TEST(PlainTextLoad, EventsAndStateAtTheEnd) {
  TTestMemo m;
  LoadBytes(m, "one\r\ntwo\r\nthree");
  std::vector<std::string> events;
  m.OnParse = [&](TObject*, Integer a, Integer b) {
    events.push_back("parse " + std::to_string(a) + " " + std::to_string(b));
  };
  m.OnProgress = [&](TObject*) { events.push_back("progress"); };
  m.OnChange = [&](TObject*) { events.push_back("change"); };
  TRiloNavigator nav(&m);
  nav.SetPos(9);
  nav.GetPar();
  m.FTopOrigin = 48;
  m.FVirtualSpaces = 3;
  const Integer savedInterval = ProgressInterval;
  ProgressInterval = 1000000;  // only the closing report
  LoadBytes(m, "ab\ncd");
  ProgressInterval = savedInterval;
  EXPECT_EQ(events, (std::vector<std::string>{"parse 0 6", "progress", "change"}));
  EXPECT_EQ(nav.Pos, 0);
  EXPECT_EQ(nav.Par, nullptr);
  EXPECT_EQ(m.getSelLength(), 0);
  EXPECT_EQ(m.getSelStartNav()->Pos, 0);
  EXPECT_EQ(m.getCaretNav(), m.getSelStartNav());
  EXPECT_EQ(m.FTopOrigin, 0);
  EXPECT_EQ(m.FVirtualSpaces, 0);
  EXPECT_EQ(m.FRememberedX, MinInt);
  EXPECT_TRUE(m.getModified());
  EXPECT_EQ(m.getStartStopFrontier(), -1);
}

TEST(PlainTextLoad, PendingModificationDependsOnSuspendedUpdates) {
  TTestMemo m;
  LoadBytes(m, "a\nb\nc\nd");
  EXPECT_EQ(m.FModLastPar, -1);
  EXPECT_EQ(m.FModFirstPar, 4);
  EXPECT_EQ(m.FModFirstLine, 4);
  EXPECT_EQ(m.FModExtraLines, 0);
  m.BeginUpdateCounter();
  LoadBytes(m, "x\ny");
  EXPECT_EQ(m.FUpdateCount, 1);  // the caller's bracket is kept
  EXPECT_EQ(m.FModFirstLine, 0);
  EXPECT_EQ(m.FModFirstPar, 0);
  EXPECT_EQ(m.FModLastPar, 1);
  EXPECT_EQ(m.FModExtraLines, 4 - 2);
  m.FUpdateCount = 0;  // leave the memo without a pending layout bracket
}

TEST(PlainTextLoad, ProgressIsThrottled) {
  std::string text;
  for (int i = 0; i < 300000; ++i) text += "p\n";
  const Integer savedInterval = ProgressInterval;
  TTestMemo m;
  int calls = 0;
  m.OnProgress = [&calls](TObject*) { ++calls; };
  ProgressInterval = 1000000;
  LoadBytes(m, text);
  EXPECT_EQ(calls, 1);
  calls = 0;
  ProgressInterval = -1;  // due at every check
  LoadBytes(m, text);
  ProgressInterval = savedInterval;
  EXPECT_GT(calls, 100);
}

TEST(PlainTextLoad, SetTextBufGoesThroughTheLoader) {
  TTestMemo m;
  int changes = 0;
  m.OnChange = [&changes](TObject*) { ++changes; };
  m.SetTextBuf("");
  EXPECT_EQ(changes, 0);
  m.SetTextBuf("x\x02y\r\nz");
  EXPECT_EQ(Paragraphs(m), Pars({"x\x02y", "z"}));
  EXPECT_EQ(changes, 1);
  EXPECT_EQ(m.GetParPtr(1)->FirstLineInfo.StartStyle, kStyleBold);
  m.SetTextBuf("");
  EXPECT_EQ(Paragraphs(m), Pars({""}));
  EXPECT_EQ(changes, 2);
  EXPECT_EQ(FindBrokenInvariant(m), 0);
}

// A file of line breaks makes a paragraph record per byte; a text whose
// records would pass the memory limit is refused as the load goes, before its
// records are allocated, and leaves the usual empty memo.
TEST(PlainTextLoad, RecordsBeyondTheMemoryLimitAreRefused) {
  const int64_t savedLimit = TRiloTextStore::RecordMemoryLimit;
  const Integer savedInterval = ProgressInterval;
  const std::string breaks(200000, '\n');
  const std::string words = [] {
    std::string s;
    for (int i = 0; i < 2000; ++i) s += "some words\r\n";
    return s;
  }();
  struct Case {
    const std::string* bytes;
    int64_t limit;
    bool refused;
  } cases[] = {
      {&breaks, 1 << 20, true},
      {&words, 1 << 20, false},
      {&words, 200000, true},
      {&breaks, 0, false},  // the default: a share of physical memory
  };
  for (const Case& c : cases) {
    TTestMemo m;
    LoadBytes(m, "previous\ntext");
    TRiloTextStore::RecordMemoryLimit = c.limit;
    Integer mostParagraphs = 0;
    ProgressInterval = -1;  // a look at the paragraph count every 64 paragraphs
    m.OnProgress = [&](TObject*) { mostParagraphs = std::max(mostParagraphs, m.GetParCount()); };
    TStringStream s(*c.bytes);
    if (c.refused) {
      try {
        m.LoadFromStream(&s);
        ADD_FAILURE() << "loaded under a limit of " << c.limit;
      } catch (const EOutOfMemory& e) {
        // The message says what was refused and why.
        EXPECT_NE(e.Message().find("Text too large to load"), std::string::npos) << e.Message();
        EXPECT_NE(e.Message().find(std::to_string(c.limit) + " bytes"), std::string::npos) << e.Message();
      }
      EXPECT_EQ(Paragraphs(m), Pars({""}));
      EXPECT_EQ(m.TextLength, 0);
      EXPECT_EQ(FindBrokenInvariant(m), 0);
      // Paragraph records cost at least 112 bytes each.
      EXPECT_LE(int64_t(mostParagraphs) * 112, c.limit);
    } else {
      m.LoadFromStream(&s);
      // A lone LF is one character read but two counted.
      EXPECT_EQ(m.TextLength, Integer(c.bytes->size()) * (c.bytes == &breaks ? 2 : 1));
      EXPECT_EQ(FindBrokenInvariant(m), 0);
    }
    m.OnProgress = nullptr;
    ProgressInterval = savedInterval;
    TRiloTextStore::RecordMemoryLimit = savedLimit;
  }
  EXPECT_GT(TRiloTextStore::RecordMemoryLimitInEffect(), int64_t(1) << 20);
}

// Paragraph texts carved by the loader are ordinary text buffers to editing:
// replacing text in them, joining and splitting them, and loading anew.
TEST(PlainTextLoad, LoadedTextsSurviveEditsAndReloads) {
  TTestMemo m;
  LoadBytes(m, "alpha\nbeta\ngamma\n" + std::string(5000, 'z') + "\nend");
  m.setSelStart(2);
  m.SetSelTextBuf("XY");  // fits the buffer
  m.setSelStart(5);
  m.setSelLength(6);
  m.SetSelTextBuf(std::string(300, 'w').c_str());  // joins two paragraphs in a new buffer
  m.setSelStart(1);
  m.SetSelTextBuf("a\rb");  // splits one
  EXPECT_EQ(Paragraphs(m), Pars({"aa", "blXYp" + std::string(300, 'w') + "ta", "gamma", std::string(5000, 'z'), "end"}));
  EXPECT_EQ(FindBrokenInvariant(m), 0);
  for (Integer i = 0; i < m.GetParCount(); ++i) {
    const ParInfo* p = m.GetParPtr(i);
    if (p->Text) {
      EXPECT_GE(StrBufSize(p->Text), Cardinal(p->Length + 1)) << i;
    }
  }
  LoadBytes(m, "fresh");
  EXPECT_EQ(Paragraphs(m), Pars({"fresh"}));
}

}  // namespace
