// The fast pass over plain words must give exactly the lines of the general
// walk: random paragraphs of words, runs of spaces, tabs, style codes and
// dynamic spans, laid out both ways at several widths, real and test fonts.
#include <random>
#include <string>

#include "LayoutTestMemo.h"

namespace {

std::string RandomParagraph(std::mt19937& Rng) {
  static const char* const kPieces[] = {" ", " ", " ", "  ", "\t", "\x02", "\x01", "\x04", "\x03"};
  std::uniform_int_distribution<int> words(0, 40), letters(1, 14), piece(0, 8), special(0, 5);
  std::string s;
  const int n = words(Rng);
  for (int w = 0; w < n; ++w) {
    const int k = letters(Rng);
    for (int i = 0; i < k; ++i) s += char('a' + (Rng() % 26));
    s += kPieces[special(Rng) == 0 ? piece(Rng) : 0];
  }
  return s;
}

class FastWalk : public LayoutTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(FastWalk, GivesTheLinesOfTheGeneralWalk) {
  std::mt19937 rng(4711);
  TLayoutTestMemo general(nullptr);
  for (TLayoutTestMemo* m : {Memo, &general}) {
    m->getFont()->setName(GetParam());
    m->getAltFont()->setName(GetParam());
    m->getAltFont()->setSize(14);
  }
  general.SetFastWalk(false);
  for (int round = 0; round < 60; ++round) {
    std::string text;
    for (int p = 0; p < 4; ++p) text += (p ? "\r\n" : "") + RandomParagraph(rng);
    const Integer width = 40 + Integer(rng() % 400);
    Memo->SetTextBuf(text.c_str());
    general.SetTextBuf(text.c_str());
    if (round % 3 == 0 && Memo->GetTextLen() > 30) {
      for (TLayoutTestMemo* m : {Memo, &general})
        m->SetDynStyle(5, 25, TFontStyles{TFontStyle::fsBold}, false, 0, 0, -1, -1);
    }
    Memo->FormatWithDC(DC, width);
    general.FormatWithDC(DC, width);
    ASSERT_EQ(Memo->TotalLines, general.TotalLines) << "round " << round;
    for (Integer p = 0; p < Memo->GetParCount(); ++p) {
      const ParInfo* a = Memo->GetParPtr(p);
      const ParInfo* b = general.GetParPtr(p);
      ASSERT_EQ(ShapesOf(a), ShapesOf(b)) << "round " << round << " par " << p << " lengths " << a->Length << " " << b->Length << " width " << width;
      for (Integer l = 0; l < a->LineCount; ++l) {
        EXPECT_EQ(a->Line(l).StartStyle, b->Line(l).StartStyle) << "round " << round << " par " << p << " line " << l;
        EXPECT_EQ(a->Line(l).StartDyn, b->Line(l).StartDyn) << "round " << round << " par " << p << " line " << l;
      }
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Layout, FastWalk, ::testing::Values(TestFontFace, "DejaVu Sans", "Liberation Serif"));

}  // namespace
