// The byte format of a stretch of text together with its dynamic styling, as
// produced by DynText and read back by SetDynText (clipboard-style exchange).
//
// | offset      | size      | content                                                   |
// |-------------|-----------|-----------------------------------------------------------|
// | 0           | 4         | n = number of entries (32-bit little-endian), n >= 1      |
// | 4           | 64 each   | n entries: a 60-byte DynInfoRec, then its position        |
// |             |           | relative to the stretch start (32-bit little-endian)      |
// | 4 + 64 n    | len       | the characters of the stretch as a navigator's GetTextBuf |
// |             |           | returns them (codes included, CR LF at paragraph breaks)  |
//
// Entry 0 is the record in force at the stretch start, at relative position 0;
// the others are the records found inside the stretch, in text order. The
// Start field of a stored record keeps its old paragraph offset and is ignored.
#pragma once
#include "platform/Export.h"
RILO_BEGIN_EXPORTS

#include <cstddef>

#include "text/Records.h"

#pragma pack(push, 1)
struct TDynTextEntry {
  DynInfoRec Rec;
  Integer RelPos;
};
#pragma pack(pop)
static_assert(sizeof(TDynTextEntry) == 64);
static_assert(offsetof(TDynTextEntry, RelPos) == 60);

constexpr size_t kDynTextHeaderSize = 4;

RILO_END_EXPORTS
