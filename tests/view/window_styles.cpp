// The memo's window: styles from ScrollBars, BorderStyle and Ctl3D, and what
// comes and goes with the handle.
#include <gtest/gtest.h>

#include "view/ViewTestSupport.h"

namespace {

// One row gives three property values and the four style bits they must lead to. With bsSingle
// exactly one edge is expected, WS_EX_CLIENTEDGE when Ctl3D is on and WS_BORDER when it is off;
// with bsNone neither appears, whatever Ctl3D says.
struct StyleCase {
  TScrollStyle ScrollBars;
  TBorderStyle Border;
  bool Ctl3D;
  bool VScroll, HScroll, Border1px, ClientEdge;
};

TEST(WindowStyles, ComeFromScrollBarsBorderStyleAndCtl3D) {
  const StyleCase Cases[] = {
      {ssVertical, bsSingle, true, true, false, false, true},  // the defaults: sunken edge
      {ssNone, bsSingle, true, false, false, false, true},
      {ssHorizontal, bsSingle, true, false, true, false, true},
      {ssBoth, bsSingle, true, true, true, false, true},
      {ssVertical, bsSingle, false, true, false, true, false},  // flat border
      {ssVertical, bsNone, true, true, false, false, false},
      {ssBoth, bsNone, false, true, true, false, false},
  };
  for (const StyleCase& C : Cases) {
    ProbeMemo Memo(nullptr);
    Memo.setScrollBars(C.ScrollBars);
    Memo.setBorderStyle(C.Border);
    Memo.setCtl3D(C.Ctl3D);
    TCreateParams Params;
    // CreateParams is called directly, so the bits are read from Params rather than from a live
    // window. Masking them one at a time leaves other style bits free to vary.
    Memo.CreateParams(Params);
    const std::string What = "scroll bars " + std::to_string(C.ScrollBars) + ", border " +
                             std::to_string(C.Border) + ", Ctl3D " + std::to_string(C.Ctl3D);
    EXPECT_EQ((Params.Style & WS_VSCROLL) != 0, C.VScroll) << What;
    EXPECT_EQ((Params.Style & WS_HSCROLL) != 0, C.HScroll) << What;
    EXPECT_EQ((Params.Style & WS_BORDER) != 0, C.Border1px) << What;
    EXPECT_EQ((Params.ExStyle & WS_EX_CLIENTEDGE) != 0, C.ClientEdge) << What;
  }
}

TEST(WindowStyles, TheWindowGetsThemAndChangingThemRecreatesIt) {
  WindowedMemo W(umImmediate, 300, 100);
  W.Memo->SetTextBuf(GenerateText(40).c_str());
  const HWND Wnd = W.Memo->getHandle();
  EXPECT_NE(GetWindowLong(Wnd, GWL_EXSTYLE) & WS_EX_CLIENTEDGE, 0);
  EXPECT_NE(GetWindowLong(Wnd, GWL_STYLE) & WS_VSCROLL, 0) << "the text does not fit: the bar shows";
  // Recreating the window can give it a new handle, so from here on getHandle is asked again for
  // each check instead of reusing Wnd.
  W.Memo->setCtl3D(false);
  EXPECT_EQ(GetWindowLong(W.Memo->getHandle(), GWL_EXSTYLE) & WS_EX_CLIENTEDGE, 0);
  EXPECT_NE(GetWindowLong(W.Memo->getHandle(), GWL_STYLE) & WS_BORDER, 0);
  W.Memo->setScrollBars(ssNone);
  EXPECT_EQ(GetWindowLong(W.Memo->getHandle(), GWL_STYLE) & WS_VSCROLL, 0);
}

TEST(WindowStyles, DefaultsAreAVerticalBarAndASingleBorder) {
  ProbeMemo Memo(nullptr);
  // No setter has run, so these are the values the constructor leaves, the same pair as in the
  // first row of the style table.
  EXPECT_EQ(Memo.getScrollBars(), ssVertical);
  EXPECT_EQ(Memo.getBorderStyle(), bsSingle);
}

TEST(WindowHandle, CreationMakesTheLineBitmapAndResetsTheCaretMemory) {
  WindowedMemo W(umImmediate, 250, 120);
  ASSERT_NE(W.Memo->getLineBitmap(), nullptr);
  EXPECT_EQ(W.Memo->getLineBitmapWidth(), W.Memo->getClientWidth());
  EXPECT_EQ(W.Memo->getLineBitmap()->getHeight(), W.Memo->getLineHeight());
  EXPECT_EQ(W.Memo->getVirtualSpaces(), 0);

  // Re-creating the window without its 2-pixel client edge widens the client
  // area, and the line bitmap follows.
  const Integer OldClient = W.Memo->getClientWidth();
  W.Memo->setBorderStyle(bsNone);
  // The outer width stays the same, so losing 2 pixels of edge on the left and 2 on the right adds
  // 4. Without this change of width, a stale bitmap would pass the next check.
  ASSERT_EQ(W.Memo->getClientWidth(), OldClient + 4);
  EXPECT_EQ(W.Memo->getLineBitmapWidth(), W.Memo->getClientWidth());
}

TEST(WindowHandle, DestroyingTheWindowDropsTheLineBitmap) {
  WindowedMemo W(umImmediate);
  ASSERT_NE(W.Memo->getLineBitmap(), nullptr);
  W.Memo->DestroyHandle();
  EXPECT_FALSE(W.Memo->HandleAllocated());
  EXPECT_EQ(W.Memo->getLineBitmap(), nullptr);
  EXPECT_EQ(W.Memo->getLineBitmapWidth(), 0);
  // The memo keeps working as a text engine and gets a window again on demand.
  W.Memo->setSelText("still here");
  // The text was set while no window existed, so it must survive the creation of the new one.
  W.Memo->HandleNeeded();
  EXPECT_NE(W.Memo->getLineBitmap(), nullptr);
  EXPECT_EQ(W.Memo->getParagraphs(0), "still here");
}

TEST(WindowHandle, ResizingLaysWrappedTextOutForTheNewWidth) {
  const std::string Text = GenerateText(80);
  WindowedMemo Narrow(umImmediate, 200, 150);
  Narrow.Memo->SetTextBuf(Text.c_str());
  WindowedMemo W(umImmediate, 400, 150);
  W.Memo->SetTextBuf(Text.c_str());
  // The two widths must wrap the text differently, or the final comparison would hold even if
  // resizing laid nothing out.
  ASSERT_NE(LineNumbers(W.Memo), LineNumbers(Narrow.Memo));
  W.Memo->SetBounds(0, 0, 200, 150);
  PumpUntilIdle();
  EXPECT_EQ(W.Memo->getLineBitmapWidth(), W.Memo->getClientWidth());
  EXPECT_EQ(LineNumbers(W.Memo), LineNumbers(Narrow.Memo));
}

TEST(WindowHandle, VerticalScrollRangeCoversTheText) {
  WindowedMemo W(umImmediate, 300, 170);
  W.Memo->SetTextBuf(GenerateText(60).c_str());
  SCROLLINFO Info;
  Info.fMask = SIF_RANGE | SIF_PAGE;
  ASSERT_TRUE(GetScrollInfo(W.Memo->getHandle(), SB_VERT, &Info));
  const Integer Unit = W.Memo->getVScrollUnit();
  // Integer division keeps the unit at 1 up to 1927 lines (32759 / 32760 is 0) and makes it 2 from
  // 1928. The added 1 also keeps the divisors below from being zero.
  EXPECT_EQ(Unit, W.Memo->TotalLines * 17 / 32760 + 1);
  EXPECT_EQ(Info.nMax, W.Memo->TotalLines * 17 / Unit);
  EXPECT_EQ(static_cast<Integer>(Info.nPage), (W.Memo->getClientHeight() - 17) / Unit);
}

}  // namespace

namespace {

TEST(WindowHandle, HorizontalScrollRangeCoversTheWidestLineWithoutWordWrap) {
  WindowedMemo W(umImmediate, 300, 170);
  // The default ssVertical gives no horizontal bar, so it has to be switched on before its range
  // can be read.
  W.Memo->setScrollBars(ssBoth);
  W.Memo->setWordWrapValue(false);
  W.Memo->SetTextBuf(("short\r\n" + std::string(100, 'w') + "\r\nshort").c_str());
  // The 100 letters take 8 pixels each. The widest line sits between two short ones, so measuring
  // just the first or last line would fail.
  ASSERT_EQ(W.Memo->getWidestLineWidth(), 800);
  SCROLLINFO Info;
  Info.fMask = SIF_RANGE | SIF_PAGE;
  ASSERT_TRUE(GetScrollInfo(W.Memo->getHandle(), SB_HORZ, &Info));
  const Integer Page = W.Memo->getClientWidth() - 16;
  EXPECT_EQ(static_cast<Integer>(Info.nPage), Page);
  // A scroll bar's last reachable position is nMax - nPage + 1, hence the added Page - 1. For a
  // client width of 280, Page is 264 and nMax is 536 + 263 = 799, so scrolling ends at 536, which
  // is 816 - 280.
  EXPECT_EQ(Info.nMax, (8 + 800 + 8 - W.Memo->getClientWidth()) + Page - 1);
}

}  // namespace
