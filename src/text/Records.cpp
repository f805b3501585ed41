#include "text/Records.h"

#include <cstdlib>
#include <cstring>

#include "platform/Exceptions.h"

void ApplyStyleCode(TRiloFontStyles& Style, Char Code) { Style ^= StyleCodeBit(Code); }

Integer FindStyleCode(PCChar Text, Integer From, Integer Length) {
  constexpr uint64_t kOnes = ~uint64_t(0) / 255;
  constexpr uint64_t kHigh = kOnes * 128;
  Integer i = From < 0 ? 0 : From;
  // A word holds a code when one of its bytes is below 5 (codes 1 to 4; text
  // holds no 0) or equals 21.
  for (; i + 8 <= Length; i += 8) {
    uint64_t w;
    std::memcpy(&w, Text + i, sizeof(w));
    const uint64_t x = w ^ (kOnes * 21);
    if ((((w - kOnes * 5) & ~w) | ((x - kOnes) & ~x)) & kHigh)
      for (Integer k = 0; k < 8; ++k)
        if (IsStyleCode(Text[i + k])) return i + k;
  }
  for (; i < Length; ++i)
    if (IsStyleCode(Text[i])) return i;
  return Length;
}

DynInfoRec EmptyDynInfo() {
  DynInfoRec r;
  std::memset(&r, 0, sizeof(r));
  r.Level = -1;
  return r;
}

bool SameDynState(const DynInfoRec& A, const DynInfoRec& B) {
  constexpr Byte kFlags = kDynRegion | kDynStyled;
  if ((A.Style & kFlags) != (B.Style & kFlags)) return false;
  if ((A.Style & kDynStyled) == 0) return true;
  if (A.Level != B.Level) return false;
  for (int i = 0; i <= A.Level && i < kKeyStackSize; ++i)
    if (A.KeyStack[i] != B.KeyStack[i]) return false;
  return true;
}

void ReleaseDynState(DynInfoRec*& p) {
  if (!p) return;
  if (--p->RefCount() <= 0) delete p;
  p = nullptr;
}

DynInfoRec* CloneDynState(const DynInfoRec& Rec) {
  DynInfoRec* p = new DynInfoRec(Rec);
  p->RefCount() = 1;
  return p;
}

DynInfoRec* ShareDynState(DynInfoRec* p) {
  if (p) ++p->RefCount();
  return p;
}

void SetDynCapacity(ParInfo& Par, Integer Capacity) {
  if (Capacity < 0) Capacity = 0;
  if (Capacity == Par.DynCapacity) return;
  if (Capacity == 0) {
    std::free(Par.Dyns);
    Par.Dyns = nullptr;
  } else {
    if (size_t(Capacity) > SIZE_MAX / sizeof(DynInfoRec)) RaiseOutOfMemory();
    void* p = std::realloc(Par.Dyns, size_t(Capacity) * sizeof(DynInfoRec));
    if (!p) RaiseOutOfMemory();
    Par.Dyns = static_cast<DynInfoRec*>(p);
  }
  Par.DynCapacity = Capacity;
  if (Par.DynCount > Capacity) Par.DynCount = Capacity;
}

namespace {

struct ColumnWalk {
  Integer Offset;
  Integer Column;
};

// Walks character cells from the paragraph start; a character is taken only
// when the column after it stays within Column.
ColumnWalk WalkToColumn(const ParInfo* Par, Integer Column, Integer TabSize, Boolean SkipCodes) {
  ColumnWalk w{0, 0};
  if (!Par || !Par->Text) return w;
  const Integer tab = TabSize > 0 ? TabSize : 1;
  while (w.Offset < Par->Length && w.Column < Column) {
    const Char c = Par->Text[w.Offset];
    Integer next;
    if (c == '\t')
      next = (w.Column / tab + 1) * tab;
    else if (SkipCodes && IsStyleCode(c))
      next = w.Column;
    else
      next = w.Column + 1;
    if (next > Column) break;
    w.Column = next;
    ++w.Offset;
  }
  return w;
}

}  // namespace

Integer ColumnToOffset(const ParInfo* Par, Integer Column, Integer TabSize, Boolean SkipCodes) {
  return WalkToColumn(Par, Column, TabSize, SkipCodes).Offset;
}

Integer ColumnShortfall(const ParInfo* Par, Integer Column, Integer TabSize, Boolean SkipCodes) {
  return Column - WalkToColumn(Par, Column, TabSize, SkipCodes).Column;
}
