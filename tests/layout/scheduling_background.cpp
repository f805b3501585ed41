// Background layout: a long text laid out in slices driven by the message the
// memo posts to itself, compared with one pass over the whole text.
#include <gtest/gtest.h>

#include "view/ViewTestSupport.h"

namespace {

// Scheduling knobs are globals; every test here leaves them as it found them.
class BackgroundLayoutTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SavedInterval = ProgressInterval;
    SavedSlice = TRiloLayoutMemo::BackgroundSliceTime;
  }
  void TearDown() override {
    ProgressInterval = SavedInterval;
    TRiloLayoutMemo::BackgroundSliceTime = SavedSlice;
  }
  Integer SavedInterval = 0;
  Cardinal SavedSlice = 0;
};

// The same text laid out in one FormatNow over every paragraph.
std::vector<std::pair<Integer, Integer>> ReferenceLines(const std::string& Text, Integer& Total) {
  WindowedMemo Ref(umOnNeed);
  Ref.Memo->SetTextBuf(Text.c_str());
  Ref.Memo->FormatNow(0, Ref.Memo->GetParCount() - 1, true);
  Total = Ref.Memo->TotalLines;
  return LineNumbers(Ref.Memo);
}

TEST_F(BackgroundLayoutTest, SlicesGiveTheLineNumbersOfOnePassAndReportProgressUpTo100) {
  // One paragraph per slice and a report for every paragraph: many slices, and
  // a progress value for each of them.
  TRiloLayoutMemo::BackgroundSliceTime = 0;
  ProgressInterval = -1;
  const std::string Text = GenerateText(400);
  Integer RefTotal = 0;
  const auto Expected = ReferenceLines(Text, RefTotal);

  WindowedMemo W(umBackground);
  W.Memo->SetTextBuf(Text.c_str());
  ASSERT_LT(FormattedCount(W.Memo), W.Memo->GetParCount()) << "the load itself must not lay out everything";
  EXPECT_TRUE(W.Memo->FBkgPending);

  std::vector<Integer> Progress;
  W.Memo->OnProgress = [&](TObject*) { Progress.push_back(W.Memo->getProgress()); };
  PumpUntilIdle();

  EXPECT_EQ(FormattedCount(W.Memo), W.Memo->GetParCount());
  EXPECT_EQ(W.Memo->TotalLines, RefTotal);
  EXPECT_GT(RefTotal, W.Memo->GetParCount()) << "the text should wrap";
  EXPECT_EQ(LineNumbers(W.Memo), Expected);
  EXPECT_FALSE(W.Memo->FBkgPending);
  EXPECT_EQ(W.Memo->getProgress(), 100);

  ASSERT_GT(Progress.size(), 10u);
  for (size_t i = 1; i < Progress.size(); ++i) EXPECT_LE(Progress[i - 1], Progress[i]) << "report " << i;
  for (size_t i = 0; i + 1 < Progress.size(); ++i) EXPECT_LT(Progress[i], 100) << "report " << i;
  EXPECT_EQ(Progress.back(), 100);
  EXPECT_GE(Progress.front(), 0);
}

TEST_F(BackgroundLayoutTest, DefaultSlicesAlsoFinishTheText) {
  const std::string Text = GenerateText(1500, 777);
  Integer RefTotal = 0;
  const auto Expected = ReferenceLines(Text, RefTotal);
  WindowedMemo W(umBackground);
  W.Memo->SetTextBuf(Text.c_str());
  PumpUntilIdle();
  EXPECT_EQ(W.Memo->TotalLines, RefTotal);
  EXPECT_EQ(LineNumbers(W.Memo), Expected);
}

// A slice with WParam 1 yields and posts the next one; with WParam 0 it only
// returns, and the pass is no longer marked as pending.
TEST_F(BackgroundLayoutTest, WParamDecidesWhetherASliceRepostsItself) {
  TRiloLayoutMemo::BackgroundSliceTime = 0;
  struct Case {
    WPARAM WParam;
    Integer QueuedAfter;
    bool PendingAfter;
  };
  for (const Case& C : {Case{1, 1, true}, Case{0, 0, false}}) {
    WindowedMemo W(umOnNeed);
    W.Memo->SetTextBuf(GenerateText(50).c_str());
    W.Memo->setUpdateMode(umBackground);  // runs one slice and posts the next
    MSG Msg;
    while (PeekMessage(&Msg, nullptr, RM_UPDATEBKG, RM_UPDATEBKG, PM_REMOVE)) {
    }
    ASSERT_EQ(GetQueueLength(), 0);
    W.Memo->FBkgPending = false;
    const Integer Before = FormattedCount(W.Memo);
    W.Memo->Perform(RM_UPDATEBKG, C.WParam, 0);
    EXPECT_EQ(FormattedCount(W.Memo), Before + 1) << "WParam " << C.WParam;
    EXPECT_EQ(GetQueueLength(), C.QueuedAfter) << "WParam " << C.WParam;
    EXPECT_EQ(W.Memo->FBkgPending, C.PendingAfter) << "WParam " << C.WParam;
  }
}

TEST_F(BackgroundLayoutTest, SliceInsideAnUpdateBracketDoesNothingAndTheBracketEndRestartsThePass) {
  const std::string Text = GenerateText(300);
  Integer RefTotal = 0;
  const auto Expected = ReferenceLines(Text, RefTotal);
  WindowedMemo W(umBackground);
  W.Memo->SetTextBuf(Text.c_str());
  const Integer Before = FormattedCount(W.Memo);
  W.Memo->getLines()->BeginUpdate();
  PumpUntilIdle();
  EXPECT_EQ(FormattedCount(W.Memo), Before);
  W.Memo->getLines()->EndUpdate();
  PumpUntilIdle();
  EXPECT_EQ(LineNumbers(W.Memo), Expected);
}

TEST_F(BackgroundLayoutTest, NoPassIsPostedWithoutAWindow) {
  ProbeMemo Memo(nullptr);
  Memo.SetTextBuf(GenerateText(30).c_str());
  EXPECT_FALSE(Memo.FBkgPending);
  EXPECT_EQ(GetQueueLength(), 0);
}

}  // namespace

namespace {

// Closing the form while a pass runs: the form is freed by a message that the
// slice's own message processing handles, and the slice must not touch the
// freed memo afterwards.
TEST_F(BackgroundLayoutTest, AFormFreedBetweenSlicesEndsThePass) {
  TRiloLayoutMemo::BackgroundSliceTime = 0;
  ProgressInterval = -1;
  TForm* Form = new TForm(nullptr);
  Form->SetBounds(0, 0, 340, 240);
  TRiloMemo* Memo = new TRiloMemo(Form);
  Memo->setUpdateMode(umOnNeed);
  Memo->setParent(Form);
  Memo->SetBounds(0, 0, 300, 200);
  Memo->HandleNeeded();
  Memo->SetTextBuf(GenerateText(100).c_str());
  Integer Reports = 0;
  Memo->OnProgress = [&](TObject*) {
    if (++Reports == 3) Form->Release();
  };
  Memo->setUpdateMode(umBackground);
  PumpUntilIdle();
  EXPECT_GE(Reports, 3);
  EXPECT_EQ(GetQueueLength(), 0);
}

}  // namespace
