// SetDynText with outside bytes. The first bytes choose the range replaced
// and whether the rest is used as it is or as the entries and text of a
// well-formed header; a string that is refused must leave the memo as it was,
// and one that is taken must leave a sound memo holding its text, whose
// styled stretch DynText gives back.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

#include "FuzzSupport.h"
#include "highlight/DynTextFormat.h"

namespace {

constexpr const char* kTarget = "fuzz_dyntext";

void Prepare(TRiloMemo& Memo) {
  Memo.setUpdateMode(umOnNeed);
  Memo.SetTextBuf("alpha beta\r\ngamma { delta } epsilon\r\n\x02zeta\x02");
  Memo.getStartStopKeys()->AddStartStopKey("{", "}", 0, TFontStyles::FromBits(0), 1, 0, -1, -1, false);
  Memo.getKeywords()->AddKeyWord("beta", 0, TFontStyles::FromBits(1), 2, 0, -1, -1);
  fuzz::HighlightAll(Memo);
  Memo.SetDynStyle(2, 9, TFontStyles::FromBits(4), false, 7, 0, 255, -1);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
  fuzz::TBytes in(Data, Size);
  TRiloMemo memo(nullptr);
  Prepare(memo);
  const Integer len = memo.TextLength;
  const uint8_t mode = in.Byte();
  const Integer a = Integer(in.Below(uint32_t(len) + 3)) - 1;
  const Integer b = Integer(in.Below(uint32_t(len) + 3)) - 1;

  std::string s;
  std::string text;  // the text part when the header is well-formed
  if (mode & 1) {
    s = in.Rest();
  } else {
    // n entries of fuzzed records at fuzzed positions, then a text.
    const uint32_t n = 1 + in.Below(6);
    s.append(reinterpret_cast<const char*>(&n), 4);
    for (uint32_t k = 0; k < n; ++k) {
      TDynTextEntry e{};
      for (size_t i = 0; i < sizeof e.Rec; ++i) reinterpret_cast<uint8_t*>(&e.Rec)[i] = in.Byte();
      e.RelPos = (mode & 2) ? Integer(in.Dword()) : Integer(in.Below(40));
      s.append(reinterpret_cast<const char*>(&e), sizeof e);
    }
    text = in.Rest();
    s += text;
  }

  // Where the text goes: a start inside a break moves on to the next paragraph.
  Integer lo = std::clamp(std::min(a, b), 0, len);
  {
    TRiloNavigator nav(&memo);
    nav.SetPos(lo);
    if (nav.GetOffset() > nav.GetPar()->Length) ++lo;
  }
  const std::string before = fuzz::Fingerprint(memo);
  try {
    memo.SetDynText(a, b, s);
  } catch (const Exception&) {
    if (fuzz::Fingerprint(memo) != before) fuzz::Fail(kTarget, "a refused string changed the memo");
    fuzz::CheckSound(memo, kTarget);
    return 0;
  }
  fuzz::CheckSound(memo, kTarget);
  // Style codes in the text go through the editing rules (compensating codes,
  // empty pairs dropped), breaks are re-made: only other text comes back as is.
  const bool plain = std::none_of(text.begin(), text.end(), [](char c) { return c == '\r' || IsStyleCode(c); });
  if (!(mode & 1) && plain) {
    if (memo.GetTextPart(lo, lo + Integer(text.size())) != text) fuzz::Fail(kTarget, "the text part was not inserted");
    // The stretch now styled reads back with its own text.
    const std::string again = memo.DynText(lo, lo + Integer(text.size()));
    if (!text.empty() && again.substr(again.size() - text.size()) != text) fuzz::Fail(kTarget, "DynText lost the text");
    TRiloMemo other(nullptr);
    other.SetTextBuf("x");
    other.SetDynText(0, 1, again);
    fuzz::CheckSound(other, kTarget);
  }
  // The records taken in must survive highlighting and an edit over them.
  fuzz::HighlightAll(memo);
  memo.setSelStart(0);
  memo.setSelLength(Integer(std::min<size_t>(text.size(), 3)));
  memo.SetSelTextBuf("\r\nq");
  fuzz::HighlightAll(memo);
  fuzz::CheckSound(memo, kTarget);
  return 0;
}
