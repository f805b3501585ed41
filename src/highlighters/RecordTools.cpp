/*
 * Searches and edits the records in a paragraph's Dyns array, which must stay sorted by Start, and
 * supplies the text comparison and navigator handling that go with it. A binary search yields an
 * index, and the editing routines shift the tail from there and adjust DynCount. They carry
 * indices or copies across an insertion, since growing the array may move it. Text is compared
 * through a folding table, so raw and already upper-cased text take the same path.
 */
#include "highlighters/RecordTools.h"

#include <array>
#include <cstring>

#include "platform/Exceptions.h"

namespace {

// Maps 'a' (97) to 65 and so on up to 'z'; bytes from 128 up map to themselves, so accented
// letters are not folded. The counter is an int because an unsigned char could not reach 256 and
// the loop would not end.
std::array<unsigned char, 256> MakeAsciiUpper() {
  std::array<unsigned char, 256> t{};
  for (int c = 0; c < 256; ++c) t[size_t(c)] = static_cast<unsigned char>(c >= 'a' && c <= 'z' ? c - 32 : c);
  return t;
}

// Lets TFoldedText look up text the memo has already upper-cased without a second code path.
std::array<unsigned char, 256> MakeIdentity() {
  std::array<unsigned char, 256> t{};
  for (int c = 0; c < 256; ++c) t[size_t(c)] = static_cast<unsigned char>(c);
  return t;
}

const std::array<unsigned char, 256> kAsciiUpper = MakeAsciiUpper();
const std::array<unsigned char, 256> kIdentity = MakeIdentity();

}  // namespace

const unsigned char* AsciiUpperTable() { return kAsciiUpper.data(); }

// Records below lo lie before the wanted place, those from hi on do not. With starts 0, 5, 5, 9
// and Offset 5 the result is 1, or 3 with After set. When no record qualifies it is DynCount, so
// callers must test before indexing.
Integer FirstRecordFrom(const ParInfo* Par, Integer Offset, bool After) {
  Integer lo = 0, hi = Par->DynCount;
  while (lo < hi) {
    const Integer mid = lo + (hi - lo) / 2;
    const Integer s = Par->Dyns[mid].Start;
    if (s < Offset || (After && s == Offset))
      lo = mid + 1;
    else
      hi = mid;
  }
  return lo;
}

// Rec must not refer to an element of Par's own array, because growing and shifting happen before
// it is copied.
void InsertRecordAt(ParInfo* Par, Integer Index, Integer Offset, const DynInfoRec& Rec) {
  // With 640 records in a full array, need is 641 and the new capacity 641 + Max(10, 8) = 651.
  const Integer need = Par->DynCount + 1;
  // One sixty-fourth of spare room, and a few records at least, so that a
  // paragraph filling up record by record is not reallocated every time.
  if (need > Par->DynCapacity) SetDynCapacity(*Par, need + Max(need / 64, 8));
  if (Index < Par->DynCount)
    std::memmove(&Par->Dyns[Index + 1], &Par->Dyns[Index], size_t(Par->DynCount - Index) * sizeof(DynInfoRec));
  Par->Dyns[Index] = Rec;
  Par->Dyns[Index].Start = Offset;
  ++Par->DynCount;
}

Integer RemoveComputedRecords(ParInfo* Par, Integer From, Integer To) {
  if (To <= From) return 0;
  // After is set, so records standing exactly at From are kept.
  Integer k = FirstRecordFrom(Par, From, true);
  Integer out = k;
  Integer removed = 0;
  // Compacts in place: k reads, out writes. With computed records at 3 and 6, an application
  // record at 4 and the range 2 to 6, the one at 4 moves into the first slot and two are removed.
  for (; k < Par->DynCount && Par->Dyns[k].Start <= To; ++k) {
    if (Par->Dyns[k].IsUser()) {
      if (out != k) Par->Dyns[out] = Par->Dyns[k];
      ++out;
    } else {
      ++removed;
    }
  }
  if (removed > 0) {
    std::memmove(&Par->Dyns[out], &Par->Dyns[k], size_t(Par->DynCount - k) * sizeof(DynInfoRec));
    Par->DynCount -= removed;
  }
  return removed;
}

Integer PutRecord(ParInfo* Par, Integer Offset, const DynInfoRec& Rec) {
  Integer k = FirstRecordFrom(Par, Offset);
  // Computed records standing at Offset are replaced by Rec; application
  // records there keep their place behind it.
  Integer last = k;
  while (last < Par->DynCount && Par->Dyns[last].Start == Offset) ++last;
  // After a removal the next record has slid into slot j, so j stays and last shrinks instead.
  for (Integer j = k; j < last;) {
    if (!Par->Dyns[j].IsUser()) {
      std::memmove(&Par->Dyns[j], &Par->Dyns[j + 1], size_t(Par->DynCount - j - 1) * sizeof(DynInfoRec));
      --Par->DynCount;
      --last;
    } else {
      ++j;
    }
  }
  InsertRecordAt(Par, k, Offset, Rec);
  return k;
}

namespace {

// Room for one more record, grown as a navigator's AddDyn grows it.
void RoomForOne(ParInfo* Par) {
  // Below 64 records need / 64 is 0 and the array grows by exactly one; at 128 it grows to 130.
  const Integer need = Par->DynCount + 1;
  if (need > Par->DynCapacity) SetDynCapacity(*Par, need + need / 64);
}

}  // namespace

// With A at 0, B at 4, C at 8 and a span from 2 to 6, Rec goes in at 2, B is removed and comes
// back at 6, and C stays.
void PutSpan(TRiloHighlightMemo& Memo, ParInfo* Par, Integer ParStartPos, Integer From, Integer To,
             const DynInfoRec& Rec) {
  const Integer first = FirstRecordFrom(Par, From, true);
  DynInfoRec old = *Par->DynBefore(first);
  Integer oldOff = first > 0 ? Par->Dyns[first - 1].Start : 0;
  Par->Formatted = false;

  RoomForOne(Par);
  if (first < Par->DynCount)
    std::memmove(&Par->Dyns[first + 1], &Par->Dyns[first], size_t(Par->DynCount - first) * sizeof(DynInfoRec));
  Par->Dyns[first] = Rec;
  Par->Dyns[first].Style = static_cast<Byte>(Par->Dyns[first].Style | kDynStyled);
  Par->Dyns[first].Start = From;
  ++Par->DynCount;

  // Every record after the new one up to and including To goes; the last of
  // them is the state at To.
  Integer j = first + 1;
  while (j < Par->DynCount && Par->Dyns[j].Start <= To) {
    old = Par->Dyns[j];
    oldOff = Par->Dyns[j].Start;
    ++j;
  }
  if (j > first + 1) {
    std::memmove(&Par->Dyns[first + 1], &Par->Dyns[j], size_t(Par->DynCount - j) * sizeof(DynInfoRec));
    Par->DynCount -= j - (first + 1);
  }

  // Computed as a signed number so that it can be clamped at 0: a key of 5 characters opened at 4
  // has 5 - (6 - 4) = 3 left at 6.
  const Integer keyLeft = Integer(old.StartKeyLen) - (To - oldOff);
  old.StartKeyLen = static_cast<Byte>(keyLeft > 0 ? keyLeft : 0);
  if (ParStartPos + To < Memo.TextLength) {
    // The room made earlier went to Rec; if no record was removed since, this one needs its own.
    RoomForOne(Par);
    const Integer at = first + 1;
    if (at < Par->DynCount)
      std::memmove(&Par->Dyns[at + 1], &Par->Dyns[at], size_t(Par->DynCount - at) * sizeof(DynInfoRec));
    Par->Dyns[at] = old;
    Par->Dyns[at].Start = To;
    ++Par->DynCount;
  }
}

DynInfoRec PlainRecord() {
  DynInfoRec r = EmptyDynInfo();
  r.Style = 0;
  return r;
}

TFoldedText::TFoldedText(TRiloHighlightMemo& Memo, ParInfo* Par, Integer ParNb, Integer From, Integer Count)
    : from_(From) {
  if (Memo.getUpperCaseType() == rmuAscii) {
    text_ = Par->Text + From;
    fold_ = AsciiUpperTable();
  } else {
    text_ = Memo.GetUpText(Par, ParNb, From, Count);
    fold_ = kIdentity.data();
  }
}

// Folds the text but not Key, and checks no bounds: the caller keeps the whole stretch inside the
// range given to the constructor.
bool TFoldedText::Matches(Integer Offset, PCChar Key, Integer Length) const {
  const unsigned char* t = reinterpret_cast<const unsigned char*>(text_ + (Offset - from_));
  const unsigned char* k = reinterpret_cast<const unsigned char*>(Key);
  for (Integer i = 0; i < Length; ++i)
    if (fold_[t[i]] != k[i]) return false;
  return true;
}

bool MatchesExact(const ParInfo* Par, Integer Offset, PCChar Key, Integer Length) {
  return std::memcmp(Par->Text + Offset, Key, size_t(Length)) == 0;
}

TBoundNavigators::TBoundNavigators(TRiloTextStore* Memo, TRiloNavigator* A, TRiloNavigator* B, TRiloNavigator* C)
    : navs_{A, B, C} {
  for (TRiloNavigator* n : navs_)
    if (n) {
      n->Memo = Memo;
      n->Invalidate();
      n->Pos = 0;
    }
}

// Also runs when the call is left by an exception, so the navigators keep no pointer to the memo.
TBoundNavigators::~TBoundNavigators() {
  for (TRiloNavigator* n : navs_)
    if (n) {
      n->Invalidate();
      n->Pos = 0;
      n->Memo = nullptr;
    }
}

void PlaceNav(TRiloNavigator* Nav, ParInfo* Par, Integer ParNb, Integer ParStartPos, Integer Offset) {
  Nav->Pos = ParStartPos + Offset;
  Nav->Par = Par;
  Nav->ParNb = ParNb;
  Nav->Offset = Offset;
  Nav->DynNb = kInvalid;
  Nav->ParLine = kInvalid;
  if (Nav->Lines) Nav->Lines->Par = Par;
}

void PlaceNavAfterRecords(TRiloNavigator* Nav, ParInfo* Par, Integer ParNb, Integer ParStartPos, Integer Offset) {
  PlaceNav(Nav, Par, ParNb, ParStartPos, Offset);
  // Must follow PlaceNav, which resets DynNb.
  Nav->DynNb = FirstRecordFrom(Par, Offset, true);
}

TRiloHighlightMemo& MemoOf(TRiloNavigator* Nav) {
  if (!Nav || !Nav->Memo) throw Exception("Internal error: component is not a TRiloMemo");
  return *static_cast<TRiloHighlightMemo*>(Nav->Memo);
}
