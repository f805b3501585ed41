// Growable arrays of fixed-size records kept in 32 KB blocks, so records never
// move while the array grows and pointers to them stay valid.
#pragma once

#include "platform/Types.h"
#include "platform/classes/List.h"
#include "text/Records.h"

// Invariants: Stride = RecordSize rounded up to 16; PerBlock = 32768 div Stride;
// Capacity = Blocks.Count() * PerBlock; 0 <= Count <= Capacity; at least one
// block exists once SetCapacity ran.
class TDynArray2 : public TObject {
 public:
  static constexpr Integer kBlockSize = 32768;

  TDynArray2();
  ~TDynArray2() override;

  Pointer GetPointer(Integer Index) const;  // ERangeError "List index out of bounds"
  void SetCapacity(Integer N);
  void SetCount(Integer N);
  Integer Add(const void* Rec);

  Word RecordSize = 0;
  Word Stride = 0;
  TList Blocks;
  Integer Count = 0;
  Integer Capacity = 0;
  Word PerBlock = 0;

 protected:
  void SetRecordSize(Word Size);  // sets RecordSize, Stride and PerBlock
};

class TParagraphsList : public TDynArray2 {
 public:
  TParagraphsList();
  void GetItem(Integer Index, ParInfo& Par) const;
  void SetItem(Integer Index, const ParInfo& Par);
  ParInfo* GetParPointers(Integer Index) const { return static_cast<ParInfo*>(GetPointer(Index)); }
  // Moves records Index.. up by N places (N > 0) or removes N records at Index (N < 0);
  // used by text replacement to insert and delete paragraphs in the middle.
  void InsertGap(Integer Index, Integer N);
  void RemoveRange(Integer Index, Integer N);
};

// Accessor over the display lines of one paragraph; owns nothing and may be
// re-pointed at any paragraph at any time.
class TLinesList : public TObject {
 public:
  ParInfo* Par = nullptr;

  Integer GetCount() const { return Par->LineCount; }
  LineInfo* GetLinesPointer(Integer Index) const;  // ERangeError "List index out of bounds"
  void GetItem(Integer Index, LineInfo& Line) const;
  void SetItem(Integer Index, const LineInfo& Line);
  void SetCount(Integer N);  // EOutOfMemory above 2147483647 div 36 records
  Integer Add(const LineInfo& Line);
};
