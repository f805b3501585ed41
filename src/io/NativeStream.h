// The native stream: a memo's text with its display lines and dynamic-style
// records, so that a text can be shown again without parsing, keyword matching
// or (optionally) layout. TRiloMemo::SaveToNativeStream writes it and
// TRiloMemo::LoadFromNativeStream reads it.
//
// All integers are 32-bit signed little-endian; no magic number, no version,
// no gaps between fields.
//
// | order | size   | content                                                  |
// |-------|--------|----------------------------------------------------------|
// | 1     | 4      | TextLength                                               |
// | 2     | 4      | TotalLines                                               |
// | 3     | 4      | widest line width in pixels (horizontal scroll range)    |
// | 4     | 4      | n = number of paragraphs                                 |
// | 5     | ...    | n paragraph blocks, in order                             |
//
// Paragraph block:
//
// | order | size   | content                                                  |
// |-------|--------|----------------------------------------------------------|
// | 1     | 4      | Length (L)                                               |
// | 2     | 4      | first display line (ParFirstLine)                        |
// | 3     | 4      | absolute start position (ParStart)                       |
// | 4     | 4      | DynCount (d)                                             |
// | 5     | 4      | LineCount (m)                                            |
// | 6     | 36 m   | the m LineInfo records, line 0 first, byte for byte      |
// | 7     | 60 d   | the d DynInfoRec records of Dyns, byte for byte          |
// | 8     | L      | the characters (style codes included), no terminator     |
//
// Not stored: paragraph colours (-1 after loading), the paragraph flags and
// the start states. A paragraph's start state is derived on loading: the first
// paragraph starts in the plain state, and after a paragraph with records the
// following ones start in a copy of its last record.
//
// What a loader accepts (anything else raises EReadError naming the fault and
// its offset, and leaves the memo with one empty paragraph):
// - n >= 1; every count >= 0 (m >= 1) and small enough for the bytes the
//   stream still holds, so nothing is allocated that the stream cannot fill;
// - first lines and start positions equal to the sums over the paragraphs
//   before; TextLength and TotalLines equal to the totals; the widest width
//   not negative;
// - lines that tile the paragraph: line 0 starts at 0, each line starts where
//   the one before stops, no line stops before it starts, the last stops at L;
//   a line's static style uses bits 0-5 only;
// - records ordered by Start, each at an offset 0 .. L + 1, with a region
//   level -1 .. 15;
// - no CR and no #0 among the characters.
// A line's StartDyn (a layout cache) outside 0 .. d is not refused: that
// paragraph is marked not laid out, so layout computes its lines afresh.
#pragma once
#include "platform/Export.h"
RILO_BEGIN_EXPORTS

#include <cstddef>

#include "platform/Types.h"

constexpr size_t kNativeHeaderSize = 16;
constexpr size_t kNativeParHeaderSize = 20;
constexpr size_t kNativeLineSize = 36;
constexpr size_t kNativeDynSize = 60;
// The smallest paragraph block: its five integers and one line.
constexpr size_t kNativeMinParBlock = kNativeParHeaderSize + kNativeLineSize;

RILO_END_EXPORTS
