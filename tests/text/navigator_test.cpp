// Positions, paragraphs, display lines, columns and dynamic records through
// TRiloNavigator, with the store's invariants checked after each operation.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "platform/Exceptions.h"
#include "text/Navigator.h"
#include "text/TestStore.h"

namespace {

class NavigatorTest : public ::testing::Test {
 protected:
  void TearDown() override { EXPECT_EQ(FindBrokenInvariant(store), 0); }
  TTestStore store;
};

TEST_F(NavigatorTest, PositionsMapToParagraphOffsetAndCharacter) {
  store.Build("ab\nc\n\nxyz");
  // positions:    a b CR LF c CR LF CR LF x y z
  struct Case {
    Integer pos, par, offset;
    Char ch;
  } cases[] = {{0, 0, 0, 'a'}, {1, 0, 1, 'b'}, {2, 0, 2, 13}, {3, 0, 3, 10}, {4, 1, 0, 'c'}, {5, 1, 1, 13},
               {6, 1, 2, 10},  {7, 2, 0, 13},  {8, 2, 1, 10}, {9, 3, 0, 'x'}, {11, 3, 2, 'z'}, {12, 3, 3, 13}};
  TRiloNavigator nav(&store);
  for (const Case& c : cases) {
    nav.SetPos(c.pos);
    EXPECT_EQ(nav.GetParNb(), c.par) << c.pos;
    EXPECT_EQ(nav.GetOffset(), c.offset) << c.pos;
    EXPECT_EQ(nav.GetText(), c.ch) << c.pos;
  }
  // The same positions reached backwards and by fresh navigators agree.
  for (int i = int(std::size(cases)) - 1; i >= 0; --i) {
    nav.SetPos(cases[i].pos);
    TRiloNavigator fresh(&store);
    fresh.SetPos(cases[i].pos);
    EXPECT_EQ(nav.GetParNb(), fresh.GetParNb());
    EXPECT_EQ(nav.GetOffset(), cases[i].offset);
  }
}

TEST_F(NavigatorTest, PositionsOutsideTheTextRaiseAndLeaveTheStoreUsable) {
  store.Build("ab\nc");
  TRiloNavigator nav(&store);
  for (Integer bad : {-1, -100000, 7, 8, 1 << 30, MaxInt}) {
    nav.SetPos(bad);
    EXPECT_THROW(nav.GetParNb(), ERangeError) << bad;
    EXPECT_EQ(nav.Pos, bad);
    EXPECT_EQ(nav.Par, nullptr);
    EXPECT_EQ(FindBrokenInvariant(store), 0);
  }
  nav.SetPos(6);  // TextLength + 1 still resolves (the last paragraph's LF slot)
  EXPECT_EQ(nav.GetParNb(), 1);
  EXPECT_THROW(nav.setParNb(2), ERangeError);
  EXPECT_THROW(nav.setParNb(-1), ERangeError);
  EXPECT_THROW(nav.SetLineNb(-1), ERangeError);
  try {
    nav.SetPos(100);
    nav.GetPar();
    FAIL();
  } catch (const ERangeError& e) {
    EXPECT_STREQ(e.what(), "List index out of bounds");
  }
}

TEST_F(NavigatorTest, WrappedLinesOwnTheirStartAndTheLastLineTheBreak) {
  store.Build("abc|def|gh\nxy");
  TRiloNavigator nav(&store);
  struct Case {
    Integer pos, parLine, col, lineNb;
  } cases[] = {{0, 0, 0, 0}, {2, 0, 2, 0}, {3, 1, 0, 1}, {5, 1, 2, 1}, {6, 2, 0, 2},
               {8, 2, 2, 2}, {9, 2, 3, 2}, {10, 0, 0, 3}, {11, 0, 1, 3}, {12, 0, 2, 3}, {13, 0, 3, 3}};
  for (const Case& c : cases) {
    nav.SetPos(c.pos);
    EXPECT_EQ(nav.GetParLine(), c.parLine) << c.pos;
    EXPECT_EQ(nav.GetColNb(), c.col) << c.pos;
    EXPECT_EQ(nav.GetLineNb(), c.lineNb) << c.pos;
  }
  // Walking forward keeps the cached line in step.
  nav.SetPos(0);
  nav.GetParLine();
  for (const Case& c : cases) {
    nav.SetPos(c.pos);
    EXPECT_EQ(nav.GetLineNb(), c.lineNb) << "forward " << c.pos;
  }
}

// A paragraph of many wrapped lines: every position reports the line that
// holds it, the later line at each boundary.
TEST_F(NavigatorTest, ManyWrappedLinesResolveEveryPosition) {
  std::string picture;
  std::vector<Integer> lineOf;
  for (Integer line = 0; line < 40; ++line) {
    if (line) picture.push_back('|');
    for (Integer k = 0; k < 1 + line % 5; ++k) {
      picture.push_back('a');
      lineOf.push_back(line);
    }
  }
  lineOf.push_back(39);  // the CR and LF slots belong to the last line
  lineOf.push_back(39);
  store.Build(picture + "\nnext");
  ASSERT_EQ(store.GetParPtr(0)->LineCount, 40);
  TRiloNavigator nav(&store);
  for (Integer pos = 0; pos < Integer(lineOf.size()); ++pos) {
    nav.SetPos(pos);
    nav.Invalidate();
    EXPECT_EQ(nav.GetParLine(), lineOf[size_t(pos)]) << pos;
  }
  nav.SetLineNb(41);  // the paragraph after the 40 lines
  EXPECT_EQ(nav.GetParNb(), 1);
  EXPECT_EQ(nav.GetLineNb(), 40);
}

TEST_F(NavigatorTest, LineAndColumnMoves) {
  store.Build("abc|def|gh\nxy\nlast|line");
  TRiloNavigator nav(&store);
  nav.SetLineNb(1);
  EXPECT_EQ(nav.Pos, 3);
  EXPECT_EQ(nav.GetParLine(), 1);
  nav.SetColNb(1000);  // to the line's Stop, still on that line
  EXPECT_EQ(nav.Pos, 6);
  EXPECT_EQ(nav.GetParLine(), 1);
  EXPECT_EQ(nav.GetColNb(), 3);
  nav.SetColNb(-3);
  EXPECT_EQ(nav.Pos, 3);
  nav.SetLineNb(store.TotalLines + 5);  // start of the last display line
  EXPECT_EQ(nav.GetLineNb(), store.TotalLines - 1);
  EXPECT_EQ(nav.GetOffset(), 4);
  EXPECT_EQ(nav.GetParNb(), 2);
  nav.SetParLine(7);  // lowered to the paragraph's last line
  EXPECT_EQ(nav.GetParLine(), 1);
  nav.setParNb(1);
  EXPECT_EQ(nav.Pos, 10);
  nav.setParOffset(50);  // lowered to Length
  EXPECT_EQ(nav.GetOffset(), 2);
  EXPECT_EQ(nav.GetText(), 13);
}

TEST_F(NavigatorTest, DisplayPositionsUseTheLineGeometry) {
  store.Build("abc|def\nxy");
  store.SetTopOrigin(16);
  TRiloNavigator nav(&store);
  nav.SetPos(5);  // line 1, column 2
  const TPoint p = nav.GetDisplayPos();
  EXPECT_EQ(p.X, 2 * TTestStore::kCell);
  EXPECT_EQ(p.Y, 1 * TTestStore::kLine - 16 + 13);
  nav.SetDisplayPos(Point(17, 16));  // y 16 + origin 16 = line 2, x 17 = column 2
  EXPECT_EQ(nav.GetParNb(), 1);
  EXPECT_EQ(nav.GetOffset(), 2);
  nav.SetDisplayPos(Point(3, 1000));  // below the last line
  EXPECT_EQ(nav.Pos, store.TextLength);
  nav.SetDisplayPos(Point(0, -100));  // above the text: the first line
  EXPECT_EQ(nav.GetLineNb(), 0);
}

TEST_F(NavigatorTest, StyleFollowsCodesFromTheLineStart) {
  store.Build("a\x02" "b|c\x02" "d\ne");
  TRiloNavigator nav(&store);
  struct Case {
    Integer pos;
    TRiloFontStyles style;
  } cases[] = {{0, 0}, {1, 0}, {2, kStyleBold}, {3, kStyleBold}, {4, kStyleBold}, {5, 0}, {6, 0}, {8, 0}};
  for (const Case& c : cases) {
    nav.SetPos(c.pos);
    EXPECT_EQ(nav.GetStyle(), c.style) << c.pos;
  }
  store.SetStaticFormat(false);
  nav.SetPos(3);
  EXPECT_EQ(nav.GetStyle(), 0);
}

TEST_F(NavigatorTest, RecordsAtTheSameOffsetLieToTheRightUntilRightOfDyn) {
  store.Build("0123456789");
  store.AddRecord(0, 3, 1);
  store.AddRecord(0, 3, 2);
  store.AddRecord(0, 7, 3);
  const ParInfo* p = store.GetParPtr(0);
  ASSERT_EQ(p->DynCount, 3);
  EXPECT_EQ(p->Dyns[0].Context, 1);
  EXPECT_EQ(p->Dyns[1].Context, 2);
  TRiloNavigator nav(&store);
  nav.SetPos(3);
  EXPECT_EQ(nav.GetDynNb(), 0);
  nav.RightOfDyn();
  EXPECT_EQ(nav.GetDynNb(), 2);
  EXPECT_EQ(nav.GetContext(), 2);
  nav.SetPos(0);
  EXPECT_FALSE(nav.ForwardToDyn(2));
  EXPECT_EQ(nav.Pos, 0);
  EXPECT_TRUE(nav.ForwardToDyn(3));
  EXPECT_EQ(nav.Pos, 3);
  EXPECT_TRUE(nav.ForwardToDyn(3));  // same record again until moved past
  EXPECT_EQ(nav.GetDynNb(), 0);
  nav.SetPos(8);
  EXPECT_EQ(nav.GetDynNb(), 3);  // forward move advanced the cached index
  nav.SetPos(5);
  EXPECT_EQ(nav.GetDynNb(), 2);
}

TEST_F(NavigatorTest, ForwardAndBackWalkAcrossParagraphs) {
  store.Build("abc\ndef\nghi\njkl");
  store.AddRecord(2, 1, 5);  // absolute 10 + 1 = 11
  TRiloNavigator nav(&store);
  EXPECT_FALSE(nav.ForwardToDyn(8));
  EXPECT_EQ(nav.Pos, 0);
  EXPECT_TRUE(nav.ForwardToDyn(20));
  EXPECT_EQ(nav.Pos, 11);
  EXPECT_EQ(nav.GetParNb(), 2);
  nav.RightOfDyn();
  EXPECT_EQ(nav.GetContext(), 5);
  nav.SetPos(14);
  EXPECT_TRUE(nav.BackToDyn(0));
  EXPECT_EQ(nav.Pos, 11);
  EXPECT_EQ(nav.GetDynNb(), 0);  // the record is to the right again
  EXPECT_FALSE(nav.BackToDyn(0));
  nav.SetPos(14);
  EXPECT_FALSE(nav.BackToDyn(12));  // the record lies before Limit
  nav.SetPos(1);
  EXPECT_FALSE(nav.BackToDyn(0));   // first paragraph
}

TEST_F(NavigatorTest, AddDynThenRemoveDynRestoresTheRecords) {
  store.Build("hello\nworld");
  store.AddRecord(1, 2, 9);
  TRiloNavigator nav(&store);
  nav.SetPos(9);  // paragraph 1 offset 2, where the record is
  DynInfoRec r = EmptyDynInfo();
  r.Style = kDynStyled;
  r.Context = 4;
  nav.SetPos(8);
  nav.AddDyn(r);
  const ParInfo* p = store.GetParPtr(1);
  ASSERT_EQ(p->DynCount, 2);
  EXPECT_EQ(p->Dyns[0].Start, 1);
  EXPECT_EQ(nav.GetDynNb(), 1);
  EXPECT_EQ(nav.GetContext(), 4);
  nav.SetPos(store.TextLength);
  ASSERT_TRUE(nav.BackToDyn(0));
  ASSERT_TRUE(nav.BackToDyn(0));
  EXPECT_EQ(nav.GetOffset(), 1);
  nav.RemoveDyn();
  ASSERT_EQ(p->DynCount, 1);
  EXPECT_EQ(p->Dyns[0].Context, 9);
  // No record starts here: refused, nothing changes.
  nav.SetPos(10);
  try {
    nav.RemoveDyn();
    FAIL();
  } catch (const Exception& e) {
    EXPECT_STREQ(e.what(), "Internal RiloMemo error");
  }
  EXPECT_EQ(p->DynCount, 1);
}

TEST_F(NavigatorTest, RecordArrayGrowsWithOneSixtyFourthSpare) {
  store.Build("x");
  TRiloNavigator nav(&store);
  DynInfoRec r = EmptyDynInfo();
  const ParInfo* p = store.GetParPtr(0);
  for (int i = 0; i < 200; ++i) {
    nav.SetPos(0);
    const Integer before = p->DynCapacity;
    nav.AddDyn(r);
    if (p->DynCount > before) {
      EXPECT_EQ(p->DynCapacity, p->DynCount + p->DynCount / 64);
    } else {
      EXPECT_EQ(p->DynCapacity, before);
    }
  }
}

TEST_F(NavigatorTest, ContextNeedsAStyledRecord) {
  store.Build("abcdef");
  store.AddRecord(0, 2, 77, 0);  // Style byte 0: no dynamic style
  TRiloNavigator nav(&store);
  nav.SetPos(4);
  EXPECT_EQ(nav.GetpDynInfo()->Context, 77);
  EXPECT_EQ(nav.GetContext(), 0);
}

TEST_F(NavigatorTest, TextBufCopiesBreaksAsCRLF) {
  store.Build("ab\n\x02" "c\nd");
  TRiloNavigator nav(&store);
  struct Case {
    Integer pos, count;
    const char* text;
  } cases[] = {{0, 9, "ab\r\n\x02" "c\r\nd"}, {2, 3, "\r\n\x02"}, {3, 2, "\n\x02"}, {6, 3, "\r\nd"}, {8, 0, ""}};
  for (const Case& c : cases) {
    nav.SetPos(c.pos);
    std::string buf(size_t(c.count) + 1, '?');
    nav.GetTextBuf(buf.data(), c.count);
    EXPECT_EQ(std::string(buf.c_str()), c.text) << c.pos;
    EXPECT_EQ(buf[size_t(c.count)], '\0');
    EXPECT_EQ(nav.Pos, c.pos);
  }
  nav.SetPos(7);
  char small[8];
  EXPECT_THROW(nav.GetTextBuf(small, 3), ERangeError);  // would run past the end
}

TEST_F(NavigatorTest, AssignAndInvalidateKeepTheCacheRules) {
  store.Build("abc|def\nxy");
  TRiloNavigator a(&store), b(&store);
  a.SetPos(4);
  TLinesList* lines = b.GetNavLines();
  b.Assign(&a);
  EXPECT_EQ(b.Pos, 4);
  EXPECT_EQ(b.GetParLine(), 1);
  EXPECT_EQ(lines->Par, a.GetPar());
  b.Invalidate();
  EXPECT_EQ(b.Par, nullptr);
  EXPECT_EQ(b.ParNb, -1);
  EXPECT_EQ(b.Pos, 4);
  EXPECT_EQ(b.GetNavLines()->Par, store.GetParPtr(0));
  b.SetPos(9);
  EXPECT_EQ(b.GetNavLines()->Par, store.GetParPtr(1));
  a.GetDynNb();
  a.GetParLine();
  InvalidateNavs(store.NavList, 3, 0);
  EXPECT_EQ(a.DynNb, kInvalid);
  EXPECT_EQ(a.ParLine, kInvalid);
}

// Random positions and lines over many paragraphs (above the 32768 split of
// the estimate) agree with a direct model of the text.
TEST_F(NavigatorTest, LookupsOverManyParagraphsMatchAModel) {
  std::mt19937 rng(12345);
  std::string picture;
  std::vector<Integer> starts, firstLines, lengths, lineCounts;
  Integer pos = 0, line = 0;
  const int n = 70000;
  for (int i = 0; i < n; ++i) {
    const Integer len = Integer(rng() % (i % 1000 == 0 ? 400 : 12));
    const bool wrap = len > 4 && rng() % 3 == 0;
    for (Integer k = 0; k < len; ++k) {
      if (wrap && k == len / 2) picture.push_back('|');
      picture.push_back(char('a' + k % 26));
    }
    if (i + 1 < n) picture.push_back('\n');
    starts.push_back(pos);
    firstLines.push_back(line);
    lengths.push_back(len);
    lineCounts.push_back(wrap ? 2 : 1);
    pos += len + 2;
    line += wrap ? 2 : 1;
  }
  store.Build(picture);
  ASSERT_EQ(store.TotalLines, line);
  TRiloNavigator nav(&store);
  for (int t = 0; t < 20000; ++t) {
    const int par = int(rng() % n);
    const Integer off = Integer(rng() % (lengths[par] + 2));
    nav.SetPos(starts[par] + off);
    if (rng() % 2) nav.Invalidate();
    ASSERT_EQ(nav.GetParNb(), par);
    ASSERT_EQ(nav.GetOffset(), off);
    const int lpar = int(rng() % n);
    const Integer l = firstLines[lpar] + Integer(rng() % lineCounts[lpar]);
    nav.SetLineNb(l);
    ASSERT_EQ(nav.GetParNb(), lpar);
    ASSERT_EQ(nav.GetLineNb(), l);
  }
}

// A navigator kept while its position moves forward, as a walk from
// paragraph to paragraph moves it (into the next paragraph, over empty ones,
// onto line-break slots, past several at once, off the end), resolves every
// position as a fresh navigator does.
TEST_F(NavigatorTest, ForwardStepsIntoLaterParagraphsResolveAsFreshNavigators) {
  store.Build("ab\n\nc|de\n\n\nxyz\nq");
  std::mt19937 rng(7);
  for (int walk = 0; walk < 200; ++walk) {
    TRiloNavigator nav(&store);
    for (Integer pos = 0; pos <= store.TextLength + 1; pos += Integer(1 + rng() % (walk % 2 ? 3 : 9))) {
      nav.SetPos(pos);
      TRiloNavigator fresh(&store);
      fresh.SetPos(pos);
      ASSERT_EQ(nav.GetParNb(), fresh.GetParNb()) << pos;
      ASSERT_EQ(nav.GetOffset(), fresh.GetOffset()) << pos;
      ASSERT_EQ(nav.GetParLine(), fresh.GetParLine()) << pos;
      ASSERT_EQ(nav.GetDynNb(), fresh.GetDynNb()) << pos;
    }
    nav.SetPos(store.TextLength + 2);
    EXPECT_THROW(nav.GetParNb(), ERangeError);
  }
}

TEST(NavigatorOwnership, OwnerMustBeAMemoAndTheMemoFreesItsNavigators) {
  TComponent plain(nullptr);
  try {
    TRiloNavigator bad(&plain);
    FAIL();
  } catch (const Exception& e) {
    EXPECT_STREQ(e.what(), "Internal error: component is not a TRiloMemo");
  }
  int destroyed = 0;
  {
    TTestStore store;
    const Integer own = store.NavList->Count();
    auto* nav = new TRiloNavigator(&store);
    nav->OnDestroy = [&destroyed](TObject*) { ++destroyed; };
    EXPECT_EQ(store.NavList->Count(), own + 1);
    auto* gone = new TRiloNavigator(&store);
    delete gone;
    EXPECT_EQ(store.NavList->Count(), own + 1);
    TRiloNavigator detached(nullptr);
    EXPECT_EQ(detached.Memo, nullptr);
  }
  EXPECT_EQ(destroyed, 1);  // freed with the store
}

}  // namespace
