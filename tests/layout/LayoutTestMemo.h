// A memo laid out with the synthetic test font (8 pixels per character, 9 when
// bold) on a screen DC, so that layout and mapping tests can expect exact pixels.
#pragma once

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "editing/Rilomemo.h"
#include "platform/SysUtils.h"
#include "platform/gdi/Fonts.h"

// Opens the layout state that tests set up directly.
class TLayoutTestMemo : public TRiloMemo {
 public:
  explicit TLayoutTestMemo(TComponent* AOwner) : TRiloMemo(AOwner) {}
  using TRiloLayoutMemo::AttrToExtFontStyles;
  using TRiloLayoutMemo::SetupLogFontStyle;
  void SetTopOrigin(Integer Value) { FTopOrigin = Value; }
  void SetDisplayLeft(Integer Value) { FDisplayLeft = Value; }
  void SetOutputChunk(Integer Value) { FOutputChunk = Value; }
  // 0 or below: automatic line height.
  void SetLineHeight(Integer Value) {
    FAutoLineHeight = Value <= 0;
    if (Value > 0) FLineHeight = Value;
  }
  void SetDrawCanvas(TCanvas* Canvas) { FDrawCanvas = Canvas; }
  void SetStaticFormatValue(Boolean Value) { FStaticFormat = Value; }
  void SetFastWalk(Boolean Value) { FFastWalk = Value; }
};

// The fields of a display line that layout decides.
struct LineShape {
  Integer Start, Stop, TextWidth, FullWidth, SpaceCount, JustifyStart;
  bool operator==(const LineShape&) const = default;
};

inline std::ostream& operator<<(std::ostream& Out, const LineShape& L) {
  return Out << "{" << L.Start << ", " << L.Stop << ", " << L.TextWidth << ", " << L.FullWidth << ", "
             << L.SpaceCount << ", " << L.JustifyStart << "}";
}

inline LineShape ShapeOf(const LineInfo& L) {
  return {L.Start, L.Stop, L.TextWidth, L.FullWidth, L.SpaceCount, L.JustifyStart};
}

inline std::vector<LineShape> ShapesOf(const ParInfo* Par) {
  std::vector<LineShape> out;
  for (Integer i = 0; i < Par->LineCount; ++i) out.push_back(ShapeOf(Par->Line(i)));
  return out;
}

class LayoutTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Memo = new TLayoutTestMemo(nullptr);
    Memo->getFont()->setName(TestFontFace);
    Memo->getAltFont()->setName(TestFontFace);
    DC = CreateScreenDC();
  }
  void TearDown() override {
    delete Memo;
    DeleteDC(DC);
  }

  // Loads Text (CR LF between paragraphs) and lays it out for a client Width
  // pixels wide; margins stay at 8 + 8, so lines are Width - 16 wide.
  void Lay(const std::string& Text, Integer Width) {
    Memo->SetTextBuf(Text.c_str());
    Memo->FormatWithDC(DC, Width);
  }
  ParInfo* Par(Integer Index = 0) { return Memo->GetParPtr(Index); }
  std::vector<LineShape> Shapes(Integer Index = 0) { return ShapesOf(Par(Index)); }

  // Re-lays paragraph Index from line FirstLine the way the edit path does.
  void Relay(Integer Index, Integer Width, Integer& FirstLine, Integer& LastLine, Boolean Full) {
    HFONT old = nullptr;
    Memo->ReformatPar(DC, true, Width, Par(Index), Index, FirstLine, LastLine, Full, old);
    if (old) {
      HGDIOBJ last = SelectObject(DC, old);
      if (last != old) DeleteObject(last);
    }
  }

  TLayoutTestMemo* Memo = nullptr;
  HDC DC = nullptr;
};
