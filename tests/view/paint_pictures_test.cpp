// Reference pictures of the memo's painting, drawn with the synthetic test
// font and compared pixel for pixel: static styles in the four alignments,
// dynamic colours, selections, the special underline and the background
// picture. Each scene is also drawn in a real font into out/ for people to
// look at. RILO_UPDATE_REFERENCE=1 writes the references instead.
#include <fstream>
#include <memory>
#include <sstream>

#include "view/PaintTestSupport.h"

namespace {

struct TSceneFont {
  const char* Face;
  Integer Size;
  const char* Suffix;  // "" for the reference, "_real" for the picture to look at
};
const TSceneFont kTestFont{"Rilo Test Fixed", 10, ""};
const TSceneFont kRealFont{"DejaVu Sans", 10, "_real"};

std::string ReadSample(const std::string& Name) {
  std::ifstream In(std::string(RILO_SOURCE_DIR) + "/tests/view/reference/" + Name, std::ios::binary);
  std::stringstream S;
  S << In.rdbuf();
  return S.str();
}

// A memo as high as its text plus one line (room for the end-of-text mark).
std::unique_ptr<PaintedMemo> MemoWith(const TSceneFont& F, Integer Width, const std::string& Text,
                                      const std::function<void(ProbeMemo&)>& Setup = {}) {
  auto P = std::make_unique<PaintedMemo>(Width, 400, F.Face, F.Size);
  if (Setup) Setup(*P->Memo);
  P->Memo->SetTextBuf(Text.c_str());
  const Integer H = (P->Memo->TotalLines + 1) * P->Memo->getLineHeight();
  P->Form->SetBounds(0, 0, Width, H);
  P->Memo->SetBounds(0, 0, Width, H);
  return P;
}

TPicturePixels AlignmentsScene(const TSceneFont& F) {
  const std::string Text = ReadSample("alignment_sample.txt");
  std::vector<TPicturePixels> Parts;
  for (int i = 0; i < 4; ++i) {
    auto P = MemoWith(F, 320, Text, [i](ProbeMemo& M) {
      const TAlignment Order[] = {taLeftJustify, taCenter, taRightJustify, taLeftJustify};
      M.setAlignment(Order[i]);
      M.setJustified(i == 3);
    });
    Parts.push_back(P->FreshPicture());
  }
  return TPicturePixels::Stack({&Parts[0], &Parts[1], &Parts[2], &Parts[3]});
}

TPicturePixels DynamicColoursScene(const TSceneFont& F) {
  const std::string Text =
      "begin x := 'text'; { note } end;\r\n"
      "  if a > b then c := d;\r\n"
      "A paragraph in its own colours, with begin inside.\r\n"
      "A \x03highlighted\ttab\x03 and \x15underlined\x15 words.";
  auto P = MemoWith(F, 300, Text, [](ProbeMemo& M) {
    M.getKeywords()->AddKeyWord("begin", kWoWholeWordsOnly, TFontStyles{TFontStyle::fsBold}, 1, 0, -1, clBlue);
    M.getKeywords()->AddKeyWord("end", kWoWholeWordsOnly, TFontStyles{TFontStyle::fsBold}, 1, 0, -1, clBlue);
    M.getKeywords()->AddKeyWord("if", kWoWholeWordsOnly, TFontStyles{}, 1, 0, clYellow, -1);
    M.getStartStopKeys()->AddStartStopKey("{", "}", 0, TFontStyles{TFontStyle::fsItalic}, 2, 0, -1, clGreen, false);
    M.getStartStopKeys()->AddStartStopKey("'", "'", 0, TFontStyles{}, 3, 0, RGB(255, 224, 224), clRed, true);
  });
  P->Memo->setParForegnd(2, clPurple);
  P->Memo->setParBackgnd(2, RGB(220, 235, 255));
  return P->FreshPicture();
}

TPicturePixels SelectionScene(const TSceneFont& F) {
  const std::string Text = "First paragraph of text\r\n\r\nThird one, wrapped over two lines here.";
  // Inverted (the default), in the selection colours, and to the right edge.
  const TRiloMemoOptions Modes[] = {kDefaultMemoOptions, kDefaultMemoOptions | MemoOption(rmoWindowsSelColors),
                                    kDefaultMemoOptions | MemoOption(rmoFullLineSelect)};
  std::vector<TPicturePixels> Parts;
  for (TRiloMemoOptions Mode : Modes) {
    auto P = MemoWith(F, 220, Text, [Mode](ProbeMemo& M) { M.setOptions(Mode); });
    P->Memo->setSelStart(6);
    P->Memo->setSelLength(30);
    Parts.push_back(P->FreshPicture());
  }
  return TPicturePixels::Stack({&Parts[0], &Parts[1], &Parts[2]});
}

// Strike-out together with highlight in a dynamic style asks for the zig-zag
// special underline.
void SpecialUnderline(ProbeMemo& M, Integer Start, Integer Stop) {
  DynInfoRec Rec = EmptyDynInfo();
  Rec.Style = kStyleStrikeOut | kStyleHighlight;
  Rec.Level = -1;
  Rec.Backgnd = -1;
  Rec.Foregnd = -1;
  TRiloNavigator A(&M), B(&M);
  A.SetPos(Start);
  B.SetPos(Stop);
  M.SetDynStyleP(&A, &B, Rec, true, true);
  M.UpdateModified();
}

TPicturePixels WavyUnderlineScene(const TSceneFont& F) {
  const std::string Text = "A wavy word, then a longer stretch that wraps onto the next line.";
  auto P = MemoWith(F, 260, Text);
  SpecialUnderline(*P->Memo, 2, 6);
  SpecialUnderline(*P->Memo, 20, 52);
  return P->FreshPicture();
}

// A small picture whose tiles show where each one starts: a dark corner
// pixel, a band of colour and a light field.
void MakeTile(TPicture& Picture) {
  TBitmap Tile(23, 11);
  TCanvas* C = Tile.Canvas();
  C->Brush()->setColor(RGB(235, 245, 235));
  C->FillRect(TRect(0, 0, 23, 11));
  C->Brush()->setColor(RGB(190, 220, 250));
  C->FillRect(TRect(0, 4, 23, 6));
  C->setPixels(0, 0, RGB(40, 40, 40));
  Picture.setGraphic(&Tile);
}

TPicturePixels BackgroundPictureScene(const TSceneFont& F) {
  const std::string Text = "Text over a tiled picture\r\nthis paragraph has its own background\r\nand the picture "
                           "scrolls with the text both ways";
  auto P = std::make_unique<PaintedMemo>(240, 90, F.Face, F.Size);
  P->Memo->setWordWrap(false);
  MakeTile(*P->Memo->getBackgroundBmp());
  P->Memo->SetTextBuf(Text.c_str());
  P->Memo->setParBackgnd(1, RGB(255, 250, 220));
  P->Memo->SetTopLeft(5, 7);
  return P->FreshPicture();
}

using TScene = TPicturePixels (*)(const TSceneFont&);

struct TSceneCase {
  const char* Name;
  TScene Draw;
};

class PaintPictures : public ::testing::TestWithParam<TSceneCase> {};

TEST_P(PaintPictures, MatchTheReferenceAndAreDrawnInARealFont) {
  const TSceneCase& C = GetParam();
  ExpectMatchesReference(C.Draw(kTestFont), C.Name);
  // The same scene in a real font, for people to look at.
  EXPECT_TRUE(C.Draw(kRealFont).Save(LookPath(std::string(C.Name) + kRealFont.Suffix)));
}

INSTANTIATE_TEST_SUITE_P(Scenes, PaintPictures,
                         ::testing::Values(TSceneCase{"paint_alignments", AlignmentsScene},
                                           TSceneCase{"paint_dynamic_colours", DynamicColoursScene},
                                           TSceneCase{"paint_selection", SelectionScene},
                                           TSceneCase{"paint_wavy_underline", WavyUnderlineScene},
                                           TSceneCase{"paint_background_picture", BackgroundPictureScene}),
                         [](const ::testing::TestParamInfo<TSceneCase>& I) { return std::string(I.param.Name); });

}  // namespace
