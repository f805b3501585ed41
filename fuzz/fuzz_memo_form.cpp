// Feeds arbitrary form text to a memo that already holds text, keywords and
// start-stop pairs. A read that fails must leave the memo exactly as it was;
// one that succeeds must write back to a fixpoint and leave a memo that can be
// highlighted, laid out and edited. Any other outcome (a crash, a sanitizer
// report, a changed memo after an error) is a finding.
//
// Input: form text; the bytes after the first NUL, if any, choose the edits.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

#include "FuzzSupport.h"

namespace {

constexpr const char* kTarget = "fuzz_memo_form";

void Prepare(TRiloMemo& Memo) {
  Memo.setUpdateMode(umOnNeed);
  Memo.SetTextBuf("begin x := 'a'; { note\r\n} end\r\n\x02" "bold\x02 // tail");
  Memo.getKeywords()->AddKeyWord("begin", kWoWholeWordsOnly, TFontStyles::FromBits(1), 3, 0, -1, 255);
  Memo.getKeywords()->AddKeyWord("end", 0, TFontStyles::FromBits(2), 4, 0, -1, -1);
  Memo.getStartStopKeys()->AddStartStopKey("{", "}", 0, TFontStyles::FromBits(0), 1, 0, -1, -1, false);
  Memo.getStartStopKeys()->AddStartStopKey("//", "", 0, TFontStyles::FromBits(0), 2, 0, -1, -1, true);
  Memo.setSelStart(3);
  Memo.SetSelTextBuf("typed");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
  const uint8_t* nul = static_cast<const uint8_t*>(std::memchr(Data, 0, Size));
  const size_t formSize = nul ? size_t(nul - Data) : Size;
  const std::string form(reinterpret_cast<const char*>(Data), formSize);
  fuzz::TBytes edits(nul ? nul + 1 : Data + Size, nul ? Size - formSize - 1 : 0);

  TRiloMemo memo(nullptr);
  Prepare(memo);
  const std::string before = fuzz::Fingerprint(memo);
  try {
    FormTextToComponent(form, &memo);
  } catch (const Exception&) {
    if (fuzz::Fingerprint(memo) != before) fuzz::Fail(kTarget, "a failed read changed the memo");
    fuzz::CheckSound(memo, kTarget);
    return 0;
  }
  fuzz::CheckSound(memo, kTarget);

  // What was accepted writes back to a text that reads back to itself.
  const std::string once = ComponentToFormText(&memo);
  {
    TRiloMemo again(nullptr);
    try {
      FormTextToComponent(once, &again);
    } catch (const Exception&) {
      fuzz::Fail(kTarget, "the written form does not read back");
    }
    if (ComponentToFormText(&again) != once) fuzz::Fail(kTarget, "written form is no fixpoint");
  }

  // The properties read govern highlighting, layout and editing.
  fuzz::HighlightAll(memo);
  memo.FormatNow(0, memo.GetParCount() - 1, false);
  fuzz::CheckSound(memo, kTarget);
  fuzz::Edit(memo, edits, 24, kTarget);
  fuzz::HighlightAll(memo);
  fuzz::CheckSound(memo, kTarget);
  return 0;
}
