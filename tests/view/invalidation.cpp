// Invalidation of display-line strips: which part of the window is to be
// painted again for lines First..Last.
#include <gtest/gtest.h>

#include "view/ViewTestSupport.h"

namespace {

struct StripCase {
  Integer TopOrigin;
  Integer First, Last;
  bool Any;
  Integer Top, Bottom;  // expected update rectangle (client coordinates)
};

TEST(InvalidateLines, InvalidatesTheStripOfTheLines) {
  // Line height 17; the client is 170 high, so V = 11 lines.
  const StripCase Cases[] = {
      {0, 2, 3, true, 34, 68},
      {0, 3, 2, true, 34, 68},      // either order
      {0, 0, 0, true, 0, 17},
      {0, 5, 40, true, 85, 170},    // beyond the window: to the bottom
      {0, 13, 20, false, 0, 0},     // starts more than V + 1 lines below the top
      {170, 0, 9, false, 0, 0},     // ends above the top line
      {170, 5, 12, true, 0, 51},    // starts above: from the window top
      {170 + 8, 11, 11, true, 9, 26},  // partly scrolled top line
  };
  WindowedMemo W(umImmediate, 300, 170);
  W.Memo->setBorderStyle(bsNone);
  W.Memo->SetTextBuf(GenerateText(100).c_str());
  ASSERT_EQ(W.Memo->getClientHeight(), 170);
  ASSERT_EQ(W.Memo->getVisibleLines(), 11);
  const HWND Wnd = W.Memo->getHandle();
  for (const StripCase& C : Cases) {
    W.Memo->setTopOrigin(C.TopOrigin);
    ValidateRect(Wnd, nullptr);
    W.Memo->InvalidateLines(C.First, C.Last, false);
    RECT R;
    const bool Any = GetUpdateRect(Wnd, &R, false);
    EXPECT_EQ(Any, C.Any) << C.First << ".." << C.Last << " at " << C.TopOrigin;
    if (!Any || !C.Any) continue;
    EXPECT_EQ(R, TRect(0, C.Top, W.Memo->getClientWidth(), C.Bottom)) << C.First << ".." << C.Last << " at "
                                                                      << C.TopOrigin;
  }
}

TEST(InvalidateLines, DoesNothingWithoutAWindow) {
  ProbeMemo Memo(nullptr);
  Memo.SetTextBuf("a\r\nb");
  Memo.InvalidateLines(0, 1, true);  // must not touch any window
  EXPECT_FALSE(Memo.HandleAllocated());
}

TEST(InvalidateLines, BackgroundLayoutRepaintsTheVisibleParagraphsItLaysOut) {
  WindowedMemo W(umOnNeed, 300, 170);
  W.Memo->setBorderStyle(bsNone);
  W.Memo->SetTextBuf(GenerateText(100).c_str());
  PumpUntilIdle();
  const HWND Wnd = W.Memo->getHandle();
  ValidateRect(Wnd, nullptr);
  W.Memo->setUpdateMode(umBackground);
  RECT R;
  ASSERT_TRUE(GetUpdateRect(Wnd, &R, false));
  // Paragraph 0 was laid out for the caret already; the background starts behind it.
  EXPECT_EQ(R.Top, W.Memo->GetParPtr(0)->LineCount * 17);
  EXPECT_EQ(R.Bottom, 170);
}

}  // namespace
