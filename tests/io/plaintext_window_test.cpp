// Loading into a memo that has a window: the text is laid out again at once
// (immediate mode) and the view returns to the top, after a failed load too.
#include <gtest/gtest.h>

#include <string>

#include "io/MemoFixture.h"
#include "platform/Forms.h"

namespace {

// Puts a memo with its own window handle into a form and checks its state after good loads and
// after a stream that throws. Parent, bounds and font are set before HandleNeeded, and the memo is
// deleted while the form it sits in still exists. Both pointers are owned here, so copying is
// ruled out.
struct WindowedTestMemo {
  WindowedTestMemo() {
    Form = new TForm(nullptr);
    Form->SetBounds(0, 0, 240, 200);
    Memo = new TTestMemo();
    Memo->setUpdateMode(umImmediate);
    Memo->getFont()->setName("Rilo Test Fixed");
    Memo->setParent(Form);
    Memo->SetBounds(0, 0, 200, 160);
    Memo->HandleNeeded();
  }
  ~WindowedTestMemo() {
    delete Memo;
    delete Form;
  }
  WindowedTestMemo(const WindowedTestMemo&) = delete;
  WindowedTestMemo& operator=(const WindowedTestMemo&) = delete;
  TForm* Form;
  TTestMemo* Memo;
};

// Each paragraph has 200 characters: ten words of 6 and twenty of 7, the trailing space counted.
// Breaks stand only between paragraphs, so Count is also the number of paragraphs.
std::string LongParagraphs(int Count) {
  std::string s;
  for (int i = 0; i < Count; ++i) {
    if (i) s += "\r\n";
    for (int w = 0; w < 30; ++w) s += "word" + std::to_string(w) + ' ';
  }
  return s;
}

TEST(PlainTextWindow, LoadingLaysTheTextOutAndScrollsToTheTop) {
  WindowedTestMemo w;
  ASSERT_TRUE(w.Memo->HandleAllocated());
  LoadBytes(*w.Memo, LongParagraphs(20));
  // Scrolled by hand, so the 0 expected below has to come from the second load.
  w.Memo->FTopOrigin = 64;
  LoadBytes(*w.Memo, LongParagraphs(12));
  EXPECT_EQ(w.Memo->GetParCount(), 12);
  for (Integer i = 0; i < w.Memo->GetParCount(); ++i) EXPECT_TRUE(w.Memo->GetParPtr(i)->Formatted) << i;
  EXPECT_GT(w.Memo->TotalLines, w.Memo->GetParCount());  // the paragraphs wrap in 200 pixels
  EXPECT_EQ(FindBrokenInvariant(*w.Memo), 0);
  EXPECT_EQ(w.Memo->FTopOrigin, 0);
  EXPECT_EQ(w.Memo->getSelStartNav()->Pos, 0);
  EXPECT_EQ(w.Memo->FModLastPar, -1);
}

TEST(PlainTextWindow, FailedLoadLeavesALaidOutEmptyMemo) {
  WindowedTestMemo w;
  LoadBytes(*w.Memo, LongParagraphs(5));
  TFailingStream s(LongParagraphs(50), 3000);
  EXPECT_THROW(w.Memo->LoadFromStream(&s), EReadError);
  // Nothing read before the error may remain; an empty memo still has one paragraph with one line.
  EXPECT_EQ(w.Memo->GetParCount(), 1);
  EXPECT_EQ(w.Memo->TotalLines, 1);
  EXPECT_EQ(w.Memo->TextLength, 0);
  EXPECT_EQ(FindBrokenInvariant(*w.Memo), 0);
  LoadBytes(*w.Memo, "after\r\nthe failure");
  EXPECT_EQ(Paragraphs(*w.Memo), (std::vector<std::string>{"after", "the failure"}));
  EXPECT_EQ(FindBrokenInvariant(*w.Memo), 0);
}

}  // namespace
