// Slab buffers behave as string buffers: their size is known, StrDispose
// frees them in any order, and a slab goes back to the heap with its last
// buffer once no writer carves from it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <random>
#include <vector>

#include "platform/SysUtils.h"
#include "platform/TextSlab.h"

namespace {

TEST(TextSlab, BuffersKnowTheirSizeAndHoldTheirBytes) {
  const Integer slabsBefore = TextSlabs::SlabCount();
  std::vector<PChar> bufs;
  {
    TTextSlabWriter w;
    for (Cardinal size : {1u, 2u, 17u, 64u, 4095u, 4096u, 4097u, 70000u, 3u}) {
      PChar p = w.Alloc(size);
      std::memset(p, int('a' + size % 26), size);
      EXPECT_EQ(StrBufSize(p), size);
      bufs.push_back(p);
    }
  }
  // Neighbours were not overwritten.
  for (PChar p : bufs) {
    const Cardinal size = StrBufSize(p);
    EXPECT_TRUE(std::all_of(p, p + size, [&](char c) { return c == char('a' + size % 26); })) << size;
  }
  for (PChar p : bufs) StrDispose(p);
  EXPECT_EQ(TextSlabs::SlabCount(), slabsBefore);
}

TEST(TextSlab, SlabsLiveUntilTheirLastBufferAndTheWriterAreGone) {
  const Integer slabsBefore = TextSlabs::SlabCount();
  const int64_t bytesBefore = TextSlabs::BytesInUse();
  std::vector<PChar> bufs;
  std::mt19937 rng(7);
  {
    TTextSlabWriter w;
    for (int i = 0; i < 50000; ++i) bufs.push_back(w.Alloc(1 + rng() % 200));
    EXPECT_GT(TextSlabs::SlabCount(), slabsBefore + 2);
    // Freed while the writer still carves: the open slab stays.
    StrDispose(bufs.back());
    bufs.pop_back();
    EXPECT_GT(TextSlabs::BytesInUse(), bytesBefore);
  }
  std::shuffle(bufs.begin(), bufs.end(), rng);
  for (size_t i = 0; i < bufs.size(); ++i) {
    StrDispose(bufs[i]);
  }
  EXPECT_EQ(TextSlabs::SlabCount(), slabsBefore);
  EXPECT_EQ(TextSlabs::BytesInUse(), bytesBefore);
  {
    TTextSlabWriter w;  // a writer that carved nothing leaves nothing behind
  }
  {
    TTextSlabWriter w;
    StrDispose(w.Alloc(10));  // the writer's last buffer: the slab goes when the writer closes
    w.Close();
  }
  EXPECT_EQ(TextSlabs::SlabCount(), slabsBefore);
}

TEST(TextSlab, StrAllocBuffersAreUnaffected) {
  PChar p = StrAlloc(100);
  EXPECT_EQ(StrBufSize(p), 100u);
  EXPECT_TRUE(std::all_of(p, p + 100, [](char c) { return c == 0; }));
  StrDispose(p);
  StrDispose(nullptr);
  EXPECT_EQ(StrBufSize(nullptr), 0u);
}

}  // namespace
