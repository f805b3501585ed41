// Text slabs: many small string buffers carved one after the other out of a
// few large allocations, for loaders that create millions of buffers at once.
//
// A slab buffer is a string buffer like one from StrAlloc: StrBufSize gives
// its size and StrDispose frees it, so whoever later replaces or frees it
// needs to know nothing of slabs. A slab's memory goes back to the heap when
// the last buffer carved from it is disposed of and no writer carves from it.
//
// Buffer headers. Every string buffer p has a 32-bit tag at p - 4:
//   StrAlloc buffer: tag 0; the size is the 32-bit word at p - 16.
//   slab buffer:     bit 31 set, bits 16..30 the slab's number, bits 0..15 the size.
// So a slab buffer costs 4 bytes besides its characters.
//
// Slabs are bookkept without locks: slab buffers belong to the thread that
// carved them (the memo's thread). StrAlloc buffers are not affected.
#pragma once
#include "platform/Export.h"
RILO_BEGIN_EXPORTS

#include <cstdint>

#include "platform/Types.h"

namespace TextSlabs {

constexpr uint32_t kSlabFlag = 0x80000000u;
// Largest buffer a slab holds; larger ones come from StrAlloc.
constexpr Cardinal kMaxBuffer = 4096;

// Called by StrDispose for a buffer whose tag marks it as a slab buffer.
void Release(PChar Buffer, uint32_t Tag);
// Bytes the heap holds for slabs now (for memory accounting).
int64_t BytesInUse();
// Number of slabs alive (tests).
Integer SlabCount();

}  // namespace TextSlabs

// Carves buffers out of slabs of growing size (a small text stays small).
// Buffers are not zero-filled. The writer keeps its current slab open; once
// it is closed (Close or the destructor) a slab lives as long as its buffers.
class TTextSlabWriter {
 public:
  TTextSlabWriter() = default;
  ~TTextSlabWriter() { Close(); }
  TTextSlabWriter(const TTextSlabWriter&) = delete;
  TTextSlabWriter& operator=(const TTextSlabWriter&) = delete;

  // A buffer of Size bytes; above TextSlabs::kMaxBuffer, or when no slab
  // number is free, a (zero-filled) StrAlloc buffer. EOutOfMemory on failure.
  PChar Alloc(Cardinal Size);
  void Close();

 private:
  Integer slab_ = -1;   // number of the open slab, -1 none
  char* next_ = nullptr;
  char* end_ = nullptr;
  Cardinal nextSize_ = 0;  // size of the next slab to open
};

RILO_END_EXPORTS
