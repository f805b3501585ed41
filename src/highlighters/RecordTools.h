// Reading and placing the dynamic records of one paragraph, as the highlighter
// components do it: levels and contexts as the components see them, records
// inserted, replaced and removed directly in the paragraph's array, work
// navigators bound to a memo for the length of one call, and case folding
// that avoids an upper-cased copy where the memo's mode allows it.
#pragma once
#include "platform/Export.h"
RILO_BEGIN_EXPORTS

#include "highlight/HighlightMemo.h"
#include "text/Records.h"

// Keyword or region record: both bits 0x80 and 0x40 set. Its Level (0..15)
// tells which KeyStack entry is its own; every other record counts as level -1.
// A level beyond the key stack (a record from a damaged stream) reads as 16,
// where nothing more opens.
inline bool IsKeyOrRegion(const DynInfoRec& R) { return (R.Style & (kDynStyled | kDynRegion)) == (kDynStyled | kDynRegion); }
inline Integer RecordLevel(const DynInfoRec& R) { return IsKeyOrRegion(R) ? Min(R.Level, kMaxKeyLevel + 1) : -1; }
// The context of a record: its Context while a dynamic style is in force, else 0.
inline Integer RecordContext(const DynInfoRec& R) { return R.IsStyled() ? R.Context : 0; }
// The record's own KeyStack entry; meaningful while RecordLevel >= 0.
inline Smallint OwnEntry(const DynInfoRec& R) { return R.KeyStack[R.Level < 0 ? 0 : Min(R.Level, kMaxKeyLevel + 1)]; }
// A region entry of a highlighter: 0x8000 or (base + local number).
inline Smallint RegionEntry(Integer Index) { return static_cast<Smallint>(0x8000 | (Index & 0x7FFF)); }

// Index of the first record of Par whose Start is >= Offset (or > Offset when
// After is set). Records are ordered by Start.
Integer FirstRecordFrom(const ParInfo* Par, Integer Offset, bool After = false);

// Inserts Rec at index Index of Par's records with Start = Offset (the caller
// keeps the order). Grows the array by one sixty-fourth of spare room.
void InsertRecordAt(ParInfo* Par, Integer Index, Integer Offset, const DynInfoRec& Rec);

// Removes every record of Par with From < Start <= To that is not an
// application record (those are never removed by parsing). Returns the number
// removed.
Integer RemoveComputedRecords(ParInfo* Par, Integer From, Integer To);

// Puts Rec at Offset in place of the computed records that stand exactly
// there (left over from an earlier parse); it goes before the application
// records at Offset, so those stay in force. Returns the index Rec received.
Integer PutRecord(ParInfo* Par, Integer Offset, const DynInfoRec& Rec);

// Styles From .. To of paragraph Par (To <= its length, From < To) with Rec,
// as the memo's SetDynStyleP does for a start placed after the records at
// From, without navigators: Rec goes after the records at From, the computed
// and application records up to and including To go, and the state that held
// at To (the last record removed, else the one in force at From) comes back
// at To with what is left of its opening key, unless To is the end of the
// text. ParStartPos is the paragraph's absolute start. The paragraph is
// marked for layout again.
void PutSpan(TRiloHighlightMemo& Memo, ParInfo* Par, Integer ParStartPos, Integer From, Integer To,
             const DynInfoRec& Rec);

// A plain record: from it on no dynamic style applies.
DynInfoRec PlainRecord();

// Upper-cased text of a paragraph stretch, as the memo would give it, without
// a copy when the memo upper-cases ASCII only: At(i) folds the raw character.
class TFoldedText {
 public:
  // Characters From .. From + Count - 1 of paragraph ParNb of Memo.
  TFoldedText(TRiloHighlightMemo& Memo, ParInfo* Par, Integer ParNb, Integer From, Integer Count);
  // Character at paragraph offset Offset (From <= Offset < From + Count), upper-cased.
  unsigned char At(Integer Offset) const { return fold_[static_cast<unsigned char>(text_[Offset - from_])]; }
  // Whether the Length bytes of Key (upper-cased already) occur at Offset.
  bool Matches(Integer Offset, PCChar Key, Integer Length) const;

 private:
  PCChar text_;
  Integer from_;
  const unsigned char* fold_;
};

// Exact text compared through the same interface.
bool MatchesExact(const ParInfo* Par, Integer Offset, PCChar Key, Integer Length);

// A 256-entry table that upper-cases ASCII letters only.
const unsigned char* AsciiUpperTable();

// Binds unattached work navigators to a memo for the length of one call, so
// that they can address its text, and unbinds them on leaving. They are not in
// the memo's navigator list: the caller places them anew after every change of
// the records.
class TBoundNavigators {
 public:
  TBoundNavigators(TRiloTextStore* Memo, TRiloNavigator* A, TRiloNavigator* B = nullptr, TRiloNavigator* C = nullptr);
  ~TBoundNavigators();
  TBoundNavigators(const TBoundNavigators&) = delete;
  TBoundNavigators& operator=(const TBoundNavigators&) = delete;

 private:
  TRiloNavigator* navs_[3];
};

// Places Nav at offset Offset of paragraph ParNb (record Par, starting at the
// absolute position ParStartPos) without looking the paragraph up again; the
// record index is recomputed on demand.
void PlaceNav(TRiloNavigator* Nav, ParInfo* Par, Integer ParNb, Integer ParStartPos, Integer Offset);
// The same with the navigator after the records that begin at Offset.
void PlaceNavAfterRecords(TRiloNavigator* Nav, ParInfo* Par, Integer ParNb, Integer ParStartPos, Integer Offset);
// Absolute start of the paragraph a resolved navigator stands in.
inline Integer ParStartOf(TRiloNavigator* Nav) { return Nav->Pos - Nav->GetOffset(); }

// The memo a navigator addresses. Highlighters are called by the highlighting
// layer of a memo only, so every memo they see is a TRiloHighlightMemo.
TRiloHighlightMemo& MemoOf(TRiloNavigator* Nav);

RILO_END_EXPORTS
