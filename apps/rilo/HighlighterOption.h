// The --highlighter option of the rilo commands: a highlighter component made
// by name and attached to a memo.
#pragma once

#include <memory>
#include <string>

class TRiloHighlighter;
class TRiloMemo;

// The names the option takes, for usage texts: "pascal|html|url|number".
extern const char* const kHighlighterNames;

// A new highlighter of the named kind, attached to Memo (which it detaches
// from again when it is destroyed). UsageError for an unknown name.
std::unique_ptr<TRiloHighlighter> AttachHighlighter(TRiloMemo& Memo, const std::string& Name);
