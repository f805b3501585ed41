// Writing the native stream (format in io/NativeStream.h): the header, then
// each paragraph's counts, lines, records and characters as the memo holds them.
#include <bit>
#include <cstring>
#include <string>

#include "editing/Rilomemo.h"
#include "io/NativeStream.h"
#include "io/WriteAll.h"

static_assert(std::endian::native == std::endian::little, "records are streamed in host byte order");

namespace {

// Output is gathered so that a file stream sees large writes; long texts go
// to the stream directly.
class TNativeWriter {
 public:
  explicit TNativeWriter(TStream* Stream) : stream_(Stream) { buf_.reserve(kFlushAt + 4096); }
  void Int32(Integer Value) { Bytes(&Value, 4); }
  void Bytes(const void* Data, size_t Count) {
    if (Count >= kFlushAt) {
      Flush();
      WriteAll(stream_, static_cast<const char*>(Data), Count);
      return;
    }
    buf_.append(static_cast<const char*>(Data), Count);
    if (buf_.size() >= kFlushAt) Flush();
  }
  void Flush() {
    if (buf_.empty()) return;
    WriteAll(stream_, buf_);
    buf_.clear();
  }

 private:
  static constexpr size_t kFlushAt = size_t(1) << 16;
  TStream* stream_;
  std::string buf_;
};

}  // namespace

void TRiloMemo::SaveToNativeStream(TStream* Stream) {
  TNativeWriter out(Stream);
  const Integer count = GetParCount();
  out.Int32(TextLength);
  out.Int32(TotalLines);
  out.Int32(FWidestWidth);
  out.Int32(count);
  for (Integer i = 0; i < count; ++i) {
    const ParInfo* p = GetParPtr(i);
    out.Int32(p->Length);
    out.Int32(ParFirstLine(i));
    out.Int32(ParStart(i));
    out.Int32(p->DynCount);
    out.Int32(p->LineCount);
    out.Bytes(&p->FirstLineInfo, kNativeLineSize);
    if (p->LineCount > 1) out.Bytes(p->MoreLines, size_t(p->LineCount - 1) * kNativeLineSize);
    if (p->DynCount > 0) out.Bytes(p->Dyns, size_t(p->DynCount) * kNativeDynSize);
    if (p->Length > 0) out.Bytes(p->Text, size_t(p->Length));
  }
  out.Flush();
}
