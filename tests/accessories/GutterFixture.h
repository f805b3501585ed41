// A shown headless form with a memo and a gutter beside it, both in the
// synthetic test font (line height 17, baseline 13, digits 8 pixels wide and
// drawn as boxes from x + 1 to x + 6, rows baseline - 10 .. baseline - 1),
// and pictures of the form read as rows of characters.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "accessories/RiloGutter.h"
#include "view/PaintTestSupport.h"

// Counts the gutter's paints and the clip rectangle of each.
class TCountingGutter : public TRiloGutter {
 public:
  using TRiloGutter::TRiloGutter;
  std::vector<TRect> Clips;

 protected:
  void Paint() override {
    Clips.push_back(getCanvas()->ClipRect());
    TRiloGutter::Paint();
  }
};

inline std::string Numbered(int Count, const std::string& Prefix = "line ") {
  std::string S;
  for (int I = 1; I <= Count; ++I) S += Prefix + std::to_string(I) + (I < Count ? "\r\n" : "");
  return S;
}

struct GutterFixture {
  static constexpr Integer kLH = 17;
  static constexpr Integer kBaseline = 13;
  static constexpr Integer kGutterWidth = 30;

  // The memo starts MemoTop pixels lower than the gutter.
  explicit GutterFixture(Integer Height = 120, Integer MemoTop = 0, Integer MemoWidth = 200) {
    Form = new TForm(nullptr);
    Form->SetBounds(0, 0, kGutterWidth + MemoWidth, Height + MemoTop);
    Memo = new ProbeMemo(Form);
    Memo->setBorderStyle(bsNone);
    Memo->setScrollBars(ssNone);
    Memo->setUpdateMode(umImmediate);
    Memo->getFont()->setName("Rilo Test Fixed");
    Memo->setParent(Form);
    Memo->SetBounds(kGutterWidth, MemoTop, MemoWidth, Height);
    Gutter = new TCountingGutter(Form);
    Gutter->getFont()->setName("Rilo Test Fixed");
    Gutter->setParent(Form);
    Gutter->SetBounds(0, 0, kGutterWidth, Height + MemoTop);
    Gutter->SetRiloMemo(Memo);
    Form->Show();
    Memo->SetFocus();
    PumpUntilIdle();
  }
  ~GutterFixture() { delete Form; }
  GutterFixture(const GutterFixture&) = delete;
  GutterFixture& operator=(const GutterFixture&) = delete;

  void SetText(const std::string& Text) {
    Memo->SetTextBuf(Text.c_str());
    Settle();
  }
  // Paints everything pending (twice: a gutter that notices new counts asks
  // for one more paint).
  void Settle() {
    for (int I = 0; I < 3; ++I) {
      PumpUntilIdle();
      UpdateWindow(Form->getHandle());
      UpdateWindow(Memo->getHandle());
    }
  }
  TPicturePixels Picture() {
    Settle();
    return TPicturePixels(ComposeWindow(Form->getHandle(), false));
  }
  // Form pixels of the gutter's client point (X, Y).
  TPoint InForm(Integer X, Integer Y) const {
    const TPoint S = Gutter->ClientToScreen(TPoint(X, Y));
    // Composed pictures include the non-client area.
    RECT W;
    GetWindowRect(Form->getHandle(), &W);
    return TPoint(S.X - W.Left, S.Y - W.Top);
  }
  // The gutter's row Y across its width: '#' black ink, 'N' the icons' navy,
  // 'Y' their yellow, '.' anything else.
  std::string Row(const TPicturePixels& P, Integer Y) const {
    std::string R;
    for (Integer X = 0; X < kGutterWidth - 2; ++X) {
      const TPoint F = InForm(X, Y);
      const COLORREF C = P.Pixel(F.X, F.Y);
      R += C == RGB(0, 0, 0) ? '#' : C == RGB(0, 0, 0x80) ? 'N' : C == RGB(0xFF, 0xE0, 0x60) ? 'Y' : '.';
    }
    return R;
  }
  // The middle row of the digits of display line Line (with the view at the top).
  std::string LineRow(const TPicturePixels& P, Integer Line, Integer MemoTop = 0) const {
    return Row(P, MemoTop + Line * kLH + kBaseline - 5);
  }
  void Key(Word VirtualKey, Cardinal Modifiers) {
    InjectKeyStroke(VirtualKey, Modifiers);
    PumpUntilIdle();
  }

  TForm* Form = nullptr;
  ProbeMemo* Memo = nullptr;
  TCountingGutter* Gutter = nullptr;
};

// A digit box of the test font in a gutter row: a cell of 8 starting at X.
inline std::string WithDigits(Integer X, int Count, Integer Width = 28) {
  std::string R(static_cast<size_t>(Width), '.');
  for (int D = 0; D < Count; ++D)
    for (Integer I = 1; I < 7; ++I) R[static_cast<size_t>(X + D * 8 + I)] = '#';
  return R;
}

// Compares Picture with tests/<Folder>/reference/<Name>.png (RILO_UPDATE_REFERENCE=1
// writes it instead); what this run drew goes to out/ beside it.
inline void ExpectMatchesReferenceIn(const std::string& Folder, const TPicturePixels& Picture, const std::string& Name) {
  const std::string Path = std::string(RILO_SOURCE_DIR) + "/tests/" + Folder + "/reference/" + Name + ".png";
  if (std::getenv("RILO_UPDATE_REFERENCE")) {
    std::filesystem::create_directories(std::filesystem::path(Path).parent_path());
    ASSERT_TRUE(Picture.Save(Path));
    return;
  }
  Picture.Save(LookPath(Name));
  const TPicturePixels Reference = TPicturePixels::Load(Path);
  ASSERT_TRUE(Reference.Valid()) << Path;
  EXPECT_EQ(Picture.Differences(Reference), 0) << Name << ": compare " << LookPath(Name) << " with " << Path;
}
