/*
 * Picks a highlighter by name, creates it without an owner and attaches it to the memo; an unknown
 * name throws before the memo is touched.
 */
#include "HighlighterOption.h"

#include "Command.h"
#include "editing/Rilomemo.h"
#include "highlighters/HtmlHighlighter.h"
#include "highlighters/NumberHighlighter.h"
#include "highlighters/OOPHighlighter.h"
#include "highlighters/URLHighlighter.h"

const char* const kHighlighterNames = "pascal|html|url|number";

std::unique_ptr<TRiloHighlighter> AttachHighlighter(TRiloMemo& Memo, const std::string& Name) {
  std::unique_ptr<TRiloHighlighter> h;
  if (Name == "pascal")
    h = std::make_unique<TOOPHighlighter>(nullptr);
  else if (Name == "html")
    h = std::make_unique<THtmlHighlighter>(nullptr);
  else if (Name == "url")
    h = std::make_unique<TURLHighlighter>(nullptr);
  else if (Name == "number")
    h = std::make_unique<TNumberHighlighter>(nullptr);
  else
    throw UsageError("--highlighter takes " + std::string(kHighlighterNames) + ", not '" + Name + "'");
  // The memo gets a plain pointer while ownership goes to the caller, who keeps the result for as
  // long as highlighting is wanted.
  Memo.setHighlighter(h.get());
  return h;
}
