// Helpers for the RTF and HTML output tests: a memo with known fonts and the
// outputs of the three exporters as strings.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "editing/Rilomemo.h"
#include "io/RiloToFormat.h"

namespace exporting {

// A memo with Arial 10 as its font and Courier New 12 as its alternate font.
inline std::unique_ptr<TRiloMemo> MakeMemo(const std::string& Text) {
  auto memo = std::make_unique<TRiloMemo>(nullptr);
  memo->setUpdateMode(umOnNeed);
  memo->getFont()->setName("Arial");
  memo->getFont()->setSize(10);
  memo->getAltFont()->setName("Courier New");
  memo->getAltFont()->setSize(12);
  if (!Text.empty()) memo->SetTextBuf(Text.c_str());
  return memo;
}

inline std::string MemoRtf(TRiloMemo& Memo, bool DynFormat) {
  TStringStream s;
  Memo.SaveToRTFStream(&s, DynFormat);
  return s.DataString();
}

inline std::string ComponentText(TRiloToFormattedText& Exporter, TRiloMemo& Memo) {
  Exporter.setRiloMemo(&Memo);
  TStringStream s;
  Exporter.SaveToStream(&s);
  return s.DataString();
}

// Style groups of the test memo: P plain, B bold, I italic, and so on.
inline const std::string kPlain = "\\plain\\f0\\fs20\\cf0\\cb2 ";
inline const std::string kBold = "\\plain\\f0\\fs20\\b\\cf0\\cb2 ";
inline const std::string kItalic = "\\plain\\f0\\fs20\\i\\cf0\\cb2 ";
// The four colours every document of the test memo starts with: black font,
// red highlight, white window, white highlight background.
inline const std::string kBaseColors =
    "\\red0\\green0\\blue0;\\red255\\green0\\blue0;\\red255\\green255\\blue255;\\red255\\green255\\blue255;";
inline const std::string kHeader =
    "{\\rtf1\\ansi\\deff0\\deftab720{\\fonttbl{\\f0\\fnil Arial;}{\\f1\\fnil Courier New;}}";

}  // namespace exporting
