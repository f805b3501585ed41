#include "text/ParagraphsList.h"

#include <algorithm>
#include <cstring>

TParagraphsList::TParagraphsList(Integer BlockBytes) { SetRecordSize(sizeof(ParInfo), BlockBytes); }

void TParagraphsList::GetItem(Integer Index, ParInfo& Par) const {
  // A copy out of the list carries the true position and first line.
  std::memcpy(&Par, GetPointer(Index), sizeof(ParInfo));
  Par.StartOffset = ParStart(Index);
  Par.FirstLine = ParFirstLine(Index);
}

void TParagraphsList::SetItem(Integer Index, const ParInfo& Par) {
  // The copy keeps the slot's position fields: a record's position follows
  // from the records before it, not from what the caller's copy says.
  ParInfo* p = GetParPointers(Index);
  const Integer start = p->StartOffset, line = p->FirstLine;
  std::memcpy(p, &Par, sizeof(ParInfo));
  p->StartOffset = start;
  p->FirstLine = line;
}

// ---- shifts ------------------------------------------------------------------

void TParagraphsList::ShiftBlocks(Integer Block, Integer StartDiff, Integer LineDiff) {
  const Integer used = UsedBlocks();
  if (Block >= used || (StartDiff == 0 && LineDiff == 0)) return;
  if (FStepStart != 0 || FStepLine != 0) {
    if (Block > FStepBlock) {
      // The bases between the old and the new step take the old step for good.
      for (Integer j = FStepBlock; j < Block; ++j) {
        FPos[size_t(j)].Start += FStepStart;
        FPos[size_t(j)].Line += FStepLine;
      }
    } else if (Block < FStepBlock) {
      if (FStepBlock - Block <= used - FStepBlock) {
        // Those bases would wrongly take the old step as well: take it off them.
        for (Integer j = Block; j < FStepBlock; ++j) {
          FPos[size_t(j)].Start -= FStepStart;
          FPos[size_t(j)].Line -= FStepLine;
        }
      } else {
        SettleBlockStep();
      }
    }
  }
  FStepBlock = Block;
  FStepStart += StartDiff;
  FStepLine += LineDiff;
}

void TParagraphsList::ShiftInBlock(Integer Block, Integer K, Integer StartDiff, Integer LineDiff) {
  const Integer n = BlockCount(Block);
  if (K >= n || (StartDiff == 0 && LineDiff == 0)) return;
  TBlockPos& pos = FPos[size_t(Block)];
  if (pos.StepStart != 0 || pos.StepLine != 0) {
    const Integer at = std::min(pos.StepAt, n);
    if (K > at) {
      for (Integer j = at; j < K; ++j) {
        ParInfo* r = Rec(Block, j);
        r->StartOffset += pos.StepStart;
        r->FirstLine += pos.StepLine;
      }
    } else if (K < at) {
      if (at - K <= n - at) {
        for (Integer j = K; j < at; ++j) {
          ParInfo* r = Rec(Block, j);
          r->StartOffset -= pos.StepStart;
          r->FirstLine -= pos.StepLine;
        }
      } else {
        // Cheaper to apply the old step where it is pending and start afresh.
        for (Integer j = at; j < n; ++j) {
          ParInfo* r = Rec(Block, j);
          r->StartOffset += pos.StepStart;
          r->FirstLine += pos.StepLine;
        }
        pos.StepStart = pos.StepLine = 0;
      }
    }
  }
  pos.StepAt = K;
  pos.StepStart += StartDiff;
  pos.StepLine += LineDiff;
  if (pos.StepStart == 0 && pos.StepLine == 0) pos.StepAt = MaxInt;
}

void TParagraphsList::SettleBlockStep() {
  const Integer used = UsedBlocks();
  if (FStepStart != 0 || FStepLine != 0)
    for (Integer j = FStepBlock; j < used; ++j) {
      FPos[size_t(j)].Start += FStepStart;
      FPos[size_t(j)].Line += FStepLine;
    }
  FStepBlock = 0;
  FStepStart = FStepLine = 0;
}

void TParagraphsList::ShiftFrom(Integer Index, Integer StartDiff, Integer LineDiff) {
  if (Index < 0) RaiseRangeError();
  if (Index >= Count || (StartDiff == 0 && LineDiff == 0)) return;
  const Integer b = BlockOf(Index);
  const Integer k = Index - BlockFirst(b);
  if (k > 0) {
    ShiftInBlock(b, k, StartDiff, LineDiff);
    ShiftBlocks(b + 1, StartDiff, LineDiff);
  } else {
    ShiftBlocks(b, StartDiff, LineDiff);
  }
}

void TParagraphsList::Place(Integer Index, Integer Start, Integer Line) {
  const Integer b = BlockOf(Index);
  const Integer k = Index - BlockFirst(b);
  TBlockPos& pos = FPos[size_t(b)];
  ParInfo* r = Rec(b, k);
  if (k == 0) {
    // A block's first record defines its base; the others keep their places.
    const Integer dS = Start - BaseStart(b);
    const Integer dL = Line - BaseLine(b);
    r->StartOffset = 0;
    r->FirstLine = 0;
    if (dS != 0 || dL != 0) {
      pos.Start += dS;
      pos.Line += dL;
      ShiftInBlock(b, 1, -dS, -dL);
    }
    return;
  }
  const Boolean pending = k >= pos.StepAt;
  r->StartOffset = Start - BaseStart(b) - (pending ? pos.StepStart : 0);
  r->FirstLine = Line - BaseLine(b) - (pending ? pos.StepLine : 0);
}

// ---- growth ------------------------------------------------------------------

Integer TParagraphsList::Add(const void* Record) {
  int64_t start = 0, line = 0;
  if (Count > 0) {
    const ParInfo* last = GetParPointers(Count - 1);
    start = int64_t(ParStart(Count - 1)) + last->Length + 2;
    line = int64_t(ParFirstLine(Count - 1)) + last->LineCount;
  }
  const Integer index = TDynArray2::Add(Record);
  if (FPos.size() < size_t(UsedBlocks())) FPos.resize(size_t(UsedBlocks()));
  Place(index, static_cast<Integer>(start), static_cast<Integer>(line));
  return index;
}

void TParagraphsList::DropPositionsBeyondUse() {
  const size_t used = size_t(UsedBlocks());
  if (FPos.size() > used) FPos.resize(used);
  if (Count == 0) {
    FStepBlock = 0;
    FStepStart = FStepLine = 0;
  }
}

void TParagraphsList::SetCount(Integer N) {
  if (N <= Count) {
    TDynArray2::SetCount(N);
    DropPositionsBeyondUse();
    return;
  }
  if (N > Capacity) TDynArray2::SetCapacity(N);
  ParInfo zero;
  std::memset(&zero, 0, sizeof(zero));
  while (Count < N) Add(&zero);
}

void TParagraphsList::SetCapacity(Integer N) {
  TDynArray2::SetCapacity(N);
  DropPositionsBeyondUse();
}

// ---- edits in the middle -------------------------------------------------------

void TParagraphsList::Rebuild(const TBlockChange& Change) {
  FPos.erase(FPos.begin() + Change.First, FPos.begin() + Change.First + Change.Removed);
  FPos.insert(FPos.begin() + Change.First, size_t(Change.Added), TBlockPos{});
  Integer start = 0, line = 0;
  if (Change.First > 0) {
    const Integer last = BlockFirst(Change.First) - 1;
    const ParInfo* p = GetParPointers(last);
    start = ParStart(last) + p->Length + 2;
    line = ParFirstLine(last) + p->LineCount;
  }
  for (Integer b = Change.First; b < Change.First + Change.Added; ++b) {
    TBlockPos& pos = FPos[size_t(b)];
    pos = TBlockPos{};
    pos.Start = start;
    pos.Line = line;
    const Integer n = BlockCount(b);
    for (Integer k = 0; k < n; ++k) {
      ParInfo* r = Rec(b, k);
      r->StartOffset = start - pos.Start;
      r->FirstLine = line - pos.Line;
      start += r->Length + 2;
      line += r->LineCount;
    }
  }
}

void TParagraphsList::InsertRecords(Integer Index, const TParagraphsList& Src, Integer SrcIndex, Integer N) {
  if (Index < 0 || Index > Count) RaiseRangeError();
  if (N <= 0) return;
  if (SrcIndex < 0 || SrcIndex > Src.Count - N) RaiseRangeError();
  int64_t extent = 0, lines = 0;
  for (Integer j = 0; j < N; ++j) {
    const ParInfo* p = Src.GetParPointers(SrcIndex + j);
    extent += int64_t(p->Length) + 2;
    lines += p->LineCount;
  }
  // Bases are rearranged with the blocks, so none may have a shift pending.
  SettleBlockStep();
  const TBlockChange change = InsertGap(Index, N);
  for (Integer j = 0; j < N; ++j) std::memcpy(GetPointer(Index + j), Src.GetParPointers(SrcIndex + j), RecordSize);
  Rebuild(change);
  ShiftBlocks(change.First + change.Added, static_cast<Integer>(extent), static_cast<Integer>(lines));
}

void TParagraphsList::RemoveRecords(Integer Index, Integer N) {
  if (N <= 0) return;
  if (Index < 0 || Index > Count - N) RaiseRangeError();
  Integer dS = 0, dL = 0;
  if (Index + N < Count) {
    dS = ParStart(Index) - ParStart(Index + N);
    dL = ParFirstLine(Index) - ParFirstLine(Index + N);
  }
  SettleBlockStep();
  const TBlockChange change = RemoveRange(Index, N);
  Rebuild(change);
  ShiftBlocks(change.First + change.Added, dS, dL);
  DropPositionsBeyondUse();
}

void TParagraphsList::ReplaceRecords(Integer Index, Integer OldCount, const TParagraphsList& Src) {
  if (Index < 0 || OldCount < 0 || Index > Count - OldCount) RaiseRangeError();
  const Integer k = Src.Count;
  const Integer common = std::min(k, OldCount);
  Integer start = 0, line = 0;
  if (Index < Count) {
    start = ParStart(Index);
    line = ParFirstLine(Index);
  } else if (Count > 0) {
    const ParInfo* p = GetParPointers(Count - 1);
    start = ParStart(Count - 1) + p->Length + 2;
    line = ParFirstLine(Count - 1) + p->LineCount;
  }
  // Records taking the place of old ones are copied over them in place; each
  // record's stored position is its own, so the others keep theirs meanwhile.
  for (Integer j = 0; j < common; ++j) {
    ParInfo* p = GetParPointers(Index + j);
    std::memcpy(p, Src.GetParPointers(j), RecordSize);
    Place(Index + j, start, line);
    start += p->Length + 2;
    line += p->LineCount;
  }
  const Integer next = Index + common;
  if (next < Count) ShiftFrom(next, start - ParStart(next), line - ParFirstLine(next));
  if (k > OldCount)
    InsertRecords(next, Src, common, k - OldCount);
  else if (k < OldCount)
    RemoveRecords(next, OldCount - k);
}

// ---- lookups -----------------------------------------------------------------

namespace {

// Closes in on the last index with Key <= Value, given Key(Lo) <= Value and
// Hi beyond it (Key(Hi) > Value, or Hi the end).
template <typename KeyFn>
Integer Bisect(Integer Lo, Integer Hi, Integer Value, KeyFn Key) {
  while (Hi - Lo > 1) {
    const Integer mid = Lo + (Hi - Lo) / 2;
    if (Key(mid) <= Value)
      Lo = mid;
    else
      Hi = mid;
  }
  return Lo;
}

// The last index k in 0 .. N - 1 with Key(k) <= Value, given Key(0) <= Value
// and Key ascending, starting from the estimate Est: steps double away from
// it until the answer is bracketed, then bisection closes in. A good estimate
// costs a few probes, a bad one a logarithmic number.
template <typename KeyFn>
Integer LastAtOrBefore(Integer N, Integer Value, Integer Est, KeyFn Key) {
  Est = std::clamp<Integer>(Est, 0, N - 1);
  Integer lo, hi;  // Key(lo) <= Value < Key(hi), hi == N standing for "beyond"
  if (Key(Est) <= Value) {
    lo = Est;
    Integer step = 1;
    hi = Est + 1;
    while (hi < N && Key(hi) <= Value) {
      lo = hi;
      step *= 2;
      hi = N - hi > step ? hi + step : N;
    }
  } else {
    hi = Est;
    Integer step = 1;
    lo = Est - 1;
    while (lo > 0 && Key(lo) > Value) {
      hi = lo;
      step *= 2;
      lo = lo > step ? lo - step : 0;
    }
    if (lo < 0) lo = 0;
  }
  return Bisect(lo, hi, Value, Key);
}

}  // namespace

Integer TParagraphsList::Find(Integer Value, bool ByLine, Integer* Key) const {
  const Integer used = UsedBlocks();
  if (used == 0) return 0;
  auto base = [&](Integer b) { return ByLine ? BaseLine(b) : BaseStart(b); };
  auto key = [&](Integer i) { return ByLine ? ParFirstLine(i) : ParStart(i); };
  // Walks ask for the paragraph of the last answer or the one after it,
  // mostly within one block, whose base is then looked up once.
  const Integer h = FLastFound;
  if (h >= 0 && h < Count) {
    const Integer b = BlockOf(h);
    const Integer k = h - BlockFirst(b);
    if (k + 2 < BlockCount(b)) {
      const TBlockPos& pos = FPos[size_t(b)];
      const Integer first = base(b);
      auto at = [&](Integer j) {
        const ParInfo* r = Rec(b, j);
        const Boolean pending = j >= pos.StepAt;
        return ByLine ? first + r->FirstLine + (pending ? pos.StepLine : 0)
                      : first + r->StartOffset + (pending ? pos.StepStart : 0);
      };
      const Integer here = at(k);
      if (here <= Value) {
        const Integer next = at(k + 1);
        if (next > Value) {
          if (Key) *Key = here;
          return h;
        }
        if (at(k + 2) > Value) {
          if (Key) *Key = next;
          return FLastFound = h + 1;
        }
      }
    } else if (key(h) <= Value) {
      if (h + 1 >= Count || key(h + 1) > Value) {
        if (Key) *Key = key(h);
        return h;
      }
      if (h + 2 >= Count || key(h + 2) > Value) {
        if (Key) *Key = key(h + 1);
        return FLastFound = h + 1;
      }
    }
  }
  const Integer b = Bisect(0, used, Value, base);
  const Integer first = base(b);
  const Integer n = BlockCount(b);
  const TBlockPos& pos = FPos[size_t(b)];
  // Where the value would lie if the block's paragraphs were all alike.
  Integer est = 0;
  if (b + 1 < used) {
    const int64_t span = int64_t(base(b + 1)) - first;
    if (span > 0) est = static_cast<Integer>(int64_t(Value - first) * n / span);
  }
  auto at = [&](Integer j) {
    const ParInfo* r = Rec(b, j);
    const Boolean pending = j >= pos.StepAt;
    return ByLine ? first + r->FirstLine + (pending ? pos.StepLine : 0)
                  : first + r->StartOffset + (pending ? pos.StepStart : 0);
  };
  const Integer k = LastAtOrBefore(n, Value, est, at);
  if (Key) *Key = at(k);
  return FLastFound = BlockFirst(b) + k;
}
