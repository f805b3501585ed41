// The paragraph storage of a memo: creation, whole-text reading, the shared
// scratch objects and the invariant check.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>

#include "text/TestStore.h"

namespace {

TEST(TextStore, NewStoreHoldsOneEmptyParagraph) {
  TTestStore store;
  EXPECT_EQ(store.GetParCount(), 1);
  EXPECT_EQ(store.TextLength, 0);
  EXPECT_EQ(store.TotalLines, 1);
  const ParInfo* p = store.GetParPtr(0);
  EXPECT_EQ(p->Length, 0);
  EXPECT_EQ(p->Text, nullptr);
  EXPECT_EQ(p->Foregnd, -1);
  EXPECT_EQ(p->Backgnd, -1);
  EXPECT_EQ(p->LineCount, 1);
  ASSERT_NE(p->StartDynState, nullptr);
  EXPECT_EQ(p->StartDynState->Start, 1);  // reference count
  EXPECT_EQ(p->StartDynState->Style, 0);
  EXPECT_FALSE(p->Formatted);
  EXPECT_TRUE(p->StartStopParsed);
  EXPECT_TRUE(p->KeywordsApplied);
  EXPECT_EQ(FindBrokenInvariant(store), 0);
  EXPECT_GE(store.NavList->Count(), 13);  // its own navigators
}

// Positions count the CR and the LF of each break: in "ab\nc", a and b take 0 and 1, the break 2
// and 3, so paragraph 1 starts at 4. The last paragraph has no break, which makes TextLength 5.
// With "ab\n" an empty last paragraph starts at 4, exactly at TextLength.
TEST(TextStore, PositionsCountTwoPerBreak) {
  TTestStore store;
  store.Build("ab\nc");
  EXPECT_EQ(store.ParStart(1), 4);
  EXPECT_EQ(store.TextLength, 5);
  store.Build("ab\n");
  EXPECT_EQ(store.ParStart(1), store.TextLength);
  EXPECT_EQ(FindBrokenInvariant(store), 0);
}

// The size passed in includes the terminator, so the result is the smaller of size - 1 and 7. Size
// 4 yields "ab\r", cutting a break in half; size 0 writes nothing, not even the terminator.
TEST(TextStore, GetTextBufCopiesAsMuchAsTheBufferHolds) {
  TTestStore store;
  store.Build("ab\n\x02" "cd");
  // The literal is split because a hex escape takes every hex digit after it, so "\x02cd" would
  // swallow the c and d.
  const std::string whole = "ab\r\n\x02" "cd";
  ASSERT_EQ(store.TextLength, Integer(whole.size()));
  struct Case {
    Integer bufSize;
    Integer returned;
  } cases[] = {{1, 0}, {2, 1}, {4, 3}, {8, 7}, {9, 7}, {100, 7}};
  for (const Case& c : cases) {
    // The buffer starts as question marks, so a missing terminator shows up as extra characters in
    // the comparison below.
    std::string buf(size_t(c.bufSize), '?');
    EXPECT_EQ(store.GetTextBuf(buf.data(), c.bufSize), c.returned) << c.bufSize;
    EXPECT_EQ(std::string(buf.c_str()), whole.substr(0, size_t(c.returned))) << c.bufSize;
  }
  char none = 'x';
  EXPECT_EQ(store.GetTextBuf(&none, 0), 0);
  EXPECT_EQ(none, 'x');
  // The shared navigator is left unattached.
  EXPECT_EQ(TRiloTextStore::SharedNav(0)->Memo, nullptr);
}

TEST(TextStore, SetTextBufWithNothingOnAnEmptyStoreDoesNothing) {
  TTestStore store;  // its LoadFromStream throws, so reaching it would fail
  EXPECT_NO_THROW(store.SetTextBuf(""));
  EXPECT_NO_THROW(store.SetTextBuf(nullptr));
  EXPECT_FALSE(store.getModified());
}

// Counts are compared with the value at entry, so the test holds even if other stores are alive.
// The pointer taken under a must survive both the creation and the destruction of b.
TEST(TextStore, SharedScratchObjectsLiveWhileAnyStoreDoes) {
  const int before = TRiloTextStore::InstanceCount();
  {
    TTestStore a;
    EXPECT_EQ(TRiloTextStore::InstanceCount(), before + 1);
    ASSERT_NE(TRiloTextStore::SharedParList(), nullptr);
    TRiloNavigator* nav = TRiloTextStore::SharedNav(2);
    {
      TTestStore b;
      EXPECT_EQ(TRiloTextStore::InstanceCount(), before + 2);
      EXPECT_EQ(TRiloTextStore::SharedNav(2), nav);
    }
    EXPECT_EQ(TRiloTextStore::SharedNav(2), nav);
    // Valid indexes end at 2; the next one raises instead of returning nil.
    EXPECT_THROW(TRiloTextStore::SharedNav(3), ERangeError);
  }
  EXPECT_EQ(TRiloTextStore::InstanceCount(), before);
  // The scratch objects go away with the last store, so nil can be expected only if none existed
  // at entry.
  if (before == 0) {
    EXPECT_EQ(TRiloTextStore::SharedParList(), nullptr);
  }
}

// Each corruption breaks exactly the invariant it names.
TEST(TextStore, FindBrokenInvariantNamesTheFirstBrokenRule) {
  // For a rule about one paragraph, detail is that paragraph's index. For the totals, rules 5 and
  // 6, it is 3 here, the number of paragraphs built.
  struct Case {
    const char* name;
    std::function<void(TTestStore&)> corrupt;
    int invariant;
    Integer detail;
  } cases[] = {
      {"FirstLine", [](TTestStore& s) { s.GetParPtr(1)->FirstLine++; }, 1, 1},
      {"StartOffset", [](TTestStore& s) { s.GetParPtr(2)->StartOffset--; }, 2, 2},
      {"line start", [](TTestStore& s) { s.GetParPtr(0)->Line(1).Start++; }, 3, 0},
      {"first line start", [](TTestStore& s) { s.GetParPtr(2)->Line(0).Start = 1; }, 3, 2},
      {"last stop", [](TTestStore& s) { s.GetParPtr(1)->Line(0).Stop = 1; }, 4, 1},
      {"TextLength", [](TTestStore& s) { s.TextLength++; }, 5, 3},
      {"TotalLines", [](TTestStore& s) { s.TotalLines--; }, 6, 3},
      {"record order", [](TTestStore& s) {
         // Records are added at 2 and 3, then the second is moved to 1, leaving the order 2, 1.
         s.AddRecord(1, 2, 0);
         s.AddRecord(1, 3, 0);
         s.GetParPtr(1)->Dyns[1].Start = 1;
       }, 7, 1},
      {"record count", [](TTestStore& s) { s.GetParPtr(2)->DynCount = 1; }, 7, 2},
  };
  for (const Case& c : cases) {
    TTestStore store;
    // The first paragraph must wrap, since the "line start" case changes its Line(1).
    store.Build("abc|def\nxyz\nlast");
    ASSERT_EQ(FindBrokenInvariant(store), 0);
    c.corrupt(store);
    Integer detail = -1;
    EXPECT_EQ(FindBrokenInvariant(store, &detail), c.invariant) << c.name;
    EXPECT_EQ(detail, c.detail) << c.name;
    store.Build("");  // leave something the destructor can free
  }
}

}  // namespace
