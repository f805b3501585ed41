// The one place that maps a highlighter's name to a component. Each
// highlighter component adds its name and constructor here.
#include "Highlighters.h"

#include "Command.h"
#include "highlighters/HtmlHighlighter.h"
#include "highlighters/NumberHighlighter.h"
#include "highlighters/OOPHighlighter.h"
#include "highlighters/URLHighlighter.h"

namespace {

struct THighlighterEntry {
  const char* Name;
  std::unique_ptr<TRiloHighlighter> (*Make)();
};

const THighlighterEntry kHighlighters[] = {
    {"none", [] { return std::unique_ptr<TRiloHighlighter>(); }},
    {"pascal", [] { return std::unique_ptr<TRiloHighlighter>(new TOOPHighlighter(nullptr)); }},
    {"html", [] { return std::unique_ptr<TRiloHighlighter>(new THtmlHighlighter(nullptr)); }},
    {"url", [] { return std::unique_ptr<TRiloHighlighter>(new TURLHighlighter(nullptr)); }},
    {"number", [] { return std::unique_ptr<TRiloHighlighter>(new TNumberHighlighter(nullptr)); }},
};

}  // namespace

std::vector<std::string> HighlighterNames() {
  std::vector<std::string> names;
  for (const THighlighterEntry& e : kHighlighters) names.push_back(e.Name);
  return names;
}

std::unique_ptr<TRiloHighlighter> MakeHighlighter(const std::string& Name) {
  for (const THighlighterEntry& e : kHighlighters)
    if (Name == e.Name) return e.Make();
  std::string known;
  for (const std::string& n : HighlighterNames()) known += (known.empty() ? "" : ", ") + n;
  throw UsageError("unknown highlighter '" + Name + "' (known: " + known + ")");
}
