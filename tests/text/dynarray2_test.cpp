// The block array of records: geometry, growth, and edits in the middle that
// rearrange only the blocks around them.
#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <random>
#include <vector>

#include "platform/Exceptions.h"
#include "text/DynArray2.h"
#include "text/ParagraphsList.h"

namespace {

struct Rec40 {
  Integer Value;
  char Pad[36];
};
static_assert(sizeof(Rec40) == 40);

class TArray40 : public TDynArray2 {
 public:
  explicit TArray40(Integer BlockBytes = kBlockSize) { SetRecordSize(sizeof(Rec40), BlockBytes); }
  Integer& At(Integer i) { return static_cast<Rec40*>(GetPointer(i))->Value; }
  using TDynArray2::InsertGap;
  using TDynArray2::RemoveRange;
  using TDynArray2::TBlockChange;
};

TEST(DynArray2, GeometryOfA40ByteRecord) {
  TArray40 a;
  EXPECT_EQ(a.Stride, 48);
  EXPECT_EQ(a.PerBlock, 682);
  TParagraphsList pars;
  EXPECT_EQ(pars.RecordSize, sizeof(ParInfo));
  EXPECT_EQ(pars.Stride % 16, 0);
  EXPECT_EQ(pars.PerBlock, 32768 / pars.Stride);
}

TEST(DynArray2, CountCapacityAndBounds) {
  TArray40 a;
  a.SetCount(-5);
  EXPECT_EQ(a.Count, 0);
  a.SetCapacity(0);
  EXPECT_EQ(a.Blocks.Count(), 1);
  EXPECT_EQ(a.Capacity, a.PerBlock);
  a.SetCapacity(a.PerBlock + 1);
  EXPECT_EQ(a.Blocks.Count(), 2);
  EXPECT_EQ(a.Capacity, 2 * a.PerBlock);
  a.SetCount(3);
  EXPECT_NO_THROW(a.GetPointer(2));
  EXPECT_THROW(a.GetPointer(3), ERangeError);
  EXPECT_THROW(a.GetPointer(-1), ERangeError);
  try {
    a.GetPointer(a.Count);
  } catch (const ERangeError& e) {
    EXPECT_STREQ(e.what(), "List index out of bounds");
  }
  a.SetCapacity(1);  // shrinking below the count cuts the count
  EXPECT_EQ(a.Blocks.Count(), 1);
  EXPECT_LE(a.Count, a.Capacity);
}

TEST(DynArray2, RecordsNeverMoveWhileTheArrayGrows) {
  TArray40 a;
  Rec40 r{};
  r.Value = 7;
  a.Add(&r);
  void* first = a.GetPointer(0);
  for (Integer i = 1; i < 5000; ++i) {
    r.Value = i;
    EXPECT_EQ(a.Add(&r), i);
  }
  EXPECT_EQ(a.GetPointer(0), first);
  EXPECT_EQ(a.At(0), 7);
  EXPECT_EQ(a.At(4999), 4999);
}

// Edits in the middle against a vector, with four records per block so that
// blocks split and merge all the time. Records in blocks the edit did not
// report as rearranged keep their addresses, and blocks stay more than half
// full on average (no two neighbours would fit into one after a removal).
TEST(DynArray2, GapsAndRemovalsMatchAVectorAndMoveOnlyWhatTheyReport) {
  TArray40 a(4 * 48);
  ASSERT_EQ(a.PerBlock, 4);
  std::vector<Integer> model;
  std::mt19937 rng(7);
  Integer next = 1;
  auto check = [&](const TArray40::TBlockChange& c, const std::map<Integer, void*>& before, bool removal) {
    ASSERT_EQ(a.Count, Integer(model.size()));
    Integer total = 0;
    for (Integer b = 0; b < a.UsedBlocks(); ++b) {
      ASSERT_GE(a.BlockCount(b), 1);
      ASSERT_LE(a.BlockCount(b), a.PerBlock);
      ASSERT_EQ(a.BlockFirst(b), total);
      total += a.BlockCount(b);
      if (removal && b >= c.First && b + 1 < c.First + c.Added) {
        ASSERT_GT(a.BlockCount(b) + a.BlockCount(b + 1), a.PerBlock) << "block " << b;
      }
    }
    ASSERT_EQ(total, a.Count);
    for (Integer k = 0; k < a.Count; ++k) {
      ASSERT_EQ(a.At(k), model[size_t(k)]) << k;
      const Integer b = a.BlockOf(k);
      ASSERT_EQ(a.GetPointer(k), a.BlockData(b) + size_t(k - a.BlockFirst(b)) * a.Stride);
      const auto was = before.find(a.At(k));
      if (was != before.end() && (b < c.First || b >= c.First + c.Added)) {
        ASSERT_EQ(a.GetPointer(k), was->second) << "record " << a.At(k) << " moved outside the reported blocks";
      }
    }
  };
  for (int step = 0; step < 3000; ++step) {
    std::map<Integer, void*> before;
    for (Integer k = 0; k < a.Count; ++k) before[a.At(k)] = a.GetPointer(k);
    const bool insert = a.Count == 0 || rng() % 100 < 55;
    if (insert) {
      const Integer at = Integer(rng() % (model.size() + 1));
      const Integer n = rng() % 10 == 0 ? Integer(rng() % 23) : Integer(rng() % 3) + 1;
      const auto c = a.InsertGap(at, n);
      for (Integer k = 0; k < n; ++k) {
        a.At(at + k) = next;
        model.insert(model.begin() + at + k, next++);
      }
      check(c, before, false);
    } else {
      const Integer at = Integer(rng() % model.size());
      const Integer n = std::min<Integer>(Integer(model.size()) - at, rng() % 8 == 0 ? Integer(rng() % 30) : 1);
      const auto c = a.RemoveRange(at, n);
      model.erase(model.begin() + at, model.begin() + at + n);
      check(c, before, true);
    }
    if (::testing::Test::HasFatalFailure()) return;
  }
  EXPECT_THROW(a.InsertGap(a.Count + 1, 1), ERangeError);
  EXPECT_THROW(a.InsertGap(-1, 1), ERangeError);
  EXPECT_THROW(a.RemoveRange(a.Count - 1, 2), ERangeError);
  EXPECT_THROW(a.RemoveRange(-1, 1), ERangeError);
}

// Part-filled blocks after edits: a capacity that still covers the count
// keeps every record, and appending goes on after the last record.
TEST(DynArray2, CapacityAndAppendingAfterEditsInTheMiddle) {
  TArray40 a(4 * 48);
  Rec40 r{};
  for (Integer i = 0; i < 40; ++i) {
    r.Value = i;
    a.Add(&r);
  }
  a.RemoveRange(5, 3);   // part-fills a block
  a.InsertGap(20, 1);    // splits another
  a.At(20) = 1000;
  std::vector<Integer> expect;
  for (Integer k = 0; k < a.Count; ++k) expect.push_back(a.At(k));
  a.SetCapacity(a.Count);
  ASSERT_EQ(a.Count, Integer(expect.size()));
  for (Integer k = 0; k < a.Count; ++k) ASSERT_EQ(a.At(k), expect[size_t(k)]) << k;
  EXPECT_GE(a.Capacity, a.Count);
  for (Integer i = 0; i < 9; ++i) {
    r.Value = 2000 + i;
    const Integer at = a.Add(&r);
    expect.push_back(r.Value);
    EXPECT_EQ(at, Integer(expect.size()) - 1);
  }
  for (Integer k = 0; k < a.Count; ++k) ASSERT_EQ(a.At(k), expect[size_t(k)]) << k;
  a.SetCount(3);
  EXPECT_EQ(a.At(2), expect[2]);
  EXPECT_THROW(a.GetPointer(3), ERangeError);
}

}  // namespace
