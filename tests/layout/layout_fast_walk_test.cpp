// The fast pass over plain words must give exactly the lines of the general
// walk: random paragraphs of words, runs of spaces, tabs, style codes and
// dynamic spans, laid out both ways at several widths, real and test fonts.
#include <random>
#include <string>

#include "LayoutTestMemo.h"

namespace {

// Words of letters, now and then one far wider than any line with style
// codes and other control characters inside, between runs of blanks, tabs
// and style codes.
std::string RandomParagraph(std::mt19937& Rng) {
  static const char* const kPieces[] = {" ", " ", " ", "  ", "\t", "\x02", "\x01", "\x04", "\x03"};
  static const char kInside[] = {'\x02', '\x01', '\x04', '\x05', '\x10', '\x15'};
  std::uniform_int_distribution<int> words(0, 40), letters(1, 14), piece(0, 8), special(0, 5), longWord(0, 12),
      longLetters(20, 300);
  std::string s;
  const int n = words(Rng);
  for (int w = 0; w < n; ++w) {
    const bool wide = longWord(Rng) == 0;
    const int k = wide ? longLetters(Rng) : letters(Rng);
    for (int i = 0; i < k; ++i)
      s += (wide && Rng() % 23 == 0) ? kInside[Rng() % sizeof(kInside)] : char('a' + (Rng() % 26));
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
  for (int round = 0; round < 120; ++round) {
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

// Long paragraphs of short words, mostly one space apart, where a style code
// pair often opens or closes the word at a line break and lines follow one
// another in the fast pass by the dozen; dynamic spans start and end inside
// lines. Compared with the general walk at widths from a word or two up.
std::string LongParagraph(std::mt19937& Rng) {
  std::uniform_int_distribution<int> words(100, 400), letters(1, 12), kind(0, 9);
  std::string s;
  const int n = words(Rng);
  for (int w = 0; w < n; ++w) {
    if (w) s += kind(Rng) == 0 ? "  " : " ";
    const int k = kind(Rng);
    const char* code = k == 0 ? "\x02" : k == 1 ? "\x01" : k == 2 ? "\x04" : "";
    // A code may also stand alone at the end of a word, or before a space.
    s += code;
    for (int i = letters(Rng); i > 0; --i) s += char('a' + Rng() % 26);
    s += code;
    if (kind(Rng) == 0) s += "\x02";
  }
  return s;
}

TEST_P(FastWalk, GivesTheLinesOfTheGeneralWalkInLongParagraphs) {
  std::mt19937 rng(1222);
  TLayoutTestMemo general(nullptr);
  for (TLayoutTestMemo* m : {Memo, &general}) {
    m->getFont()->setName(GetParam());
    m->getAltFont()->setName(GetParam());
    m->getAltFont()->setSize(14);
  }
  general.SetFastWalk(false);
  for (int round = 0; round < 24; ++round) {
    std::string text;
    for (int p = 0; p < 3; ++p) text += (p ? "\r\n" : "") + LongParagraph(rng);
    const Integer width = round % 4 == 0 ? 60 + Integer(rng() % 60) : 120 + Integer(rng() % 900);
    Memo->SetTextBuf(text.c_str());
    general.SetTextBuf(text.c_str());
    if (round % 2 == 0) {
      for (Integer start = 7; start + 40 < Memo->GetTextLen(); start += 150 + Integer(rng() % 300)) {
        const Integer end = start + 1 + Integer(rng() % 60);
        for (TLayoutTestMemo* m : {Memo, &general})
          m->SetDynStyle(start, end, TFontStyles{TFontStyle::fsBold}, false, 0, 0, -1, -1);
      }
    }
    Memo->FormatWithDC(DC, width);
    general.FormatWithDC(DC, width);
    ASSERT_EQ(Memo->TotalLines, general.TotalLines) << "round " << round;
    EXPECT_EQ(Memo->getWidestLineWidth(), general.getWidestLineWidth()) << "round " << round;
    for (Integer p = 0; p < Memo->GetParCount(); ++p) {
      const ParInfo* a = Memo->GetParPtr(p);
      const ParInfo* b = general.GetParPtr(p);
      ASSERT_EQ(ShapesOf(a), ShapesOf(b)) << "round " << round << " par " << p << " width " << width;
      for (Integer l = 0; l < a->LineCount; ++l) {
        ASSERT_EQ(a->Line(l).StartStyle, b->Line(l).StartStyle) << "round " << round << " par " << p << " line " << l;
        ASSERT_EQ(a->Line(l).StartDyn, b->Line(l).StartDyn) << "round " << round << " par " << p << " line " << l;
      }
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Layout, FastWalk, ::testing::Values(TestFontFace, "DejaVu Sans", "Liberation Serif"));

}  // namespace

// Cutting a word wider than the line measures it about once, whatever its
// length: the work grows with the word, not with its square.
TEST_F(LayoutTest, CuttingAWordWiderThanTheLineIsLinear) {
  for (const Integer length : {20000, 200000}) {
    std::string word;
    for (Integer i = 0; i < length; ++i) word += char('a' + i % 26);
    const int64_t before = TLayoutTestMemo::MeasuredCharacters;
    Lay(word, 400);
    const int64_t measured = TLayoutTestMemo::MeasuredCharacters - before;
    EXPECT_LE(measured, 3 * int64_t(length)) << length;
    // The cut reaches the width (384 pixels, 48 characters) and gives the
    // last character back, so lines hold 47 characters.
    const ParInfo* p = Par();
    EXPECT_EQ(p->LineCount, (length + 46) / 47);
    for (Integer l = 0; l + 1 < p->LineCount; ++l) {
      EXPECT_EQ(p->Line(l).TextWidth, 376) << l;
      EXPECT_EQ(p->Line(l).Stop - p->Line(l).Start, 47) << l;
    }
    EXPECT_EQ(FindBrokenInvariant(*Memo), 0);
  }
}
