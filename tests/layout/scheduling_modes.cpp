// Update modes and the update counter: switching modes, Reformat inside an
// update bracket, and how the pending modification widens.
#include <gtest/gtest.h>

#include "view/ViewTestSupport.h"

namespace {

TEST(UpdateModes, SwitchingToImmediateFinishesAPendingPassAtOnce) {
  const std::string Text = GenerateText(400);
  WindowedMemo Ref(umImmediate);
  Ref.Memo->SetTextBuf(Text.c_str());
  ASSERT_EQ(FormattedCount(Ref.Memo), Ref.Memo->GetParCount());

  WindowedMemo W(umBackground);
  W.Memo->SetTextBuf(Text.c_str());
  ASSERT_LT(FormattedCount(W.Memo), W.Memo->GetParCount());
  W.Memo->setUpdateMode(umImmediate);
  EXPECT_EQ(FormattedCount(W.Memo), W.Memo->GetParCount());
  EXPECT_EQ(LineNumbers(W.Memo), LineNumbers(Ref.Memo));
  EXPECT_EQ(W.Memo->TotalLines, Ref.Memo->TotalLines);
  // The message posted before the switch finds nothing left to do.
  PumpUntilIdle();
  EXPECT_EQ(LineNumbers(W.Memo), LineNumbers(Ref.Memo));
}

TEST(UpdateModes, SwitchingToBackgroundStartsAPass) {
  WindowedMemo W(umOnNeed);
  W.Memo->SetTextBuf(GenerateText(200).c_str());
  ASSERT_LT(FormattedCount(W.Memo), W.Memo->GetParCount());
  W.Memo->setUpdateMode(umBackground);
  PumpUntilIdle();
  EXPECT_EQ(FormattedCount(W.Memo), W.Memo->GetParCount());
}

TEST(UpdateModes, ReformatInsideAnUpdateBracketWaitsForTheCounterToReturnToZero) {
  for (TUpdateMode Mode : {umImmediate, umBackground}) {
    WindowedMemo W(Mode);
    W.Memo->SetTextBuf(GenerateText(200).c_str());
    PumpUntilIdle();
    ASSERT_EQ(FormattedCount(W.Memo), W.Memo->GetParCount());
    const auto Before = LineNumbers(W.Memo);

    W.Memo->getLines()->BeginUpdate();
    W.Memo->getLines()->BeginUpdate();
    W.Memo->Reformat();
    PumpUntilIdle();
    EXPECT_EQ(FormattedCount(W.Memo), 0) << "mode " << Mode;
    W.Memo->getLines()->EndUpdate();
    PumpUntilIdle();
    EXPECT_EQ(FormattedCount(W.Memo), 0) << "mode " << Mode << ": the counter is still 1";
    W.Memo->getLines()->EndUpdate();
    PumpUntilIdle();
    EXPECT_EQ(FormattedCount(W.Memo), W.Memo->GetParCount()) << "mode " << Mode;
    EXPECT_EQ(LineNumbers(W.Memo), Before) << "mode " << Mode;
  }
}

// ExtendMods widens the pending modification: the first modified paragraph and
// line only move back, the last modified paragraph only forward.
TEST(PendingModification, ExtendModsWidensTheRange) {
  ProbeMemo Memo(nullptr);
  Memo.SetTextBuf("p0\r\np1\r\np2\r\np3\r\np4\r\np5\r\np6");
  // Number the lines as if the paragraphs had two lines each, so that first
  // lines differ from the indexes.
  for (Integer i = 1; i < Memo.GetParCount(); ++i) Memo.ParList->ShiftFrom(i, 0, 1);
  Memo.TotalLines = 2 * Memo.GetParCount();
  ASSERT_LT(Memo.FModLastPar, 0);

  struct Step {
    Integer Par, Line, LastPar;
    Integer FirstPar, FirstLine, ExpectLastPar;
  };
  const Step Steps[] = {
      {3, 1, 4, 3, 7, 4},  // nothing pending: starts at paragraph 3 line 1
      {5, 0, 5, 3, 7, 5},  // behind the start: only the end moves
      {2, 1, 2, 2, 5, 5},  // before it: start moves back, end stays
      {2, 0, 6, 2, 4, 6},  // same paragraph, earlier line
      {2, 1, 3, 2, 4, 6},  // later line of the same paragraph changes nothing
  };
  for (const Step& S : Steps) {
    Memo.FOneParagraph = true;
    Memo.ExtendMods(S.Par, S.Line, S.LastPar);
    EXPECT_EQ(Memo.FModFirstPar, S.FirstPar) << "ExtendMods(" << S.Par << ", " << S.Line << ", " << S.LastPar << ")";
    EXPECT_EQ(Memo.FModFirstLine, S.FirstLine) << "ExtendMods(" << S.Par << ", " << S.Line << ")";
    EXPECT_EQ(Memo.FModLastPar, S.ExpectLastPar) << "ExtendMods(" << S.Par << ", " << S.Line << ")";
    EXPECT_FALSE(Memo.FOneParagraph);
  }
}

TEST(PendingModification, ExtendModsLowersTheStartStopFrontierBeforeTheParagraph) {
  ProbeMemo Memo(nullptr);
  Memo.SetTextBuf("a\r\nb\r\nc\r\nd\r\ne");
  Memo.ParseStartStopNow(4);
  ASSERT_EQ(Memo.getStartStopFrontier(), 4);
  Memo.ExtendMods(2, 0, 2);
  EXPECT_EQ(Memo.getStartStopFrontier(), 1);
  Memo.ExtendMods(3, 0, 3);
  EXPECT_EQ(Memo.getStartStopFrontier(), 1) << "a frontier before the paragraph stays";
}

}  // namespace
