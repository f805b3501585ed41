// Loading a native stream into a memo that has a window: with Reformat the
// text is laid out for that window, without the stored lines stay; either
// way the view returns to the top, after a refused stream too.
#include <gtest/gtest.h>

#include "io/MemoFixture.h"
#include "io/StyledFixture.h"
#include "platform/Forms.h"

namespace {

using namespace styled;

struct TWindowedMemo {
  TWindowedMemo() {
    Form = new TForm(nullptr);
    Form->SetBounds(0, 0, 240, 200);
    Memo = new TTestMemo();
    Memo->setUpdateMode(umImmediate);
    Memo->getFont()->setName(TestFontFace);
    Memo->setParent(Form);
    Memo->SetBounds(0, 0, 200, 160);
    Memo->HandleNeeded();
  }
  ~TWindowedMemo() {
    delete Memo;
    delete Form;
  }
  TWindowedMemo(const TWindowedMemo&) = delete;
  TWindowedMemo& operator=(const TWindowedMemo&) = delete;
  TForm* Form;
  TTestMemo* Memo;
};

// One long paragraph stored as a single line 9999 pixels wide.
std::string OneLongLine() {
  std::string text;
  for (int w = 0; w < 40; ++w) text += "word" + std::to_string(w) + ' ';
  return NativeStream({{text, {Line(0, Integer(text.size()), 0, 0, 9999)}, {}}}, 9999);
}

TEST(NativeWindow, ReformatLaysTheTextOutForTheWindow) {
  TWindowedMemo w;
  ASSERT_TRUE(w.Memo->HandleAllocated());
  w.Memo->SetTextBuf("something\r\nbefore");
  w.Memo->FTopOrigin = 16;
  LoadNative(*w.Memo, OneLongLine(), true);
  EXPECT_TRUE(w.Memo->GetParPtr(0)->Formatted);
  EXPECT_GT(w.Memo->TotalLines, 3);  // wrapped in 200 pixels
  EXPECT_LT(w.Memo->getWidestLineWidth(), 9999);
  EXPECT_EQ(FindBrokenInvariant(*w.Memo), 0);
  EXPECT_EQ(w.Memo->FTopOrigin, 0);
  EXPECT_EQ(w.Memo->getSelStartNav()->Pos, 0);
}

TEST(NativeWindow, WithoutReformatTheStoredLinesStay) {
  TWindowedMemo w;
  LoadNative(*w.Memo, OneLongLine(), false);
  EXPECT_EQ(w.Memo->TotalLines, 1);
  EXPECT_EQ(w.Memo->GetParPtr(0)->Line(0).TextWidth, 9999);
  EXPECT_EQ(w.Memo->getWidestLineWidth(), 9999);
  // Typing lays the edited paragraph out for the window.
  w.Memo->setSelStart(0);
  w.Memo->SetSelTextBuf("x");
  EXPECT_GT(w.Memo->TotalLines, 3);
  EXPECT_EQ(FindBrokenInvariant(*w.Memo), 0);
}

TEST(NativeWindow, ARefusedStreamLeavesAnEmptyViewAtTheTop) {
  TWindowedMemo w;
  w.Memo->SetTextBuf("something\r\nbefore");
  w.Memo->FTopOrigin = 16;
  std::string broken = OneLongLine();
  broken.resize(broken.size() - 3);
  EXPECT_THROW(LoadNative(*w.Memo, broken, true), EReadError);
  EXPECT_TRUE(EmptyMemo(*w.Memo));
  EXPECT_EQ(w.Memo->FTopOrigin, 0);
  w.Memo->SetSelTextBuf("typed");
  EXPECT_EQ(Paragraphs(*w.Memo), (std::vector<std::string>{"typed"}));
}

}  // namespace
