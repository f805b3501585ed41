// TFont: Size and Height, change notifications and the lazily realised handle.
#include <gtest/gtest.h>

#include "platform/gdi/Fonts.h"
#include "platform/gdi_support.h"
#include "platform/graphics/Font.h"

namespace {

TEST(Font, Defaults) {
  TFont F;
  EXPECT_EQ(F.getName(), "Arial");
  EXPECT_EQ(F.getSize(), 8);
  EXPECT_EQ(F.getHeight(), -11);
  EXPECT_EQ(F.getPixelsPerInch(), 96);
  EXPECT_EQ(F.getColor(), clWindowText);
  EXPECT_TRUE(F.getStyle().Empty());
  EXPECT_EQ(F.getPitch(), fpDefault);
}

struct TSizeCase {
  Integer Ppi;
  Integer Size;
  Integer Height;
};

class FontSizeHeight : public ::testing::TestWithParam<TSizeCase> {};

TEST_P(FontSizeHeight, SizeAndHeightConvert) {
  const TSizeCase C = GetParam();
  TFont F;
  F.setPixelsPerInch(C.Ppi);
  F.setSize(C.Size);
  EXPECT_EQ(F.getHeight(), C.Height);
  EXPECT_EQ(F.getSize(), C.Size);
  TFont G;
  G.setPixelsPerInch(C.Ppi);
  G.setHeight(C.Height);
  EXPECT_EQ(G.getSize(), C.Size);
}

INSTANTIATE_TEST_SUITE_P(Cases, FontSizeHeight,
                         ::testing::Values(TSizeCase{96, 8, -11}, TSizeCase{96, 9, -12}, TSizeCase{96, 10, -13},
                                           TSizeCase{96, 12, -16}, TSizeCase{96, 72, -96}, TSizeCase{120, 8, -13},
                                           TSizeCase{300, 10, -42}, TSizeCase{600, 12, -100},
                                           TSizeCase{96, -12, 16}));

TEST(Font, PositiveHeightIsACellHeight) {
  TFont F;
  F.setHeight(16);
  EXPECT_EQ(F.getSize(), -12);
  HDC DC = CreateScreenDC();
  SelectObject(DC, F.Handle());
  TEXTMETRICA M;
  GetTextMetricsA(DC, &M);
  EXPECT_NEAR(M.tmHeight, 16, 1);
  SelectObject(DC, GetStockObject(SYSTEM_FONT));
  DeleteDC(DC);
}

TEST(Font, ChangesNotifyAndRecreateTheHandle) {
  TFont F;
  int Changes = 0;
  F.OnChange = [&](TObject* Sender) {
    EXPECT_EQ(Sender, &F);
    ++Changes;
  };
  HFONT H1 = F.Handle();
  EXPECT_EQ(F.Handle(), H1);
  F.setSize(8);  // unchanged: no event
  F.setName("Arial");
  EXPECT_EQ(Changes, 0);
  F.setName(TestFontFace);
  EXPECT_EQ(Changes, 1);
  HFONT H2 = F.Handle();
  LOGFONTA L;
  GetLogFont(H2, &L);
  EXPECT_STREQ(L.lfFaceName, TestFontFace);
  F.setStyle({TFontStyle::fsBold, TFontStyle::fsUnderline});
  GetLogFont(F.Handle(), &L);
  EXPECT_EQ(L.lfWeight, FW_BOLD);
  EXPECT_EQ(L.lfUnderline, 1);
  EXPECT_EQ(L.lfItalic, 0);
  F.setColor(clRed);  // colour is not part of the handle
  HFONT H3 = F.Handle();
  F.setColor(clBlue);
  EXPECT_EQ(F.Handle(), H3);
  F.setPitch(fpFixed);
  GetLogFont(F.Handle(), &L);
  EXPECT_EQ(L.lfPitchAndFamily, FIXED_PITCH);
  EXPECT_EQ(Changes, 5);
}

TEST(Font, HandleMeasuresWithTheChosenFace) {
  TFont F;
  F.setName(TestFontFace);
  F.setStyle({TFontStyle::fsBold});
  HDC DC = CreateScreenDC();
  HGDIOBJ Old = SelectObject(DC, F.Handle());
  EXPECT_EQ(ExtentOf(DC, "abcd"), 36);
  // Changing the font while its handle is selected is safe: the old handle
  // lives until the DC lets go of it.
  F.setStyle({});
  EXPECT_EQ(ExtentOf(DC, "abcd"), 36);
  SelectObject(DC, F.Handle());
  EXPECT_EQ(ExtentOf(DC, "abcd"), 32);
  SelectObject(DC, Old);
  DeleteDC(DC);
}

TEST(Font, AssignCopiesEverything) {
  TFont A, B;
  A.setName("Courier New");
  A.setSize(10);
  A.setStyle({TFontStyle::fsItalic});
  A.setColor(clGreen);
  A.setPitch(fpFixed);
  A.setCharset(ANSI_CHARSET);
  int Changes = 0;
  B.OnChange = [&](TObject*) { ++Changes; };
  B.Assign(&A);
  EXPECT_EQ(Changes, 1);
  EXPECT_EQ(B.getName(), "Courier New");
  EXPECT_EQ(B.getHeight(), A.getHeight());
  EXPECT_EQ(B.getSize(), 10);
  EXPECT_EQ(B.getStyle(), A.getStyle());
  EXPECT_EQ(B.getColor(), clGreen);
  EXPECT_EQ(B.getPitch(), fpFixed);
  EXPECT_EQ(B.getCharset(), ANSI_CHARSET);
}

// A printer canvas's font keeps the printer resolution when the screen font
// is assigned to it, so that text prints at its point size.
TEST(Font, AssignAcrossResolutionsKeepsThePointSize) {
  TFont Screen, Printer;
  Screen.setSize(10);  // -13 at 96 pixels per inch
  Printer.setPixelsPerInch(300);
  Printer.Assign(&Screen);
  EXPECT_EQ(Printer.getPixelsPerInch(), 300);
  EXPECT_EQ(Printer.getSize(), 10);
  EXPECT_EQ(Printer.getHeight(), -42);
  // Back to the screen: the same size again.
  TFont Back;
  Back.Assign(&Printer);
  EXPECT_EQ(Back.getHeight(), -13);
  // A cell height (positive) is carried over too.
  Screen.setHeight(16);
  Printer.Assign(&Screen);
  EXPECT_EQ(Printer.getHeight(), 50);
}

TEST(Font, MulDivRoundsHalfAwayFromZero) {
  struct {
    Integer N, Num, Den, Expected;
  } Cases[] = {{8, 96, 72, 11}, {-8, 96, 72, -11}, {3, 1, 2, 2}, {-3, 1, 2, -2}, {5, 2, 4, 3}, {7, 1, 0, -1},
               {MaxInt, 2, 1, -1}, {10, -3, 4, -8}};
  for (const auto& C : Cases) EXPECT_EQ(MulDiv(C.N, C.Num, C.Den), C.Expected) << C.N << "*" << C.Num << "/" << C.Den;
}

}  // namespace
