// Reading the native stream (format and what is accepted in io/NativeStream.h).
// Every count is checked against the bytes the stream can still deliver
// before anything is allocated for it, and every value that the memo derives
// elsewhere (positions, first lines, totals) or relies on (line tiling, record
// order, region levels, characters) is checked before the paragraph joins the
// memo. A refused or broken stream leaves one empty paragraph.
#include <bit>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

#include "editing/Rilomemo.h"
#include "io/NativeStream.h"
#include "platform/Exceptions.h"
#include "platform/SysUtils.h"

static_assert(std::endian::native == std::endian::little, "records are streamed in host byte order");

namespace {

// Reads the stream through a buffer and knows how many bytes are left, so
// that counts can be checked before they are trusted. Offsets are counted
// from the stream position at entry.
class TNativeReader {
 public:
  explicit TNativeReader(TStream* Stream) : stream_(Stream), entry_(Stream->getPosition()) {
    const int64_t size = Stream->getSize();
    total_ = size > entry_ ? size - entry_ : 0;
  }

  int64_t Offset() const { return consumed_; }
  int64_t Left() const { return total_ - consumed_; }

  [[noreturn]] static void Fail(const std::string& What, int64_t At) {
    throw EReadError("Invalid native stream: " + What + " at offset " + std::to_string(At));
  }

  Integer Int32(const char* What) {
    Integer v;
    Bytes(&v, 4, What);
    return v;
  }

  void Bytes(void* Dst, int64_t Count, const char* What) {
    char* out = static_cast<char*>(Dst);
    const int64_t at = consumed_;
    if (Count > Left()) Fail(std::string("stream ends inside ") + What, at);
    while (Count > 0) {
      if (head_ == fill_) {
        // Large blocks bypass the buffer.
        if (Count >= int64_t(kBuffer)) {
          const Integer n = Count > (int64_t(1) << 30) ? Integer(1) << 30 : static_cast<Integer>(Count);
          const Integer got = stream_->Read(out, n);
          if (got <= 0) Fail(std::string("stream ends inside ") + What, at);
          out += got;
          Count -= got;
          consumed_ += got;
          continue;
        }
        Refill(What, at);
      }
      const int64_t n = std::min<int64_t>(Count, int64_t(fill_ - head_));
      std::memcpy(out, buf_.get() + head_, size_t(n));
      head_ += size_t(n);
      out += n;
      Count -= n;
      consumed_ += n;
    }
  }

  // Leaves the stream just after the bytes consumed, whatever was read ahead.
  void Finish() {
    if (fill_ > head_) stream_->setPosition(entry_ + consumed_);
  }

 private:
  static constexpr size_t kBuffer = size_t(1) << 16;
  void Refill(const char* What, int64_t At) {
    if (!buf_) buf_.reset(new char[kBuffer]);
    const int64_t want = std::min<int64_t>(int64_t(kBuffer), Left());
    const Integer got = stream_->Read(buf_.get(), static_cast<Integer>(want));
    if (got <= 0) Fail(std::string("stream ends inside ") + What, At);
    head_ = 0;
    fill_ = size_t(got);
  }

  TStream* stream_;
  int64_t entry_;
  int64_t total_ = 0;
  int64_t consumed_ = 0;
  std::unique_ptr<char[]> buf_;
  size_t head_ = 0;
  size_t fill_ = 0;
};

// A paragraph record being read; frees what it owns unless handed over.
struct TParagraphUnderConstruction {
  ParInfo Par;
  TParagraphUnderConstruction() { std::memset(&Par, 0, sizeof(Par)); }
  ~TParagraphUnderConstruction() {
    std::free(Par.MoreLines);
    std::free(Par.Dyns);
    StrDispose(Par.Text);
    ReleaseDynState(Par.StartDynState);
  }
  void HandedOver() { std::memset(&Par, 0, sizeof(Par)); }
};

template <typename T>
T* AllocRecords(Integer Count) {
  void* p = std::malloc(size_t(Count) * sizeof(T));
  if (!p) RaiseOutOfMemory();
  return static_cast<T*>(p);
}

// Lines must tile the paragraph; returns false when a line's StartDyn lies
// outside the records (a stale layout cache: the paragraph is laid out anew).
bool CheckLines(const ParInfo& P, int64_t LinesAt) {
  bool dynCacheSound = true;
  for (Integer k = 0; k < P.LineCount; ++k) {
    const LineInfo& l = P.Line(k);
    const int64_t at = LinesAt + int64_t(k) * int64_t(kNativeLineSize);
    if (k == 0 && l.Start != 0) TNativeReader::Fail("first line not starting at 0", at);
    if (k > 0 && l.Start != P.Line(k - 1).Stop) TNativeReader::Fail("line not starting where the line before stops", at);
    if (l.Stop < l.Start) TNativeReader::Fail("line stopping before it starts", at + 4);
    if (l.TextWidth < 0 || l.FullWidth < 0) TNativeReader::Fail("negative line width", at + 8);
    if (l.StartStyle & ~0x3F) TNativeReader::Fail("line style out of range", at + 28);
    if (l.StartDyn < 0 || l.StartDyn > P.DynCount) dynCacheSound = false;
  }
  if (P.Line(P.LineCount - 1).Stop != P.Length)
    TNativeReader::Fail("last line not stopping at the paragraph end",
                        LinesAt + int64_t(P.LineCount - 1) * int64_t(kNativeLineSize) + 4);
  return dynCacheSound;
}

void CheckRecords(const ParInfo& P, int64_t DynsAt) {
  for (Integer k = 0; k < P.DynCount; ++k) {
    const DynInfoRec& r = P.Dyns[k];
    const int64_t at = DynsAt + int64_t(k) * int64_t(kNativeDynSize);
    if (r.Start < 0 || r.Start > P.Length + 1) TNativeReader::Fail("record outside its paragraph", at);
    if (k > 0 && r.Start < P.Dyns[k - 1].Start) TNativeReader::Fail("records out of order", at);
    if (r.Level < -1 || r.Level > kMaxKeyLevel) TNativeReader::Fail("region level out of range", at + 5);
  }
}

void CheckText(const ParInfo& P, int64_t TextAt) {
  for (Integer k = 0; k < P.Length; ++k) {
    const char c = P.Text[k];
    if (c == 13 || c == 0) TNativeReader::Fail(c == 13 ? "CR inside a paragraph" : "#0 inside a paragraph", TextAt + k);
  }
}

}  // namespace

void TRiloMemo::LoadFromNativeStream(TStream* Stream, Boolean ReformatAfter) {
  ClearParagraphs();
  // The start state of the paragraphs being read; the loader holds one reference.
  DynInfoRec* start = CloneDynState(EmptyDynInfo());
  Integer widest = 0;
  bool allFormatted = true;
  try {
    TNativeReader in(Stream);
    const Integer textLength = in.Int32("the header");
    const Integer totalLines = in.Int32("the header");
    widest = in.Int32("the header");
    const int64_t countAt = in.Offset();
    const Integer count = in.Int32("the header");
    if (widest < 0) TNativeReader::Fail("negative widest line width", 8);
    if (count < 1) TNativeReader::Fail("paragraph count below 1", countAt);
    if (int64_t(count) * int64_t(kNativeMinParBlock) > in.Left())
      TNativeReader::Fail("paragraph count larger than the stream can hold", countAt);
    ParList->SetCapacity(count);

    int64_t position = 0;  // ParStart of the next paragraph
    int64_t lines = 0;     // ParFirstLine of the next paragraph
    for (Integer i = 0; i < count; ++i) {
      const int64_t blockAt = in.Offset();
      const Integer length = in.Int32("a paragraph block");
      const Integer firstLine = in.Int32("a paragraph block");
      const Integer startOffset = in.Int32("a paragraph block");
      const Integer dynCount = in.Int32("a paragraph block");
      const Integer lineCount = in.Int32("a paragraph block");
      if (length < 0) TNativeReader::Fail("negative paragraph length", blockAt);
      if (dynCount < 0) TNativeReader::Fail("negative record count", blockAt + 12);
      if (lineCount < 1) TNativeReader::Fail("line count below 1", blockAt + 16);
      const int64_t body =
          int64_t(lineCount) * int64_t(kNativeLineSize) + int64_t(dynCount) * int64_t(kNativeDynSize) + length;
      if (body > in.Left()) TNativeReader::Fail("paragraph block longer than the stream", blockAt);
      if (position + length > MaxInt) TNativeReader::Fail("text too long", blockAt);
      if (lines + lineCount > MaxInt) TNativeReader::Fail("too many lines", blockAt + 16);

      TParagraphUnderConstruction pc;
      ParInfo& p = pc.Par;
      p.Foregnd = -1;
      p.Backgnd = -1;
      p.StartDynState = ShareDynState(start);
      p.LineCount = lineCount;
      const int64_t linesAt = in.Offset();
      in.Bytes(&p.FirstLineInfo, kNativeLineSize, "a line record");
      if (lineCount > 1) {
        p.MoreLines = AllocRecords<LineInfo>(lineCount - 1);
        in.Bytes(p.MoreLines, int64_t(lineCount - 1) * int64_t(kNativeLineSize), "a line record");
      }
      const int64_t dynsAt = in.Offset();
      if (dynCount > 0) {
        p.Dyns = AllocRecords<DynInfoRec>(dynCount);
        p.DynCapacity = dynCount;
        in.Bytes(p.Dyns, int64_t(dynCount) * int64_t(kNativeDynSize), "a dynamic record");
      }
      p.DynCount = dynCount;
      const int64_t textAt = in.Offset();
      p.Length = length;
      if (length > 0) {
        p.Text = StrAlloc(Cardinal(length) + 1);
        in.Bytes(p.Text, length, "a paragraph's text");
        p.Text[length] = 0;
      }
      const bool linesUsable = CheckLines(p, linesAt);
      CheckRecords(p, dynsAt);
      CheckText(p, textAt);
      p.Formatted = !ReformatAfter && linesUsable;
      if (!p.Formatted) allFormatted = false;
      p.StartStopParsed = true;
      p.KeywordsApplied = true;

      ParList->Add(&p);
      pc.HandedOver();
      // The list derives positions from the paragraphs before; they must be
      // the ones the stream claims.
      if (ParFirstLine(i) != firstLine) TNativeReader::Fail("first line not following the paragraph before", blockAt + 4);
      if (ParStart(i) != startOffset)
        TNativeReader::Fail("start position not following the paragraph before", blockAt + 8);

      if (dynCount > 0 && i + 1 < count) {
        DynInfoRec* next = CloneDynState(GetParPtr(i)->Dyns[dynCount - 1]);
        ReleaseDynState(start);
        start = next;
      }
      position += int64_t(length) + 2;
      lines += lineCount;
    }
    if (position - 2 != textLength) TNativeReader::Fail("text length not matching the paragraphs", 0);
    if (lines != totalLines) TNativeReader::Fail("line total not matching the paragraphs", 4);
    TextLength = textLength;
    TotalLines = totalLines;
    in.Finish();
    ReleaseDynState(start);
  } catch (...) {
    ReleaseDynState(start);
    TextLength = 0;
    TotalLines = 1;
    InitParagraphs();
    AfterNativeLoad(false, 0, false);
    throw;
  }
  AfterNativeLoad(ReformatAfter, widest, allFormatted);
}

// The closing steps of a native load, also after a failure: navigators,
// selection and view at position 0; layout as asked.
void TRiloMemo::AfterNativeLoad(Boolean ReformatAfter, Integer WidestWidth, Boolean AllFormatted) {
  for (Integer i = 0; i < NavList->Count(); ++i) {
    auto* nav = static_cast<TRiloNavigator*>(NavList->Get(i));
    nav->Invalidate();
    nav->Pos = 0;
  }
  FStartStopFrontier = -1;
  FTopOrigin = 0;
  FDisplayLeft = 0;
  setSelStart(0);
  setSelLength(0);
  ResetPendingModification();
  FWidestWidth = WidestWidth;
  FWidestLine = -1;
  if (AllFormatted && !ReformatAfter) {
    MarkBackgroundDone();
  } else {
    FBkgNext = 0;
    ClampBackgroundRange();
  }
  if (ReformatAfter) Reformat();
  if (HandleAllocated()) {
    setVScrollParams();
    setHScrollParams();
    UpdateCaret(false);
    RepaintAll();
  }
}
