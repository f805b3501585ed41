// libFuzzer target: arbitrary bytes loaded as a native stream. The first byte
// chooses the settings (re-layout after loading, static formatting, keyword
// and region tables, a stream that fails part way); the rest is the stream.
// A refused stream must leave one empty paragraph with everything at 0; an
// accepted one must satisfy the store's invariants, save back to the bytes it
// came from, and stand up to what a memo does with loaded text: navigator
// moves, column mapping, export, layout and an edit.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "editing/Rilomemo.h"
#include "io/RiloToFormat.h"
#include "platform/Exceptions.h"
#include "platform/gdi/Fonts.h"

namespace {

// Serves Data and throws once FailAt bytes were delivered (never when FailAt < 0).
class TFuzzStream : public TStream {
 public:
  TFuzzStream(const std::string& Data, int64_t FailAt) : data_(Data), failAt_(FailAt) {}
  Integer Read(void* Buffer, Integer Count) override {
    if (failAt_ >= 0 && pos_ >= failAt_) throw EReadError("Stream read error");
    int64_t n = std::min<int64_t>(Count, int64_t(data_.size()) - pos_);
    if (failAt_ >= 0) n = std::min<int64_t>(n, failAt_ - pos_);
    if (n <= 0) return 0;
    std::memcpy(Buffer, data_.data() + pos_, size_t(n));
    pos_ += n;
    return Integer(n);
  }
  Integer Write(const void*, Integer) override { return 0; }
  int64_t Seek(int64_t Offset, Word Origin) override {
    const int64_t base = Origin == soFromBeginning ? 0 : Origin == soFromCurrent ? pos_ : int64_t(data_.size());
    if (base + Offset < 0) return -1;
    return pos_ = base + Offset;
  }

 private:
  const std::string& data_;
  int64_t failAt_;
  int64_t pos_ = 0;
};

[[noreturn]] void Fail(const char* What) {
  std::fprintf(stderr, "fuzz_native_load: %s\n", What);
  std::abort();
}

void Check(bool Ok, const char* What) {
  if (!Ok) Fail(What);
}

void CheckEmpty(TRiloMemo& M) {
  Check(M.GetParCount() == 1 && M.TextLength == 0 && M.TotalLines == 1, "refused stream left text behind");
  Check(FindBrokenInvariant(M) == 0, "refused stream left a broken store");
  Check(M.getSelStartNav()->Pos == 0 && M.getSelLength() == 0, "refused stream left the selection");
}

void AddTables(TRiloMemo& M) {
  M.getKeywords()->AddKeyWord("if", kWoWholeWordsOnly, TFontStyles::FromBits(kStyleBold), 1, 0, -1, clRed);
  M.getKeywords()->AddKeyWord("end", 0, TFontStyles::FromBits(kStyleItalic), 2, 0, 0, 0);
  M.getStartStopKeys()->AddStartStopKey("/*", "*/", 0, TFontStyles::FromBits(kStyleItalic), 4, 0, clYellow, clGreen,
                                        false);
  M.getStartStopKeys()->AddStartStopKey("\"", "\"", 0, TFontStyles::FromBits(0), 5, 0, -1, clPurple, true);
}

void Exercise(TRiloMemo& M, uint32_t Salt) {
  // Navigators over the whole text.
  TRiloNavigator nav(&M);
  const Integer total = M.TextLength;
  for (Integer k = 0; k < 16; ++k) {
    const Integer pos = total == 0 ? 0 : Integer((Salt * 2654435761u + Cardinal(k) * 40503u) % Cardinal(total + 1));
    nav.SetPos(pos);
    (void)nav.GetLineNb();
    (void)nav.GetStyle();
    (void)nav.GetContext();
    (void)nav.GetColNb();
    (void)nav.GetpDynInfo();
    nav.ForwardToDyn(total);
    nav.BackToDyn(0);
  }
  // Column mapping over the loaded lines, measured with the test font.
  HDC dc = CreateScreenDC();
  M.setMeasureDC(dc, 200);
  for (Integer i = 0; i < M.GetParCount() && i < 8; ++i) {
    ParInfo* p = M.GetParPtr(i);
    for (Integer l = 0; l < p->LineCount && l < 4; ++l) {
      (void)M.ColPos(p, i, l, Integer(Salt % 7));
      (void)M.ColNb(p, i, l, Integer(Salt % 300), false);
    }
  }
  M.setMeasureDC(nullptr, 0);
  // Exports read every record.
  TRiloToRTF rtf(nullptr);
  rtf.setRiloMemo(&M);
  (void)rtf.getText();
  TRiloToHTML html(nullptr);
  html.setRiloMemo(&M);
  (void)html.getText();
  TStringStream rtfMemo;
  M.SaveToRTFStream(&rtfMemo, true);
  // An edit re-parses and re-matches around the loaded records.
  if (total > 0) {
    M.setSelStart(Integer(Salt % Cardinal(total + 1)));
    M.setSelLength(Integer(Salt % 5));
    M.SetSelTextBuf(Salt & 1 ? "x /* y" : "\r\nend\x02");
    Check(FindBrokenInvariant(M) == 0, "edit after loading broke the store");
  }
  M.FormatWithDC(dc, 40 + Integer(Salt % 400));
  M.setMeasureDC(nullptr, 0);
  DeleteDC(dc);
  Check(FindBrokenInvariant(M) == 0, "layout after loading broke the store");
  M.CheckIntegrity();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
  if (Size < 1) return 0;
  const uint8_t flags = Data[0];
  const std::string bytes(reinterpret_cast<const char*>(Data + 1), Size - 1);
  const bool reformat = flags & 1;
  const bool failing = (flags & 0x10) != 0 && !bytes.empty();
  const int64_t failAt = failing ? int64_t((flags >> 5) * 7) % int64_t(bytes.size()) : -1;

  TRiloMemo memo(nullptr);
  memo.setUpdateMode(umOnNeed);
  memo.getFont()->setName(TestFontFace);
  memo.getAltFont()->setName(TestFontFace);
  if (flags & 2) memo.setStaticFormat(false);
  if (flags & 4) AddTables(memo);
  memo.SetTextBuf("text\r\nbefore the load");
  TRiloNavigator watcher(&memo);
  watcher.SetPos(7);

  TFuzzStream stream(bytes, failAt);
  try {
    memo.LoadFromNativeStream(&stream, reformat);
  } catch (const EReadError&) {
    CheckEmpty(memo);
    Check(watcher.Pos == 0, "refused stream left a navigator");
    return 0;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "fuzz_native_load: %s\n", e.what());
    Fail("loading raised something else than a read error");
  }
  Check(FindBrokenInvariant(memo) == 0, "accepted stream broke the store");
  Check(watcher.Pos == 0 && memo.getSelStartNav()->Pos == 0, "accepted stream left a navigator");
  if (!reformat) {
    TStringStream again;
    memo.SaveToNativeStream(&again);
    Check(bytes.compare(0, again.DataString().size(), again.DataString()) == 0, "accepted stream saves differently");
  }
  const uint32_t salt = Size > 4 ? uint32_t(Data[1]) | uint32_t(Data[Size - 1]) << 8 : 1u;
  try {
    Exercise(memo, salt);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "fuzz_native_load: %s\n", e.what());
    Fail("using a loaded text raised");
  }
  return 0;
}
