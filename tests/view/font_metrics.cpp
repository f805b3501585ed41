// Font metrics of the memo's window with the synthetic test font: every
// character 8 pixels wide (9 bold), tmHeight 16, tmAscent 13, tmDescent 3.
#include <gtest/gtest.h>

#include "view/ViewTestSupport.h"

namespace {

// The automatic height is one pixel more than tmHeight, 16 + 1 = 17, and the baseline sits
// tmDescent plus that pixel above the line's bottom: 17 - 3 - 1 = 13. getVisibleLines adds one to
// the whole lines that fit, so a partly shown bottom line is counted too.
TEST(FontMetrics, AutomaticLineHeightBaselineSpaceWidthAndChunk) {
  WindowedMemo W(umImmediate, 300, 200);
  EXPECT_EQ(W.Memo->getLineHeight(), 17);
  EXPECT_EQ(W.Memo->getBaselineOffset(), 13);
  EXPECT_EQ(W.Memo->getSpaceWidth(), 8);
  EXPECT_EQ(W.Memo->getOutputChunk(), 16384 / 9);
  EXPECT_EQ(W.Memo->getVisibleLines(), W.Memo->getClientHeight() / 17 + 1);
  ASSERT_NE(W.Memo->getLineBitmap(), nullptr);
  EXPECT_EQ(W.Memo->getLineBitmap()->getWidth(), W.Memo->getClientWidth());
  EXPECT_EQ(W.Memo->getLineBitmap()->getHeight(), 17);
}

// A fixed line height smaller than the font keeps the baseline inside the line.
TEST(FontMetrics, BaselineOfAFixedLineHeight) {
  struct Case {
    Integer LineHeight;
    Integer Baseline;
  };
  // The first rule is LineHeight - tmDescent - 1, used while it gives at least tmAscent (13). At
  // 16 it would give 12, so the other rule applies from there down, and as the expected values
  // show, the baseline then equals the line height.
  const Case Cases[] = {
      {30, 26},  // LineHeight - tmDescent - 1
      {17, 13},  // the automatic height
      {16, 16},  // 12 would put the baseline above the ascent: LineHeight - tmInternalLeading
      {14, 14},
      {10, 10},
  };
  WindowedMemo W(umImmediate, 300, 200);
  for (const Case& C : Cases) {
    // Writing the two fields refreshes nothing by itself; CM_FONTCHANGED makes the memo measure
    // again. The automatic flag has to be off first, or the message would work the height out from
    // the font, as the end of this test shows with 17.
    W.Memo->FAutoLineHeight = false;
    W.Memo->FLineHeight = C.LineHeight;
    W.Memo->Perform(CM_FONTCHANGED, 0, 0);
    EXPECT_EQ(W.Memo->getLineHeight(), C.LineHeight);
    EXPECT_EQ(W.Memo->getBaselineOffset(), C.Baseline) << "line height " << C.LineHeight;
    EXPECT_EQ(W.Memo->getLineBitmap()->getHeight(), C.LineHeight);
    EXPECT_EQ(W.Memo->getVisibleLines(), W.Memo->getClientHeight() / C.LineHeight + 1);
  }
  W.Memo->FAutoLineHeight = true;
  W.Memo->Perform(CM_FONTCHANGED, 0, 0);
  EXPECT_EQ(W.Memo->getLineHeight(), 17);
}

TEST(FontMetrics, AFontChangeResetsTheViewAndLaysTheTextOutAgain) {
  WindowedMemo W(umImmediate, 300, 200);
  W.Memo->SetTextBuf(GenerateText(100).c_str());
  // The origin is in pixels: five whole lines and three pixels of the sixth, 88 in all, so the
  // reset to 0 further down is a visible change.
  W.Memo->setTopOrigin(5 * 17 + 3);
  ASSERT_EQ(W.Memo->getTopOrigin(), 5 * 17 + 3);
  const Integer LinesAt8 = W.Memo->TotalLines;
  Integer VScrolls = 0;
  W.Memo->OnVScroll = [&](TObject*) { ++VScrolls; };

  // Bold test-font characters are 9 pixels wide: more lines.
  W.Memo->getFont()->setStyle(TFontStyles{TFontStyle::fsBold});
  EXPECT_EQ(W.Memo->getTopOrigin(), 0);
  EXPECT_EQ(W.Memo->getDisplayLeft(), 0);
  EXPECT_GE(VScrolls, 1);
  EXPECT_EQ(FormattedCount(W.Memo), W.Memo->GetParCount());
  EXPECT_GT(W.Memo->TotalLines, LinesAt8);
}

TEST(FontMetrics, SkipLayoutRefreshesMetricsButKeepsTheLayout) {
  WindowedMemo W(umImmediate, 300, 200);
  W.Memo->SetTextBuf(GenerateText(30).c_str());
  ASSERT_EQ(FormattedCount(W.Memo), W.Memo->GetParCount());
  W.Memo->FSkipLayout = true;
  W.Memo->FAutoLineHeight = false;
  W.Memo->FLineHeight = 20;
  W.Memo->Perform(CM_FONTCHANGED, 0, 0);
  W.Memo->FSkipLayout = false;
  // The baseline 20 - 3 - 1 = 16 shows that the new metrics arrived although the layout was
  // skipped.
  EXPECT_EQ(W.Memo->getBaselineOffset(), 16);
  EXPECT_EQ(FormattedCount(W.Memo), W.Memo->GetParCount());
}

TEST(FontMetrics, WithoutAWindowTheLineHeightFollowsTheFontHeight) {
  ProbeMemo Memo(nullptr);
  Memo.getFont()->setName("Rilo Test Fixed");
  // A negative font height gives the character height without internal leading; with no window to
  // measure in, the line height is its absolute value plus one.
  Memo.getFont()->setHeight(-20);
  EXPECT_EQ(Memo.getLineHeight(), 21);
}

}  // namespace
