// The block array of records, the paragraph list's gap moves and the line accessor.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "platform/Exceptions.h"
#include "text/DynArray2.h"

namespace {

struct Rec40 {
  Integer Value;
  char Pad[36];
};
static_assert(sizeof(Rec40) == 40);

class TArray40 : public TDynArray2 {
 public:
  TArray40() { SetRecordSize(sizeof(Rec40)); }
  Integer& At(Integer i) { return static_cast<Rec40*>(GetPointer(i))->Value; }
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

// Gap moves across block boundaries, compared with a vector.
TEST(ParagraphsList, InsertGapAndRemoveRangeMatchAVector) {
  struct Op {
    bool insert;
    Integer index;
    Integer n;
  };
  TParagraphsList list;
  const Integer per = list.PerBlock;
  const Op ops[] = {{true, 0, 3 * per + 5}, {true, per - 1, 7},  {false, 2, per + 3}, {true, 5, 2 * per},
                    {false, 0, 1},          {true, 0, 0},        {false, per, 0},     {true, 17, -4},
                    {false, 1, 2 * per + 1}, {true, 0, 1}};
  std::vector<Integer> model;
  Integer next = 1;
  for (const Op& op : ops) {
    if (op.insert && op.n >= 0) {
      list.InsertGap(op.index, op.n);
      for (Integer k = 0; k < op.n; ++k) {
        list.GetParPointers(op.index + k)->Length = next;
        model.insert(model.begin() + op.index + k, next++);
      }
    } else {
      const Integer n = op.insert ? -op.n : op.n;
      list.RemoveRange(op.index, n);
      model.erase(model.begin() + op.index, model.begin() + op.index + n);
    }
    ASSERT_EQ(list.Count, Integer(model.size()));
    for (Integer k = 0; k < list.Count; ++k) ASSERT_EQ(list.GetParPointers(k)->Length, model[k]) << k;
  }
  EXPECT_THROW(list.InsertGap(list.Count + 1, 1), ERangeError);
  EXPECT_THROW(list.RemoveRange(list.Count - 1, 2), ERangeError);
  EXPECT_THROW(list.RemoveRange(-1, 1), ERangeError);
}

TEST(ParagraphsList, ItemCopiesGoThroughTheBoundsCheck) {
  TParagraphsList list;
  ParInfo p{};
  p.Length = 12;
  list.Add(&p);
  ParInfo q{};
  list.GetItem(0, q);
  EXPECT_EQ(q.Length, 12);
  q.Length = 13;
  list.SetItem(0, q);
  EXPECT_EQ(list.GetParPointers(0)->Length, 13);
  EXPECT_THROW(list.GetItem(1, q), ERangeError);
  EXPECT_THROW(list.SetItem(-1, q), ERangeError);
}

TEST(LinesList, LineZeroLivesInTheParagraphAndTheRestInMoreLines) {
  ParInfo p{};
  p.LineCount = 1;
  TLinesList lines;
  lines.Par = &p;
  EXPECT_EQ(lines.GetLinesPointer(0), &p.FirstLineInfo);
  EXPECT_THROW(lines.GetLinesPointer(1), ERangeError);
  LineInfo li{};
  li.Start = 5;
  li.Stop = 9;
  EXPECT_EQ(lines.Add(li), 1);
  EXPECT_EQ(lines.GetCount(), 2);
  EXPECT_EQ(lines.GetLinesPointer(1), &p.MoreLines[0]);
  LineInfo out{};
  lines.GetItem(1, out);
  EXPECT_EQ(out.Stop, 9);
  EXPECT_THROW(lines.GetItem(2, out), ERangeError);
  EXPECT_THROW(lines.GetLinesPointer(-1), ERangeError);
  lines.SetCount(1);
  EXPECT_EQ(p.MoreLines, nullptr);
  EXPECT_THROW(lines.SetCount(MaxInt), EOutOfMemory);
  EXPECT_EQ(p.LineCount, 1);  // unchanged by the refused size
}

}  // namespace
