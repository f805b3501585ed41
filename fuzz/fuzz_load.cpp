// libFuzzer target: arbitrary bytes loaded as plain text under varied NUL
// replacement, static formatting and options, sometimes through a stream that
// fails part way; then random navigator moves and record edits, each checked
// against the store's invariants and a direct model of the loaded text.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "editing/Rilomemo.h"
#include "platform/Exceptions.h"

namespace {

// Decodes a four-byte header into loading settings and a random seed, loads the rest of the input
// into a memo, and compares the result with paragraphs worked out separately by a simple model.
// The settings must be in place before the load, because the model is given the same ones. A load
// that throws must leave one empty paragraph, and the later checks then run on that empty text.
// The joined model text is the reference for 64 navigator steps, with the store checked after
// each. Any mismatch aborts, so the fuzzer keeps the input.
class TFuzzMemo : public TRiloMemo {
 public:
  TFuzzMemo() : TRiloMemo(nullptr) {}
  using TRiloMemo::FOptions;
  using TRiloMemo::FStaticFormat;
};

// Serves Data and throws once FailAt bytes were delivered (never when FailAt < 0).
class TFuzzStream : public TStream {
 public:
  TFuzzStream(const std::string& Data, int64_t FailAt) : data_(Data), failAt_(FailAt) {}
  Integer Read(void* Buffer, Integer Count) override {
    // Tested before the end of the data, so a failure offset equal to the data's size still throws
    // if the loader reads once more to find the end.
    if (failAt_ >= 0 && pos_ >= failAt_) throw EReadError("Stream read error");
    int64_t n = std::min<int64_t>(Count, int64_t(data_.size()) - pos_);
    // Shortens the read so that exactly failAt_ bytes get out before the throw: with failAt_ 35
    // and 100 bytes requested of 200, the first call returns 35 and the next one throws.
    if (failAt_ >= 0) n = std::min<int64_t>(n, failAt_ - pos_);
    if (n <= 0) return 0;
    std::memcpy(Buffer, data_.data() + pos_, size_t(n));
    pos_ += n;
    return Integer(n);
  }
  Integer Write(const void*, Integer) override { return 0; }
  int64_t Seek(int64_t Offset, Word Origin) override {
    const int64_t base = Origin == soFromBeginning ? 0 : Origin == soFromCurrent ? pos_ : int64_t(data_.size());
    // A target before the start is refused and leaves the position alone; one past the end is
    // accepted, and Read then returns 0 or throws.
    if (base + Offset < 0) return -1;
    return pos_ = base + Offset;
  }

 private:
  // Held by reference, so the string must outlive the stream.
  const std::string& data_;
  int64_t failAt_;
  int64_t pos_ = 0;
};

[[noreturn]] void Fail(const char* What) {
  std::fprintf(stderr, "fuzz_load: %s\n", What);
  std::abort();
}

void Check(bool Ok, const char* What) {
  if (!Ok) Fail(What);
}

// The loading rules written as plainly as possible, independent of the loader.
std::vector<std::string> ModelParagraphs(const std::string& Bytes, char NullRepl, bool Discard) {
  std::vector<std::string> pars(1);
  char last = 0;
  for (char raw : Bytes) {
    char c = raw;
    if (c == 0) {
      // Without a replacement the first NUL ends the text, and the paragraph begun so far is kept.
      if (NullRepl == 0) break;
      c = NullRepl;
    }
    if (c == '\r' || c == '\n') {
      // An empty paragraph with last set means the previous character was a break, so a different
      // break character completes a pair. Clearing last stops a third one from joining: "\r\n\r\n"
      // gives three empty paragraphs, and so does "\n\n", whose equal characters never pair.
      if (pars.back().empty() && last != 0 && last != c) {
        last = 0;
        continue;
      }
      // Blanks are trimmed only when a break closes the paragraph, so "a \nb " gives "a" and "b "
      // with its blank kept.
      if (Discard)
        while (!pars.back().empty() && (pars.back().back() == ' ' || pars.back().back() == '\t')) pars.back().pop_back();
      pars.emplace_back();
      last = c;
      continue;
    }
    pars.back().push_back(c);
    last = c;
  }
  return pars;
}

void CheckStore(TRiloMemo& Memo) { Check(FindBrokenInvariant(Memo) == 0, "broken invariant"); }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
  if (Size < 4) return 0;
  const uint8_t flags = Data[0];
  // The low two bits choose the NUL rule and the next three are switches. Flags 0x0A, for example,
  // mean NUL becomes a line feed, static formatting on, trailing blanks discarded and no stream
  // failure.
  const char nullRepl = (flags & 3) == 0 ? 0 : (flags & 3) == 1 ? ' ' : (flags & 3) == 2 ? '\n' : 'x';
  const bool staticFormat = (flags & 4) == 0;
  const bool discard = (flags & 8) != 0;
  const bool failing = (flags & 16) != 0;
  // Gives offsets from 0 to 4095; bytes 2 and 0x13 make 2 * 16 + 3 = 35.
  const int64_t failAt = failing ? int64_t(Data[1]) * 16 + (Data[2] & 15) : -1;
  std::mt19937 rng(uint32_t(Data[3]) | (uint32_t(Data[1]) << 8));
  const std::string text(reinterpret_cast<const char*>(Data + 4), Size - 4);

  TFuzzMemo memo;
  memo.setNullReplacement(nullRepl);
  memo.FStaticFormat = staticFormat;
  if (discard) memo.FOptions |= MemoOption(rmoDiscardTrailingSpaces);

  TFuzzStream stream(text, failAt);
  bool threw = false;
  try {
    memo.LoadFromStream(&stream);
  } catch (const EReadError&) {
    threw = true;
  }
  CheckStore(memo);
  std::vector<std::string> pars;
  if (threw) {
    // An offset equal to the text's size is allowed here, since the read that looks for the end
    // may throw.
    Check(failing && failAt < int64_t(text.size()) + 1, "unexpected failure");
    Check(memo.GetParCount() == 1 && memo.TextLength == 0 && memo.TotalLines == 1, "no clean memo after failure");
    pars.assign(1, "");
  } else {
    // Without a failure the text was read to its end or stopped at a NUL
    // that lay before the failing offset.
    const size_t nul = nullRepl == 0 ? text.find('\0') : std::string::npos;
    // A NUL excuses a missing failure only if it was delivered: with failAt 4, one at offset 3
    // counts and one at offset 4 does not.
    Check(!failing || failAt >= int64_t(text.size()) || (nul != std::string::npos && int64_t(nul) < failAt),
          "failure swallowed");
    pars = ModelParagraphs(text, nullRepl, discard);
    Check(memo.GetParCount() == Integer(pars.size()), "paragraph count differs from the model");
    for (Integer i = 0; i < memo.GetParCount(); ++i) {
      const ParInfo* p = memo.GetParPtr(i);
      // Text may be null for an empty paragraph, and a std::string must not be built from a null
      // pointer.
      Check(std::string(p->Text ? p->Text : "", size_t(p->Length)) == pars[size_t(i)], "paragraph differs");
    }
  }
  std::string whole;
  for (size_t i = 0; i < pars.size(); ++i) {
    if (i) whole += "\r\n";
    whole += pars[i];
  }
  Check(memo.TextLength == Integer(whole.size()), "TextLength differs");
  Check(memo.TotalLines == memo.GetParCount(), "TotalLines differs");
  {
    // One byte more than the text, for the terminator, which the returned count must leave out.
    std::string buf(whole.size() + 1, '?');
    Check(memo.GetTextBuf(buf.data(), Integer(buf.size())) == memo.TextLength, "GetTextBuf count");
    Check(std::memcmp(buf.data(), whole.data(), whole.size()) == 0, "GetTextBuf text");
  }

  // Random moves over the text, including positions outside it.
  TRiloNavigator nav(&memo);
  const Integer len = memo.TextLength;
  for (int step = 0; step < 64; ++step) {
    switch (rng() % 8) {
      case 0:
      case 1: {
        // Reaches len + 1, because the two positions after the text are valid too and read as CR
        // and LF.
        const Integer pos = Integer(rng() % uint32_t(len + 2));
        nav.SetPos(pos);
        const Char expected = pos < len ? whole[size_t(pos)] : pos == len ? Char(13) : Char(10);
        Check(nav.GetText() == expected, "GetText differs");
        // The added 1 lets the count run up to the end of the text and keeps the divisor above
        // zero when pos is at or past len.
        const Integer count = Integer(rng() % uint32_t(len - Min(pos, len) + 1));
        if (pos <= len) {
          std::string buf(size_t(count) + 1, '?');
          nav.GetTextBuf(buf.data(), count);
          Check(whole.compare(size_t(pos), size_t(count), buf.data(), size_t(count)) == 0, "nav GetTextBuf");
        }
        break;
      }
      case 2: {
        // Starts at len + 2 or at -1, the nearest positions outside the valid range.
        const Integer bad = (rng() & 1) ? len + 2 + Integer(rng() % 100) : -1 - Integer(rng() % 100);
        nav.SetPos(bad);
        bool raised = false;
        try {
          // The range error has to come from this query; SetPos stands outside the try, so a throw
          // there would escape the target.
          nav.GetParNb();
        } catch (const ERangeError&) {
          raised = true;
        }
        Check(raised, "out-of-range position accepted");
        // Later steps may work from the current position, so the navigator is put back on a valid
        // one.
        nav.SetPos(0);
        break;
      }
      case 3: {
        const Integer line = Integer(rng() % uint32_t(memo.TotalLines + 3));
        nav.SetLineNb(line);
        // Lines past the end must clamp to the last: of 5 lines, asking for 6 gives 4.
        Check(nav.GetLineNb() == Min(line, memo.TotalLines - 1), "SetLineNb");
        nav.SetColNb(Integer(rng() % 40));
        Check(nav.GetOffset() <= nav.GetPar()->Length, "SetColNb beyond the line");
        break;
      }
      case 4: {
        if (nav.ForwardToDyn(Integer(rng() % uint32_t(len + 1)))) {
          Check(nav.GetDynNb() < nav.GetPar()->DynCount, "ForwardToDyn past the records");
          if (rng() & 1) nav.RemoveDyn();
        }
        break;
      }
      case 5: {
        if (nav.BackToDyn(Integer(rng() % uint32_t(len + 1)))) nav.RightOfDyn();
        break;
      }
      case 6: {
        DynInfoRec r = EmptyDynInfo();
        r.Style = kDynStyled;
        r.Context = Integer(rng() % 5);
        nav.SetPos(Integer(rng() % uint32_t(len + 1)));
        nav.AddDyn(r);
        // The record must apply at the very position where it was added.
        Check(nav.GetContext() == r.Context, "AddDyn record not in force");
        break;
      }
      default: {
        const TRiloFontStyles s = nav.GetStyle();
        if (!staticFormat) Check(s == 0, "style without static format");
        break;
      }
    }
    CheckStore(memo);
  }

  // Saving and loading again keeps the paragraphs (there are no style-code
  // pairs to drop without static formatting, nor blanks without the option).
  if (!staticFormat && !discard) {
    TStringStream saved;
    memo.SaveToStream(&saved);
    TFuzzMemo again;
    again.FStaticFormat = false;
    // Saving leaves the stream at its end, so it is rewound before loading.
    saved.setPosition(0);
    again.LoadFromStream(&saved);
    CheckStore(again);
    Check(again.GetParCount() == memo.GetParCount(), "save and load changed the paragraph count");
    for (Integer i = 0; i < memo.GetParCount(); ++i) {
      const ParInfo* a = memo.GetParPtr(i);
      const ParInfo* b = again.GetParPtr(i);
      Check(a->Length == b->Length && std::memcmp(a->Text ? a->Text : "", b->Text ? b->Text : "", size_t(a->Length)) == 0,
            "save and load changed a paragraph");
    }
  }
  return 0;
}
