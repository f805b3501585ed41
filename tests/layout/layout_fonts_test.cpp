// Effective styles, logical fonts for styles, font metrics of the memo and
// measuring runs in chunks.
#include "LayoutTestMemo.h"

namespace {

struct StyleCase {
  Byte FontStyle;  // bits of Font.Style
  Byte Static;
  Byte Dyn;
  Byte Effective;
};

class EffectiveStyle : public LayoutTest, public ::testing::WithParamInterface<StyleCase> {};

TEST_P(EffectiveStyle, CombinesStaticDynamicAndFontStyles) {
  const StyleCase& c = GetParam();
  Memo->getFont()->setStyle(TFontStyles::FromBits(c.FontStyle));
  EXPECT_EQ(int(Memo->AttrToExtFontStyles(c.Static, c.Dyn)), int(c.Effective));
}

INSTANTIATE_TEST_SUITE_P(
    Layout, EffectiveStyle,
    ::testing::Values(StyleCase{0x00, 0x03, 0x00, 0x03},  // no dynamic style: the static style
                      StyleCase{0x01, 0x01, 0x00, 0x00},  // static bold cancels a bold font
                      StyleCase{0x01, 0x00, 0x00, 0x01},
                      StyleCase{0x00, 0x01, 0x40, 0x01},  // a region record that styles nothing
                      StyleCase{0x00, 0x01, 0x82, 0x02},  // a dynamic style replaces the static one
                      StyleCase{0x00, 0x00, 0xB4, 0x34},  // ... keeping highlight and alternate font
                      StyleCase{0x00, 0x00, 0x99, 0x81},  // strike-out + highlight: special underline
                      StyleCase{0x00, 0x00, 0xCF, 0x0F}));

TEST_F(LayoutTest, LogicalFontFollowsTheStyleBits) {
  Memo->getFont()->setName("DejaVu Sans");
  Memo->getFont()->setHeight(-15);
  Memo->getFont()->setPitch(fpFixed);
  Memo->getAltFont()->setName("DejaVu Serif");
  Memo->getAltFont()->setHeight(-20);
  Memo->getAltFont()->setPitch(fpVariable);
  LOGFONTA lf;
  Memo->SetupLogFontStyle(lf, 0x0F);
  EXPECT_STREQ(lf.lfFaceName, "DejaVu Sans");
  EXPECT_EQ(lf.lfHeight, -15);
  EXPECT_EQ(lf.lfWeight, FW_BOLD);
  EXPECT_EQ(lf.lfItalic, 1);
  EXPECT_EQ(lf.lfUnderline, 1);
  EXPECT_EQ(lf.lfStrikeOut, 1);
  EXPECT_EQ(lf.lfPitchAndFamily, FIXED_PITCH);
  Memo->SetupLogFontStyle(lf, kStyleAltFont | kStyleHighlight);
  EXPECT_STREQ(lf.lfFaceName, "DejaVu Serif");
  EXPECT_EQ(lf.lfHeight, -20);
  EXPECT_EQ(lf.lfWeight, FW_NORMAL);
  EXPECT_EQ(lf.lfItalic, 0);
  EXPECT_EQ(lf.lfPitchAndFamily, VARIABLE_PITCH);
}

TEST_F(LayoutTest, LogicalFontIsScaledToThePrinterResolution) {
  TCanvas printer;
  printer.getFont()->setPixelsPerInch(600);
  Memo->getFont()->setHeight(-11);
  Memo->SetDrawCanvas(&printer);
  LOGFONTA lf;
  Memo->SetupLogFontStyle(lf, 0);
  EXPECT_EQ(lf.lfHeight, -68);  // -11 x 600 / 96, truncated
  Memo->getFont()->setHeight(12);
  Memo->SetupLogFontStyle(lf, 0);
  EXPECT_EQ(lf.lfHeight, 12) << "cell heights are not scaled";
  Memo->SetDrawCanvas(nullptr);
}

TEST_F(LayoutTest, FontMetricsOfTheTestFont) {
  Memo->MeasureFontMetrics();
  EXPECT_EQ(Memo->getLineHeight(), 17);
  EXPECT_EQ(Memo->getBaselineOffset(), 13);
  EXPECT_EQ(Memo->getSpaceWidth(), 8);
  EXPECT_EQ(Memo->getOutputChunk(), 16384 / 9);
  EXPECT_EQ(Memo->getVisibleLines(), Memo->getClientHeight() / 17 + 1);
}

struct BaselineCase {
  Integer LineHeight;  // 0: automatic
  Integer Expected;
  Integer ExpectedBaseline;
};

class FixedLineHeight : public LayoutTest, public ::testing::WithParamInterface<BaselineCase> {};

// The test font: tmHeight 16, tmDescent 3, no internal leading; the baseline
// must stay at least 13 below the line top.
TEST_P(FixedLineHeight, KeepsTheBaselineInsideTheLine) {
  Memo->SetLineHeight(GetParam().LineHeight);
  Memo->MeasureFontMetrics();
  EXPECT_EQ(Memo->getLineHeight(), GetParam().Expected);
  EXPECT_EQ(Memo->getBaselineOffset(), GetParam().ExpectedBaseline);
}

INSTANTIATE_TEST_SUITE_P(Layout, FixedLineHeight,
                         ::testing::Values(BaselineCase{0, 17, 13}, BaselineCase{24, 24, 20},
                                           BaselineCase{17, 17, 13}, BaselineCase{16, 16, 16},
                                           BaselineCase{10, 10, 10}));

TEST_F(LayoutTest, RealFontMetricsComeFromTheFont) {
  Memo->getFont()->setName("DejaVu Sans");
  Memo->getFont()->setSize(11);
  Memo->MeasureFontMetrics();
  HDC dc = CreateScreenDC();
  LOGFONTA lf;
  Memo->SetupLogFontStyle(lf, 0);
  HFONT font = CreateFontIndirectA(&lf);
  HGDIOBJ old = SelectObject(dc, font);
  TEXTMETRICA tm;
  ASSERT_TRUE(GetTextMetricsA(dc, &tm));
  SIZE space;
  GetTextExtentPointA(dc, " ", 1, &space);
  SelectObject(dc, old);
  DeleteObject(font);
  DeleteDC(dc);
  EXPECT_EQ(Memo->getLineHeight(), tm.tmHeight + 1);
  EXPECT_EQ(Memo->getSpaceWidth(), space.cx);
  EXPECT_EQ(Memo->getOutputChunk(), 16384 / tm.tmMaxCharWidth);
}

// However small the chunk given to one extent call, a long run measures the same.
TEST_F(LayoutTest, LongRunsMeasureAsTheSumOfTheirChunks) {
  Memo->setWordWrapValue(false);
  Lay(std::string(50, 'a') + "\x02" + std::string(23, 'b'), 400);
  for (Integer chunk : {1, 3, 7, 4096}) {
    Memo->SetOutputChunk(chunk);
    EXPECT_EQ(Memo->ColPos(Par(), 0, 0, 74), 8 + 50 * 8 + 23 * 9) << "chunk " << chunk;
    EXPECT_EQ(Memo->ColPos(Par(), 0, 0, 30), 8 + 30 * 8) << "chunk " << chunk;
  }
}

}  // namespace
