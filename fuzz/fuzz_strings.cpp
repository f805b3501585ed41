// The "Strings" data of a memo and its two strings views. The first byte
// chooses between:
//  - reading a "Strings" list built from the bytes (strings split at 0xFF,
//    some items of another type) into the line or the paragraph view: a
//    failed read leaves the memo as it was, a good one gives the paragraphs
//    the pieces describe and writes back to a list that reads back the same;
//  - a run of Put, Insert, Add and Delete on the views with indexes from the
//    bytes, some far beyond the text: each either works or fails at once
//    with the memo unchanged.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "FuzzSupport.h"
#include "editing/MemoStrings.h"

namespace {

constexpr const char* kTarget = "fuzz_strings";

// The paragraphs a list of pieces stands for (code 5 at the end of a piece:
// more of the same paragraph follows).
std::vector<std::string> ModelParagraphs(const std::vector<std::string>& Pieces) {
  std::vector<std::string> pars;
  bool open = false;
  for (const std::string& p : Pieces) {
    const bool more = !p.empty() && p.back() == '\x05';
    if (!open) pars.emplace_back();
    pars.back() += more ? p.substr(0, p.size() - 1) : p;
    open = more;
  }
  return pars;
}

std::vector<std::string> Paragraphs(TRiloMemo& Memo) {
  std::vector<std::string> v;
  for (Integer i = 0; i < Memo.GetParCount(); ++i) v.push_back(Memo.getParagraphs(i));
  return v;
}

void ReadList(TRiloMemo& Memo, fuzz::TBytes& In) {
  TRiloMemoStrings* view = (In.Byte() & 1) ? static_cast<TRiloMemoStrings*>(Memo.getLines())
                                           : static_cast<TRiloMemoStrings*>(Memo.getParaStrings());
  std::vector<std::string> pieces;
  bool typed = true;
  std::string form = "<X> {\n  Strings = [";
  const std::string rest = In.Rest();
  size_t from = 0;
  while (from <= rest.size()) {
    size_t to = rest.find('\xFF', from);
    if (to == std::string::npos) to = rest.size();
    std::string piece = rest.substr(from, to - from);
    if (!piece.empty() && piece[0] == '\xFE') {
      form += " 42";  // an item of another type
      typed = false;
    } else {
      form += " " + FormQuoteString(piece);
      pieces.push_back(piece);
    }
    from = to + 1;
  }
  form += " ]\n}\n";

  const std::string before = fuzz::Fingerprint(Memo);
  try {
    FormTextToPersistent(form, view);
  } catch (const Exception&) {
    if (fuzz::Fingerprint(Memo) != before) fuzz::Fail(kTarget, "a failed read changed the memo");
    fuzz::CheckSound(Memo, kTarget);
    return;
  }
  fuzz::CheckSound(Memo, kTarget);
  if (!typed) fuzz::Fail(kTarget, "an item of another type was accepted");
  for (const std::string& p : pieces)
    if (p.find('\0') != std::string::npos) fuzz::Fail(kTarget, "a NUL was accepted");
  std::vector<std::string> model = ModelParagraphs(pieces);
  // Pieces may hold breaks of their own, which split paragraphs further.
  std::string joined;
  for (size_t i = 0; i < model.size(); ++i) joined += (i ? "\r\n" : "") + model[i];
  bool plain = joined.find('\r') == std::string::npos;
  if (model.empty()) model.assign(1, "");
  if (plain && Paragraphs(Memo) != model) fuzz::Fail(kTarget, "paragraphs differ from the pieces");

  const std::string written = PersistentToFormText(view, "X");
  TRiloMemo again(nullptr);
  FormTextToPersistent(written, again.getLines());
  if (Paragraphs(again) != Paragraphs(Memo)) fuzz::Fail(kTarget, "written Strings do not read back");
}

void ViewOperations(TRiloMemo& Memo, fuzz::TBytes& In) {
  static const Integer kFar[] = {MaxInt, MaxInt - 1, MaxInt / 2 + 7, 1 << 30};
  for (int step = 0; step < 32 && !In.Empty(); ++step) {
    const uint8_t op = In.Byte();
    const Integer count = Memo.GetParCount();
    Integer index;
    switch (In.Byte() % 8) {
      case 0: index = kFar[In.Byte() % 4]; break;
      case 1: index = -1 - Integer(In.Byte()); break;
      default: index = Integer(In.Below(uint32_t(count) + 40)); break;
    }
    const std::string s = In.String(12);
    const std::string before = fuzz::Fingerprint(Memo);
    try {
      switch (op % 6) {
        case 0: Memo.getParaStrings()->Put(index, s); break;
        case 1: Memo.getParaStrings()->Insert(index, s); break;
        case 2: Memo.getParaStrings()->Add(s); break;
        case 3: Memo.getParaStrings()->Delete(index); break;
        case 4: Memo.getLines()->Put(index, s); break;
        default: Memo.getLines()->Insert(index, s); break;
      }
    } catch (const Exception&) {
      if (fuzz::Fingerprint(Memo) != before) fuzz::Fail(kTarget, "a failed change changed the memo");
    }
    fuzz::CheckSound(Memo, kTarget);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
  fuzz::TBytes in(Data, Size);
  TRiloMemo memo(nullptr);
  memo.setUpdateMode(umOnNeed);
  memo.SetTextBuf("first\r\nsecond paragraph\r\n\r\nlast");
  if (in.Byte() & 1)
    ReadList(memo, in);
  else
    ViewOperations(memo, in);
  return 0;
}
