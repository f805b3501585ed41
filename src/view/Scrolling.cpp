// Scrolling by the scroll bars and the mouse wheel, and bringing the caret
// into view. The view is two pixel offsets, TopOrigin and DisplayLeft;
// SetTopLeft (ScrollParams.cpp) moves the window contents to follow them.
#include <algorithm>
#include <cmath>

#include "editing/Rilomemo.h"
#include "platform/win/Win.h"

namespace {
// One wheel notch.
constexpr Integer kWheelDelta = 120;
}  // namespace

Integer TRiloMemo::LineOriginOf(Integer Line, Integer Extra) const {
  const int64_t Y = int64_t(Line) * FLineHeight + Extra;
  return static_cast<Integer>(std::clamp<int64_t>(Y, MinInt, MaxInt));
}

void TRiloMemo::LayOutUpToLine(Integer Line) {
  // Line numbers behind the laid-out text are provisional: laying out up to
  // the paragraph that seems to hold Line can move Line further on, so this
  // repeats until the line falls into text that is laid out.
  for (Integer Round = 0; Round < 64; ++Round) {
    ClampBackgroundRange();
    if (FBkgLast < FBkgNext || TotalLines <= 0) return;
    const Integer P = ParList->FindByLine(std::clamp(Line, 0, TotalLines - 1));
    if (P < FBkgNext) return;
    const Integer Before = FBkgNext;
    FormatNow(FBkgNext, P, false);
    if (FBkgNext == Before) return;
  }
}

void TRiloMemo::WMVSCROLL(TMessage& Message) {
  Message.Result = 0;
  if (FUpdateCount > 0 || FLineHeight <= 0) return;
  const Integer Code = LoWord(static_cast<uintptr_t>(Message.WParam));
  const Integer Pos = HiWord(static_cast<uintptr_t>(Message.WParam));
  const Integer V = FVisibleLines;
  const Integer T = getTopLine();
  switch (Code) {
    case SB_LINEUP:
      // A partly hidden top line is first brought wholly into view.
      if (FTopOrigin > 0) setTopLine(FTopOrigin % FLineHeight != 0 ? T : T - 1);
      break;
    case SB_LINEDOWN:
      LayOutUpToLine(T + V + 1);
      if (T < TotalLines - V + 2) setTopLine(T + 1);
      break;
    case SB_PAGEUP: {
      const Integer TopPar = TopParagraph();
      const Integer FromPar = ParList->FindByLine(std::clamp(Max(T - V + 2, 0), 0, Max(TotalLines - 1, 0)));
      if (FromPar < TopPar) FormatNow(FromPar, TopPar - 1, false);
      setTopLine(Max(getTopLine() - V + 2, 0));
      break;
    }
    case SB_PAGEDOWN:
      LayOutUpToLine(T + 2 * V);
      setTopLine(Min(T + V - 1, Max(0, TotalLines - V + 2)));
      break;
    case SB_THUMBTRACK: {
      const int64_t Origin = int64_t(Pos) * FVScrollUnit;
      LayOutUpToLine(static_cast<Integer>(Origin / FLineHeight) + V);
      if (HasOption(rmoNoFineScroll))
        setTopLine(static_cast<Integer>(std::lround(double(Origin) / FLineHeight)));
      else
        setTopOrigin(static_cast<Integer>(Origin));
      break;
    }
    default:
      break;
  }
  if (HandleAllocated()) UpdateWindow(getHandle());
}

void TRiloMemo::WMHSCROLL(TMessage& Message) {
  Message.Result = 0;
  if (FUpdateCount > 0) return;
  const Integer Code = LoWord(static_cast<uintptr_t>(Message.WParam));
  const Integer Pos = HiWord(static_cast<uintptr_t>(Message.WParam));
  const Integer W = getClientWidth();
  const Integer Step = W / 20;
  Integer Left = FDisplayLeft;
  switch (Code) {
    case SB_LINELEFT: Left = Max(FDisplayLeft - Step - 1, 0); break;
    case SB_LINERIGHT: Left = FDisplayLeft + Step + 1; break;
    case SB_PAGELEFT: Left = Max(FDisplayLeft + Step - W, 0); break;
    case SB_PAGERIGHT: Left = FDisplayLeft + W - Step; break;
    case SB_THUMBTRACK: Left = static_cast<Integer>(std::min<int64_t>(int64_t(Pos) * FHScrollUnit, MaxInt)); break;
    default: break;
  }
  setDisplayLeft(Left);
  if (HandleAllocated()) UpdateWindow(getHandle());
}

void TRiloMemo::WMMouseWheel(TMessage& Message) {
  Message.Result = 0;
  const Integer Delta = static_cast<Smallint>(HiWord(static_cast<uintptr_t>(Message.WParam)));
  FWheelAccumulator += Delta * FMouseWheelFactor;
  // Whole notches become line steps; the rest waits for the next message.
  auto Step = [this](Integer Code) {
    if (HandleAllocated())
      SendMessage(getHandle(), WM_VSCROLL, static_cast<WPARAM>(Code), 0);
    else
      Perform(WM_VSCROLL, static_cast<WPARAM>(Code), 0);
  };
  while (FWheelAccumulator <= -kWheelDelta) {
    Step(SB_LINEDOWN);
    FWheelAccumulator += kWheelDelta;
  }
  while (FWheelAccumulator >= kWheelDelta) {
    Step(SB_LINEUP);
    FWheelAccumulator -= kWheelDelta;
  }
}

void TRiloMemo::ScrollInView() {
  if (FUpdateCount > 0 || !HandleAllocated() || FLineHeight <= 0) return;
  Integer CaretPar = FCaret->GetParNb();
  FormatNow(CaretPar, CaretPar, false);
  const Integer Step = 5 * Max(FSpaceWidth, 1);
  const Integer ClientW = getClientWidth();
  const Integer ClientH = getClientHeight();

  // Horizontally the view jumps in steps of five space widths.
  Integer NewLeft = FDisplayLeft;
  if (FWordWrap || ((FAlignment == taCenter || FAlignment == taRightJustify) && FDisplayLeft == 0))
    NewLeft = 0;
  else if (FCaretX >= ClientW)
    NewLeft = FDisplayLeft + ((FCaretX - ClientW) / Step + 1) * Step;
  else if (FCaretX < 0)
    NewLeft = Max(FDisplayLeft + (FCaretX / Step - 1) * Step, 0);

  const Integer V = FVisibleLines;
  const Integer TopPar = TopParagraph();
  Integer CaretLine = FCaret->GetLineNb();
  const Integer T = getTopLine();
  Integer NewTop = FTopOrigin;
  if (CaretLine < T || (CaretLine == T && FTopOrigin % FLineHeight != 0)) {
    const Integer Upto = Min(TopPar, CaretPar + V);
    if (Upto >= TopPar && CaretPar + 1 <= Upto) FormatNow(CaretPar + 1, Upto, false);
    CaretLine = FCaret->GetLineNb();
    NewTop = LineOriginOf(CaretLine, 0);
  } else if (FCaretY > ClientH - FLineHeight) {
    if (CaretPar <= TopPar + 2 * V && TopPar <= CaretPar - 1) FormatNow(TopPar, CaretPar - 1, false);
    if (CaretPar > 0) FormatNow(Max(CaretPar - V, 0), CaretPar - 1, false);
    CaretPar = FCaret->GetParNb();
    CaretLine = FCaret->GetLineNb();
    if (HasOption(rmoNoFineScroll))
      NewTop = LineOriginOf(Max(CaretLine - V + 2, 0), 0);
    else
      NewTop = Max(LineOriginOf(CaretLine, FLineHeight - ClientH), 0);
  }
  SetTopLeft(NewTop, NewLeft);
}
