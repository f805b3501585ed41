// Style codes, shared start states and the column helpers on paragraph text.
#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <string>

#include "platform/SysUtils.h"
#include "text/Records.h"

namespace {

TEST(StyleCodes, EachCodeTogglesItsBitAndOthersNothing) {
  struct Case {
    int code;
    Byte bit;
  } cases[] = {{1, kStyleItalic}, {2, kStyleBold}, {3, kStyleHighlight}, {4, kStyleAltFont}, {21, kStyleUnderline},
               {0, 0},  {5, 0},    {9, 0},         {13, 0},           {22, 0},           {'a', 0}, {255, 0}};
  for (const Case& c : cases) {
    TRiloFontStyles s = kStyleStrikeOut;
    ApplyStyleCode(s, Char(c.code));
    EXPECT_EQ(s, Byte(kStyleStrikeOut ^ c.bit)) << "code " << c.code;
    ApplyStyleCode(s, Char(c.code));
    EXPECT_EQ(s, kStyleStrikeOut) << "code " << c.code << " twice";
    EXPECT_EQ(IsStyleCode(Char(c.code)), c.bit != 0);
  }
}

// The fast scan finds the same code a byte-by-byte walk finds, wherever the
// code sits relative to the scan's steps and whatever surrounds it (tabs and
// other control characters below 22 are no codes).
TEST(StyleCodes, FindStyleCodeAgreesWithAByteWalk) {
  std::mt19937 rng(5);
  const char filler[] = {'a', ' ', '\t', '\x05', '\x0b', '\x14', '\x16', '\x7f', '\x80', '\xff'};
  for (int round = 0; round < 3000; ++round) {
    const Integer len = Integer(rng() % 300);
    std::string text(size_t(len), 'x');
    for (char& c : text) c = filler[rng() % sizeof(filler)];  // no code yet
    const int codes = rng() % 3;
    for (int k = 0; k < codes && len > 0; ++k) text[rng() % size_t(len)] = "\x01\x02\x03\x04\x15"[rng() % 5];
    const Integer from = len == 0 ? 0 : Integer(rng() % size_t(len + 1));
    Integer expect = from;
    while (expect < len && !IsStyleCode(text[size_t(expect)])) ++expect;
    ASSERT_EQ(FindStyleCode(text.data(), from, len), expect) << "round " << round;
  }
  EXPECT_EQ(FindStyleCode(nullptr, 0, 0), 0);
}

TEST(DynState, SameStateComparesFlagsAndOpenKeysOnly) {
  DynInfoRec a = EmptyDynInfo(), b = EmptyDynInfo();
  EXPECT_EQ(a.Level, -1);
  b.Context = 7;  // unstyled records differ in nothing that counts
  EXPECT_TRUE(SameDynState(a, b));
  a.Style = b.Style = kDynStyled | kDynRegion;
  a.Level = b.Level = 1;
  a.KeyStack[0] = b.KeyStack[0] = 3;
  a.KeyStack[1] = b.KeyStack[1] = 4;
  a.KeyStack[5] = 99;  // above Level: not open
  EXPECT_TRUE(SameDynState(a, b));
  b.KeyStack[1] = 5;
  EXPECT_FALSE(SameDynState(a, b));
  b.KeyStack[1] = 4;
  b.Level = 0;
  EXPECT_FALSE(SameDynState(a, b));
  b.Level = 1;
  b.Style = kDynStyled;
  EXPECT_FALSE(SameDynState(a, b));
}

TEST(DynState, SharedRecordLivesUntilTheLastReference) {
  DynInfoRec r = EmptyDynInfo();
  r.Context = 42;
  DynInfoRec* p = CloneDynState(r);
  EXPECT_EQ(p->RefCount(), 1);
  EXPECT_EQ(p->Context, 42);
  DynInfoRec* q = ShareDynState(p);
  EXPECT_EQ(q, p);
  EXPECT_EQ(p->RefCount(), 2);
  ReleaseDynState(q);
  EXPECT_EQ(q, nullptr);
  EXPECT_EQ(p->RefCount(), 1);
  ReleaseDynState(p);  // frees; the sanitizer build reports a leak otherwise
  EXPECT_EQ(p, nullptr);
  ReleaseDynState(p);  // nil is allowed
}

struct ColumnCase {
  const char* text;
  Integer column;
  Integer tab;
  bool skipCodes;
  Integer offset;
  Integer shortfall;
};

TEST(ColumnHelpers, WalkCellsWithTabsAndCodes) {
  const ColumnCase cases[] = {
      {"abcdef", 3, 8, true, 3, 0},
      {"abc", 10, 8, true, 3, 7},      // short paragraph: blanks needed
      {"a\tb", 4, 8, true, 1, 3},      // the tab would pass column 4: not taken
      {"a\tb", 8, 8, true, 2, 0},      // the tab lands exactly on 8
      {"a\tb", 9, 4, true, 3, 4},      // tab to 4, b to 5
      {"\x02" "ab", 1, 8, true, 2, 0}, // the code is zero-width...
      {"\x02" "ab", 1, 8, false, 1, 0},  // ...unless codes count
      {"ab\x02", 2, 8, true, 2, 0},    // column reached: the walk stops before the code
      {"", 3, 8, true, 0, 3},
      {"abc", 0, 8, true, 0, 0},
      {"\tx", 1, 0, true, 1, 0},       // a zero tab size counts a tab as one cell
  };
  for (const ColumnCase& c : cases) {
    ParInfo p{};
    p.Length = Integer(std::strlen(c.text));
    p.Text = p.Length ? StrNew(c.text) : nullptr;
    EXPECT_EQ(ColumnToOffset(&p, c.column, c.tab, c.skipCodes), c.offset) << c.text << " col " << c.column;
    EXPECT_EQ(ColumnShortfall(&p, c.column, c.tab, c.skipCodes), c.shortfall) << c.text << " col " << c.column;
    StrDispose(p.Text);
  }
}

TEST(DynCapacity, GrowsShrinksAndLowersTheCount) {
  ParInfo p{};
  SetDynCapacity(p, 10);
  ASSERT_NE(p.Dyns, nullptr);
  EXPECT_EQ(p.DynCapacity, 10);
  p.DynCount = 8;
  SetDynCapacity(p, 5);
  EXPECT_EQ(p.DynCount, 5);
  SetDynCapacity(p, 0);
  EXPECT_EQ(p.Dyns, nullptr);
  EXPECT_EQ(p.DynCount, 0);
}

}  // namespace
