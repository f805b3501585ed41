#include "platform/TextSlab.h"

#include <cstdlib>
#include <cstring>
#include <vector>

#include "platform/Exceptions.h"
#include "platform/SysUtils.h"

namespace {

constexpr Integer kMaxSlabs = 1 << 15;       // slab numbers fit in 15 bits of the tag
constexpr Cardinal kFirstSlabBytes = 16384;  // the first slab of a writer; each next one doubles
constexpr Cardinal kLargestSlabBytes = 1u << 20;

// Invariant: Live counts the buffers carved from the slab and not yet
// disposed of; a slab is freed when Live is 0 and no writer has it open.
struct TSlab {
  uint32_t Live;
  uint32_t Bytes;  // allocated size, header included
  bool Open;
};
constexpr size_t kSlabHeader = 16;
static_assert(sizeof(TSlab) <= kSlabHeader);

std::vector<TSlab*> gSlabs;        // by number; nullptr for a free number
std::vector<Integer> gFreeNumbers;  // numbers below gSlabs.size() that are free
int64_t gBytes = 0;

void FreeSlab(Integer Number) {
  TSlab* s = gSlabs[size_t(Number)];
  gBytes -= s->Bytes;
  std::free(s);
  gSlabs[size_t(Number)] = nullptr;
  gFreeNumbers.push_back(Number);
}

}  // namespace

namespace TextSlabs {

void Release(PChar Buffer, uint32_t Tag) {
  (void)Buffer;
  const Integer number = static_cast<Integer>((Tag >> 16) & 0x7FFF);
  if (number >= static_cast<Integer>(gSlabs.size()) || !gSlabs[size_t(number)]) throw EInvalidPointer("Invalid pointer operation");
  TSlab* s = gSlabs[size_t(number)];
  if (s->Live == 0) throw EInvalidPointer("Invalid pointer operation");
  if (--s->Live == 0 && !s->Open) FreeSlab(number);
}

int64_t BytesInUse() { return gBytes; }

Integer SlabCount() { return static_cast<Integer>(gSlabs.size() - gFreeNumbers.size()); }

}  // namespace TextSlabs

PChar TTextSlabWriter::Alloc(Cardinal Size) {
  const size_t need = size_t(Size) + 4;
  if (Size > TextSlabs::kMaxBuffer) return StrAlloc(Size);
  if (slab_ < 0 || size_t(end_ - next_) < need) {
    Close();
    Integer number;
    if (!gFreeNumbers.empty()) {
      number = gFreeNumbers.back();
    } else if (static_cast<Integer>(gSlabs.size()) < kMaxSlabs) {
      number = static_cast<Integer>(gSlabs.size());
    } else {
      return StrAlloc(Size);
    }
    const Cardinal bytes = nextSize_ == 0 ? kFirstSlabBytes : nextSize_;
    auto* s = static_cast<TSlab*>(std::malloc(bytes));
    if (!s) RaiseOutOfMemory();
    if (number == static_cast<Integer>(gSlabs.size()))
      gSlabs.push_back(s);
    else {
      gFreeNumbers.pop_back();
      gSlabs[size_t(number)] = s;
    }
    s->Live = 0;
    s->Bytes = bytes;
    s->Open = true;
    gBytes += bytes;
    slab_ = number;
    next_ = reinterpret_cast<char*>(s) + kSlabHeader;
    end_ = reinterpret_cast<char*>(s) + bytes;
    nextSize_ = bytes < kLargestSlabBytes ? bytes * 2 : bytes;
  }
  const uint32_t tag = TextSlabs::kSlabFlag | (uint32_t(slab_) << 16) | uint32_t(Size);
  std::memcpy(next_, &tag, 4);
  PChar p = next_ + 4;
  next_ += need;
  ++gSlabs[size_t(slab_)]->Live;
  return p;
}

void TTextSlabWriter::Close() {
  if (slab_ < 0) return;
  TSlab* s = gSlabs[size_t(slab_)];
  s->Open = false;
  if (s->Live == 0) FreeSlab(slab_);
  slab_ = -1;
  next_ = end_ = nullptr;
}
