// Where a command writes a document: a file, or standard output for "-".
#pragma once

#include <memory>
#include <ostream>
#include <string>

#include "platform/Classes.h"

// A write-only stream onto a std::ostream; EWriteError when the ostream fails.
class TOstreamStream : public TStream {
 public:
  explicit TOstreamStream(std::ostream& Out) : out_(Out) {}
  Integer Read(void*, Integer) override { return 0; }
  Integer Write(const void* Buffer, Integer Count) override {
    if (Count <= 0) return 0;
    out_.write(static_cast<const char*>(Buffer), Count);
    if (!out_) return 0;
    pos_ += Count;
    return Count;
  }
  int64_t Seek(int64_t Offset, Word Origin) override {
    return Origin == soFromCurrent && Offset == 0 ? pos_ : -1;
  }

 private:
  std::ostream& out_;
  int64_t pos_ = 0;
};

// "-" is standard output (Out); any other name a file created or truncated.
inline std::unique_ptr<TStream> OpenOutput(const std::string& Name, std::ostream& Out) {
  if (Name == "-") return std::make_unique<TOstreamStream>(Out);
  return std::make_unique<TFileStream>(Name, fmCreate);
}
