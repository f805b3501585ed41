// Keywords and start-stop pairs configured from the bytes (keys of any bytes,
// options, styles, contexts, paragraph-bound or not; some through a form file),
// a text from the bytes, then highlighting, edits, re-highlighting and a
// change of upper-casing. Keys the lists refuse must be refused with
// EListError or EReadError and change nothing; everything else must leave
// sound records.
//
// Input: a header byte, then up to 8 keyword and 8 pair descriptions, then
// the text up to a 0xFF byte, then the edits.
#include <cstddef>
#include <cstdint>
#include <string>

#include "FuzzSupport.h"

namespace {

constexpr const char* kTarget = "fuzz_highlight";

bool RecordsSound(TRiloMemo& Memo) {
  for (Integer i = 0; i < Memo.GetParCount(); ++i) {
    ParInfo* par = Memo.GetParPtr(i);
    if (!par->StartDynState || par->StartDynState->RefCount() < 1) return false;
    for (Integer k = 0; k < par->DynCount; ++k) {
      const DynInfoRec& r = par->Dyns[k];
      if (r.Start < 0 || r.Start > par->Length + 1) return false;
      if (k > 0 && par->Dyns[k - 1].Start > r.Start) return false;
      if (r.IsStyled() && (r.Level < -1 || r.Level > kMaxKeyLevel)) return false;
    }
  }
  return true;
}

void Check(TRiloMemo& Memo) {
  fuzz::CheckSound(Memo, kTarget);
  if (!RecordsSound(Memo)) fuzz::Fail(kTarget, "unsound dynamic records");
}

void AddKeyword(TRiloMemo& Memo, fuzz::TBytes& In) {
  const std::string key = In.String(12);
  const uint8_t options = In.Byte() & 7;
  const uint8_t style = In.Byte() & 63;
  const Integer context = Integer(In.Below(4));
  TKeywordList* list = Memo.getKeywords();
  const Integer before = list->GetCount();
  try {
    list->AddKeyWord(key, options, TFontStyles::FromBits(style), context, 0, -1, -1);
  } catch (const EListError&) {
    if (key.find('\0') == std::string::npos) fuzz::Fail(kTarget, "a keyword without NUL was refused");
    if (list->GetCount() != before) fuzz::Fail(kTarget, "a refused keyword was added");
    return;
  }
  if (key.find('\0') != std::string::npos) fuzz::Fail(kTarget, "a keyword with a NUL was taken");
}

void AddPair(TRiloMemo& Memo, fuzz::TBytes& In) {
  std::string start = In.String(6);
  std::string stop = In.String(6);
  const uint8_t shape = In.Byte();
  // Now and then a key beyond the length limit.
  if (shape & 0x80) start.append(size_t(250 + (shape & 7)), 'k');
  if (start.empty()) start = "{";  // the parser is not defined for empty start keys
  const uint8_t options = In.Byte() & 7;
  TStartStopKeyList* pairs = Memo.getStartStopKeys();
  const Integer before = pairs->Count;
  const bool bad = StartStopKeyFault(start) || StartStopKeyFault(stop);
  try {
    pairs->AddStartStopKey(start, stop, options, TFontStyles::FromBits(In.Byte() & 63), Integer(In.Below(4)), 0, -1, -1,
                           (shape & 1) != 0);
  } catch (const EListError&) {
    if (!bad) fuzz::Fail(kTarget, "a sound pair was refused");
    if (pairs->Count != before) fuzz::Fail(kTarget, "a refused pair was added");
    return;
  }
  if (bad) fuzz::Fail(kTarget, "a faulty pair was taken");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
  fuzz::TBytes in(Data, Size);
  const uint8_t header = in.Byte();
  TRiloMemo memo(nullptr);
  memo.setUpdateMode(umOnNeed);
  memo.setUpperCaseType(static_cast<TrmUpperCase>(header % 3));
  if (header & 8) memo.setSeparators(in.String(4));
  const int keywords = (header >> 4) & 7, pairs = in.Byte() & 7;
  for (int i = 0; i < keywords; ++i) AddKeyword(memo, in);
  for (int i = 0; i < pairs; ++i) AddPair(memo, in);

  // The same tables through a form file must come back the same, or be
  // refused as a whole.
  if (header & 0x80) {
    const std::string form = ComponentToFormText(&memo);
    TRiloMemo copy(nullptr);
    FormTextToComponent(form, &copy);
    if (ComponentToFormText(&copy) != form) fuzz::Fail(kTarget, "tables do not read back");
  }

  std::string text;
  while (!in.Empty()) {
    const uint8_t c = in.Byte();
    if (c == 0xFF) break;
    text += c == 0 ? ' ' : char(c);
  }
  memo.SetTextBuf(text.c_str());
  fuzz::HighlightAll(memo);
  Check(memo);
  fuzz::Edit(memo, in, 16, kTarget);
  fuzz::HighlightAll(memo);
  Check(memo);
  memo.setUpperCaseType(static_cast<TrmUpperCase>((header + 1) % 3));
  memo.ReApplyKeywords();
  fuzz::HighlightAll(memo);
  memo.FormatNow(0, memo.GetParCount() - 1, false);
  Check(memo);
  return 0;
}
