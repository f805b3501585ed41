/*
 * Supports the paragraph and dynamic-style records with a fast scan for inline style codes,
 * comparison and reference counting of start states, resizing of a paragraph's record array, and a
 * column walk. A start state keeps its reference count in its Start field, so cloning sets it to
 * one, sharing raises it, and releasing lowers it until the record is deleted. Both column
 * functions run the same walk: one returns the offset reached, the other the columns still
 * missing.
 */
#include "text/Records.h"

#include <cstdlib>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "platform/Exceptions.h"

void ApplyStyleCode(TRiloFontStyles& Style, Char Code) { Style ^= StyleCodeBit(Code); }

Integer FindStyleCode(PCChar Text, Integer From, Integer Length) {
  Integer i = From < 0 ? 0 : From;
#if defined(__SSE2__)
  // 64 bytes a step: a byte is a code when (byte - 1) is below 4 (codes 1 to
  // 4) or it equals 21.
  const __m128i one = _mm_set1_epi8(1), three = _mm_set1_epi8(3), underline = _mm_set1_epi8(21);
  auto codes = [&](const char* p) {
    const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
    const __m128i x = _mm_sub_epi8(v, one);
    // The unsigned minimum tests x <= 3: byte 4 becomes 3 and matches, 5 becomes 4 and does not,
    // and 0 wraps to 255 and does not.
    return _mm_or_si128(_mm_cmpeq_epi8(_mm_min_epu8(x, three), x), _mm_cmpeq_epi8(v, underline));
  };
  for (; i + 64 <= Length; i += 64) {
    const __m128i any = _mm_or_si128(_mm_or_si128(codes(Text + i), codes(Text + i + 16)),
                                     _mm_or_si128(codes(Text + i + 32), codes(Text + i + 48)));
    // A hit only ends the wide steps; the 16-byte loop below finds which byte it was.
    if (_mm_movemask_epi8(any) != 0) break;
  }
  for (; i + 16 <= Length; i += 16) {
    const int mask = _mm_movemask_epi8(codes(Text + i));
    if (mask != 0) return i + __builtin_ctz(unsigned(mask));
  }
#else
  constexpr uint64_t kOnes = ~uint64_t(0) / 255;
  constexpr uint64_t kHigh = kOnes * 128;
  // A word holds a code when one of its bytes is below 5 (codes 1 to 4; text
  // holds no 0) or equals 21.
  for (; i + 8 <= Length; i += 8) {
    uint64_t w;
    std::memcpy(&w, Text + i, sizeof(w));
    const uint64_t x = w ^ (kOnes * 21);
    // Borrows between bytes can flag extra ones, so a hit only stops the word steps and the byte
    // loop decides.
    if ((((w - kOnes * 5) & ~w) | ((x - kOnes) & ~x)) & kHigh) break;
  }
#endif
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
  // Level -1 compares no entries, so such styled records are equal once their flags agree,
  // whatever their colours or context.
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
    // Held apart from Par.Dyns because a failed realloc leaves the old block allocated, and the
    // paragraph must still own it.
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
    // With tab size 8, a tab at column 3 leads to 8; for a target of 5 the walk stops before it,
    // and ColumnShortfall gives 2.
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
