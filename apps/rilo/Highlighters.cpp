// The one place that maps a highlighter's name to a component. Each
// highlighter component adds its name and constructor here.
#include "Highlighters.h"

#include "Command.h"
#include "highlighters/ExtHighlighter.h"
#include "highlighters/HtmlHighlighter.h"
#include "highlighters/NumberHighlighter.h"
#include "highlighters/OOPHighlighter.h"
#include "highlighters/URLHighlighter.h"

namespace {

// The extended highlighter set up for C-like source: its keywords bold and
// blue, comments green and italic, strings dark red (a string or a line
// comment ends with its paragraph).
std::unique_ptr<TRiloHighlighter> MakeExtended() {
  auto H = std::make_unique<TExtHighlighter>(nullptr);
  const TColor Blue = 0x00A00000, Green = 0x00008000, Red = 0x00000090;  // 0x00BBGGRR
  const Byte Bold = 1, Italic = 2;
  for (const char* Word : {"int", "char", "bool", "void", "const", "if", "else", "while", "for", "do", "return",
                           "switch", "case", "break", "continue", "struct", "class", "static", "true", "false"})
    H->getKeywords()->AddExtKeyWord(Word, kWoWholeWordsOnly | (1 << woMatchCase), Bold, 0, 0, 0, crDefault, -1, Blue);
  H->getStartStopKeys()->AddExStartStopKey("/*", "*/", 0, Italic, 0, 0, 0, crDefault, -1, Green, false);
  H->getStartStopKeys()->AddExStartStopKey("//", "", 0, Italic, 0, 0, 0, crDefault, -1, Green, true);
  H->getStartStopKeys()->AddExStartStopKey("\"", "\"", 0, 0, 0, 0, 0, crDefault, -1, Red, true);
  return H;
}

struct THighlighterEntry {
  const char* Name;
  std::unique_ptr<TRiloHighlighter> (*Make)();
};

const THighlighterEntry kHighlighters[] = {
    {"none", [] { return std::unique_ptr<TRiloHighlighter>(); }},
    {"extended", &MakeExtended},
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
