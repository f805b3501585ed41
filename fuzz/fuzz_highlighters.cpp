// Feeds arbitrary text to the highlighter components and edits it: the first
// byte picks the highlighter (Object Pascal, HTML, XML, URL, number, and the
// Pascal highlighter chained to the URL highlighter), the text is highlighted
// whole, then the remaining bytes drive edits (insert, delete, replace at a
// position), each followed by highlighting what is pending. After every step
// the records must be sound: ordered, inside their paragraphs, levels within
// the key stack. A crash or a sanitizer report is a finding.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "editing/Rilomemo.h"
#include "highlighters/HtmlHighlighter.h"
#include "highlighters/NumberHighlighter.h"
#include "highlighters/OOPHighlighter.h"
#include "highlighters/URLHighlighter.h"

namespace {

void HighlightPending(TRiloMemo& Memo) {
  Memo.ParseStartStopNow(Memo.GetParCount() - 1);
  TRiloNavigator a(&Memo), b(&Memo);
  for (Integer i = 0; i < Memo.GetParCount(); ++i) {
    ParInfo* par = Memo.GetParPtr(i);
    if (par->KeywordsApplied) continue;
    a.Invalidate();
    a.SetPos(Memo.ParStart(i));
    b.Invalidate();
    b.SetPos(Memo.ParStart(i) + par->Length);
    Memo.ApplyKeywordsList(&a, &b);
    Memo.GetParPtr(i)->KeywordsApplied = true;
  }
}

void CheckRecords(TRiloMemo& Memo) {
  if (FindBrokenInvariant(Memo) != 0) __builtin_trap();
  for (Integer i = 0; i < Memo.GetParCount(); ++i) {
    ParInfo* par = Memo.GetParPtr(i);
    if (!par->StartDynState) __builtin_trap();
    for (Integer k = 0; k < par->DynCount; ++k) {
      const DynInfoRec& r = par->Dyns[k];
      if (r.Start < 0 || r.Start > par->Length + 1) __builtin_trap();
      if (k > 0 && par->Dyns[k - 1].Start > r.Start) __builtin_trap();
      if (r.IsStyled() && (r.Level < -1 || r.Level > kMaxKeyLevel)) __builtin_trap();
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
  if (Size < 2) return 0;
  const uint8_t kind = Data[0] % 6;
  // The text: up to the first 0xFF byte (NULs read as spaces), then edit commands.
  size_t split = 1;
  while (split < Size && Data[split] != 0xFF) ++split;
  std::string text(reinterpret_cast<const char*>(Data + 1), split - 1);
  for (char& c : text)
    if (c == 0) c = ' ';

  std::unique_ptr<TRiloHighlighter> h;
  std::unique_ptr<TURLHighlighter> urls;
  switch (kind) {
    case 0: h = std::make_unique<TOOPHighlighter>(nullptr); break;
    case 1: h = std::make_unique<THtmlHighlighter>(nullptr); break;
    case 2: {
      auto xml = std::make_unique<THtmlHighlighter>(nullptr);
      xml->setXMLSyntax(true);
      h = std::move(xml);
      break;
    }
    case 3: h = std::make_unique<TURLHighlighter>(nullptr); break;
    case 4: h = std::make_unique<TNumberHighlighter>(nullptr); break;
    default: {
      auto pascal = std::make_unique<TOOPHighlighter>(nullptr);
      urls = std::make_unique<TURLHighlighter>(nullptr);
      urls->setPriority(true);
      pascal->setSubHighlighter(urls.get());
      h = std::move(pascal);
    }
  }
  TRiloMemo memo(nullptr);
  memo.setUpdateMode(umOnNeed);
  memo.setHighlighter(h.get());
  memo.SetTextBuf(text.c_str());
  memo.ReApplyKeywords();
  HighlightPending(memo);
  CheckRecords(memo);

  static const char* const kInserts[] = {"<", ">", "<!--", "-->", "\"", "'", "=", "&", ";", "{", "}", "(*", "*)",
                                         "//", "asm ", " end", "\r\n", " ", "$1F", "42", "www.", "@", "http://x"};
  for (size_t i = split + 1; i + 2 < Size; i += 3) {
    const Integer len = memo.GetTextLen();
    const Integer at = len > 0 ? Integer(((Data[i] << 8) | Data[i + 1]) % uint32_t(len + 1)) : 0;
    const uint8_t op = Data[i + 2];
    memo.setSelStart(at);
    memo.setSelLength(op % 3 == 0 ? Integer(op / 3 % 5) : 0);
    memo.SetSelTextBuf(op % 3 == 1 ? "" : kInserts[op % (sizeof kInserts / sizeof *kInserts)]);
    HighlightPending(memo);
    CheckRecords(memo);
  }
  memo.setHighlighter(nullptr);
  return 0;
}
