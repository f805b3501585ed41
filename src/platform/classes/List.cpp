/*
 * Keeps raw pointers in one contiguous block managed with malloc, realloc and free; the list frees
 * that block but not what the pointers refer to. Adding to a full list goes through Grow to
 * SetCapacity, which checks the limits and reallocates. Removal by value first searches by pointer
 * equality and then goes through Delete, which closes the gap without giving memory back. A
 * reallocation may move the block, so addresses taken from List() or operator[] can go stale after
 * an addition.
 */
#include "platform/classes/List.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "platform/Exceptions.h"

namespace {
// Caps the slot count so that the block's size in bytes still fits an Integer: with 32-bit
// Integers and 8-byte pointers, 2147483647 / 8 gives 268435455 slots.
constexpr Integer kMaxListSize = MaxInt / static_cast<Integer>(sizeof(Pointer));
}

TList::~TList() { std::free(FList); }

void TList::Error(const char* Msg, Integer Data) {
  throw EListError(std::string(Msg) + " (" + std::to_string(Data) + ")");
}

void TList::Grow() {
  // Capacity runs 0, 4, 8, 12, 28 and so on; above 64 it grows by a quarter, so 100 becomes 125.
  Integer delta = FCapacity > 64 ? FCapacity / 4 : (FCapacity > 8 ? 16 : 4);
  SetCapacity(FCapacity + std::min(delta, kMaxListSize - FCapacity));
}

Integer TList::Add(Pointer Item) {
  if (FCount == FCapacity) Grow();
  FList[FCount] = Item;
  return FCount++;
}

void TList::Insert(Integer Index, Pointer Item) {
  if (Index < 0 || Index > FCount) Error("List index out of bounds", Index);
  if (FCount == FCapacity) Grow();
  std::memmove(FList + Index + 1, FList + Index, sizeof(Pointer) * size_t(FCount - Index));
  FList[Index] = Item;
  ++FCount;
}

void TList::Delete(Integer Index) {
  if (Index < 0 || Index >= FCount) Error("List index out of bounds", Index);
  // Lowering the count first makes FCount - Index the number of items behind the gap: deleting
  // index 1 of 4 shifts 3 - 1 = 2 pointers.
  --FCount;
  std::memmove(FList + Index, FList + Index + 1, sizeof(Pointer) * size_t(FCount - Index));
}

Integer TList::Remove(Pointer Item) {
  Integer i = IndexOf(Item);
  if (i >= 0) Delete(i);
  return i;
}

Integer TList::RemoveItem(Pointer Item, TDirection Direction) {
  if (Direction == TDirection::FromBeginning) return Remove(Item);
  for (Integer i = FCount - 1; i >= 0; --i)
    if (FList[i] == Item) {
      Delete(i);
      return i;
    }
  return -1;
}

Pointer TList::Extract(Pointer Item) {
  Integer i = IndexOf(Item);
  if (i < 0) return nullptr;
  Delete(i);
  return Item;
}

Integer TList::IndexOf(Pointer Item) const {
  for (Integer i = 0; i < FCount; ++i)
    if (FList[i] == Item) return i;
  return -1;
}

void TList::Clear() {
  std::free(FList);
  FList = nullptr;
  FCount = 0;
  FCapacity = 0;
}

void TList::Pack() {
  // j is the next slot to fill and can't run ahead of i, so no entry is overwritten before it is
  // read. Capacity stays as it was.
  Integer j = 0;
  for (Integer i = 0; i < FCount; ++i)
    if (FList[i]) FList[j++] = FList[i];
  FCount = j;
}

void TList::Exchange(Integer Index1, Integer Index2) {
  if (Index1 < 0 || Index1 >= FCount) Error("List index out of bounds", Index1);
  if (Index2 < 0 || Index2 >= FCount) Error("List index out of bounds", Index2);
  std::swap(FList[Index1], FList[Index2]);
}

void TList::Move(Integer CurIndex, Integer NewIndex) {
  if (CurIndex == NewIndex) return;
  if (NewIndex < 0 || NewIndex >= FCount) Error("List index out of bounds", NewIndex);
  // Get checks CurIndex before anything is removed. NewIndex is the final position: moving 0 to 2
  // in [A, B, C] gives [B, C, A].
  Pointer item = Get(CurIndex);
  Delete(CurIndex);
  Insert(NewIndex, item);
}

Pointer TList::First() const { return Get(0); }

// An empty list asks for index -1 here and so raises EListError.
Pointer TList::Last() const { return Get(FCount - 1); }

void TList::Sort(const std::function<Integer(Pointer, Pointer)>& Compare) {
  if (FCount > 1)
    std::stable_sort(FList, FList + FCount, [&](Pointer a, Pointer b) { return Compare(a, b) < 0; });
}

TList* TList::Expand() {
  if (FCount == FCapacity) Grow();
  return this;
}

void TList::SetCount(Integer NewCount) {
  if (NewCount < 0 || NewCount > kMaxListSize) Error("List count out of bounds", NewCount);
  if (NewCount > FCapacity) SetCapacity(NewCount);
  if (NewCount > FCount) std::memset(FList + FCount, 0, sizeof(Pointer) * size_t(NewCount - FCount));
  FCount = NewCount;
}

void TList::SetCapacity(Integer NewCapacity) {
  if (NewCapacity < FCount || NewCapacity > kMaxListSize) Error("List capacity out of bounds", NewCapacity);
  if (NewCapacity == FCapacity) return;
  if (NewCapacity == 0) {
    std::free(FList);
    FList = nullptr;
  } else {
    auto* p = static_cast<Pointer*>(std::realloc(FList, sizeof(Pointer) * size_t(NewCapacity)));
    // A failed realloc leaves the old block valid, so FList is replaced only after success.
    if (!p) RaiseOutOfMemory();
    FList = p;
  }
  FCapacity = NewCapacity;
}

Pointer TList::Get(Integer Index) const {
  if (Index < 0 || Index >= FCount) Error("List index out of bounds", Index);
  return FList[Index];
}

void TList::Put(Integer Index, Pointer Item) {
  if (Index < 0 || Index >= FCount) Error("List index out of bounds", Index);
  FList[Index] = Item;
}

Pointer& TList::operator[](Integer Index) {
  if (Index < 0 || Index >= FCount) Error("List index out of bounds", Index);
  return FList[Index];
}
