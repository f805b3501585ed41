// The bundled samples highlighted by their highlighters and drawn in the
// colours of their dynamic styles: every kind of markup a sample holds must
// show in its colour. The pictures are written to RILO_PICTURE_DIR when that
// is set, for a person to look at.
#include <cstdlib>
#include <functional>

#include "ColourPreview.h"
#include "HighlighterFixture.h"
#include "highlighters/HtmlHighlighter.h"
#include "highlighters/OOPHighlighter.h"
#include "highlighters/URLHighlighter.h"

namespace {

struct TSample {
  const char* File;
  std::function<std::unique_ptr<TRiloHighlighter>()> Make;
  std::vector<std::pair<const char*, TColor>> Colours;  // what must show, by name
};

void Check(const TSample& S) {
  TMemoryStream bytes;
  bytes.LoadFromFile(std::string(RILO_SOURCE_DIR) + "/samples/" + S.File);
  bytes.setPosition(0);
  TRiloMemo memo(nullptr);
  memo.getFont()->setName("DejaVu Sans Mono");
  memo.getFont()->setSize(9);
  memo.getAltFont()->setName("DejaVu Serif");
  memo.getAltFont()->setSize(9);
  auto h = S.Make();
  memo.setHighlighter(h.get());
  memo.LoadFromStream(&bytes);
  HBITMAP picture = hls::ColourPicture(memo, 720);
  if (const char* dir = std::getenv("RILO_PICTURE_DIR")) {
    EXPECT_TRUE(WriteBitmapPng(picture, std::string(dir) + "/" + S.File + ".png"));
  }
  const std::set<COLORREF> seen = hls::ColoursIn(picture);
  DeleteObject(picture);
  for (auto [name, colour] : S.Colours)
    EXPECT_TRUE(seen.count(ColorToRGB(colour))) << S.File << ": no " << name;
}

}  // namespace

TEST(SamplePictures, PascalUnit) {
  Check({"pascal_unit.pas",
         [] { return std::make_unique<TOOPHighlighter>(nullptr); },
         {{"brace comment", clNavy},
          {"parenthesis-star comment", clGreen},
          {"line comment", clBlue},
          {"directive background", clTeal},
          {"string background", clSilver},
          {"asm block", clPurple},
          {"assembler keyword background", clYellow},
          {"number", clRed}}});
}

TEST(SamplePictures, HtmlPage) {
  Check({"page.html",
         [] { return std::make_unique<THtmlHighlighter>(nullptr); },
         {{"element name", clNavy},
          {"tag and attribute", clGreen},
          {"comment", clOlive},
          {"attribute value", clGray},
          {"bracket", clBlue},
          {"unknown element", clRed},
          {"character reference", clFuchsia}}});
}

TEST(SamplePictures, Addresses) {
  Check({"addresses.txt",
         [] { return std::make_unique<TURLHighlighter>(nullptr); },
         {{"Web address", clBlue},
          {"e-mail address", clGreen},
          {"news address", clRed},
          {"file-transfer address", clFuchsia},
          {"other address on its background", clInfoBk}}});
}
