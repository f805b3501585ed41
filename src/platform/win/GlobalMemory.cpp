// Global memory blocks, kept in a registry so that a stale handle is refused.
#include "platform/win/GlobalMemory.h"

#include <new>
#include <stdexcept>
#include <unordered_set>
#include <vector>

struct TGlobalBlock {
  std::vector<Byte> Bytes;
  Integer Locks = 0;
};

namespace {

// Never destroyed: blocks may be freed (or still held by the clipboard) while
// the program ends.
std::unordered_set<TGlobalBlock*>& Blocks() {
  static auto* Set = new std::unordered_set<TGlobalBlock*>;
  return *Set;
}

TGlobalBlock* Live(HGLOBAL Block) { return Block && Blocks().count(Block) ? Block : nullptr; }

}  // namespace

HGLOBAL GlobalAlloc(Cardinal Flags, size_t Bytes) {
  (void)Flags;  // every block is zero-filled and stays where it is
  try {
    auto* B = new TGlobalBlock;
    B->Bytes.assign(Bytes, 0);
    Blocks().insert(B);
    return B;
  } catch (const std::bad_alloc&) {
    return nullptr;
  } catch (const std::length_error&) {
    return nullptr;
  }
}

Pointer GlobalLock(HGLOBAL Block) {
  TGlobalBlock* B = Live(Block);
  if (!B) return nullptr;
  ++B->Locks;
  // A block of no bytes still gives a valid pointer, as Win32 does for a live block.
  static Byte Empty = 0;
  return B->Bytes.empty() ? &Empty : B->Bytes.data();
}

bool GlobalUnlock(HGLOBAL Block) {
  TGlobalBlock* B = Live(Block);
  if (!B || B->Locks == 0) return false;
  return --B->Locks > 0;
}

size_t GlobalSize(HGLOBAL Block) {
  TGlobalBlock* B = Live(Block);
  return B ? B->Bytes.size() : 0;
}

HGLOBAL GlobalFree(HGLOBAL Block) {
  TGlobalBlock* B = Live(Block);
  if (!B) return Block;
  Blocks().erase(B);
  delete B;
  return nullptr;
}
