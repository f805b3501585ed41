// Re-laying a paragraph from an edited line: words moving up after a
// deletion, blanks hung on the line before, and stopping early once the new
// lines fall back into step with the old ones.
#include <cstring>

#include "LayoutTestMemo.h"

namespace {

class RelayoutTest : public LayoutTest {
 protected:
  // Removes Count characters at Offset of paragraph 0 the way text replacement
  // leaves the records before layout: text and length shortened, lines after
  // the edited one shifted.
  void DeleteChars(Integer Offset, Integer Count) {
    ParInfo* p = Par();
    std::memmove(p->Text + Offset, p->Text + Offset + Count, size_t(p->Length - Offset - Count + 1));
    p->Length -= Count;
    Memo->TextLength -= Count;
    for (Integer i = 0; i < p->LineCount; ++i) {
      LineInfo& l = p->Line(i);
      if (l.Start > Offset) l.Start -= Count;
      if (l.Stop > Offset) l.Stop -= Count;
      if (l.JustifyStart > Offset) l.JustifyStart -= Count;
    }
  }
  void ReplaceChar(Integer Offset, Char C) { Par()->Text[Offset] = C; }

  // The lines a layout from scratch gives for the current text.
  std::vector<LineShape> FreshShapes(Integer Width) {
    TLayoutTestMemo fresh(nullptr);
    fresh.getFont()->setName(TestFontFace);
    fresh.SetTextBuf(std::string(Par()->Text, Par()->Length).c_str());
    fresh.FormatWithDC(DC, Width);
    return ShapesOf(fresh.GetParPtr(0));
  }
};

TEST_F(RelayoutTest, FirstWordOfTheNextLineMovesUpAfterADeletion) {
  Lay("aaaa bb cccccc dd", 96);
  ASSERT_EQ(Shapes(), (std::vector<LineShape>{{0, 8, 56, 64, 1, 0}, {8, 17, 72, 72, 0, 17}}));
  DeleteChars(8, 4);  // "cccccc" -> "cc"
  Integer first = 1, last = 1;
  Relay(0, 96, first, last, false);
  EXPECT_EQ(Shapes(), (std::vector<LineShape>{{0, 11, 80, 88, 2, 0}, {11, 13, 16, 16, 0, 13}}));
  EXPECT_EQ(Shapes(), FreshShapes(96));
  EXPECT_EQ(first, 0) << "the line the word moved up to changed";
  EXPECT_EQ(last, 1);
  EXPECT_EQ(Memo->TotalLines, 2);
  EXPECT_EQ(FindBrokenInvariant(*Memo), 0);
}

TEST_F(RelayoutTest, WholeLineMovingUpLeavesTheLineBeforeAsLastLine) {
  Lay("aaaa bb cccccc", 96);
  ASSERT_EQ(Par()->LineCount, 2);
  DeleteChars(8, 4);  // "aaaa bb cc": everything fits on the first line again
  Integer first = 1, last = 1;
  Relay(0, 96, first, last, false);
  EXPECT_EQ(Shapes(), (std::vector<LineShape>{{0, 10, 80, 80, 0, 10}}));
  EXPECT_EQ(Shapes(), FreshShapes(96));
  EXPECT_EQ(first, 0);
  EXPECT_EQ(last, 0);
  EXPECT_EQ(Memo->TotalLines, 1);
  EXPECT_EQ(FindBrokenInvariant(*Memo), 0);
}

TEST_F(RelayoutTest, LeadingBlanksOfAContinuationLineHangOnTheLineBefore) {
  Lay("aaaa bbbb cccc", 96);
  ASSERT_EQ(Par()->LineCount, 2);
  // Put two blanks at the start of the second line: "aaaa bbbb   cccc".
  ParInfo* p = Par();
  const std::string text = "aaaa bbbb   cccc";
  char* buffer = StrAlloc(Cardinal(text.size() + 1));
  std::memcpy(buffer, text.c_str(), text.size() + 1);
  StrDispose(p->Text);
  p->Text = buffer;
  p->Length = Integer(text.size());
  Memo->TextLength += 2;
  p->Line(1).Stop += 2;
  Integer first = 1, last = 1;
  Relay(0, 96, first, last, false);
  EXPECT_EQ(Shapes(), (std::vector<LineShape>{{0, 12, 72, 96, 1, 0}, {12, 16, 32, 32, 0, 16}}));
  EXPECT_EQ(Shapes(), FreshShapes(96));
  EXPECT_EQ(first, 0);
  EXPECT_EQ(FindBrokenInvariant(*Memo), 0);
}

TEST_F(RelayoutTest, StopsEarlyOnceALineEndsWhereAnOldOneEnded) {
  Lay("aaaa bbbb cccc dddd eeee ffff", 96);
  ASSERT_EQ(Par()->LineCount, 3);
  ReplaceChar(0, 'x');
  // A stale value on the last line shows whether layout went on to it.
  Par()->Line(2).TextWidth = 999;
  Integer first = 0, last = 0;
  Relay(0, 96, first, last, false);
  EXPECT_EQ(first, 0);
  EXPECT_EQ(last, 0);
  EXPECT_EQ(Par()->Line(2).TextWidth, 999);

  first = 0;
  Relay(0, 96, first, last, true);
  EXPECT_EQ(last, 2);
  EXPECT_EQ(Par()->Line(2).TextWidth, 72);
}

TEST_F(RelayoutTest, DoesNotStopEarlyWhenTheNextLineStartsInAnotherStyle) {
  Lay("aaaa bbbb cccc dddd eeee ffff", 96);
  ASSERT_EQ(Par()->LineCount, 3);
  // A bold code in place of the fourth "a": line 0 still ends at 10, but
  // everything after it is bold and wider.
  ReplaceChar(3, kCodeBold);
  Integer first = 0, last = 0;
  Relay(0, 96, first, last, false);
  EXPECT_EQ(Shapes(), FreshShapes(96));
  EXPECT_EQ(Par()->Line(1).StartStyle, kStyleBold);
  EXPECT_EQ(Memo->TotalLines, Par()->LineCount);
  EXPECT_EQ(FindBrokenInvariant(*Memo), 0);
}

TEST_F(RelayoutTest, GrowingALineMovesItsLastWordDown) {
  Lay("aaaa bbbb cccc", 96);
  ASSERT_EQ(Par()->LineCount, 2);
  // Widen "bbbb" to "bbbbbbb": it no longer fits on the first line.
  ParInfo* p = Par();
  const std::string text = "aaaa bbbbbbb cccc";
  char* buffer = StrAlloc(Cardinal(text.size() + 1));
  std::memcpy(buffer, text.c_str(), text.size() + 1);
  StrDispose(p->Text);
  p->Text = buffer;
  p->Length = Integer(text.size());
  Memo->TextLength += 3;
  p->Line(0).Stop += 3;
  p->Line(1).Start += 3;
  p->Line(1).Stop += 3;
  p->Line(1).JustifyStart += 3;
  Integer first = 0, last = 0;
  Relay(0, 96, first, last, false);
  EXPECT_EQ(Shapes(), FreshShapes(96));
  EXPECT_EQ(Shapes(),
            (std::vector<LineShape>{{0, 5, 32, 40, 0, 0}, {5, 13, 56, 64, 0, 5}, {13, 17, 32, 32, 0, 17}}));
  EXPECT_EQ(first, 0);
  EXPECT_EQ(last, 1) << "the old last line is still valid and stays";
  EXPECT_EQ(Memo->TotalLines, 3);
}

}  // namespace

namespace {

// The same re-layouts through the editor's replacement path, which lays the
// edited paragraph out again with the memo's measuring DC.
struct EditCase {
  const char* Name;
  std::string Text;
  Integer SelStart, SelLength;
  std::string Insert;
};

class EditRelayout : public LayoutTest, public ::testing::WithParamInterface<EditCase> {};

TEST_P(EditRelayout, GivesTheLinesOfAFreshLayout) {
  const EditCase& c = GetParam();
  Lay(c.Text, 96);
  Memo->setSelStart(c.SelStart);
  Memo->setSelLength(c.SelLength);
  Memo->SetSelTextBuf(c.Insert.c_str());
  const std::vector<LineShape> edited = Shapes();
  TLayoutTestMemo fresh(nullptr);
  fresh.getFont()->setName(TestFontFace);
  fresh.SetTextBuf(std::string(Par()->Text, Par()->Length).c_str());
  fresh.FormatWithDC(DC, 96);
  EXPECT_EQ(edited, ShapesOf(fresh.GetParPtr(0)));
  EXPECT_EQ(Memo->TotalLines, fresh.TotalLines);
  EXPECT_EQ(FindBrokenInvariant(*Memo), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Layout, EditRelayout,
    ::testing::Values(EditCase{"DeleteAtTheStartOfTheNextLine", "aaaa bb cccccc dd", 8, 4, ""},
                      EditCase{"DeleteAtTheEndOfALine", "aaaa bbbbbb cc dd", 7, 4, ""},
                      EditCase{"TypeAtTheEndOfALine", "aaaa bbbb cccc dddd", 9, 0, "bbb"},
                      EditCase{"TypeABlankAtALineStart", "aaaa bbbb cccc dddd", 10, 0, " "},
                      EditCase{"BoldCodeChangesLaterLines", "aaaa bbbb cccc dddd eeee ffff", 3, 1, "\x02"},
                      EditCase{"DeleteEverything", "aaaa bbbb cccc dddd", 0, 19, ""}),
    [](const ::testing::TestParamInfo<EditCase>& info) { return std::string(info.param.Name); });

}  // namespace
