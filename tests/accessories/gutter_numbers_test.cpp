// The gutter's numbers: display lines or paragraphs, their alignment, their
// place level with the memo's lines, the strip's edge, and what is painted
// again when the memo scrolls or changes.
#include "accessories/GutterFixture.h"

namespace {

TEST(GutterNumbers, StandLevelWithEachDisplayLineInTheChosenAlignment) {
  struct Case {
    TAlignment Alignment;
    Integer OneDigitX;   // cell of "1".."9"
    Integer TwoDigitsX;  // cell of "10"
  };
  // Left: at 0; right: 2 pixels from the edge (28 - 8 x digits); centre: half
  // of that, rounded down.
  const Case Cases[] = {{taLeftJustify, 0, 0}, {taRightJustify, 20, 12}, {taCenter, 10, 6}};
  for (const Case& C : Cases) {
    GutterFixture G(200);
    G.Gutter->setAlignment(C.Alignment);
    G.SetText(Numbered(12));
    const TPicturePixels P = G.Picture();
    for (Integer Line = 0; Line < 9; ++Line)
      EXPECT_EQ(G.LineRow(P, Line), WithDigits(C.OneDigitX, 1)) << "line " << Line << " alignment " << C.Alignment;
    EXPECT_EQ(G.LineRow(P, 9), WithDigits(C.TwoDigitsX, 2)) << "alignment " << C.Alignment;
    // Between two lines' digits nothing is drawn.
    EXPECT_EQ(G.Row(P, 2), std::string(28, '.'));
  }
}

}  // namespace

namespace {

TEST(GutterNumbers, ParagraphNumbersStandOnlyOnTheFirstLineOfEachParagraph) {
  // 200 pixels hold 23 letters of 8 (less the margins): the middle paragraph wraps.
  GutterFixture G(200);
  G.SetText("alpha\r\n" + std::string("aaaa bbbb cccc dddd eeee ffff gggg hhhh iiii jjjj kkkk") + "\r\nomega");
  ASSERT_EQ(G.Memo->GetParPtr(1)->LineCount, 3);
  auto Rows = [&G] {
    const TPicturePixels P = G.Picture();
    std::vector<std::string> R;
    for (Integer Line = 0; Line < 5; ++Line) R.push_back(G.LineRow(P, Line));
    return R;
  };
  const std::string One = WithDigits(10, 1), Nothing(28, '.');
  G.Gutter->setParagraphNumbers(true);
  EXPECT_EQ(Rows(), (std::vector<std::string>{One, One, Nothing, Nothing, One}));
  G.Gutter->setParagraphNumbers(false);
  EXPECT_EQ(Rows(), (std::vector<std::string>{One, One, One, One, One}));
  // Without LineNumbers, ParagraphNumbers shows nothing either.
  G.Gutter->setParagraphNumbers(true);
  G.Gutter->setLineNumbers(false);
  EXPECT_EQ(Rows(), (std::vector<std::string>(5, Nothing)));
}

TEST(GutterNumbers, FollowTheMemoWhereverItIsPlacedBesideIt) {
  for (Integer MemoTop : {0, 25, 40}) {
    GutterFixture G(150, MemoTop);
    G.SetText(Numbered(20));
    const TPicturePixels P = G.Picture();
    for (Integer Line = 0; Line < 8; ++Line)
      EXPECT_EQ(G.LineRow(P, Line, MemoTop), WithDigits(10, 1)) << "line " << Line << " memo at " << MemoTop;
    // Above the memo's first line the strip stays empty.
    for (Integer Y = 0; Y < MemoTop; ++Y) EXPECT_EQ(G.Row(P, Y), std::string(28, '.')) << "y " << Y;
  }
}

TEST(GutterNumbers, TheStripHasItsColourAndARaisedEdge) {
  GutterFixture G(100);
  G.SetText(Numbered(3));
  const TPoint Inside = G.InForm(3, 50), Light = G.InForm(28, 50), Dark = G.InForm(29, 50);
  {
    const TPicturePixels P = G.Picture();
    EXPECT_EQ(P.Pixel(Inside.X, Inside.Y), ColorToRGB(clBtnFace)) << "the parent's colour";
    EXPECT_EQ(P.Pixel(Light.X, Light.Y), ColorToRGB(clBtnHighlight));
    EXPECT_EQ(P.Pixel(Dark.X, Dark.Y), ColorToRGB(clBtnShadow));
  }
  G.Gutter->setColor(clAqua);
  const TPicturePixels P = G.Picture();
  EXPECT_EQ(P.Pixel(Inside.X, Inside.Y), ColorToRGB(clAqua));
  EXPECT_EQ(P.Pixel(Dark.X, Dark.Y), ColorToRGB(clBtnShadow));
}

TEST(GutterNumbers, ScrollingMovesThePixelsAndPaintsOnlyTheUncoveredStrip) {
  GutterFixture G(119);  // seven lines
  G.SetText(Numbered(40));
  G.Picture();
  G.Gutter->Clips.clear();
  G.Memo->Perform(WM_VSCROLL, SB_LINEDOWN, 0);
  ASSERT_EQ(G.Memo->getTopOrigin(), 17);
  TPicturePixels Scrolled = G.Picture();
  ASSERT_FALSE(G.Gutter->Clips.empty());
  for (const TRect& Clip : G.Gutter->Clips) EXPECT_LE(Clip.Height(), 17) << "only the strip that came into view";
  // Line 1 ("2") now stands at the top; the moved pixels equal a fresh paint.
  EXPECT_EQ(G.LineRow(Scrolled, 0), WithDigits(10, 1));
  G.Gutter->Invalidate();
  EXPECT_EQ(G.Picture().Differences(Scrolled), 0);

  // A scroll by a few pixels moves the numbers by as many.
  G.Memo->setTopOrigin(17 * 9 + 5);
  const TPicturePixels Fine = G.Picture();
  EXPECT_EQ(G.Row(Fine, GutterFixture::kBaseline - 5 - 5), WithDigits(6, 2)) << "line 9 is \"10\", 5 pixels higher";
  EXPECT_EQ(G.Row(Fine, 17 + GutterFixture::kBaseline - 5 - 5), WithDigits(6, 2)) << "\"11\"";
  G.Gutter->Invalidate();
  EXPECT_EQ(G.Picture().Differences(Fine), 0);
}

TEST(GutterNumbers, ANewLineRepaintsTheGutterAndATypedCharacterDoesNot) {
  GutterFixture G(119);
  G.SetText(Numbered(5));
  G.Picture();
  G.Gutter->Clips.clear();
  G.Memo->setSelStart(0);
  G.Memo->setSelText("x");
  G.Picture();
  EXPECT_TRUE(G.Gutter->Clips.empty()) << "no line moved";

  G.Memo->setSelText("\r\n");
  const TPicturePixels P = G.Picture();
  ASSERT_FALSE(G.Gutter->Clips.empty());
  EXPECT_EQ(G.Gutter->Clips.back(), TRect(0, 0, 30, 119)) << "the whole strip";
  EXPECT_EQ(G.LineRow(P, 5), WithDigits(10, 1)) << "a sixth number";
}

// Numbers and bookmarks beside a memo: compared with a committed picture in
// the test font, and drawn in a real font for a person to look at.
TEST(GutterNumbers, PictureOfNumbersAndBookmarks) {
  auto Draw = [](GutterFixture& G) {
    G.SetText("The gutter shows a number\r\nbeside every display line\r\nof the memo, and the icon\r\n"
              "of a bookmark on the lines\r\nthat carry one.\r\n\r\nA long paragraph wraps over several "
              "display lines, each with its own number.\r\nlast");
    for (auto [Line, Mark] : {std::pair{1, 1}, std::pair{4, 4}, std::pair{7, 0}}) {
      G.Memo->setSelLine(Line);
      G.Key(static_cast<Word>('0' + Mark), ikControl | ikShift);
    }
  };
  GutterFixture Fixed(190, 0, 220);
  Draw(Fixed);
  ExpectMatchesReferenceIn("accessories", Fixed.Picture(), "gutter_test_font");

  GutterFixture Real(190, 0, 220);
  for (TControl* C : {static_cast<TControl*>(Real.Memo), static_cast<TControl*>(Real.Gutter)}) {
    C->getFont()->setName("DejaVu Sans");
    C->getFont()->setSize(9);
  }
  Real.Memo->getAltFont()->setName("DejaVu Sans");
  Draw(Real);
  const TPicturePixels P = Real.Picture();
  P.Save(LookPath("gutter_real_font"));
  // Every line has a number or an icon: drawn pixels in the strip.
  const Integer LH = Real.Memo->getLineHeight();
  for (Integer Line = 0; Line < Real.Memo->TotalLines && (Line + 1) * LH <= 190; ++Line) {
    Integer Ink = 0;
    for (Integer Y = Line * LH; Y < (Line + 1) * LH; ++Y)
      for (Integer X = 0; X < 28; ++X) {
        const TPoint F = Real.InForm(X, Y);
        Ink += P.Pixel(F.X, F.Y) != ColorToRGB(clBtnFace);
      }
    EXPECT_GT(Ink, 10) << "line " << Line;
  }
}

}  // namespace
