// The three records of the text store: paragraphs, display lines and
// dynamic-style change records, with the inline style codes they interpret.
//
// Positions: an absolute position counts every character of every paragraph
// (style codes included) plus two characters (CR, LF) for each paragraph break.
// Paragraph i covers ParStart(i) .. ParStart(i) + Length(i) + 1, where
// offset Length stands for the CR and Length + 1 for the LF.
#pragma once
#include "platform/Export.h"
RILO_BEGIN_EXPORTS

#include <cstddef>

#include "platform/Types.h"

// TRiloFontStyles: one byte. Bits 0..3 coincide with TFontStyles.
using TRiloFontStyles = Byte;
enum TRiloFontStyle : Byte { rfsBold = 0, rfsItalic = 1, rfsUnderline = 2, rfsStrikeOut = 3, rfsHighlight = 4, rfsAltFont = 5 };

constexpr Byte kStyleBold = 0x01;
constexpr Byte kStyleItalic = 0x02;
constexpr Byte kStyleUnderline = 0x04;
constexpr Byte kStyleStrikeOut = 0x08;
constexpr Byte kStyleHighlight = 0x10;
constexpr Byte kStyleAltFont = 0x20;
constexpr Byte kDynRegion = 0x40;  // DynInfoRec.Style: the key stack is meaningful
constexpr Byte kDynStyled = 0x80;  // DynInfoRec.Style: a dynamic style is in force

// Inline style codes: each occurrence toggles one style bit while StaticFormat is on.
constexpr Char kCodeItalic = 1;
constexpr Char kCodeBold = 2;
constexpr Char kCodeHighlight = 3;
constexpr Char kCodeAltFont = 4;
constexpr Char kCodeUnderline = 21;
// Continuation mark and masking character (never a style code).
constexpr Char kCodeMask = 5;

// Sentinel for a cached value that must be recomputed, or an offset beyond a paragraph.
constexpr Integer kInvalid = 2147483647;

inline bool IsStyleCode(Char c) {
  const unsigned char u = static_cast<unsigned char>(c);
  return (u >= 1 && u <= 4) || u == 21;
}

// Style bit toggled by an inline code, 0 for any other character.
inline Byte StyleCodeBit(Char c) {
  switch (static_cast<unsigned char>(c)) {
    case 1: return kStyleItalic;
    case 2: return kStyleBold;
    case 3: return kStyleHighlight;
    case 4: return kStyleAltFont;
    case 21: return kStyleUnderline;
    default: return 0;
  }
}

void ApplyStyleCode(TRiloFontStyles& Style, Char Code);

#pragma pack(push, 1)

// One display line of a paragraph. Streamed byte for byte by the native format.
// | off | size | field        |
// |   0 |    4 | Start        |   offset of the first character
// |   4 |    4 | Stop         |   one past the last character (next line's Start)
// |   8 |    4 | TextWidth    |   pixels up to the end of the last word
// |  12 |    4 | FullWidth    |   pixels including trailing blanks
// |  16 |    4 | Reserved     |   persisted as found
// |  20 |    4 | SpaceCount   |   spaces stretched by justification
// |  24 |    4 | JustifyStart |   offset from which spaces are stretched
// |  28 |    1 | StartStyle   |   static style at the line start
// |  29 |    3 | (reserved)   |
// |  32 |    4 | StartDyn     |   number of Dyns records with Start <= line Start
struct LineInfo {
  Integer Start;
  Integer Stop;
  Integer TextWidth;
  Integer FullWidth;
  Integer Reserved;
  Integer SpaceCount;
  Integer JustifyStart;
  TRiloFontStyles StartStyle;
  Byte Reserved2[3];
  Integer StartDyn;
};
static_assert(sizeof(LineInfo) == 36);
static_assert(offsetof(LineInfo, TextWidth) == 8);
static_assert(offsetof(LineInfo, SpaceCount) == 20);
static_assert(offsetof(LineInfo, StartStyle) == 28);
static_assert(offsetof(LineInfo, StartDyn) == 32);

constexpr int kKeyStackSize = 17;  // entries 0..15 are used, 16 never
constexpr int kMaxKeyLevel = 15;

// One change of dynamic style. Streamed byte for byte by the native format.
// | off | size | field       |
// |   0 |    4 | Start       |  offset in force from (RefCount in a StartDynState record)
// |   4 |    1 | Style       |  bits 0-5 styles, bit 6 region, bit 7 styled
// |   5 |    1 | Level       |  top KeyStack index, -1 = empty
// |   6 |    2 | (reserved)  |
// |   8 |    4 | Backgnd     |
// |  12 |    4 | Foregnd     |
// |  16 |    4 | Context     |
// |  20 |    2 | Cursor      |
// |  22 |   34 | KeyStack    |  17 x int16
// |  56 |    1 | StartKeyLen |
// |  57 |    1 | StopKeyLen  |
// |  58 |    2 | (reserved)  |
struct DynInfoRec {
  Integer Start;  // RefCount when the record is a paragraph's StartDynState
  Byte Style;
  Shortint Level;
  Byte Reserved1[2];
  TColor Backgnd;
  TColor Foregnd;
  Integer Context;
  TCursor Cursor;
  Smallint KeyStack[kKeyStackSize];
  Byte StartKeyLen;
  Byte StopKeyLen;
  Byte Reserved2[2];

  Integer& RefCount() { return Start; }
  bool IsStyled() const { return (Style & kDynStyled) != 0; }
  bool IsRegion() const { return (Style & (kDynStyled | kDynRegion)) == (kDynStyled | kDynRegion) && Level >= 0; }
  bool IsUser() const { return (Style & kDynStyled) != 0 && Level == -1; }
};
static_assert(sizeof(DynInfoRec) == 60);
static_assert(offsetof(DynInfoRec, Backgnd) == 8);
static_assert(offsetof(DynInfoRec, Context) == 16);
static_assert(offsetof(DynInfoRec, Cursor) == 20);
static_assert(offsetof(DynInfoRec, KeyStack) == 22);
static_assert(offsetof(DynInfoRec, StartKeyLen) == 56);
static_assert(offsetof(DynInfoRec, StopKeyLen) == 57);

#pragma pack(pop)

// A zeroed record with Level -1 (no region open).
DynInfoRec EmptyDynInfo();

// Two records describe the same dynamic state: bits 6 and 7 agree and, when
// styled, the levels and the open key stack entries agree.
bool SameDynState(const DynInfoRec& A, const DynInfoRec& B);

// One paragraph. It owns Text (a StrAlloc buffer, may be larger than Length + 1),
// MoreLines (LineCount - 1 records) and Dyns (DynCapacity slots, DynCount used,
// ordered by Start); it holds one reference to StartDynState.
// Allocation, so every layer frees what another allocated: Text comes from
// StrAlloc (StrDispose), MoreLines and Dyns from malloc/realloc (free, or
// TLinesList::SetCount and SetDynCapacity), start states from CloneDynState
// (ReleaseDynState).
struct ParInfo {
  PChar Text;
  Integer Length;
  TColor Foregnd;
  TColor Backgnd;
  // Stored relative to the record's block in the paragraph list, with shifts
  // pending: only TParagraphsList reads them (ParStart, ParFirstLine).
  Integer FirstLine;
  Integer StartOffset;
  DynInfoRec* StartDynState;
  LineInfo FirstLineInfo;
  Integer LineCount;
  LineInfo* MoreLines;
  Integer DynCount;
  DynInfoRec* Dyns;
  Integer DynCapacity;
  Boolean Formatted;
  Boolean StartStopParsed;
  Boolean KeywordsApplied;

  LineInfo& Line(Integer Index) { return Index == 0 ? FirstLineInfo : MoreLines[Index - 1]; }
  const LineInfo& Line(Integer Index) const { return Index == 0 ? FirstLineInfo : MoreLines[Index - 1]; }
  LineInfo& LastLine() { return Line(LineCount - 1); }
  // Record in force at the paragraph start of record index k (k == 0: StartDynState).
  DynInfoRec* DynBefore(Integer k) { return k == 0 ? StartDynState : &Dyns[k - 1]; }
};

// Shared, reference-counted paragraph start states.
void ReleaseDynState(DynInfoRec*& p);
DynInfoRec* CloneDynState(const DynInfoRec& Rec);
DynInfoRec* ShareDynState(DynInfoRec* p);  // adds a reference, returns p

// Reallocates Par.Dyns to Capacity slots (nil for 0); DynCount is lowered to fit.
// EOutOfMemory when the allocation fails.
void SetDynCapacity(ParInfo& Par, Integer Capacity);

// Offset of the first style code at or after From in Text[0 .. Length - 1],
// or Length when there is none. Looks at many bytes at a time, since codes
// are rare in most text.
Integer FindStyleCode(PCChar Text, Integer From, Integer Length);

// Column helpers on paragraph text (block selection, column-block insertion).
Integer ColumnToOffset(const ParInfo* Par, Integer Column, Integer TabSize, Boolean SkipCodes);
Integer ColumnShortfall(const ParInfo* Par, Integer Column, Integer TabSize, Boolean SkipCodes);

inline Integer Max(Integer a, Integer b) { return a > b ? a : b; }
inline Integer Min(Integer a, Integer b) { return a < b ? a : b; }

RILO_END_EXPORTS
