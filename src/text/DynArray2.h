// Growable arrays of fixed-size records kept in 32 KB blocks, so records never
// move while the array grows and pointers to them stay valid.
#pragma once
#include "platform/Export.h"
RILO_BEGIN_EXPORTS

#include <vector>

#include "platform/Types.h"
#include "platform/classes/List.h"

// The blocks in use come first in Blocks, each holding 1 .. PerBlock records
// in its first slots; spare (empty) blocks follow them. Appending fills the
// last block in use and then the spare ones, so an array that only ever grew
// has every block full but its last, and record i lies in block i div PerBlock
// at slot i mod PerBlock. Inserting and removing in the middle
// (InsertGap/RemoveRange) rearranges only the blocks around the edit, which
// may leave blocks part-filled; then a table of each block's first index
// finds a record.
//
// Invariants: Stride = RecordSize rounded up to 16; PerBlock = 32768 div Stride;
// Capacity = Blocks.Count() * PerBlock; 0 <= Count; FFirst has one entry per
// block in use plus FFirst[used] = Count, ascending, each block holding
// FFirst[b+1] - FFirst[b] records in 1 .. PerBlock (0 blocks in use when Count
// is 0); no two neighbouring blocks in use would fit into one together, so
// blocks are more than half full on average; records 0 .. FDirect-1 lie at
// their block and slot by division; at least one block exists once
// SetCapacity ran.
class TDynArray2 : public TObject {
 public:
  static constexpr Integer kBlockSize = 32768;

  TDynArray2();
  ~TDynArray2() override;
  TDynArray2(const TDynArray2&) = delete;
  TDynArray2& operator=(const TDynArray2&) = delete;

  // ERangeError "List index out of bounds".
  Pointer GetPointer(Integer Index) const {
    if (Index >= 0 && Index < FDirect) {
      const Integer b = DivPerBlock(Index);
      return BlockData(b) + size_t(Index - b * PerBlock) * Stride;
    }
    return GetPointerSlow(Index);
  }
  // Blocks needed = (N - 1) div PerBlock + 1 (one at least); blocks beyond are
  // freed from the end, dropping the records they hold when N < Count.
  void SetCapacity(Integer N);
  void SetCount(Integer N);
  Integer Add(const void* Rec);

  Word RecordSize = 0;
  Word Stride = 0;
  TList Blocks;
  Integer Count = 0;
  Integer Capacity = 0;
  Word PerBlock = 0;

  // The block structure, for walking records block by block.
  Integer UsedBlocks() const { return static_cast<Integer>(FFirst.size()) - 1; }
  Integer BlockFirst(Integer Block) const { return FFirst[size_t(Block)]; }
  Integer BlockCount(Integer Block) const { return FFirst[size_t(Block) + 1] - FFirst[size_t(Block)]; }
  char* BlockData(Integer Block) const { return static_cast<char*>(Blocks.List()[Block]); }
  // Block holding record Index (0 <= Index < Count).
  Integer BlockOf(Integer Index) const { return Index < FDirect ? DivPerBlock(Index) : FindBlock(Index); }

 protected:
  // Which blocks in use an edit rearranged: the old blocks First ..
  // First + Removed - 1 became the blocks First .. First + Added - 1; every
  // record in them may have moved, the blocks behind only changed numbers.
  struct TBlockChange {
    Integer First = 0;
    Integer Removed = 0;
    Integer Added = 0;
  };

  // Sets RecordSize, Stride and PerBlock. BlockBytes other than 32768 only
  // serve tests that need blocks to split and merge with a few records.
  void SetRecordSize(Word Size, Integer BlockBytes = kBlockSize);
  // N uninitialised records at Index (0 <= Index <= Count), moving at most the
  // records of one block; ERangeError for a bad index.
  TBlockChange InsertGap(Integer Index, Integer N);
  // Removes records Index .. Index + N - 1, moving at most the records of the
  // blocks at both ends of the range and of their neighbours.
  TBlockChange RemoveRange(Integer Index, Integer N);

 private:
  Pointer GetPointerSlow(Integer Index) const;
  Integer FindBlock(Integer Index) const;
  char* Slot(Integer Block, Integer K) const { return BlockData(Block) + size_t(K) * Stride; }
  void* NewBlock();
  void UpdateDirect();
  void ShiftFirsts(Integer FromBlock, Integer By);
  // Merges block B + 1 into block B when both fit into one; returns whether it did.
  bool MergeWithNext(Integer B);

  // Index div PerBlock for 0 <= Index < 2^31, by a multiplication:
  // FPerBlockInverse = floor(2^64 / PerBlock) + 1 is exact over that range
  // (0 when PerBlock is 1).
  Integer DivPerBlock(Integer Index) const {
    if (FPerBlockInverse == 0) return Index;
    return static_cast<Integer>((static_cast<unsigned __int128>(uint64_t(Index)) * FPerBlockInverse) >> 64);
  }
  uint64_t FPerBlockInverse = 0;
  Integer FBlockBytes = kBlockSize;
  std::vector<Integer> FFirst{0};
  Integer FDirect = 0;
  mutable Integer FHint = 0;
};

RILO_END_EXPORTS
