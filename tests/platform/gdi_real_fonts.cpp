// Real fonts through fontconfig and FreeType: Windows face names resolve to
// the installed Debian faces, metrics keep their invariants, and measuring is
// exactly the sum of the advance table.
#include <gtest/gtest.h>

#include <cctype>
#include <numeric>
#include <string>

#include "platform/gdi/Fonts.h"
#include "platform/gdi_support.h"

namespace {

// Checks installed fonts along two paths. RealiseFont is asked directly which family and file a
// face name leads to, and device contexts are used to select a font, measure text and draw it.
// Exact pixel values depend on the rasteriser, so the tests mostly compare relations: wider
// against narrower, a total against the sum of its parts, ink against the text cell. Lower folds
// names to lower case so that family and file names can be searched without regard to case.
std::string Lower(std::string S) {
  // The cast to unsigned char is needed because tolower has undefined behaviour for negative
  // values, which bytes above 127 become where char is signed.
  for (char& C : S) C = static_cast<char>(std::tolower(static_cast<unsigned char>(C)));
  return S;
}

// The two expected parts are searched for in names already folded to lower case, so an entry
// containing a capital letter could not match.
struct TFaceCase {
  const char* Requested;
  const char* FamilyPart;  // lower-case part of the resolved family
  const char* FilePart;    // lower-case part of the font file name
};

class FaceResolution : public ::testing::TestWithParam<TFaceCase> {};

TEST_P(FaceResolution, WindowsNamesMapToInstalledFaces) {
  const TFaceCase C = GetParam();
  auto F = RealiseFont(MakeLogFont(C.Requested, -13));
  // This has to stop the test at once, because the lines after it dereference the font.
  ASSERT_TRUE(F);
  EXPECT_FALSE(F->Synthetic) << C.Requested;
  EXPECT_NE(Lower(F->Family).find(C.FamilyPart), std::string::npos) << C.Requested << " -> " << F->Family;
  EXPECT_NE(Lower(F->File).find(C.FilePart), std::string::npos) << C.Requested << " -> " << F->File;
}

// The match is by substring: "liberationsans" accepts any style of that family, while the first
// Arial row insists on the regular file.
INSTANTIATE_TEST_SUITE_P(
    Faces, FaceResolution,
    ::testing::Values(TFaceCase{"Arial", "liberation sans", "liberationsans-regular"},
                      TFaceCase{"helvetica", "liberation sans", "liberationsans"},
                      TFaceCase{"MS Sans Serif", "liberation sans", "liberationsans"},
                      TFaceCase{"Tahoma", "liberation sans", "liberationsans"},
                      TFaceCase{"Verdana", "liberation sans", "liberationsans"},
                      TFaceCase{"Times New Roman", "liberation serif", "liberationserif"},
                      TFaceCase{"Courier New", "liberation mono", "liberationmono"},
                      TFaceCase{"Courier", "liberation mono", "liberationmono"},
                      TFaceCase{"Fixedsys", "liberation mono", "liberationmono"},
                      TFaceCase{"Consolas", "dejavu sans mono", "dejavusansmono"},
                      TFaceCase{"Lucida Console", "dejavu sans mono", "dejavusansmono"},
                      TFaceCase{"DejaVu Sans", "dejavu sans", "dejavusans"},
                      TFaceCase{"DejaVu Serif", "dejavu serif", "dejavuserif"},
                      TFaceCase{"No Such Face 123", "", ".ttf"},
                      TFaceCase{"", "liberation sans", "liberationsans"}));

TEST(RealFonts, BoldAndItalicSelectRealFaces) {
  auto Bold = RealiseFont(MakeLogFont("Arial", -13, FW_BOLD));
  auto Italic = RealiseFont(MakeLogFont("Arial", -13, FW_NORMAL, true));
  auto BoldItalic = RealiseFont(MakeLogFont("Times New Roman", -13, FW_BOLD, true));
  EXPECT_NE(Lower(Bold->File).find("bold"), std::string::npos) << Bold->File;
  EXPECT_NE(Lower(Italic->File).find("italic"), std::string::npos) << Italic->File;
  EXPECT_NE(Lower(BoldItalic->File).find("bolditalic"), std::string::npos) << BoldItalic->File;
  // The file names above show that styled files were found; these flags show that no artificial
  // emboldening or slanting was added on top.
  EXPECT_FALSE(Bold->SynthesisedBold);
  EXPECT_FALSE(Italic->SynthesisedItalic);
}

TEST(RealFonts, BoldIsWiderThanRegular) {
  HDC DC = CreateScreenDC();
  for (const char* Face : {"Arial", "Times New Roman", "DejaVu Sans"}) {
    const std::string Text = "The quick brown fox jumps over the lazy dog";
    Integer Regular, Bold;
    {
      // F lives only inside this block, so its selection ends before the bold font is selected
      // into the same context.
      TSelectedFont F(DC, Face, -16);
      Regular = ExtentOf(DC, Text);
    }
    {
      TSelectedFont F(DC, Face, -16, FW_BOLD);
      Bold = ExtentOf(DC, Text);
    }
    EXPECT_GT(Regular, 100) << Face;
    EXPECT_GT(Bold, Regular) << Face;
  }
  DeleteDC(DC);
}

TEST(RealFonts, LargerSizesMeasureWider) {
  HDC DC = CreateScreenDC();
  Integer Last = 0;
  // Negative heights give the em size in pixels, so the list runs from small to large and each
  // width must exceed the one before.
  for (Integer H : {-8, -11, -13, -16, -24, -48}) {
    TSelectedFont F(DC, "Arial", H);
    const Integer W = ExtentOf(DC, "Hello world");
    EXPECT_GT(W, Last) << H;
    Last = W;
  }
  DeleteDC(DC);
}

// Height has the sign convention of a logical font: negative is the em size, positive the cell
// height, and zero leaves the size to the font mapper.
struct TMetricCase {
  const char* Face;
  Integer Height;
};

class RealFontMetrics : public ::testing::TestWithParam<TMetricCase> {};

TEST_P(RealFontMetrics, InvariantsAndTableSums) {
  const TMetricCase C = GetParam();
  HDC DC = CreateScreenDC();
  {
    // The enclosing block ends F before the context is deleted.
    TSelectedFont F(DC, C.Face, C.Height);
    TEXTMETRICA M;
    ASSERT_TRUE(GetTextMetricsA(DC, &M));
    EXPECT_EQ(M.tmHeight, M.tmAscent + M.tmDescent);
    EXPECT_GE(M.tmInternalLeading, 0);
    if (C.Height < 0) {
      // Internal leading is the part of the cell beyond the em size. At height -11 a cell of 12
      // gives 12 - 11 = 1, and a cell smaller than the em gives 0 instead of a negative number.
      EXPECT_EQ(M.tmInternalLeading, std::max(0, M.tmHeight + C.Height));
    } else if (C.Height > 0) {
      // A positive height requests the whole cell, and rounding ascent and descent to pixels may
      // miss it by one.
      EXPECT_NEAR(M.tmHeight, C.Height, 1);
    }
    EXPECT_GE(M.tmMaxCharWidth, 1);
    EXPECT_EQ(M.tmOverhang, 0);

    Integer Widths[256];
    // Both ends of the range are included, so 0 to 255 fills exactly the 256 entries.
    ASSERT_TRUE(GetCharWidthA(DC, 0, 255, Widths));
    // The average is defined here as the advance of the letter x, and the maximum as the largest
    // entry in the table.
    EXPECT_EQ(M.tmAveCharWidth, Widths[static_cast<unsigned char>('x')]);
    EXPECT_EQ(M.tmMaxCharWidth, *std::max_element(Widths, Widths + 256));
    std::string All;
    for (int Ch = 32; Ch < 256; ++Ch) {
      const char B = static_cast<char>(Ch);
      SIZE S;
      ASSERT_TRUE(GetTextExtentPoint32A(DC, &B, 1, &S));
      EXPECT_EQ(S.cx, Widths[Ch]) << "byte " << Ch;
      EXPECT_EQ(S.cy, M.tmHeight);
      All += B;
    }
    // All holds each byte from 32 to 255 once, so its width must equal the sum of those table
    // entries; kerning or fractional advances would break the equality.
    EXPECT_EQ(ExtentOf(DC, All), std::accumulate(Widths + 32, Widths + 256, 0));
    // Letters have ink and a positive advance.
    for (const char Ch : std::string("AZaz09")) EXPECT_GT(Widths[static_cast<unsigned char>(Ch)], 0) << Ch;
  }
  DeleteDC(DC);
}

// The sizes reach each branch of the leading check: negative, positive, and zero, for which
// neither comparison applies.
INSTANTIATE_TEST_SUITE_P(Fonts, RealFontMetrics,
                         ::testing::Values(TMetricCase{"Arial", -11}, TMetricCase{"Arial", -13},
                                           TMetricCase{"Arial", 16}, TMetricCase{"Times New Roman", -20},
                                           TMetricCase{"Courier New", -13}, TMetricCase{"Consolas", 0},
                                           TMetricCase{"DejaVu Sans", -100}));

TEST(RealFonts, MonospacedFacesHaveEqualAdvances) {
  HDC DC = CreateScreenDC();
  for (const char* Face : {"Courier New", "Consolas"}) {
    TSelectedFont F(DC, Face, -13);
    EXPECT_EQ(ExtentOf(DC, "iiiii"), ExtentOf(DC, "WWWWW")) << Face;
    TEXTMETRICA M;
    GetTextMetricsA(DC, &M);
    // The flag is the reverse of its name: in Windows metrics a set TMPF_FIXED_PITCH bit means
    // variable pitch, so a monospaced face must have it clear.
    EXPECT_EQ(M.tmPitchAndFamily & TMPF_FIXED_PITCH, 0) << Face;
  }
  DeleteDC(DC);
}

TEST(RealFonts, ArialMetricsAreThoseOfTheWindowsFace) {
  // Liberation Sans shares Arial's vertical metrics (Windows ascent 1854 and
  // descent 434 of 2048 units per em); -11 is the classic 8-point face.
  HDC DC = CreateScreenDC();
  {
    TSelectedFont F(DC, "Arial", -11);
    TEXTMETRICA M;
    GetTextMetricsA(DC, &M);
    // 1854 x 11 / 2048 = 9.96 rounds to 10 and 434 x 11 / 2048 = 2.33 to 2. The cell is thus 12
    // pixels, one more than the em size of 11.
    EXPECT_EQ(M.tmAscent, 10);
    EXPECT_EQ(M.tmDescent, 2);
    EXPECT_EQ(M.tmHeight, 12);
    EXPECT_EQ(M.tmInternalLeading, 1);
  }
  DeleteDC(DC);
}

// Splitting a run into chunks never changes its width: there is no kerning
// between characters, so any split of a text measures the same.
TEST(RealFonts, ChunkedMeasuringIsConsistent) {
  HDC DC = CreateScreenDC();
  {
    TSelectedFont F(DC, "Times New Roman", -15);
    std::string Text;
    // 37 and 224 have no common factor, so the text runs through all the byte values from 32 to
    // 255 before it repeats.
    for (int I = 0; I < 2000; ++I) Text += static_cast<char>(32 + (I * 37) % 224);
    const Integer Whole = ExtentOf(DC, Text);
    for (size_t Chunk : {1u, 2u, 7u, 64u, 1000u}) {
      Integer Sum = 0;
      // substr shortens the last piece by itself: with chunks of 7, 285 full pieces leave 5
      // characters.
      for (size_t P = 0; P < Text.size(); P += Chunk) Sum += ExtentOf(DC, Text.substr(P, Chunk));
      EXPECT_EQ(Sum, Whole) << Chunk;
    }
    // A and V are a classic kerning pair, so this would fail first if kerning crept in.
    EXPECT_EQ(ExtentOf(DC, "AV"), ExtentOf(DC, "A") + ExtentOf(DC, "V"));
  }
  DeleteDC(DC);
}

TEST(RealFonts, AbsurdHeightsStayUsable) {
  HDC DC = CreateScreenDC();
  // MinInt cannot be negated in a 32-bit integer, so the usual change of sign for negative heights
  // needs care. The resulting cell must stay between 1 and 4096 pixels.
  for (Integer H : {MinInt, MaxInt, -1, 1}) {
    TSelectedFont F(DC, "Arial", H);
    TEXTMETRICA M;
    ASSERT_TRUE(GetTextMetricsA(DC, &M));
    EXPECT_GE(M.tmHeight, 1) << H;
    EXPECT_LE(M.tmHeight, 4096) << H;
    EXPECT_GE(ExtentOf(DC, "abc"), 0);
  }
  DeleteDC(DC);
}

TEST(RealFonts, RealisedFontsAreShared) {
  auto A = RealiseFont(MakeLogFont("Arial", -13));
  auto B = RealiseFont(MakeLogFont("ARIAL", -13));
  auto C = RealiseFont(MakeLogFont("Arial", -14));
  // Both results are alive here, so equal pointers mean one shared font: face names are matched
  // without regard to case, while a different height gives a different object.
  EXPECT_EQ(A.get(), B.get());
  EXPECT_NE(A.get(), C.get());
}

TEST(RealFonts, DrawingMovesByTheMeasuredWidthAndLeavesInk) {
  TTestSurface S(400, 40);
  TSelectedFont F(S.DC, "Arial", -16);
  SetTextAlign(S.DC, TA_BASELINE | TA_UPDATECP);
  SetBkMode(S.DC, TRANSPARENT);
  MoveToEx(S.DC, 5, 25, nullptr);
  const std::string Text = "Sphinx of black quartz";
  ExtTextOutA(S.DC, 0, 0, 0, nullptr, Text.data(), static_cast<Cardinal>(Text.size()), nullptr);
  POINT P;
  GetCurrentPositionEx(S.DC, &P);
  // With TA_UPDATECP drawing advances the current position, and it must do so by exactly the width
  // that measuring reports, or consecutive runs would drift apart.
  EXPECT_EQ(P.X, 5 + ExtentOf(S.DC, Text));
  // Ink lies between the start and the end of the run, inside the cell.
  Integer Dark = 0, Outside = 0;
  for (Integer Y = 0; Y < 40; ++Y)
    for (Integer X = 0; X < 400; ++X) {
      const COLORREF C = GetPixel(S.DC, X, Y);
      // Smoothed edges produce greys, so a pixel counts as ink only when it is in the darker half.
      // One channel is enough for black text on white.
      if (GetRValue(C) < 128) {
        ++Dark;
        // The baseline is at 25, so ink may occupy rows 9 to 30. Sideways, one pixel before the
        // start and two after the end are tolerated for glyphs that overhang their advance.
        if (X < 4 || X > P.X + 2 || Y < 25 - 16 || Y > 25 + 5) ++Outside;
      }
    }
  EXPECT_GT(Dark, 150);
  EXPECT_EQ(Outside, 0);
}

}  // namespace

namespace {

// Printing sizes render glyphs without keeping them; small sizes keep them.
// Either way the ink of a glyph lands inside its cell.
TEST(RealFonts, LargeAndSmallGlyphsDraw) {
  for (Integer H : {-12, -300}) {
    // The large size needs a surface that holds both letters completely, as anything cut off would
    // escape the check for stray ink.
    TTestSurface S(H < -100 ? 700 : 60, H < -100 ? 400 : 30);
    TSelectedFont F(S.DC, "Arial", H);
    SetTextAlign(S.DC, TA_TOP);
    SetBkMode(S.DC, TRANSPARENT);
    TextOutA(S.DC, 0, 0, "HI", 2);
    TextOutA(S.DC, 0, 0, "HI", 2);  // second time from the cache (small) or rendered again (large)
    const Integer W = ExtentOf(S.DC, "HI");
    TEXTMETRICA M;
    GetTextMetricsA(S.DC, &M);
    Integer Ink = 0, Outside = 0;
    for (Integer Y = 0; Y < S.Height; ++Y)
      for (Integer X = 0; X < S.Width; ++X)
        if (GetRValue(GetPixel(S.DC, X, Y)) < 128) {
          ++Ink;
          // With TA_TOP at 0, 0 the cell covers rows 0 to tmHeight - 1. One extra column is
          // allowed to the right of the measured width.
          if (X >= W + 1 || Y >= M.tmHeight) ++Outside;
        }
    EXPECT_GT(Ink, H < -100 ? 10000 : 20) << H;
    EXPECT_EQ(Outside, 0) << H;
  }
}

}  // namespace
