/*
 * Holds the table of known HTML elements and looks names up in it. The first lookup sorts the
 * table indices into lists keyed by name length and first character, and later lookups compare
 * only the few names in one list. The index returned serves the recogniser as key number and as
 * the way back to the element's flags.
 */
#include "highlighters/HtmlElements.h"

#include <array>
#include <cstring>
#include <vector>

namespace {

constexpr Boolean Y = true;
constexpr Boolean N = false;

}  // namespace

// Positions matter beyond SCRIPT: with XMLSyntax the recogniser takes entry 1 for every name, so
// that entry must keep TakesAttributes set. The number of entries must equal kHtmlElementCount,
// since a missing one would leave a null Name for strlen to read.
const HtmlElementRecord HtmlElements[kHtmlElementCount] = {
    {"SCRIPT", Y, N},   {"A", Y, Y},         {"ADDRESS", Y, Y},  {"ACRONYM", Y, Y},   {"APPLET", Y, Y},
    {"AREA", Y, Y},     {"B", N, Y},         {"BASE", Y, N},     {"BASEFONT", Y, N},  {"BGSOUND", Y, Y},
    {"BIG", Y, Y},      {"BLINK", Y, Y},     {"BLOCKQUOTE", Y, Y}, {"BODY", Y, Y},    {"BR", N, N},
    {"BUTTON", Y, Y},   {"CAPTION", Y, Y},   {"CITE", Y, Y},     {"CENTER", Y, Y},    {"CODE", Y, Y},
    {"COL", Y, Y},      {"COLGROUP", Y, Y},  {"COMMENT", Y, Y},  {"DD", Y, Y},        {"DEL", Y, Y},
    {"DFN", Y, Y},      {"DIR", Y, Y},       {"DIV", Y, Y},      {"DL", Y, Y},        {"DT", Y, Y},
    {"EM", Y, Y},       {"EMBED", Y, Y},     {"FIELDSET", Y, Y}, {"FORM", Y, Y},      {"FONT", Y, Y},
    {"FRAME", Y, N},    {"FRAMESET", Y, Y},  {"H1", Y, Y},       {"H2", Y, Y},        {"H3", Y, Y},
    {"H4", Y, Y},       {"H5", Y, Y},        {"H6", Y, Y},       {"HEAD", N, Y},      {"HR", Y, Y},
    {"HTML", N, Y},     {"I", N, Y},         {"IFRAME", Y, Y},   {"ILAYER", Y, Y},    {"IMG", Y, N},
    {"INPUT", Y, N},    {"INS", Y, Y},       {"ISINDEX", Y, Y},  {"KBD", Y, Y},       {"KEYGEN", Y, Y},
    {"LABEL", Y, Y},    {"LAYER", Y, Y},     {"LEGEND", Y, Y},   {"LI", Y, Y},        {"LINK", Y, Y},
    {"LISTING", Y, Y},  {"MAP", Y, Y},       {"MARQUEE", Y, Y},  {"MENU", Y, Y},      {"META", Y, N},
    {"MULTICOL", Y, Y}, {"NEXTID", Y, Y},    {"NOBR", Y, Y},     {"NOEMBED", Y, Y},   {"NOFRAMES", Y, Y},
    {"NOLAYER", Y, Y},  {"NOSCRIPT", Y, Y},  {"OBJECT", Y, Y},   {"OL", Y, Y},        {"OPTION", Y, Y},
    {"P", Y, Y},        {"PARAM", Y, Y},     {"PLAINTEXT", Y, Y}, {"Q", Y, Y},        {"S", N, Y},
    {"SAMP", Y, Y},     {"SELECT", Y, Y},    {"SOUND", Y, Y},    {"SMALL", Y, Y},     {"SPACER", Y, Y},
    {"SPAN", Y, Y},     {"STRIKE", Y, Y},    {"STRONG", Y, Y},   {"STYLE", Y, Y},     {"SUB", Y, Y},
    {"SUP", Y, Y},      {"TABLE", Y, Y},     {"TBODY", Y, Y},    {"TD", Y, Y},        {"TEXTAREA", Y, Y},
    {"TFOOT", Y, Y},    {"TH", Y, Y},        {"THEAD", Y, Y},    {"TITLE", N, Y},     {"TR", Y, Y},
    {"TT", Y, Y},       {"U", N, Y},         {"UL", Y, Y},       {"VAR", Y, Y},       {"WBR", Y, Y},
    {"!DOCTYPE", Y, N},
};

namespace {

// Sizes the index and bounds the lookup, so a longer name in the table needs this raised first;
// otherwise the constructor below would index past the array.
constexpr Integer kLongestName = 10;  // BLOCKQUOTE

// The elements by the length and first character of their names, in table order.
struct TElementIndex {
  // The slot is length * 256 + first character: TABLE goes to 5 * 256 + 84 = 1364, together with
  // TBODY, TFOOT, THEAD and TITLE.
  std::array<std::vector<Integer>, (kLongestName + 1) * 256> Lists;
  TElementIndex() {
    for (Integer i = 0; i < kHtmlElementCount; ++i) {
      const Integer n = Integer(std::strlen(HtmlElements[i].Name));
      Lists[size_t(n * 256 + static_cast<unsigned char>(HtmlElements[i].Name[0]))].push_back(i);
    }
  }
};

}  // namespace

Integer FindHtmlElement(PCChar Name, Integer Length, Boolean Closing) {
  static const TElementIndex index;
  // Checked before Name[0] is read and before the slot is computed, which keeps the slot inside
  // the array.
  if (Length <= 0 || Length > kLongestName) return -1;
  for (const Integer i : index.Lists[size_t(Length * 256 + static_cast<unsigned char>(Name[0]))]) {
    const HtmlElementRecord& e = HtmlElements[i];
    // A closing BR is therefore not found, and the recogniser marks "</BR>" as an unknown tag.
    if (Closing && !e.MayClose) continue;
    // The list already fixes the length, so equal bytes mean an equal name and Name needs no
    // terminator. The comparison is case-sensitive.
    if (std::memcmp(e.Name, Name, size_t(Length)) == 0) return i;
  }
  return -1;
}
