// Plain-text load and save of the memo: paragraph characters (style codes
// included) separated by CR, LF, CR LF or LF CR on reading, and by the memo's
// LineBreak on writing.
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "editing/Rilomemo.h"
#include "platform/Exceptions.h"
#include "platform/SysUtils.h"
#include "platform/TextSlab.h"

namespace {

constexpr Integer kChunkSize = 65500;
// Longest paragraph the loader builds; a longer run is split as if a CR followed.
constexpr Integer kMaxParagraph = 2147483547;

bool TimeReached(Cardinal Now, Cardinal Due) { return static_cast<int32_t>(Now - Due) >= 0; }

Integer TrimmedLength(PCChar Text, Integer Length) {
  while (Length > 0 && (Text[Length - 1] == ' ' || Text[Length - 1] == '\t')) --Length;
  return Length;
}

// Copies Text without its empty toggle pairs: inside every run of style codes
// a code that occurs an even number of times vanishes, and of a code that
// occurs an odd number of times only the last occurrence stays. This is what
// repeatedly removing a code together with its next occurrence across other
// codes leaves behind.
void DropEmptyTogglePairs(PCChar Text, Integer Length, std::string& Out) {
  Out.clear();
  Out.reserve(size_t(Length));
  Integer i = 0;
  while (i < Length) {
    if (!IsStyleCode(Text[i])) {
      Out.push_back(Text[i++]);
      continue;
    }
    // Codes are 1..4 and 21, so a 22-entry table covers them.
    Integer runEnd = i;
    Integer total[22] = {}, left[22] = {};
    while (runEnd < Length && IsStyleCode(Text[runEnd])) ++total[static_cast<unsigned char>(Text[runEnd++])];
    std::memcpy(left, total, sizeof(left));
    for (Integer k = i; k < runEnd; ++k) {
      const unsigned char c = static_cast<unsigned char>(Text[k]);
      if (--left[c] == 0 && (total[c] & 1)) Out.push_back(Text[k]);
    }
    i = runEnd;
  }
}

// The bytes the loader must look at: CR and LF, the style codes while they
// toggle, and NUL while it ends the text. Find skips the others 16 at a time.
class TSpecialBytes {
 public:
  TSpecialBytes(bool Codes, bool Nul) : codes_(Codes), nul_(Nul) {
    table_[10] = table_[13] = true;
    if (Nul) table_[0] = true;
    if (Codes) table_[1] = table_[2] = table_[3] = table_[4] = table_[21] = true;
  }
  // The first special byte of Buf[From .. To), or To.
  Integer Find(PCChar Buf, Integer From, Integer To) const {
    Integer i = From;
#if defined(__SSE2__)
    const __m128i cr = _mm_set1_epi8(13), lf = _mm_set1_epi8(10), nak = _mm_set1_epi8(21);
    // Low bytes 0..4 (NUL and codes), 1..4 (codes) or 0 (NUL) as (byte - base) <= span.
    const __m128i base = _mm_set1_epi8(static_cast<char>(nul_ ? 0 : 1));
    const __m128i span = _mm_set1_epi8(static_cast<char>(codes_ ? (nul_ ? 4 : 3) : 0));
    const bool low = codes_ || nul_;
    for (; i + 16 <= To; i += 16) {
      const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(Buf + i));
      __m128i m = _mm_or_si128(_mm_cmpeq_epi8(v, cr), _mm_cmpeq_epi8(v, lf));
      if (low) {
        const __m128i x = _mm_sub_epi8(v, base);
        m = _mm_or_si128(m, _mm_cmpeq_epi8(_mm_min_epu8(x, span), x));
      }
      if (codes_) m = _mm_or_si128(m, _mm_cmpeq_epi8(v, nak));
      const int bits = _mm_movemask_epi8(m);
      if (bits != 0) return i + __builtin_ctz(unsigned(bits));
    }
#endif
    for (; i < To; ++i)
      if (table_[static_cast<unsigned char>(Buf[i])]) return i;
    return To;
  }

 private:
  bool codes_, nul_;
  bool table_[256] = {};
};

std::string LineBreakBytes(TRiloLineBreak LB) {
  switch (LB) {
    case rbLFCR: return "\n\r";
    case rbCR: return "\r";
    case rbLF: return "\n";
    case rbCRLF:
    default: return "\r\n";
  }
}

}  // namespace

void TRiloMemo::LoadFromStream(TStream* Stream) {
  FModified = true;
  ++FUpdateCount;
  const Integer oldTotalLines = TotalLines;
  ClearParagraphs();

  // The start state all loaded paragraphs share. While loading it carries one
  // reference per stored paragraph plus one for the paragraph being read.
  DynInfoRec* shared = CloneDynState(EmptyDynInfo());
  bool pendingRef = true;

  try {
    const int64_t entryPos = Stream->getPosition();
    const int64_t size = Stream->getSize() - entryPos;
    const bool codes = FStaticFormat;
    const Char nullRepl = FNullReplacement;
    const bool discard = HasOption(rmoDiscardTrailingSpaces);
    const TSpecialBytes special(codes, nullRepl == 0);

    // Memory the records of the text take: the paragraph records and their
    // text buffers, checked against the limit before anything is allocated.
    const int64_t limit = RecordMemoryLimitInEffect();
    int64_t recordBytes = 0;
    auto reserve = [&](int64_t Bytes) {
      if (recordBytes + Bytes > limit)
        throw EOutOfMemory("Text too large to load: its paragraph records would need more than " +
                           std::to_string(limit) + " bytes (the record memory limit)");
    };

    int64_t total = 0;          // TextLength of the stored paragraphs
    TRiloFontStyles style = 0;  // running static style
    TRiloFontStyles parStyle = 0;  // static style at the current paragraph's start
    Char lastBreak = 0;  // break that ended the previous paragraph, while nothing followed it
    std::vector<Char> pending;   // current paragraph's characters from earlier chunks
    Integer curLen = 0;          // current paragraph's length, pending included
    Cardinal nextProgress = GetTickCount() + Cardinal(ProgressInterval);
    unsigned sinceClock = 0;
    TTextSlabWriter slab;  // the texts are carved one after the other out of a few slabs

    // The record every paragraph starts from; only its text changes.
    ParInfo p;
    std::memset(&p, 0, sizeof(p));
    p.Foregnd = -1;
    p.Backgnd = -1;
    p.StartDynState = shared;
    p.LineCount = 1;
    const int64_t recordCost = ParList->Stride;

    auto storeParagraph = [&](PCChar Src, Integer L, bool Trim) {
      if (Trim) L = TrimmedLength(Src, L);
      if (total + L + 2 > MaxInt) throw Exception("Text too long");
      const Cardinal bufSize = L > 0 ? Cardinal(L) + Cardinal(L / 64) + 1 : 0;
      reserve(recordCost + bufSize);
      p.Text = nullptr;
      if (L > 0) {
        p.Text = slab.Alloc(bufSize);
        std::memcpy(p.Text, Src, size_t(L));
        std::memset(p.Text + L, 0, bufSize - Cardinal(L));
      }
      p.Length = L;
      p.FirstLineInfo.Stop = L;
      p.FirstLineInfo.StartStyle = parStyle;
      try {
        ParList->Add(&p);
      } catch (...) {
        StrDispose(p.Text);
        throw;
      }
      recordBytes += recordCost + bufSize;
    };

    // Ends the current paragraph whose latest characters are Seg[0 .. SegLen).
    auto endParagraph = [&](PCChar Seg, Integer SegLen, Char Break) {
      PCChar src = Seg;
      if (!pending.empty()) {
        pending.insert(pending.end(), Seg, Seg + SegLen);
        src = pending.data();
      }
      storeParagraph(src, curLen, discard);  // takes the pending reference
      ++shared->RefCount();                  // the next paragraph's
      total += p.Length + 2;
      pending.clear();
      curLen = 0;
      parStyle = style;
      lastBreak = Break;
      if (OnProgress && ((++sinceClock & 63) == 0)) {
        const Cardinal now = GetTickCount();
        if (TimeReached(now, nextProgress)) {
          nextProgress = now + Cardinal(ProgressInterval);
          OnProgress(this);
        }
      }
    };

    std::unique_ptr<Char[]> chunk(new Char[kChunkSize]);
    int64_t consumed = 0;  // bytes read before the current chunk
    bool endedAtNull = false;
    while (consumed < size && !endedAtNull) {
      const Integer want = static_cast<Integer>(size - consumed < kChunkSize ? size - consumed : kChunkSize);
      const Integer got = Stream->Read(chunk.get(), want);
      if (got <= 0) break;
      Char* buf = chunk.get();
      if (nullRepl != 0)
        for (Integer k = 0; k < got; ++k)
          if (buf[k] == 0) buf[k] = nullRepl;

      Integer segStart = 0;
      Integer i = 0;
      while (i < got) {
        // Plain characters up to the next byte that needs a decision, or up to
        // where the paragraph reaches its longest length.
        const Integer room = kMaxParagraph - curLen;
        const Integer stop = got - i > room ? i + room : got;
        const Integer at = special.Find(buf, i, stop);
        curLen += at - i;
        i = at;
        if (i == got) break;
        const unsigned char c = static_cast<unsigned char>(buf[i]);
        if (curLen == kMaxParagraph && c != 13 && c != 10 && c != 0) {
          endParagraph(buf + segStart, i - segStart, 13);
          segStart = i;
          continue;
        }
        if (c == 0) {
          endedAtNull = true;
          break;
        }
        if (c != 13 && c != 10) {  // a style code: it toggles and stays in the text
          ApplyStyleCode(style, Char(c));
          ++curLen;
          ++i;
          continue;
        }
        if (curLen == 0 && lastBreak != 0 && static_cast<unsigned char>(lastBreak) != c) {
          // Second half of CR LF or LF CR; it pairs with nothing after it.
          lastBreak = 0;
          segStart = ++i;
          continue;
        }
        endParagraph(buf + segStart, i - segStart, Char(c));
        segStart = ++i;
      }
      // Characters of a paragraph that goes on in the next chunk.
      if (i > segStart) {
        reserve(recordCost + int64_t(curLen) + curLen / 64 + 1);
        pending.insert(pending.end(), buf + segStart, buf + i);
      }
      consumed += endedAtNull ? i : got;
      if (OnProgress) {
        const Cardinal now = GetTickCount();
        if (TimeReached(now, nextProgress)) {
          nextProgress = now + Cardinal(ProgressInterval);
          OnProgress(this);
        }
      }
    }

    // The last paragraph keeps its trailing blanks.
    storeParagraph(pending.data(), curLen, false);
    pendingRef = false;
    total += p.Length;
    TextLength = static_cast<Integer>(total);
    pending.clear();
    pending.shrink_to_fit();

    if (endedAtNull) Stream->setPosition(entryPos + consumed);
  } catch (...) {
    for (Integer i = 0; i < ParList->Count; ++i) FreeParagraph(*ParList->GetParPointers(i));
    ParList->SetCount(0);
    delete ParList;
    ParList = nullptr;
    if (pendingRef) ReleaseDynState(shared);
    TextLength = 0;
    TotalLines = 1;
    InitParagraphs();
    ResetAfterLoad(oldTotalLines);
    throw;
  }
  ResetAfterLoad(oldTotalLines);
}

// The closing steps of every load: counts, selection and navigators back to
// position 0, the update counter taken by the loader released, then the
// pending modification, layout and the change notification.
void TRiloMemo::ResetAfterLoad(Integer OldTotalLines) {
  const Integer count = GetParCount();
  TotalLines = count;
  FSelLength = 0;
  FVirtualSpaces = 0;
  FRememberedX = MinInt;
  for (Integer i = 0; i < NavList->Count(); ++i) {
    auto* nav = static_cast<TRiloNavigator*>(NavList->Get(i));
    nav->Invalidate();
    nav->Pos = 0;
  }
  FCaret = FSelStart;
  FStartStopFrontier = -1;
  if (OnParse) OnParse(this, 0, TextLength);
  if (FUpdateCount > 0) --FUpdateCount;
  FTopOrigin = 0;
  FDisplayLeft = 0;
  if (OnProgress) OnProgress(this);
  if (FUpdateCount == 0) {
    FModFirstLine = TotalLines;
    FModFirstPar = count;
    FModLastPar = -1;
    FModExtraLines = 0;
  } else {
    FModFirstLine = 0;
    FModFirstPar = 0;
    FModLastPar = count - 1;
    FModExtraLines = OldTotalLines - count;
    if (HandleAllocated()) setVScrollParams();
  }
  RepaintAll();
  if (HandleAllocated() && FUpdateCount == 0) {
    setVScrollParams();
    Reformat();
    setVScrollParams();
    setHScrollParams();
    UpdateCaret(false);
  }
  Change();
}

void TRiloMemo::SaveToStream(TStream* Stream) {
  const std::string breakBytes = LineBreakBytes(FLineBreak);
  const bool discard = HasOption(rmoDiscardTrailingSpaces);
  const Integer count = GetParCount();
  // Output is gathered in a buffer so that a file stream sees large writes.
  std::string out;
  out.reserve(1 << 16);
  std::string cleaned;
  Cardinal lastProgress = GetTickCount();
  for (Integer i = 0; i < count; ++i) {
    const ParInfo* p = GetParPtr(i);
    PCChar text = p->Text ? p->Text : "";
    Integer len = p->Length;
    if (FStaticFormat && len > 0) {
      bool hasCodes = false;
      for (Integer k = 0; k < len && !hasCodes; ++k) hasCodes = IsStyleCode(text[k]);
      if (hasCodes) {
        DropEmptyTogglePairs(text, len, cleaned);
        text = cleaned.data();
        len = static_cast<Integer>(cleaned.size());
      }
    }
    if (discard) len = TrimmedLength(text, len);
    out.append(text, size_t(len));
    if (i + 1 < count) out.append(breakBytes);
    if (out.size() >= (1u << 16)) {
      Stream->WriteBuffer(out.data(), static_cast<Integer>(out.size()));
      out.clear();
    }
    if (OnProgress) {
      const Cardinal now = GetTickCount();
      if (static_cast<int32_t>(now - lastProgress) > ProgressInterval) {
        lastProgress = now;
        if (!out.empty()) {
          Stream->WriteBuffer(out.data(), static_cast<Integer>(out.size()));
          out.clear();
        }
        OnProgress(this);
      }
    }
  }
  if (!out.empty()) Stream->WriteBuffer(out.data(), static_cast<Integer>(out.size()));
  if (OnProgress) OnProgress(this);
}
