// One document that shows everything the exporters write: static styles
// (nested out of bit order), escapes and entities, bytes above 127, a tab,
// coloured keywords (one closing at a line end), and a comment region across
// two paragraphs whose background has no colour.
#pragma once

#include <string>
#include <vector>

#include "io/ExportFixture.h"

namespace showcase {

inline const std::vector<std::string> kParagraphs = {
    "\x02Styled export\x02",
    "if the tide turns then we end",
    "next line plain {braces} back\\slash caf\xe9 \x80 5 < 6 & \"quoted\"  two spaces",
    "/* a comment",
    "over two lines */ after",
    "\x01italic \x02inside\x01 bold\x02 \x15under\x15 \x03marked\x03\ttab",
};

// The paragraphs as a reader shows them: style codes gone.
inline std::vector<std::string> VisibleParagraphs() {
  std::vector<std::string> out;
  for (const std::string& p : kParagraphs) {
    std::string v;
    for (char c : p)
      if (!IsStyleCode(c)) v += c;
    out.push_back(v);
  }
  return out;
}

inline std::unique_ptr<TRiloMemo> MakeMemo() {
  std::string text;
  for (size_t i = 0; i < kParagraphs.size(); ++i) text += (i ? "\r\n" : "") + kParagraphs[i];
  auto memo = exporting::MakeMemo(text);
  memo->getFont()->setName("Liberation Sans");
  memo->getFont()->setSize(14);
  memo->getAltFont()->setName("Liberation Mono");
  memo->getKeywords()->AddKeyWord("if", kWoWholeWordsOnly, TFontStyles::FromBits(kStyleBold), 1, 0, -1, clRed);
  memo->getKeywords()->AddKeyWord("then", kWoWholeWordsOnly, TFontStyles::FromBits(kStyleUnderline), 2, 0, 0, 0);
  memo->getKeywords()->AddKeyWord("end", kWoWholeWordsOnly, TFontStyles::FromBits(kStyleItalic), 3, 0, -1, clBlue);
  memo->getStartStopKeys()->AddStartStopKey("/*", "*/", 0, TFontStyles::FromBits(kStyleItalic), 4, 0, -1,
                                            clGreen, false);
  return memo;
}

}  // namespace showcase
