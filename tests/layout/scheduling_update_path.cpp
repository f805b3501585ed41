// The update after an edit: the edited paragraphs are laid out again, the text
// below moves with the window contents, and later paragraphs follow.
#include <gtest/gtest.h>

#include "view/ViewTestSupport.h"

namespace {

COLORREF StripeColor(Integer Line) {
  return RGB(static_cast<Byte>(10 + 20 * Line), 200, static_cast<Byte>(255 - 20 * Line));
}

// Paints each visible display line of the window in its own colour and marks
// the window as painted, so that only what the memo moves or invalidates changes.
void PaintStripes(HWND Wnd, Integer LineHeight, Integer Lines) {
  HDC DC = GetDC(Wnd);
  for (Integer k = 0; k < Lines; ++k) {
    HBRUSH Brush = CreateSolidBrush(StripeColor(k));
    RECT R(0, k * LineHeight, 40, (k + 1) * LineHeight);
    FillRect(DC, &R, Brush);
    DeleteObject(Brush);
  }
  ReleaseDC(Wnd, DC);
  ValidateRect(Wnd, nullptr);
}

TEST(UpdatePath, AnEditThatTurnsOneLineIntoThreeScrollsTheTextBelowDownByTwoLines) {
  WindowedMemo W(umImmediate, 300, 300);
  W.Memo->setBorderStyle(bsNone);  // client coordinates are window coordinates
  // The long last paragraph keeps every position of the edit inside the old text.
  const std::string Last(120, 'z');
  W.Memo->SetTextBuf(("l0\r\nl1\r\nl2\r\nl3\r\nl4\r\nl5\r\nl6\r\n" + Last).c_str());
  PumpUntilIdle();
  const Integer LH = W.Memo->getLineHeight();
  ASSERT_EQ(LH, 17);
  const HWND Wnd = W.Memo->getHandle();
  PaintStripes(Wnd, LH, 8);

  // Words enough for three lines of paragraph 1 at 8 pixels a character.
  const Integer CharsPerLine = (W.Memo->getClientWidth() - 16) / 8;
  std::string Words;
  while (static_cast<Integer>(Words.size()) < 2 * CharsPerLine + 5) Words += " word";
  W.Memo->setSelStart(W.Memo->getParsOffset(1) + 1);
  W.Memo->setSelText(Words);
  ASSERT_EQ(W.Memo->GetParPtr(1)->LineCount, 3);
  EXPECT_EQ(W.Memo->ParFirstLine(2), 4);

  // Old lines 2..5 now show two lines further down.
  for (Integer Old = 2; Old <= 5; ++Old)
    EXPECT_EQ(GetWindowPixel(Wnd, 5, (Old + 2) * LH + LH / 2), StripeColor(Old)) << "old line " << Old;
  // Line 0 above the edit has not moved and was not repainted.
  EXPECT_EQ(GetWindowPixel(Wnd, 5, LH / 2), StripeColor(0));
  // The edited lines are to be painted again.
  RECT Update;
  ASSERT_TRUE(GetUpdateRect(Wnd, &Update, false));
  EXPECT_LE(Update.Top, 1 * LH);
  EXPECT_GE(Update.Bottom, 4 * LH);
}

TEST(UpdatePath, JoiningThreeLinesIntoOneScrollsTheTextBelowUp) {
  WindowedMemo W(umImmediate, 300, 200);
  W.Memo->setBorderStyle(bsNone);
  W.Memo->SetTextBuf("l0\r\nl1\r\nl2\r\nl3\r\nl4\r\nl5\r\nl6\r\nl7\r\nl8");
  PumpUntilIdle();
  const Integer LH = W.Memo->getLineHeight();
  const HWND Wnd = W.Memo->getHandle();
  PaintStripes(Wnd, LH, 9);
  // Paragraphs 1, 2 and 3 become one.
  W.Memo->setSelStart(W.Memo->getParsOffset(1) + 2);
  W.Memo->setSelLength(W.Memo->getParsOffset(3) + 2 - W.Memo->getSelStart());
  W.Memo->setSelText("");
  ASSERT_EQ(W.Memo->GetParCount(), 7);
  for (Integer Old = 4; Old <= 8; ++Old)
    EXPECT_EQ(GetWindowPixel(Wnd, 5, (Old - 2) * LH + LH / 2), StripeColor(Old)) << "old line " << Old;
}

TEST(UpdatePath, APasteOfManyParagraphsEndsWithExactLineNumbersAfterTheBackgroundPass) {
  const std::string Pasted = GenerateText(300, 4242);
  // Long enough to show the vertical bar before the paste, so that the client
  // width stays as it is.
  const std::string Before = GenerateText(40, 5);
  const std::string Text = Before.substr(0, Before.find("\r\n") + 2) + Pasted + "\r\n" +
                           Before.substr(Before.find("\r\n") + 2);
  WindowedMemo Ref(umImmediate);
  Ref.Memo->SetTextBuf(Text.c_str());

  // One paragraph per slice, so that the slice run by the edit cannot finish.
  const Cardinal SavedSlice = TRiloLayoutMemo::BackgroundSliceTime;
  TRiloLayoutMemo::BackgroundSliceTime = 0;
  WindowedMemo W(umBackground);
  W.Memo->SetTextBuf(Before.c_str());
  PumpUntilIdle();
  const Integer WidthBefore = W.Memo->getClientWidth();
  W.Memo->setSelStart(static_cast<Integer>(Before.find("\r\n") + 2));
  W.Memo->setSelText(Pasted + "\r\n");
  // What the window shows is laid out at once, the rest is left for the background.
  ASSERT_EQ(W.Memo->getClientWidth(), WidthBefore);
  EXPECT_TRUE(W.Memo->GetParPtr(1)->Formatted);
  EXPECT_TRUE(W.Memo->GetParPtr(2)->Formatted);
  EXPECT_LT(FormattedCount(W.Memo), 100);
  PumpUntilIdle();
  ASSERT_EQ(W.Memo->GetParCount(), Ref.Memo->GetParCount());
  EXPECT_EQ(FormattedCount(W.Memo), W.Memo->GetParCount());
  EXPECT_EQ(LineNumbers(W.Memo), LineNumbers(Ref.Memo));
  EXPECT_EQ(W.Memo->TotalLines, Ref.Memo->TotalLines);
  TRiloLayoutMemo::BackgroundSliceTime = SavedSlice;
}

TEST(UpdatePath, ImmediateModeLaysOutEveryModifiedParagraphAtOnce) {
  const std::string Pasted = GenerateText(200, 31);
  WindowedMemo Ref(umImmediate);
  Ref.Memo->SetTextBuf((Pasted + "\r\nend").c_str());
  WindowedMemo W(umImmediate);
  W.Memo->SetTextBuf("end");
  W.Memo->setSelStart(0);
  W.Memo->setSelText(Pasted + "\r\n");
  EXPECT_EQ(FormattedCount(W.Memo), W.Memo->GetParCount());
  EXPECT_EQ(LineNumbers(W.Memo), LineNumbers(Ref.Memo));
}

}  // namespace
