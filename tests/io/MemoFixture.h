// Helpers for the stream tests: a memo whose bookkeeping fields can be read,
// streams that fail on purpose, and the paragraphs of a memo as strings.
#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include "editing/Rilomemo.h"
#include "platform/Exceptions.h"

// Gives stream tests a memo with readable internals, streams that break at a chosen byte, and
// shortcuts between memos and strings. The using declarations make inherited fields public without
// copying them, so a test sees the live values. A failing stream is passed to the memo's load or
// save in place of a good one, and Paragraphs then shows what text the memo holds.
class TTestMemo : public TRiloMemo {
 public:
  TTestMemo() : TRiloMemo(nullptr) {}
  using TRiloMemo::FModExtraLines;
  using TRiloMemo::FModFirstLine;
  using TRiloMemo::FModFirstPar;
  using TRiloMemo::FModLastPar;
  using TRiloMemo::FOptions;
  using TRiloMemo::FStaticFormat;
  using TRiloMemo::FUpdateCount;
  using TRiloMemo::FTopOrigin;
  using TRiloMemo::FRememberedX;
  using TRiloMemo::FVirtualSpaces;
};

// Serves Data, then throws EReadError once FailAt bytes were delivered.
class TFailingStream : public TStream {
 public:
  TFailingStream(std::string Data, int64_t FailAt) : data_(std::move(Data)), failAt_(FailAt) {}
  Integer Read(void* Buffer, Integer Count) override {
    // A read that crosses the limit is cut short and only the next one throws: with FailAt 4, a
    // read of 8 returns at most 4 bytes. The test uses the position, so seeking back makes reading
    // possible again.
    if (pos_ >= failAt_) throw EReadError("Stream read error");
    int64_t n = std::min<int64_t>({int64_t(Count), failAt_ - pos_, int64_t(data_.size()) - pos_});
    // Seek may move past the end of the data, which would make the count negative.
    if (n < 0) n = 0;
    std::copy(data_.data() + pos_, data_.data() + pos_ + n, static_cast<char*>(Buffer));
    pos_ += n;
    return Integer(n);
  }
  Integer Write(const void*, Integer) override { return 0; }
  int64_t Seek(int64_t Offset, Word Origin) override {
    const int64_t base = Origin == soFromBeginning ? 0 : Origin == soFromCurrent ? pos_ : int64_t(data_.size());
    if (base + Offset < 0) return -1;
    pos_ = base + Offset;
    return pos_;
  }

 private:
  std::string data_;
  int64_t failAt_;
  int64_t pos_ = 0;
};

// Accepts WriteLimit bytes, then refuses every write.
class TFullStream : public TStream {
 public:
  explicit TFullStream(int64_t WriteLimit) : limit_(WriteLimit) {}
  Integer Read(void*, Integer) override { return 0; }
  Integer Write(const void*, Integer Count) override {
    // With a limit of 10 and 8 bytes written, a write of 5 accepts 2 and later ones 0.
    const int64_t n = std::max<int64_t>(0, std::min<int64_t>(Count, limit_ - int64_t(written.size())));
    written.append(size_t(n), 'x');
    return Integer(n);
  }
  // Moves nothing; any offset that is not negative yields the length written so far.
  int64_t Seek(int64_t Offset, Word) override { return Offset < 0 ? -1 : int64_t(written.size()); }
  std::string written;

 private:
  int64_t limit_;
};

inline std::vector<std::string> Paragraphs(const TRiloTextStore& Memo) {
  std::vector<std::string> out;
  for (Integer i = 0; i < Memo.GetParCount(); ++i) {
    const ParInfo* p = Memo.GetParPtr(i);
    // Passing the length keeps zero bytes inside a paragraph.
    out.emplace_back(p->Text ? p->Text : "", size_t(p->Length));
  }
  return out;
}

inline void LoadBytes(TRiloMemo& Memo, const std::string& Bytes) {
  TStringStream s(Bytes);
  Memo.LoadFromStream(&s);
}

inline std::string SaveBytes(TRiloMemo& Memo) {
  TStringStream s;
  Memo.SaveToStream(&s);
  return s.DataString();
}
