// Scrolling by pixels: the scroll-bar messages, the mouse wheel, the bars of
// the window layer under the mouse, bringing the caret into view, the wide
// overwrite caret, and window contents moved by ScrollWindow that look the
// same as a fresh paint.
#include <memory>

#include "view/PaintTestSupport.h"

namespace {

constexpr Integer kLH = 17;

std::string Paragraphs(int N, const std::string& Text = "line") {
  std::string S;
  for (int i = 0; i < N; ++i) S += (i ? "\r\n" : "") + Text + std::to_string(i);
  return S;
}

// 100 one-line paragraphs in a window ten lines high with a vertical bar.
struct ScrollingMemo : PaintedMemo {
  explicit ScrollingMemo(Integer Width = 200, TScrollStyle Bars = ssVertical, int Count = 100)
      : PaintedMemo(Width, 10 * kLH) {
    Memo->setScrollBars(Bars);
    Memo->SetTextBuf(Paragraphs(Count).c_str());
    PumpUntilIdle();
  }
  void Scroll(Integer Code, Integer Pos = 0) {
    SendMessage(Memo->getHandle(), WM_VSCROLL, MakeWParam(static_cast<Word>(Code), static_cast<Word>(Pos)), 0);
  }
  void Wheel(Integer Delta) {
    SendMessage(Memo->getHandle(), WM_MOUSEWHEEL, MakeWParam(0, static_cast<Word>(static_cast<Smallint>(Delta))), 0);
  }
};

TEST(Scrolling, OneWheelNotchScrollsMouseWheelFactorLinesAndHalfNotchesAddUp) {
  struct Case {
    Integer Factor;
    std::vector<Integer> Deltas;
    Integer Lines;
  };
  const Case Cases[] = {{3, {-120}, 3}, {1, {-120}, 1}, {3, {-60}, 1}, {3, {-60, -60}, 3}, {3, {-120, 120}, 0},
                        {2, {-40, -40, -40}, 2}};
  for (const Case& C : Cases) {
    ScrollingMemo S;
    S.Memo->setMouseWheelFactor(C.Factor);
    for (Integer D : C.Deltas) S.Wheel(D);
    EXPECT_EQ(S.Memo->getTopOrigin(), C.Lines * kLH) << "factor " << C.Factor << ", " << C.Deltas.size() << " deltas";
  }
}

TEST(Scrolling, TheWheelOverTheWindowReachesTheMemo) {
  ScrollingMemo S;
  InjectMouseWheel(S.Memo->getHandle(), -WHEEL_DELTA, 20, 20);
  PumpUntilIdle();
  EXPECT_EQ(S.Memo->getTopOrigin(), 3 * kLH);
}

TEST(Scrolling, ScrollBarCodesMoveTheTopLine) {
  // The client is ten lines high: V = 11 visible lines (one partly).
  struct Case {
    const char* Name;
    Integer StartOrigin;
    Integer Code, Pos;
    Integer Origin;
  };
  const Case Cases[] = {
      {"line down", 0, SB_LINEDOWN, 0, kLH},
      {"line up", 3 * kLH, SB_LINEUP, 0, 2 * kLH},
      {"line up aligns a partly hidden top line first", 3 * kLH + 5, SB_LINEUP, 0, 3 * kLH},
      {"line up at the top", 0, SB_LINEUP, 0, 0},
      {"page down", 0, SB_PAGEDOWN, 0, 10 * kLH},
      {"page down near the end", 85 * kLH, SB_PAGEDOWN, 0, 91 * kLH},
      {"page up", 20 * kLH, SB_PAGEUP, 0, 11 * kLH},
      {"page up at the top", 4 * kLH, SB_PAGEUP, 0, 0},
      {"line down at the end", 91 * kLH, SB_LINEDOWN, 0, 91 * kLH},
      {"thumb", 0, SB_THUMBTRACK, 100, 100},
      {"thumb position is only reported", 0, SB_THUMBPOSITION, 100, 0},
  };
  for (const Case& C : Cases) {
    SCOPED_TRACE(C.Name);
    ScrollingMemo S;
    S.Memo->setTopOrigin(C.StartOrigin);
    S.Scroll(C.Code, C.Pos);
    EXPECT_EQ(S.Memo->getTopOrigin(), C.Origin);
    EXPECT_EQ(S.Memo->getTopLine(), C.Origin / kLH);
  }
}

TEST(Scrolling, WithoutFineScrollingTheViewKeepsWholeLines) {
  ScrollingMemo S;
  S.Memo->setOptions(S.Memo->getOptions() | MemoOption(rmoNoFineScroll));
  S.Scroll(SB_THUMBTRACK, 100);  // 100 pixels: nearest whole line is 6
  EXPECT_EQ(S.Memo->getTopOrigin(), 6 * kLH);
  S.Memo->setSelStart(S.Memo->getParsOffset(40));
  S.Memo->ScrollInView();
  EXPECT_EQ(S.Memo->getTopOrigin() % kLH, 0);
  EXPECT_EQ(S.Memo->getTopLine(), 40 - 11 + 2);
}

TEST(Scrolling, ScrollInViewBringsTheCaretLineWhollyIntoView) {
  ScrollingMemo S;
  // Below the window: the caret line ends exactly at the bottom edge.
  S.Memo->setSelStart(S.Memo->getParsOffset(30));
  S.Memo->ScrollInView();
  EXPECT_EQ(S.Memo->getTopOrigin(), 31 * kLH - 10 * kLH);
  EXPECT_EQ(S.Memo->getCaretY(), 9 * kLH);
  // Above it: the caret line at the top.
  S.Memo->setSelStart(S.Memo->getParsOffset(5));
  S.Memo->ScrollInView();
  EXPECT_EQ(S.Memo->getTopOrigin(), 5 * kLH);
  // In view: nothing moves.
  S.Memo->setSelStart(S.Memo->getParsOffset(9));
  S.Memo->ScrollInView();
  EXPECT_EQ(S.Memo->getTopOrigin(), 5 * kLH);
}

TEST(Scrolling, TypingPastTheRightEdgeScrollsInStepsOfFiveSpaces) {
  PaintedMemo P(200, 40);
  P.Memo->setWordWrap(false);
  P.Memo->SetTextBuf(std::string(30, 'x').c_str());
  // Caret x = 8 + 8 x column; the client is 200 wide; a step is 5 x 8 = 40.
  struct Case {
    Integer Column;
    Integer DisplayLeft;
  };
  for (const Case& C : {Case{20, 0}, Case{24, 40}, Case{29, 80}, Case{10, 80}, Case{2, 0}}) {
    P.Memo->setSelStart(C.Column);
    P.Memo->ScrollInView();
    EXPECT_EQ(P.Memo->getDisplayLeft(), C.DisplayLeft) << "column " << C.Column;
    EXPECT_GE(P.Memo->getCaretX(), 0);
    EXPECT_LT(P.Memo->getCaretX(), 200);
  }
  // With word wrap the view always comes back to the left edge.
  P.Memo->setSelStart(29);
  P.Memo->ScrollInView();
  ASSERT_GT(P.Memo->getDisplayLeft(), 0);
  P.Memo->setWordWrap(true);
  EXPECT_EQ(P.Memo->getDisplayLeft(), 0);
  P.Memo->ScrollInView();
  EXPECT_EQ(P.Memo->getDisplayLeft(), 0);
}

TEST(Scrolling, AutomaticBarsShowOnlyWhenTheTextDoesNotFit) {
  struct Case {
    bool Auto;
    int Paragraphs;
    bool Shown;
  };
  for (const Case& C : {Case{true, 3, false}, Case{true, 30, true}, Case{false, 3, true}, Case{false, 30, true}}) {
    ScrollingMemo S(200, ssVertical, C.Paragraphs);
    TRiloMemoOptions O = S.Memo->getOptions() & ~MemoOption(rmoAutoScrollBars);
    if (C.Auto) O |= MemoOption(rmoAutoScrollBars);
    S.Memo->setOptions(O);
    S.Memo->setVScrollParams();
    const bool Shown = (GetWindowLong(S.Memo->getHandle(), GWL_STYLE) & WS_VSCROLL) != 0;
    EXPECT_EQ(Shown, C.Shown) << "auto " << C.Auto << ", " << C.Paragraphs << " paragraphs";
    EXPECT_EQ(S.Memo->getLineBitmapWidth(), S.Memo->getClientWidth());
  }
}

TEST(Scrolling, ABarThatAppearsNarrowsTheClientAndTheTextIsLaidOutAgain) {
  PaintedMemo P(8 + 96 + 8, 4 * kLH);
  P.Memo->setScrollBars(ssVertical);
  P.Memo->SetTextBuf("aaa bbb ccc");  // one line: three words fit in 96 pixels
  ASSERT_EQ(P.Memo->getClientWidth(), 112);
  ASSERT_EQ(P.Memo->TotalLines, 1);
  // More text: four lines do not fit, the bar appears, the client loses 17
  // pixels and only two words fit on a line.
  P.Memo->setSelStart(P.Memo->TextLength);
  P.Memo->setSelText(" ddd eee fff ggg hhh iii jjj kkk lll");
  EXPECT_EQ(P.Memo->getClientWidth(), 95);
  EXPECT_EQ(P.Memo->getLineBitmapWidth(), 95);
  EXPECT_EQ(P.Memo->TotalLines, 6);
  for (Integer i = 0; i < P.Memo->TotalLines; ++i) EXPECT_LE(P.Memo->getLines(i).size(), 8u) << i;
}

TEST(Scrolling, ClicksOnTheScrollBarScrollTheMemo) {
  ScrollingMemo S;
  const HWND H = S.Memo->getHandle();
  const Integer BarX = S.Memo->getClientWidth() + 8;  // client coordinates of the bar
  ResetClickHistory();
  InjectClick(H, mbLeft, BarX, 10 * kLH - 5);  // the down arrow
  PumpUntilIdle();
  EXPECT_EQ(S.Memo->getTopOrigin(), kLH);
  ResetClickHistory();
  InjectClick(H, mbLeft, BarX, 10 * kLH - 30);  // the track below the thumb
  PumpUntilIdle();
  EXPECT_EQ(S.Memo->getTopOrigin(), 11 * kLH);
  ResetClickHistory();
  InjectClick(H, mbLeft, BarX, 5);  // the up arrow
  PumpUntilIdle();
  EXPECT_EQ(S.Memo->getTopOrigin(), 10 * kLH);
  // Dragging the thumb to the end of the track shows the last lines. The
  // thumb lies where the bar's geometry puts it: arrows of 17 pixels, a
  // track of the rest, the thumb page / range of it.
  SCROLLINFO Info;
  Info.fMask = SIF_ALL;
  GetScrollInfo(H, SB_VERT, &Info);
  const Integer Track = 10 * kLH - 2 * 17;
  const Integer Range = Info.nMax - Info.nMin + 1;
  const Integer Thumb = std::max(Track * Integer(Info.nPage) / Range, 8);
  const Integer Positions = Range - Integer(Info.nPage);
  const Integer ThumbY = 17 + (Track - Thumb) * Info.nPos / Positions + Thumb / 2;
  ResetClickHistory();
  InjectMouseDown(H, mbLeft, BarX, ThumbY);
  InjectMouseMove(H, BarX, ThumbY + 500);
  InjectMouseUp(H, mbLeft, BarX, ThumbY + 500);
  PumpUntilIdle();
  GetScrollInfo(H, SB_VERT, &Info);
  EXPECT_EQ(S.Memo->getTopOrigin(), (Info.nMax - Integer(Info.nPage) + 1) * S.Memo->getVScrollUnit());
  EXPECT_EQ(Info.nPos, S.Memo->getTopOrigin() / S.Memo->getVScrollUnit());
  EXPECT_GE(S.Memo->getTopLine(), 100 - 11);
}

// A picture to look at: a framed memo with both bars, scrolled both ways,
// with a selection, in a real font.
TEST(Scrolling, APictureOfAScrolledMemoWithItsBars) {
  PaintedMemo P(300, 160, "DejaVu Sans", 10);
  P.Memo->setBorderStyle(bsSingle);
  P.Memo->setScrollBars(ssBoth);
  P.Memo->setWordWrap(false);
  P.Memo->SetTextBuf(Paragraphs(60, "A line long enough to need the horizontal bar as well, number ").c_str());
  P.Memo->setSelStart(P.Memo->getParsOffset(12) + 20);
  P.Memo->setSelLength(90);
  P.Memo->SetTopLeft(10 * P.Memo->getLineHeight() + 6, 60);
  UpdateWindow(P.Memo->getHandle());
  EXPECT_TRUE(SaveWindowToPng(P.Memo->getHandle(), LookPath("memo_scrolled_with_bars")));
  EXPECT_EQ(GetScrollPos(P.Memo->getHandle(), SB_VERT), P.Memo->getTopOrigin() / P.Memo->getVScrollUnit());
  EXPECT_EQ(GetScrollPos(P.Memo->getHandle(), SB_HORZ), 60 / P.Memo->getHScrollUnit());
}

TEST(Scrolling, MovedWindowContentsLookLikeAFreshPaint) {
  struct Case {
    const char* Name;
    Integer Dy, Dx;
  };
  const Case Cases[] = {{"one line down", kLH, 0},   {"five pixels down", 5, 0}, {"three pixels up", -3, 0},
                        {"more than a window", 400, 0}, {"right", 0, 13},       {"both ways", 7, 21}};
  for (const Case& C : Cases) {
    SCOPED_TRACE(C.Name);
    ScrollingMemo S(200, ssNone);
    S.Memo->setWordWrap(false);
    S.Memo->SetTextBuf(Paragraphs(100, "a longer line of words to scroll sideways ").c_str());
    S.Memo->setSelStart(30);
    S.Memo->setSelLength(200);
    S.Memo->SetTopLeft(50, 30);
    S.Picture();
    S.Memo->SetTopLeft(50 + C.Dy, 30 + C.Dx);
    const TPicturePixels Scrolled = S.Picture();
    EXPECT_EQ(Scrolled.Differences(S.FreshPicture()), 0);
  }
}

TEST(Scrolling, ScrollingRaisesItsEventsAndTellsTheListeners) {
  class TCounter : public TComponent {
   public:
    explicit TCounter(TRiloMemo* M) : TComponent(nullptr), Memo(M) {}
    void Notification(TComponent* C, TOperation Op) override {
      if (Op == TRiloMemo::kListenerNotification) {
        Scrolled += Memo->getLastMessage().Msg == RM_VSCROLLED;
        return;
      }
      TComponent::Notification(C, Op);
    }
    TRiloMemo* Memo;
    Integer Scrolled = 0;
  };
  ScrollingMemo S(200, ssBoth);
  S.Memo->setWordWrap(false);
  TCounter L(S.Memo);
  S.Memo->getListeners()->Add(&L);
  Integer V = 0, H = 0;
  S.Memo->OnVScroll = [&](TObject*) { ++V; };
  S.Memo->OnHScroll = [&](TObject*) { ++H; };
  S.Scroll(SB_LINEDOWN);
  S.Scroll(SB_LINEUP);
  S.Scroll(SB_LINEUP);  // already at the top: nothing
  SendMessage(S.Memo->getHandle(), WM_HSCROLL, SB_LINERIGHT, 0);
  EXPECT_EQ(V, 2);
  EXPECT_EQ(L.Scrolled, 2);
  EXPECT_EQ(H, 1);
  EXPECT_EQ(S.Memo->getDisplayLeft(), S.Memo->getClientWidth() / 20 + 1);
  S.Memo->getListeners()->Remove(&L);
}

TEST(Scrolling, PagingWithOnNeedLayoutGivesExactLineNumbers) {
  PaintedMemo P(8 + 80 + 8 + 17, 10 * kLH);
  P.Memo->setScrollBars(ssVertical);
  P.Memo->setUpdateMode(umOnNeed);
  // Paragraphs of three lines each once laid out.
  P.Memo->SetTextBuf(Paragraphs(60, "aaaa bbbb cccc dddd eeee ").c_str());
  for (int i = 0; i < 30; ++i) SendMessage(P.Memo->getHandle(), WM_VSCROLL, SB_PAGEDOWN, 0);
  const Integer Top = P.Memo->getTopLine();
  TRiloNavigator Nav(P.Memo);
  Nav.SetLineNb(Top);
  const Integer Par = Nav.GetParNb();
  for (Integer i = 0; i < Par; ++i) ASSERT_TRUE(P.Memo->GetParPtr(i)->Formatted) << i;
  EXPECT_EQ(P.Memo->ParFirstLine(Par), 3 * Par);
}

TEST(Caret, TheOverwriteCaretIsAsWideAsTheCharacterUnderIt) {
  PaintedMemo P(200, 40);
  P.Memo->SetTextBuf("ab\x02" "c\x02");
  P.Memo->setOverwrite(true);
  struct Case {
    Integer Pos, Length;
    Integer Width;
  };
  // "a" 8 pixels, bold "c" 9; at the paragraph end and with a selection the
  // caret is CaretWidth (1) wide.
  for (const Case& C : {Case{0, 0, 8}, Case{3, 0, 9}, Case{5, 0, 1}, Case{0, 1, 1}}) {
    P.Memo->setSelStart(C.Pos);
    P.Memo->setSelLength(C.Length);
    P.Memo->UpdateCaret(false);
    EXPECT_EQ(P.Memo->GetCaretWidth(), C.Width) << "at " << C.Pos << ", selection " << C.Length;
    EXPECT_EQ(GetCaretInfo().Rect.Width(), C.Width);
  }
  P.Memo->setOptions(P.Memo->getOptions() & ~MemoOption(rmoWideOverwriteCaret));
  P.Memo->setSelStart(0);
  EXPECT_EQ(P.Memo->GetCaretWidth(), 1);
}

TEST(Caret, ADisplayOnlyMemoShowsNoCaret) {
  PaintedMemo P(200, 40);
  ASSERT_TRUE(P.Memo->Focused());
  EXPECT_EQ(GetCaretInfo().Owner, P.Memo->getHandle());
  P.Memo->setDisplayOnly(true);
  EXPECT_EQ(GetCaretInfo().Owner, nullptr);
  P.Memo->UpdateCaret(true);
  EXPECT_EQ(GetCaretInfo().Owner, nullptr);
  P.Memo->setDisplayOnly(false);
  EXPECT_EQ(GetCaretInfo().Owner, P.Memo->getHandle());
  EXPECT_TRUE(GetCaretInfo().Visible);
}

}  // namespace
