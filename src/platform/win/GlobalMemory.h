// Movable global memory blocks, the currency of clipboard data.
//
// A block is allocated zero-filled; GlobalLock gives its bytes (nullptr for a
// freed or unknown handle), GlobalUnlock ends the access. A block handed to
// SetClipboardData belongs to the clipboard from then on.
#pragma once
#include "platform/Export.h"
RILO_BEGIN_EXPORTS

#include <cstddef>

#include "platform/Types.h"

struct TGlobalBlock;
using HGLOBAL = TGlobalBlock*;

constexpr Cardinal GMEM_FIXED = 0x0000;
constexpr Cardinal GMEM_MOVEABLE = 0x0002;
constexpr Cardinal GMEM_ZEROINIT = 0x0040;
constexpr Cardinal GMEM_DDESHARE = 0x2000;
constexpr Cardinal GHND = GMEM_MOVEABLE | GMEM_ZEROINIT;

// nullptr when the size cannot be allocated.
HGLOBAL GlobalAlloc(Cardinal Flags, size_t Bytes);
Pointer GlobalLock(HGLOBAL Block);
bool GlobalUnlock(HGLOBAL Block);
size_t GlobalSize(HGLOBAL Block);
// Returns nullptr on success, the block itself on failure (as Win32).
HGLOBAL GlobalFree(HGLOBAL Block);

RILO_END_EXPORTS
