// The paragraph list and the positions it derives: every start and first line
// equals the sum over the records before it, whatever sequence of shifts,
// insertions and removals led there, and lookups agree with a linear scan.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <random>
#include <vector>

#include "platform/Exceptions.h"
#include "text/ParagraphsList.h"

namespace {

ParInfo Record(Integer Length, Integer Lines) {
  ParInfo p;
  std::memset(&p, 0, sizeof(p));
  p.Length = Length;
  p.LineCount = Lines;
  return p;
}

// What the list must hold: lengths and line counts, positions by summing.
struct Model {
  std::vector<Integer> Length, Lines;
  Integer Start(size_t i) const {
    Integer s = 0;
    for (size_t j = 0; j < i; ++j) s += Length[j] + 2;
    return s;
  }
};

void ExpectSame(const TParagraphsList& L, const Model& M, std::mt19937& Rng) {
  ASSERT_EQ(L.Count, Integer(M.Length.size()));
  Integer start = 0, line = 0;
  std::vector<Integer> starts, lines;
  for (Integer i = 0; i < L.Count; ++i) {
    ASSERT_EQ(L.GetParPointers(i)->Length, M.Length[size_t(i)]) << i;
    ASSERT_EQ(L.ParStart(i), start) << "paragraph " << i;
    ASSERT_EQ(L.ParFirstLine(i), line) << "paragraph " << i;
    starts.push_back(start);
    lines.push_back(line);
    start += M.Length[size_t(i)] + 2;
    line += M.Lines[size_t(i)];
  }
  if (L.Count == 0) return;
  // Lookups: the last paragraph starting at or before the value, by scan.
  for (int probe = 0; probe < 40; ++probe) {
    const Integer pos = Integer(Rng() % unsigned(start + 3));
    const Integer expect = Integer(std::upper_bound(starts.begin(), starts.end(), pos) - starts.begin()) - 1;
    ASSERT_EQ(L.FindByPos(pos), expect) << "position " << pos;
    const Integer ln = Integer(Rng() % unsigned(line + 3));
    const Integer expectLine = Integer(std::upper_bound(lines.begin(), lines.end(), ln) - lines.begin()) - 1;
    ASSERT_EQ(L.FindByLine(ln), std::max(expectLine, 0)) << "line " << ln;
  }
}

// Random edits of every kind the memo makes, with blocks of 3 records and of
// the real size, against the model.
void RunModel(Integer BlockBytes, unsigned Seed, int Steps, int Initial) {
  TParagraphsList list(BlockBytes);
  TParagraphsList src;
  Model m;
  std::mt19937 rng(Seed);
  auto randomRecord = [&]() { return Record(Integer(rng() % 50), Integer(rng() % 4) + (rng() % 5 == 0 ? 0 : 1)); };
  for (int i = 0; i < Initial; ++i) {
    const ParInfo p = randomRecord();
    list.Add(&p);
    m.Length.push_back(p.Length);
    m.Lines.push_back(p.LineCount);
  }
  for (int step = 0; step < Steps; ++step) {
    const unsigned kind = rng() % 10;
    const Integer n = list.Count;
    if (kind < 4 && n > 0) {
      // A paragraph's length or line count changes; the ones behind move.
      const Integer i = Integer(rng() % unsigned(n));
      ParInfo* p = list.GetParPointers(i);
      const Integer newLen = std::max(p->Length + Integer(rng() % 7) - 3, 0);
      const Integer newLines = Integer(rng() % 4);
      const Integer dS = newLen - p->Length, dL = newLines - p->LineCount;
      p->Length = newLen;
      p->LineCount = newLines;
      list.ShiftFrom(i + 1, dS, dL);
      m.Length[size_t(i)] = newLen;
      m.Lines[size_t(i)] = newLines;
    } else if (kind < 6) {
      const Integer at = Integer(rng() % unsigned(n + 1));
      const Integer k = rng() % 6 == 0 ? Integer(rng() % 40) : Integer(rng() % 3) + 1;
      src.SetCount(0);
      for (Integer j = 0; j < k; ++j) {
        const ParInfo p = randomRecord();
        src.Add(&p);
        m.Length.insert(m.Length.begin() + at + j, p.Length);
        m.Lines.insert(m.Lines.begin() + at + j, p.LineCount);
      }
      list.InsertRecords(at, src, 0, k);
    } else if (kind < 8 && n > 0) {
      const Integer at = Integer(rng() % unsigned(n));
      const Integer k = std::min<Integer>(n - at, rng() % 6 == 0 ? Integer(rng() % 40) : 1);
      list.RemoveRecords(at, k);
      m.Length.erase(m.Length.begin() + at, m.Length.begin() + at + k);
      m.Lines.erase(m.Lines.begin() + at, m.Lines.begin() + at + k);
    } else if (kind < 9) {
      // m old paragraphs replaced by k new ones, as a multi-paragraph edit does.
      const Integer at = Integer(rng() % unsigned(n + 1));
      const Integer old = std::min<Integer>(n - at, Integer(rng() % 4));
      const Integer k = Integer(rng() % 5);
      src.SetCount(0);
      m.Length.erase(m.Length.begin() + at, m.Length.begin() + at + old);
      m.Lines.erase(m.Lines.begin() + at, m.Lines.begin() + at + old);
      for (Integer j = 0; j < k; ++j) {
        const ParInfo p = randomRecord();
        src.Add(&p);
        m.Length.insert(m.Length.begin() + at + j, p.Length);
        m.Lines.insert(m.Lines.begin() + at + j, p.LineCount);
      }
      list.ReplaceRecords(at, old, src);
    } else {
      const ParInfo p = randomRecord();
      list.Add(&p);
      m.Length.push_back(p.Length);
      m.Lines.push_back(p.LineCount);
    }
    ExpectSame(list, m, rng);
    if (::testing::Test::HasFatalFailure()) {
      ADD_FAILURE() << "after step " << step << " (seed " << Seed << ")";
      return;
    }
  }
}

TEST(ParagraphsList, PositionsFollowRandomEditsWithSmallBlocks) { RunModel(3 * 112, 1, 4000, 20); }
TEST(ParagraphsList, PositionsFollowRandomEditsWithRealBlocks) { RunModel(TDynArray2::kBlockSize, 2, 1500, 3000); }

// Typing in one place moves the pending shifts a little at a time; jumping
// between far places moves them back and forth. Both keep every position.
TEST(ParagraphsList, ShiftsAtScatteredAndRepeatedPlaces) {
  TParagraphsList list;
  Model m;
  for (Integer i = 0; i < 3000; ++i) {
    const ParInfo p = Record(i % 17, 1 + i % 3);
    list.Add(&p);
    m.Length.push_back(p.Length);
    m.Lines.push_back(p.LineCount);
  }
  const Integer places[] = {1500, 1500, 1501, 10, 2999, 1, 700, 700, 2500, 292, 293, 584, 0 + 1};
  for (Integer i : places) {
    list.GetParPointers(i)->Length += 3;
    list.ShiftFrom(i + 1, 3, 0);
    m.Length[size_t(i)] += 3;
    list.GetParPointers(i)->LineCount += 2;
    list.ShiftFrom(i + 1, 0, 2);
    m.Lines[size_t(i)] += 2;
  }
  std::mt19937 rng(3);
  ExpectSame(list, m, rng);
}

TEST(ParagraphsList, CopiesCarryTruePositionsAndSlotsKeepTheirs) {
  TParagraphsList list;
  for (Integer i = 0; i < 700; ++i) {
    const ParInfo p = Record(5, 2);
    list.Add(&p);
  }
  list.GetParPointers(300)->Length = 9;
  list.ShiftFrom(301, 4, 0);
  ParInfo out;
  list.GetItem(650, out);
  EXPECT_EQ(out.StartOffset, 650 * 7 + 4);
  EXPECT_EQ(out.FirstLine, 650 * 2);
  // A record stored over a slot takes that slot's place in the text, not the
  // position its copy claims.
  ParInfo in = Record(5, 2);
  in.StartOffset = 12345;
  in.FirstLine = 999;
  list.SetItem(650, in);
  EXPECT_EQ(list.ParStart(650), 650 * 7 + 4);
  EXPECT_EQ(list.ParFirstLine(650), 1300);
}

TEST(ParagraphsList, BadIndexesRaiseAndChangeNothing) {
  TParagraphsList list;
  TParagraphsList src;
  const ParInfo p = Record(3, 1);
  for (int i = 0; i < 5; ++i) list.Add(&p);
  src.Add(&p);
  const std::function<void()> bad[] = {
      [&] { list.ParStart(5); },
      [&] { list.ParStart(-1); },
      [&] { list.ParFirstLine(5); },
      [&] { list.ShiftFrom(-1, 1, 0); },
      [&] { list.InsertRecords(6, src, 0, 1); },
      [&] { list.InsertRecords(0, src, 0, 2); },
      [&] { list.RemoveRecords(4, 2); },
      [&] { list.RemoveRecords(-1, 1); },
      [&] { list.ReplaceRecords(4, 2, src); },
  };
  for (const auto& f : bad) EXPECT_THROW(f(), ERangeError);
  ASSERT_EQ(list.Count, 5);
  for (Integer i = 0; i < 5; ++i) EXPECT_EQ(list.ParStart(i), 5 * i);
  list.ShiftFrom(5, 100, 100);  // nothing behind the last paragraph
  EXPECT_EQ(list.ParStart(4), 20);
}

}  // namespace
