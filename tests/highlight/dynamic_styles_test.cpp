// Setting, clearing and copying dynamic styles on the memo.
#include <cstring>

#include "HighlightFixture.h"
#include "highlight/DynTextFormat.h"

using hl::ContextMap;
using hl::MakeMemo;
using hl::RecordsSound;
using hl::Styles;

namespace {

// Checks how dynamic styles are set over ranges of a memo's text, cleared, copied out and dropped,
// and how memos attach to highlighters. The tables apply their spans through SetDynStyle in order,
// so a later span overrides an earlier one, and compare a string with one character per text
// character. Ranges take in their start but not their stop, and a paragraph break takes two
// positions that the string shows as one bar. Copied text is decoded into its style entries and
// characters.
struct Span {
  Integer start, stop, context;
};

}  // namespace

TEST(SetDynStyle, SpansGiveTheirContextAndTheOldStateResumes) {
  struct Case {
    const char* text;
    std::vector<Span> spans;
    const char* expected;
  } cases[] = {
      {"abcdefghij", {{2, 5, 3}}, "..333....."},
      {"abcdefghij", {{5, 2, 3}}, "..333....."},                // positions in either order
      {"abcdefghij", {{1, 9, 1}, {3, 5, 2}}, ".11221111."},    // nested: the outer style resumes
      {"abcdefghij", {{3, 5, 2}, {1, 9, 1}}, ".11111111."},    // covering: the inner span is gone
      {"abcdefghij", {{0, 10, 4}}, "4444444444"},
      {"aaaa\r\nbbbb\r\ncccc", {{2, 14, 5}}, "..55|5555|55.."},
      {"aaaa\r\nbbbb\r\ncccc", {{1, 3, 1}, {7, 8, 2}, {13, 14, 3}, {2, 14, 5}}, ".155|5555|55.."},
      {"aaaa\r\nbbbb", {{4, 6, 7}}, "....|...."},              // only the paragraph break
  };
  // In the case with four spans the last runs from 2 to 14 and swallows those at 7 and 13, while
  // the first keeps position 1 only. The span from 4 to 6 covers just the break, so no character
  // shows a style.
  for (const Case& c : cases) {
    auto memo = MakeMemo(c.text);
    for (const Span& s : c.spans) {
      memo->SetDynStyle(s.start, s.stop, Styles(hl::kBold), false, s.context, 0, -1, -1);
      ASSERT_TRUE(RecordsSound(*memo)) << c.text;
    }
    EXPECT_EQ(ContextMap(*memo), c.expected) << c.text;
  }
}

TEST(SetDynStyle, SpanAcrossParagraphsSetsTheirStartStates) {
  auto memo = MakeMemo("aaaa\r\nbbbb\r\ncccc\r\ndddd");
  // Puts records into paragraph 1 first, so that the wider span has something to remove.
  memo->SetDynStyle(7, 8, Styles(0), false, 2, 0, -1, -1);
  memo->SetDynStyle(2, 14, Styles(hl::kBold), false, 5, -21, 0x10, 0x20);
  for (Integer i : {1, 2}) {
    const DynInfoRec* s = memo->GetParPtr(i)->StartDynState;
    EXPECT_TRUE(s->IsUser());
    EXPECT_EQ(s->Context, 5);
    EXPECT_EQ(s->Cursor, -21);
    EXPECT_EQ(s->Backgnd, 0x10);
    EXPECT_EQ(s->Foregnd, 0x20);
    EXPECT_EQ(s->Style & 0x3F, hl::kBold);
  }
  // Paragraphs 1 and 2 begin inside the span and point to the same state object; paragraph 3
  // begins after it and stays plain.
  EXPECT_EQ(memo->GetParPtr(1)->StartDynState, memo->GetParPtr(2)->StartDynState) << "one shared copy";
  EXPECT_EQ(memo->GetParPtr(1)->DynCount, 0) << "records in between are removed";
  EXPECT_FALSE(memo->GetParPtr(3)->StartDynState->IsStyled());
}

TEST(SetDynStyle, SpanToTheEndOfTheTextLeavesNoClosingRecord) {
  auto memo = MakeMemo("abcdef");
  memo->SetDynStyle(3, memo->GetTextLen(), Styles(hl::kBold), false, 1, 0, -1, -1);
  // The one record opens the span at 3. No character follows the span, so nothing needs a closing
  // record.
  EXPECT_EQ(memo->GetParPtr(0)->DynCount, 1);
  EXPECT_EQ(ContextMap(*memo), "...111");
  EXPECT_TRUE(RecordsSound(*memo));
}

TEST(SetDynStyle, RegionFlagMarksTheUserRecord) {
  auto memo = MakeMemo("abcdef");
  memo->SetDynStyle(1, 4, Styles(0), true, 6, 0, -1, -1);
  const DynInfoRec& r = memo->GetParPtr(0)->Dyns[0];
  EXPECT_EQ(r.Style, kDynStyled | kDynRegion);
  EXPECT_EQ(r.Level, -1);
  EXPECT_TRUE(r.IsUser());
}

TEST(ClearStyle, RemovesOnlyTheSpanAtThePosition) {
  struct Case {
    std::vector<Span> spans;
    Integer pos;
    const char* expected;
  } cases[] = {
      {{{2, 5, 3}}, 7, "..333....."},                  // no style at the position: nothing happens
      {{{2, 5, 3}}, 3, ".........."},
      {{{2, 5, 3}, {6, 8, 4}}, 7, "..333....."},
      {{{2, 5, 3}, {6, 8, 4}}, 6, "..333.44.."},       // 6 reads the style before it: none
      {{{0, 4, 3}}, 1, ".........."},                  // span that starts the text
      {{{6, 10, 3}}, 9, ".........."},                 // span that runs to the end
      {{{1, 9, 1}, {3, 5, 2}}, 4, ".11..1111."},       // the inner span goes, the outer one resumes after it
  };
  for (const Case& c : cases) {
    auto memo = MakeMemo("abcdefghij");
    for (const Span& s : c.spans) memo->SetDynStyle(s.start, s.stop, Styles(0), false, s.context, 0, -1, -1);
    // The span is found from the character before the position, so 6 misses the span that starts
    // there and 7 hits it. Clearing the inner of two spans leaves its characters plain; they do
    // not take on the outer style.
    memo->ClearStyle(c.pos);
    EXPECT_EQ(ContextMap(*memo), c.expected) << c.pos;
    EXPECT_TRUE(RecordsSound(*memo));
  }
}

TEST(ClearStyleRange, LeavesNoStyleOverTheRangeAndKeepsWhatFollows) {
  struct Case {
    std::vector<Span> spans;
    Integer start, stop;
    const char* expected;
  } cases[] = {
      {{{1, 9, 1}}, 2, 7, ".1.....11."},
      {{{1, 9, 1}}, 7, 2, ".1.....11."},
      {{{1, 3, 1}, {5, 8, 2}}, 0, 10, ".........."},
      {{{1, 4, 1}, {5, 8, 2}}, 3, 6, ".11...22.."},
  };
  for (const Case& c : cases) {
    auto memo = MakeMemo("abcdefghij");
    for (const Span& s : c.spans) memo->SetDynStyle(s.start, s.stop, Styles(0), false, s.context, 0, -1, -1);
    // A style that runs on past the range has to resume at its end: clearing 2 to 7 from a span of
    // 1 to 9 keeps the style on 1, 7 and 8.
    memo->ClearStyleRange(c.start, c.stop);
    EXPECT_EQ(ContextMap(*memo), c.expected) << c.start << ".." << c.stop;
    EXPECT_TRUE(RecordsSound(*memo));
  }
}

namespace {

struct Decoded {
  std::vector<TDynTextEntry> entries;
  std::string text;
};

// Takes apart a DynText string: a four-byte count, that many fixed-size entries, then the
// characters. The entries begin at offset 4, which need not suit their alignment, so they are
// copied out and not read in place.
Decoded Decode(const std::string& s) {
  Decoded d;
  Integer n = 0;
  EXPECT_GE(s.size(), kDynTextHeaderSize);
  std::memcpy(&n, s.data(), 4);
  d.entries.resize(size_t(n));
  std::memcpy(d.entries.data(), s.data() + 4, size_t(n) * sizeof(TDynTextEntry));
  d.text = s.substr(4 + size_t(n) * sizeof(TDynTextEntry));
  return d;
}

}  // namespace

TEST(DynText, EmptyAndReversedRanges) {
  auto memo = MakeMemo("abcdefghij\r\nklm");
  memo->SetDynStyle(2, 6, Styles(0), false, 3, 0, -1, -1);
  EXPECT_EQ(memo->DynText(5, 5), "");
  EXPECT_EQ(memo->DynText(10, 4), memo->DynText(4, 10));
}

TEST(DynText, RecordsAndTextOfTheRange) {
  auto memo = MakeMemo("abcdefghij\r\nklm");
  memo->SetDynStyle(2, 6, Styles(hl::kBold), false, 3, 0, -1, -1);
  memo->SetDynStyle(13, 14, Styles(0), false, 8, 0, -1, -1);

  const Decoded plain = Decode(memo->DynText(7, 9));
  ASSERT_EQ(plain.entries.size(), 1u) << "a range without records has the record in force only";
  EXPECT_EQ(plain.entries[0].RelPos, 0);
  EXPECT_FALSE(plain.entries[0].Rec.IsStyled());
  EXPECT_EQ(plain.text, "hi");

  const std::string raw = memo->DynText(3, 15);
  const Decoded d = Decode(raw);
  EXPECT_EQ(raw.size(), 4 + 64 * d.entries.size() + 12);
  EXPECT_EQ(d.text, "defghij\r\nklm");
  ASSERT_EQ(d.entries.size(), 4u);
  // The span began at 2, before the range, so its record is entered at 0. Later positions count
  // from 3: 13 becomes 10 and 14 becomes 11. The second paragraph starts at 9 and has no entry of
  // its own.
  EXPECT_EQ(d.entries[0].RelPos, 0);
  EXPECT_EQ(d.entries[0].Rec.Context, 3);
  EXPECT_EQ(d.entries[1].RelPos, 3);  // the span's end at 6
  EXPECT_FALSE(d.entries[1].Rec.IsStyled());
  EXPECT_EQ(d.entries[2].RelPos, 10);
  EXPECT_EQ(d.entries[2].Rec.Context, 8);
  EXPECT_EQ(d.entries[3].RelPos, 11);
}

TEST(ReApplyKeywords, DropsAllStylingAndMarksEveryParagraph) {
  auto memo = MakeMemo("aaaa\r\nbbbb\r\ncccc");
  memo->SetDynStyle(2, 12, Styles(0), false, 5, 0, -1, -1);
  for (Integer i = 0; i < 3; ++i) {
    ParInfo* p = memo->GetParPtr(i);
    // Set by hand so that the checks below can see ReApplyKeywords clear them.
    p->StartStopParsed = p->KeywordsApplied = true;
  }
  memo->ReApplyKeywords();
  EXPECT_EQ(ContextMap(*memo), "....|....|....");
  EXPECT_EQ(memo->getStartStopFrontier(), -1);
  for (Integer i = 0; i < 3; ++i) {
    ParInfo* p = memo->GetParPtr(i);
    EXPECT_FALSE(p->StartStopParsed);
    EXPECT_FALSE(p->KeywordsApplied);
    EXPECT_FALSE(p->Formatted);
    EXPECT_EQ(p->StartDynState, memo->GetParPtr(0)->StartDynState);
  }
  EXPECT_TRUE(RecordsSound(*memo));
}

// The context is that of the character before the caret, so 2 still reads 0 and 6 still reads 7.
// The second span has context 0 itself, so at 8 a styled character reads the same as a plain one.
TEST(GetSelContext, ReadsTheCaretSide) {
  auto memo = MakeMemo("abcdefghij");
  memo->SetDynStyle(2, 6, Styles(0), false, 7, 0, -1, -1);
  memo->SetDynStyle(7, 9, Styles(0), false, 0, 0, -1, -1);
  struct Case {
    Integer pos, context;
  } cases[] = {{0, 0}, {2, 0}, {3, 7}, {6, 7}, {7, 0}, {8, 0}};
  for (const Case& c : cases) {
    TRiloNavigator* caret = memo->getCaretNav();
    caret->Invalidate();
    caret->SetPos(c.pos);
    EXPECT_EQ(memo->GetSelContext(), c.context) << c.pos;
  }
}

// A memo refers to its highlighter without owning it, so either can go first. Deleting h1 must
// clear the pointer in both memos, or they would be left pointing at freed memory.
TEST(Highlighter, MemosJoinLeaveAndAreDetachedOnDestruction) {
  auto a = MakeMemo("x");
  auto b = MakeMemo("y");
  auto* h1 = new TRiloHighlighter(nullptr);
  auto* h2 = new TRiloHighlighter(nullptr);
  a->setHighlighter(h1);
  b->setHighlighter(h1);
  EXPECT_EQ(h1->getMemoCount(), 2);
  b->setHighlighter(h2);
  EXPECT_EQ(h1->getMemoCount(), 1);
  EXPECT_EQ(h2->getMemoCount(), 1);
  b->setHighlighter(h1);
  delete h1;
  EXPECT_EQ(a->getHighlighter(), nullptr);
  EXPECT_EQ(b->getHighlighter(), nullptr);
  a->setHighlighter(h2);
  a.reset();  // a memo that goes first leaves the list
  EXPECT_EQ(h2->getMemoCount(), 0);
  delete h2;
}

// The range covers the whole of "abc", yet the base class reports no start or stop and adds no
// record.
TEST(Highlighter, BaseOperationsDoNothing) {
  auto memo = MakeMemo("abc");
  TRiloHighlighter h(nullptr);
  TRiloNavigator a(memo.get()), b(memo.get());
  b.SetPos(3);
  h.ApplyKeywordsList(&a, &b, 0);
  EXPECT_FALSE(h.FindStart(&a, &b, 0));
  EXPECT_FALSE(h.FindStop(&a, &b, 0));
  EXPECT_EQ(memo->GetParPtr(0)->DynCount, 0);
}
