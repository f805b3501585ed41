/*
 * Keeps equal-sized records in one realloc'd block; Add grows through SetCount and SetCapacity, by
 * exactly one slot once the block is full.
 */
#include "highlight/DynArray.h"

#include <cstdlib>
#include <cstring>

#include "platform/Exceptions.h"

TDynArray::~TDynArray() { std::free(Data); }

void TDynArray::SetRecordSize(Word Size) {
  RecordSize = Size;
  // A size of 20 gives 35 & ~15 = 32; 16 stays 16.
  Stride = static_cast<Word>((Size + 15) & ~15);
}

Pointer TDynArray::getPointer(Integer Index) const {
  if (Index < 0 || Index >= Count) throw ERangeError("List index out of bounds");
  return static_cast<Byte*>(Data) + size_t(Index) * Stride;
}

void TDynArray::SetCapacity(Integer N) {
  if (N < 0) N = 0;
  if (N == Capacity) return;
  // Dividing keeps the test itself from overflowing: stride 32 allows 67108863 records.
  if (Stride != 0 && N > 2147483647 / Stride) RaiseOutOfMemory();
  if (N == 0) {
    std::free(Data);
    Data = nullptr;
  } else {
    void* p = std::realloc(Data, size_t(N) * Stride);
    if (!p) RaiseOutOfMemory();
    Data = p;
  }
  Capacity = N;
  if (Count > Capacity) Count = Capacity;
}

void TDynArray::SetCount(Integer N) {
  if (N < 0) N = 0;
  if (N == Count) return;
  if (N > Capacity) SetCapacity(N);
  Count = N;
}

Integer TDynArray::Add(const void* Rec) {
  SetCount(Count + 1);
  void* p = getPointer(Count - 1);
  // Clears the padding behind RecordSize too, which realloc leaves undefined.
  std::memset(p, 0, Stride);
  std::memcpy(p, Rec, RecordSize);
  return Count - 1;
}
