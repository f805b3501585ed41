// The paragraph records of a memo and the positions derived from them.
#pragma once
#include "platform/Export.h"
RILO_BEGIN_EXPORTS

#include <vector>

#include "platform/Exceptions.h"
#include "text/DynArray2.h"
#include "text/Records.h"

// Positions. For paragraph i,
//   ParStart(i)     = sum over j < i of (Length(j) + 2)   (absolute position of its first character)
//   ParFirstLine(i) = sum over j < i of LineCount(j)      (index of its first display line)
// Neither is stored as such, so that a change in one paragraph does not
// rewrite every paragraph behind it. What is stored:
//   - per block in use b, a base FPos[b].Start / .Line: the position and line
//     of the block's first paragraph, except for the block step below;
//   - in every record, the fields StartOffset and FirstLine relative to its
//     block's base (0 for a block's first record), except for the block's
//     in-block step below;
//   - one block step: the bases of blocks b >= FStepBlock lack FStepStart /
//     FStepLine;
//   - one in-block step per block: records at slot k >= FPos[b].StepAt (never
//     slot 0) lack FPos[b].StepStart / StepLine.
// So, for record i at slot k of block b:
//   ParStart(i) = FPos[b].Start + (b >= FStepBlock ? FStepStart : 0)
//               + StartOffset + (k >= FPos[b].StepAt ? FPos[b].StepStart : 0)
// and the same for lines. A shift from paragraph i on (ShiftFrom) moves both
// steps towards i, touching the records or bases between the old and the new
// step: typing at one place costs O(1), an edit anywhere at most one block's
// records and one pass over the bases. Only this class reads the raw fields.
//
// Whoever changes a record's Length or LineCount shifts the paragraphs behind
// it by the differences. Records added by Add, SetCount, InsertRecords and
// ReplaceRecords get their positions from the records before them, so the list
// is settled as it is built.
class TParagraphsList : public TDynArray2 {
 public:
  // BlockBytes other than the default only serve tests (see TDynArray2).
  explicit TParagraphsList(Integer BlockBytes = kBlockSize);

  void GetItem(Integer Index, ParInfo& Par) const;
  void SetItem(Integer Index, const ParInfo& Par);
  ParInfo* GetParPointers(Integer Index) const { return static_cast<ParInfo*>(GetPointer(Index)); }
  // Visit(ParInfo&) for every record in paragraph order, block by block: a
  // pass over all paragraphs without a lookup per paragraph. Visit must not
  // add or remove records.
  template <class F>
  void ForEachParagraph(F&& Visit) const {
    for (Integer b = 0; b < UsedBlocks(); ++b) {
      char* const data = BlockData(b);
      const Integer count = BlockCount(b);
      for (Integer k = 0; k < count; ++k) Visit(*reinterpret_cast<ParInfo*>(data + size_t(k) * Stride));
    }
  }

  // These hide the plain record versions: they keep the positions.
  Integer Add(const void* Rec);
  void SetCount(Integer N);  // records added are zero-filled
  void SetCapacity(Integer N);

  // ERangeError "List index out of bounds" outside 0 .. Count - 1.
  Integer ParStart(Integer Index) const;
  Integer ParFirstLine(Integer Index) const;
  // Moves the positions of paragraphs Index .. Count - 1 by StartDiff and
  // their first lines by LineDiff (nothing when Index >= Count).
  void ShiftFrom(Integer Index, Integer StartDiff, Integer LineDiff);
  // The last paragraph whose start is at or before Pos / whose first line is
  // at or before Line (0 for values below the first); the list must not be
  // empty. Logarithmic in the number of paragraphs.
  Integer FindByPos(Integer Pos) const { return Find(Pos, false); }
  Integer FindByLine(Integer Line) const { return Find(Line, true); }
  // FindByPos that also gives the paragraph's start.
  Integer FindByPos(Integer Pos, Integer& Start) const { return Find(Pos, false, &Start); }

  // Inserts N records copied from Src (SrcIndex ..) at Index, removes N
  // records at Index, or replaces OldCount records at Index by all of Src.
  // Only the records' bytes move: the caller frees or hands over what they
  // own. Cost: the records added or removed, one block and one pass over the
  // blocks' bases, whatever the number of paragraphs behind.
  void InsertRecords(Integer Index, const TParagraphsList& Src, Integer SrcIndex, Integer N);
  void RemoveRecords(Integer Index, Integer N);
  void ReplaceRecords(Integer Index, Integer OldCount, const TParagraphsList& Src);

 private:
  struct TBlockPos {
    Integer Start = 0;
    Integer Line = 0;
    Integer StepAt = MaxInt;
    Integer StepStart = 0;
    Integer StepLine = 0;
  };

  ParInfo* Rec(Integer Block, Integer K) const {
    return reinterpret_cast<ParInfo*>(BlockData(Block) + size_t(K) * Stride);
  }
  Integer BaseStart(Integer Block) const {
    return FPos[size_t(Block)].Start + (Block >= FStepBlock ? FStepStart : 0);
  }
  Integer BaseLine(Integer Block) const {
    return FPos[size_t(Block)].Line + (Block >= FStepBlock ? FStepLine : 0);
  }
  // Gives record Index the absolute position Start and first line Line
  // without moving any other record.
  void Place(Integer Index, Integer Start, Integer Line);
  void ShiftBlocks(Integer Block, Integer StartDiff, Integer LineDiff);
  void ShiftInBlock(Integer Block, Integer K, Integer StartDiff, Integer LineDiff);
  void SettleBlockStep();
  // After an edit of the block structure: the bases and relative fields of
  // the rearranged blocks, computed from the records' lengths and line counts
  // starting where the block before them ends.
  void Rebuild(const TBlockChange& Change);
  void DropPositionsBeyondUse();
  // Key, when given, receives the answer's start or first line.
  Integer Find(Integer Value, bool ByLine, Integer* Key = nullptr) const;

  std::vector<TBlockPos> FPos;
  Integer FStepBlock = 0;
  Integer FStepStart = 0;
  Integer FStepLine = 0;
  mutable Integer FLastFound = -1;  // answer of the last lookup, tried first
};

inline Integer TParagraphsList::ParStart(Integer Index) const {
  if (Index < 0 || Index >= Count) RaiseRangeError();
  const Integer b = BlockOf(Index);
  const Integer k = Index - BlockFirst(b);
  const TBlockPos& pos = FPos[size_t(b)];
  return BaseStart(b) + Rec(b, k)->StartOffset + (k >= pos.StepAt ? pos.StepStart : 0);
}

inline Integer TParagraphsList::ParFirstLine(Integer Index) const {
  if (Index < 0 || Index >= Count) RaiseRangeError();
  const Integer b = BlockOf(Index);
  const Integer k = Index - BlockFirst(b);
  const TBlockPos& pos = FPos[size_t(b)];
  return BaseLine(b) + Rec(b, k)->FirstLine + (k >= pos.StepAt ? pos.StepLine : 0);
}

RILO_END_EXPORTS
