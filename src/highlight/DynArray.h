// A contiguous, growable array of fixed-size records (the base of the
// start-stop key list).
#pragma once
#include "platform/Export.h"
RILO_BEGIN_EXPORTS

#include "platform/Classes.h"

// Invariants: Stride = RecordSize rounded up to a multiple of 16;
// 0 <= Count <= Capacity; Data holds Capacity * Stride bytes (nil when
// Capacity is 0). Records move when Data is reallocated, so pointers into the
// array are valid only until the next growth.
class TDynArray : public TPersistent {
 public:
  TDynArray() = default;
  ~TDynArray() override;

  Pointer getPointer(Integer Index) const;  // ERangeError "List index out of bounds"
  void SetCapacity(Integer N);              // EOutOfMemory beyond 2147483647 div Stride
  void SetCount(Integer N);
  Integer Add(const void* Rec);             // copies RecordSize bytes, returns the index

  Word RecordSize = 0;
  Word Stride = 0;
  Pointer Data = nullptr;
  Integer Count = 0;
  Integer Capacity = 0;

 protected:
  void SetRecordSize(Word Size);  // sets RecordSize and Stride; only while the array is empty
};

RILO_END_EXPORTS
