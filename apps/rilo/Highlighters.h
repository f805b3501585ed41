// The highlighters a command can attach to a memo, by name.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "highlight/Highlighter.h"

// The names MakeHighlighter knows, "none" first.
std::vector<std::string> HighlighterNames();
// A new highlighter of that name (nullptr for "none"); UsageError naming the
// known ones for any other name.
std::unique_ptr<TRiloHighlighter> MakeHighlighter(const std::string& Name);
