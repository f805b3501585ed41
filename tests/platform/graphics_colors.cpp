// Colours: plain values pass through, system colours resolve to the classic scheme.
#include <gtest/gtest.h>

#include "platform/graphics/Colors.h"

namespace {

// Runs a table of colours through ColorToRGB, then pins the numeric codes behind the system names.
// Plain colours, clNone and clDefault come out with their value unchanged, while system colours
// are looked up by the index in their low byte.
TEST(Colors, ColorToRGBTable) {
  struct {
    TColor Color;
    COLORREF Expected;
  } Cases[] = {
      {clBlack, RGB(0, 0, 0)},           {clRed, RGB(255, 0, 0)},          {clBlue, RGB(0, 0, 255)},
      {clNavy, RGB(0, 0, 128)},          {clYellow, RGB(255, 255, 0)},     {clAqua, RGB(0, 255, 255)},
      {clFuchsia, RGB(255, 0, 255)},     {clSilver, RGB(192, 192, 192)},   {clWhite, RGB(255, 255, 255)},
      {clWindow, RGB(255, 255, 255)},    {clWindowText, RGB(0, 0, 0)},     {clHighlight, RGB(0, 0, 128)},
      {clHighlightText, RGB(255, 255, 255)}, {clBtnFace, RGB(212, 208, 200)}, {clGrayText, RGB(128, 128, 128)},
      {clBtnText, RGB(0, 0, 0)},         {clInfoBk, RGB(255, 255, 225)},   {clBtnShadow, RGB(128, 128, 128)},
      {clBtnHighlight, RGB(255, 255, 255)}, {clMenuText, RGB(0, 0, 0)},
      {clNone, static_cast<COLORREF>(clNone)}, {clDefault, static_cast<COLORREF>(clDefault)},
      {-1, 0},  // no system colour 0xFF
  };
  for (const auto& C : Cases) EXPECT_EQ(ColorToRGB(C.Color), C.Expected) << std::hex << C.Color;
}

// A system colour is its GetSysColor index with the top bit set, so clWindow, index 5, is
// 0x80000005. The casts make the comparison unsigned, since such values are negative as signed
// 32-bit numbers.
TEST(Colors, SystemColorCodes) {
  EXPECT_EQ(static_cast<uint32_t>(clWindow), 0x80000005u);
  EXPECT_EQ(static_cast<uint32_t>(clWindowText), 0x80000008u);
  EXPECT_EQ(static_cast<uint32_t>(clHighlight), 0x8000000Du);
  EXPECT_EQ(static_cast<uint32_t>(clHighlightText), 0x8000000Eu);
  EXPECT_EQ(static_cast<uint32_t>(clBtnFace), 0x8000000Fu);
  EXPECT_EQ(clNone, 0x1FFFFFFF);
  // An index without a colour yields 0, which is also black.
  EXPECT_EQ(GetSysColor(99), 0u);
}

}  // namespace
