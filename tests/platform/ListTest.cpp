/*
 * Exercises TList as an ordered array of raw pointers: adding, removing, moving, packing and
 * resizing, plus the errors for bad indexes. Each test builds its own list, mostly through Fill,
 * and compares pointers by identity without reading what they point to. The array behind P is
 * shared but never written, so the tests do not affect each other.
 */
#include <gtest/gtest.h>

#include "platform/Exceptions.h"
#include "platform/classes/List.h"

namespace {

// Only the addresses matter: they give eight distinct non-null pointers, so P takes 0 to 7.
int cells[8];
Pointer P(int i) { return &cells[i]; }

void Fill(TList& l, std::initializer_list<Pointer> items) {
  for (Pointer p : items) l.Add(p);
}

}  // namespace

// Add returns the index of the new item. Remove returns the index the item had, or -1 if absent,
// while Extract returns the pointer itself, or null if absent.
TEST(List, AddInsertDeleteKeepOrder) {
  TList l;
  EXPECT_EQ(l.Add(P(0)), 0);
  EXPECT_EQ(l.Add(P(2)), 1);
  l.Insert(1, P(1));
  l.Insert(3, P(3));  // inserting at Count appends
  ASSERT_EQ(l.Count(), 4);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(l[i], P(i));
  l.Delete(0);
  EXPECT_EQ(l.First(), P(1));
  EXPECT_EQ(l.Last(), P(3));
  EXPECT_EQ(l.Remove(P(2)), 1);
  EXPECT_EQ(l.Remove(P(7)), -1);
  EXPECT_EQ(l.IndexOf(P(3)), 1);
  EXPECT_EQ(l.Extract(P(3)), P(3));
  EXPECT_EQ(l.Extract(P(3)), nullptr);
  EXPECT_EQ(l.Count(), 1);
}

// From 0 1 2 1 3, removal from the end takes index 3 and leaves 0 1 2 3; removal from the
// beginning then takes index 1 and leaves 0 2 3.
TEST(List, RemoveItemTakesTheFirstOrTheLastOccurrence) {
  TList l;
  Fill(l, {P(0), P(1), P(2), P(1), P(3)});
  EXPECT_EQ(l.RemoveItem(P(1), TList::TDirection::FromEnd), 3);
  EXPECT_EQ(l.RemoveItem(P(1), TList::TDirection::FromBeginning), 1);
  EXPECT_EQ(l.RemoveItem(P(1), TList::TDirection::FromEnd), -1);
  ASSERT_EQ(l.Count(), 3);
  EXPECT_EQ(l[0], P(0));
  EXPECT_EQ(l[1], P(2));
  EXPECT_EQ(l[2], P(3));
}

// The list holds two items, so valid indexes are 0 and 1. Insert also accepts 2, the append
// position, but Move does not accept it as a target. Exchange must report the bad index of its
// pair.
TEST(List, IndexErrorsNameTheIndex) {
  TList l;
  Fill(l, {P(0), P(1)});
  struct Case {
    const char* what;
    std::function<void()> op;
    const char* message;
  } cases[] = {
      {"Get -1", [&] { l.Get(-1); }, "List index out of bounds (-1)"},
      {"Get Count", [&] { l.Get(2); }, "List index out of bounds (2)"},
      {"Put", [&] { l.Put(5, nullptr); }, "List index out of bounds (5)"},
      {"Delete", [&] { l.Delete(2); }, "List index out of bounds (2)"},
      {"Insert past Count", [&] { l.Insert(3, nullptr); }, "List index out of bounds (3)"},
      {"Exchange", [&] { l.Exchange(0, 9); }, "List index out of bounds (9)"},
      {"Move", [&] { l.Move(0, 2); }, "List index out of bounds (2)"},
      {"operator[]", [&] { l[4] = nullptr; }, "List index out of bounds (4)"},
      {"capacity below count", [&] { l.SetCapacity(1); }, "List capacity out of bounds (1)"},
      {"negative count", [&] { l.SetCount(-1); }, "List count out of bounds (-1)"},
  };
  for (auto& c : cases) {
    try {
      c.op();
      ADD_FAILURE() << c.what << " did not throw";
    } catch (const EListError& e) {
      EXPECT_EQ(e.Message(), c.message) << c.what;
    }
  }
  EXPECT_EQ(l.Count(), 2) << "failed operations must not change the list";
  TList empty;
  EXPECT_THROW(empty.First(), EListError);
  EXPECT_THROW(empty.Last(), EListError);
}

TEST(List, PackRemovesOnlyNils) {
  TList l;
  Fill(l, {nullptr, P(0), nullptr, nullptr, P(1), P(2), nullptr});
  l.Pack();
  ASSERT_EQ(l.Count(), 3);
  EXPECT_EQ(l[0], P(0));
  EXPECT_EQ(l[1], P(1));
  EXPECT_EQ(l[2], P(2));
  TList nils;
  // A list holding nothing but nulls must end up empty.
  Fill(nils, {nullptr, nullptr});
  nils.Pack();
  EXPECT_EQ(nils.Count(), 0);
}

TEST(List, SetCountFillsWithNilAndCapacityFollows) {
  TList l;
  Fill(l, {P(0)});
  l.SetCount(5);
  EXPECT_EQ(l.Count(), 5);
  EXPECT_GE(l.Capacity(), 5);
  for (int i = 1; i < 5; ++i) EXPECT_EQ(l[i], nullptr);
  // The count has to drop first, because a capacity below the count is rejected.
  l.SetCount(1);
  l.SetCapacity(1);
  EXPECT_EQ(l.Capacity(), 1);
  l.Add(P(1));  // grows again
  EXPECT_EQ(l[1], P(1));
  // Clear gives up the storage as well as the items.
  l.Clear();
  EXPECT_EQ(l.Count(), 0);
  EXPECT_EQ(l.Capacity(), 0);
}

TEST(List, MoveAndExchange) {
  TList l;
  Fill(l, {P(0), P(1), P(2), P(3)});
  // Move takes the item out and puts it back at the target index, shifting those between down by
  // one.
  l.Move(0, 3);  // 1 2 3 0
  l.Exchange(0, 1);  // 2 1 3 0
  const Pointer expected[] = {P(2), P(1), P(3), P(0)};
  for (int i = 0; i < 4; ++i) EXPECT_EQ(l[i], expected[i]);
}

TEST(List, GrowsThroughManyAdds) {
  TList l;
  // Integers stand in for pointers and are never dereferenced; adding 1 keeps null out of the
  // list.
  for (int i = 0; i < 10000; ++i) l.Add(reinterpret_cast<Pointer>(static_cast<intptr_t>(i + 1)));
  ASSERT_EQ(l.Count(), 10000);
  // Sampling every 997th slot shows that earlier items survive repeated growth.
  for (int i = 0; i < 10000; i += 997) EXPECT_EQ(reinterpret_cast<intptr_t>(l[i]), i + 1);
}
