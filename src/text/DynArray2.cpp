#include "text/DynArray2.h"

#include <cstdlib>
#include <cstring>

#include "platform/Exceptions.h"

TDynArray2::TDynArray2() = default;

TDynArray2::~TDynArray2() {
  for (Integer i = 0; i < Blocks.Count(); ++i) std::free(Blocks.Get(i));
  Blocks.Clear();
}

void TDynArray2::SetRecordSize(Word Size) {
  RecordSize = Size;
  Stride = static_cast<Word>((Size + 15) & ~15);
  PerBlock = static_cast<Word>(kBlockSize / Stride);
}

Pointer TDynArray2::GetPointer(Integer Index) const {
  if (Index < 0 || Index >= Count) RaiseRangeError();
  return static_cast<char*>(Blocks.List()[Index / PerBlock]) + size_t(Index % PerBlock) * Stride;
}

void TDynArray2::SetCapacity(Integer N) {
  // Truncating division keeps one block for any N from 0 to PerBlock.
  Integer need = (N - 1) / PerBlock + 1;
  if (need < 1) need = 1;
  while (Blocks.Count() > need) {
    std::free(Blocks.Last());
    Blocks.Delete(Blocks.Count() - 1);
  }
  if (Blocks.Count() < need) {
    // The block list grows geometrically so appending stays amortised O(1).
    if (need > Blocks.Capacity()) Blocks.SetCapacity(Max(need, Blocks.Capacity() * 2));
    while (Blocks.Count() < need) {
      void* block = std::malloc(kBlockSize);
      if (!block) RaiseOutOfMemory();
      Blocks.Add(block);
    }
  }
  Capacity = Blocks.Count() * PerBlock;
  if (Count > Capacity) Count = Capacity;
}

void TDynArray2::SetCount(Integer N) {
  if (N < 0) N = 0;
  if (N == Count) return;
  if (N > Capacity) SetCapacity(N);
  Count = N;
}

Integer TDynArray2::Add(const void* Rec) {
  SetCount(Count + 1);
  std::memcpy(GetPointer(Count - 1), Rec, RecordSize);
  return Count - 1;
}

TParagraphsList::TParagraphsList() { SetRecordSize(sizeof(ParInfo)); }

void TParagraphsList::GetItem(Integer Index, ParInfo& Par) const {
  std::memcpy(&Par, GetPointer(Index), sizeof(ParInfo));
}

void TParagraphsList::SetItem(Integer Index, const ParInfo& Par) {
  std::memcpy(GetPointer(Index), &Par, sizeof(ParInfo));
}

namespace {

// Moves N records from index Src to index Dst (ranges may overlap), one
// contiguous run inside a block at a time.
void MoveRecords(TDynArray2& A, Integer Dst, Integer Src, Integer N) {
  if (N <= 0 || Dst == Src) return;
  const Integer per = A.PerBlock;
  auto raw = [&A, per](Integer Index) {
    return static_cast<char*>(A.Blocks.List()[Index / per]) + size_t(Index % per) * A.Stride;
  };
  if (Dst > Src) {
    while (N > 0) {
      const Integer s = Src + N - 1, d = Dst + N - 1;
      Integer run = Min(Min(s % per + 1, d % per + 1), N);
      std::memmove(raw(d - run + 1), raw(s - run + 1), size_t(run) * A.Stride);
      N -= run;
    }
  } else {
    while (N > 0) {
      Integer run = Min(Min(per - Src % per, per - Dst % per), N);
      std::memmove(raw(Dst), raw(Src), size_t(run) * A.Stride);
      Src += run;
      Dst += run;
      N -= run;
    }
  }
}

}  // namespace

void TParagraphsList::InsertGap(Integer Index, Integer N) {
  if (N < 0) {
    RemoveRange(Index, -N);
    return;
  }
  if (Index < 0 || Index > Count) RaiseRangeError();
  if (N == 0) return;
  if (N > MaxInt - Count) RaiseOutOfMemory();
  const Integer old = Count;
  SetCount(Count + N);
  MoveRecords(*this, Index + N, Index, old - Index);
}

void TParagraphsList::RemoveRange(Integer Index, Integer N) {
  if (N <= 0) return;
  if (Index < 0 || Index > Count - N) RaiseRangeError();
  MoveRecords(*this, Index, Index + N, Count - Index - N);
  Count -= N;
}

LineInfo* TLinesList::GetLinesPointer(Integer Index) const {
  if (Index < 0 || Index >= Par->LineCount) RaiseRangeError();
  return Index == 0 ? &Par->FirstLineInfo : &Par->MoreLines[Index - 1];
}

void TLinesList::GetItem(Integer Index, LineInfo& Line) const {
  std::memcpy(&Line, GetLinesPointer(Index), sizeof(LineInfo));
}

void TLinesList::SetItem(Integer Index, const LineInfo& Line) {
  std::memcpy(GetLinesPointer(Index), &Line, sizeof(LineInfo));
}

void TLinesList::SetCount(Integer N) {
  if (N == Par->LineCount) return;
  const Integer more = Max(N - 1, 0);
  if (more > MaxInt / Integer(sizeof(LineInfo))) RaiseOutOfMemory();
  if (more == 0) {
    std::free(Par->MoreLines);
    Par->MoreLines = nullptr;
  } else {
    void* p = std::realloc(Par->MoreLines, size_t(more) * sizeof(LineInfo));
    if (!p) RaiseOutOfMemory();
    Par->MoreLines = static_cast<LineInfo*>(p);
  }
  Par->LineCount = N;
}

Integer TLinesList::Add(const LineInfo& Line) {
  SetCount(Par->LineCount + 1);
  SetItem(Par->LineCount - 1, Line);
  return Par->LineCount - 1;
}
