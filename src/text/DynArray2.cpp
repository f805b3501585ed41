#include "text/DynArray2.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "platform/Exceptions.h"

TDynArray2::TDynArray2() = default;

TDynArray2::~TDynArray2() {
  for (Integer i = 0; i < Blocks.Count(); ++i) std::free(Blocks.Get(i));
  Blocks.Clear();
}

void TDynArray2::SetRecordSize(Word Size, Integer BlockBytes) {
  RecordSize = Size;
  Stride = static_cast<Word>((Size + 15) & ~15);
  FBlockBytes = std::max<Integer>(BlockBytes, Stride);
  PerBlock = static_cast<Word>(FBlockBytes / Stride);
  FPerBlockInverse = PerBlock > 1 ? ~uint64_t(0) / PerBlock + 1 : 0;
}

Pointer TDynArray2::GetPointerSlow(Integer Index) const {
  if (Index < 0 || Index >= Count) RaiseRangeError();
  const Integer b = BlockOf(Index);
  return Slot(b, Index - FFirst[size_t(b)]);
}

Integer TDynArray2::FindBlock(Integer Index) const {
  const Integer used = UsedBlocks();
  // Walks go forward record by record: the block of the last lookup or the
  // one after it answers most of them.
  for (Integer h = FHint; h < used && h <= FHint + 1; ++h)
    if (FFirst[size_t(h)] <= Index && Index < FFirst[size_t(h) + 1]) return FHint = h;
  const auto it = std::upper_bound(FFirst.begin(), FFirst.begin() + used, Index);
  return FHint = static_cast<Integer>(it - FFirst.begin()) - 1;
}

void* TDynArray2::NewBlock() {
  void* block = std::malloc(size_t(FBlockBytes));
  if (!block) RaiseOutOfMemory();
  return block;
}

void TDynArray2::UpdateDirect() {
  const Integer used = UsedBlocks();
  Integer b = 0;
  while (b < used && BlockCount(b) == PerBlock) ++b;
  // Blocks before b are full, so block b starts at b * PerBlock as well.
  FDirect = b < used ? FFirst[size_t(b) + 1] : Count;
  if (FHint >= used) FHint = 0;
}

void TDynArray2::ShiftFirsts(Integer FromBlock, Integer By) {
  for (size_t j = size_t(FromBlock); j < FFirst.size(); ++j) FFirst[j] += By;
}

void TDynArray2::SetCapacity(Integer N) {
  // Truncating division keeps one block for any N from 0 to PerBlock.
  Integer need = (N - 1) / PerBlock + 1;
  if (need < 1) need = 1;
  const Integer used = UsedBlocks();
  // Blocks may be part-filled after edits in the middle: a capacity that still
  // covers every record never drops the blocks holding them.
  if (N >= Count) need = std::max(need, used);
  if (need < used) {
    FFirst.resize(size_t(need) + 1);
    Count = FFirst[size_t(need)];
    FDirect = std::min(FDirect, Count);
    FHint = 0;
  }
  while (Blocks.Count() > need) {
    std::free(Blocks.Last());
    Blocks.Delete(Blocks.Count() - 1);
  }
  if (Blocks.Count() < need) {
    // The block list grows geometrically so appending stays amortised O(1).
    if (need > Blocks.Capacity()) Blocks.SetCapacity(std::max(need, Blocks.Capacity() * 2));
    while (Blocks.Count() < need) Blocks.Add(NewBlock());
  }
  Capacity = Blocks.Count() * PerBlock;
}

void TDynArray2::SetCount(Integer N) {
  if (N < 0) N = 0;
  if (N == Count) return;
  if (N < Count) {
    const Integer keep = N == 0 ? 0 : BlockOf(N - 1) + 1;
    FFirst.resize(size_t(keep) + 1);
    FFirst[size_t(keep)] = N;
    Count = N;
    FDirect = std::min(FDirect, N);
    FHint = 0;
    return;
  }
  if (N > Capacity) SetCapacity(N);
  const bool direct = FDirect == Count;
  Integer used = UsedBlocks();
  Integer remaining = N - Count;
  if (used > 0) {
    const Integer take = std::min(PerBlock - BlockCount(used - 1), remaining);
    FFirst[size_t(used)] += take;
    remaining -= take;
  }
  while (remaining > 0) {
    // Part-filled blocks in the middle can leave the capacity short.
    if (Blocks.Count() <= used) {
      if (Blocks.Count() == Blocks.Capacity()) Blocks.SetCapacity(std::max(8, Blocks.Capacity() * 2));
      Blocks.Add(NewBlock());
    }
    const Integer take = std::min<Integer>(PerBlock, remaining);
    FFirst.push_back(FFirst.back() + take);
    ++used;
    remaining -= take;
  }
  Count = N;
  Capacity = Blocks.Count() * PerBlock;
  // Appending after an array that division addresses keeps it so.
  if (direct) FDirect = Count;
}

Integer TDynArray2::Add(const void* Rec) {
  if (Count == MaxInt) RaiseOutOfMemory();
  SetCount(Count + 1);
  std::memcpy(GetPointer(Count - 1), Rec, RecordSize);
  return Count - 1;
}

TDynArray2::TBlockChange TDynArray2::InsertGap(Integer Index, Integer N) {
  if (Index < 0 || Index > Count) RaiseRangeError();
  if (N <= 0) return {};
  if (N > MaxInt - Count) RaiseOutOfMemory();
  const Integer used = UsedBlocks();
  if (Index == Count) {
    // At the end: the last block fills up, then new blocks follow.
    const Integer first = used > 0 ? used - 1 : 0;
    SetCount(Count + N);
    return {first, used - first, UsedBlocks() - first};
  }
  const Integer b = BlockOf(Index);
  const Integer k = Index - FFirst[size_t(b)];
  const Integer old = BlockCount(b);
  const Integer total = old + N;
  if (total <= PerBlock) {
    std::memmove(Slot(b, k + N), Slot(b, k), size_t(old - k) * Stride);
    ShiftFirsts(b + 1, N);
    Count += N;
    UpdateDirect();
    return {b, 1, 1};
  }

  // The block's records and the gap are spread evenly over as many blocks as
  // they need, so every one of them is more than half full.
  const Integer nb = (total + PerBlock - 1) / PerBlock;
  std::unique_ptr<char[]> saved(new char[size_t(old) * Stride]);
  std::memcpy(saved.get(), Slot(b, 0), size_t(old) * Stride);
  for (Integer j = 1; j < nb; ++j) {
    void* block;
    if (Blocks.Count() > UsedBlocks() + j - 1) {
      block = Blocks.Last();  // a spare block from the end
      Blocks.Delete(Blocks.Count() - 1);
    } else {
      block = NewBlock();
    }
    Blocks.Insert(b + j, block);
  }
  std::vector<Integer> firsts(static_cast<size_t>(nb));
  Integer q = 0;  // index in the sequence head, gap, tail
  for (Integer j = 0; j < nb; ++j) {
    const Integer size = total / nb + (j < total % nb ? 1 : 0);
    firsts[size_t(j)] = FFirst[size_t(b)] + q;
    char* dst = Slot(b + j, 0);
    // Head records (sequence 0 .. k - 1) and tail records (k + N .. total - 1).
    const Integer headEnd = std::min(q + size, k);
    if (q < headEnd) std::memcpy(dst, saved.get() + size_t(q) * Stride, size_t(headEnd - q) * Stride);
    const Integer tailFrom = std::max(q, k + N);
    if (tailFrom < q + size)
      std::memcpy(dst + size_t(tailFrom - q) * Stride, saved.get() + size_t(tailFrom - N) * Stride,
                  size_t(q + size - tailFrom) * Stride);
    q += size;
  }
  FFirst.insert(FFirst.begin() + b + 1, firsts.begin() + 1, firsts.end());
  ShiftFirsts(b + nb, N);
  Count += N;
  Capacity = Blocks.Count() * PerBlock;
  UpdateDirect();
  FHint = b;
  return {b, 1, nb};
}

bool TDynArray2::MergeWithNext(Integer B) {
  if (B < 0 || B + 1 >= UsedBlocks()) return false;
  const Integer a = BlockCount(B), c = BlockCount(B + 1);
  if (a + c > PerBlock) return false;
  std::memcpy(Slot(B, a), Slot(B + 1, 0), size_t(c) * Stride);
  std::free(Blocks.Get(B + 1));
  Blocks.Delete(B + 1);
  FFirst.erase(FFirst.begin() + B + 1);
  return true;
}

TDynArray2::TBlockChange TDynArray2::RemoveRange(Integer Index, Integer N) {
  if (N <= 0) return {};
  if (Index < 0 || Index > Count - N) RaiseRangeError();
  const Integer used = UsedBlocks();
  const Integer b1 = BlockOf(Index);
  const Integer b2 = BlockOf(Index + N - 1);
  const Integer head = Index - FFirst[size_t(b1)];         // records kept at the start of b1
  const Integer tailAt = Index + N - FFirst[size_t(b2)];   // first kept record of b2
  const Integer tail = BlockCount(b2) - tailAt;

  // Survivors: the head in b1 and the tail, which moves to the start of its
  // block (b1 itself when the range lies in one block).
  Integer keep1, keep2;
  if (b1 == b2) {
    std::memmove(Slot(b1, head), Slot(b1, tailAt), size_t(tail) * Stride);
    keep1 = head + tail;
    keep2 = -1;
  } else {
    std::memmove(Slot(b2, 0), Slot(b2, tailAt), size_t(tail) * Stride);
    keep1 = head;
    keep2 = tail;
  }
  // New block list entries b1 .. : b1 (if it keeps records), b2 (if it keeps
  // records), with the blocks between and emptied ones freed.
  std::vector<Pointer> kept;
  std::vector<Integer> counts;
  Pointer* list = Blocks.List();
  for (Integer j = b1; j <= b2; ++j) {
    const Integer n = j == b1 ? keep1 : (j == b2 ? keep2 : 0);
    if (n > 0) {
      kept.push_back(list[j]);
      counts.push_back(n);
    } else {
      std::free(list[j]);
    }
  }
  const Integer dropped = (b2 - b1 + 1) - static_cast<Integer>(kept.size());
  for (size_t j = 0; j < kept.size(); ++j) list[b1 + Integer(j)] = kept[j];
  if (dropped > 0) {
    std::memmove(list + b1 + kept.size(), list + b2 + 1, size_t(Blocks.Count() - b2 - 1) * sizeof(Pointer));
    Blocks.SetCount(Blocks.Count() - dropped);
  }
  std::vector<Integer> firsts;
  Integer at = FFirst[size_t(b1)];
  for (Integer n : counts) {
    firsts.push_back(at);
    at += n;
  }
  FFirst.erase(FFirst.begin() + b1, FFirst.begin() + b2 + 1);
  FFirst.insert(FFirst.begin() + b1, firsts.begin(), firsts.end());
  Count -= N;
  ShiftFirsts(b1 + static_cast<Integer>(kept.size()), -N);

  // Neighbours that now fit into one block are merged, from the block before
  // the edit to the one after it.
  const Integer tailBlocks = used - 1 - b2;  // untouched blocks behind the range
  const Integer lo = std::max(b1 - 1, 0);
  Integer hi = std::min(b1 + static_cast<Integer>(kept.size()), UsedBlocks() - 1);
  for (Integer j = lo; j < hi;) {
    if (MergeWithNext(j))
      --hi;
    else
      ++j;
  }
  if (Blocks.Count() == 0) Blocks.Add(NewBlock());
  Capacity = Blocks.Count() * PerBlock;
  UpdateDirect();
  FHint = 0;
  // The change reaches from lo to the block before the untouched tail; the
  // block right behind the range took part in merging but keeps its number
  // relative to the tail only when it was not merged away.
  const Integer oldTouched = used - lo - std::max(tailBlocks - 1, 0);
  const Integer newTouched = UsedBlocks() - lo - std::max(tailBlocks - 1, 0);
  return {lo, std::max(oldTouched, 0), std::max(newTouched, 0)};
}
