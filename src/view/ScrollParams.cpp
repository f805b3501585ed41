// Scroll units, scroll-bar ranges and positions, and the view origin.
#include "editing/Rilomemo.h"
#include "platform/win/Win.h"

namespace {
// Scroll bars take 32-bit ranges, but the thumb math of the bars stays within
// 16 bits: one unit covers as many pixels as needed to keep the range below this.
constexpr int64_t kScrollRangeLimit = 32760;
}  // namespace

void TRiloMemo::setVScrollParams() {
  // The product is taken in 64 bits so that a long text cannot overflow it. With 10000 lines of 16
  // pixels, 160000 / 32760 + 1 gives 5 pixels a unit and a range of 32000, below the limit.
  FVScrollUnit = static_cast<Integer>(static_cast<int64_t>(TotalLines) * FLineHeight / kScrollRangeLimit + 1);
  FClientWidthChanged = false;
  if (!HandleAllocated()) return;
  FScrollParamsGuard = true;
  const HWND Wnd = getHandle();
  const Integer ClientH = getClientHeight();
  Integer NMax = 0;
  Integer NPage = 0;
  if (HasVertBar()) {
    SCROLLINFO Info;
    Info.fMask = SIF_PAGE | SIF_RANGE;
    GetScrollInfo(Wnd, SB_VERT, &Info);
    // The lower bound keeps a short text's range just under its page: with a client height of 300,
    // lines of 16 and a unit of 1, NMax is 283 and NPage 284, so there is nothing to scroll.
    NMax = Max(static_cast<Integer>(static_cast<int64_t>(TotalLines) * FLineHeight / FVScrollUnit),
               ClientH - FLineHeight - 1);
    // Without automatic bars the range always exceeds the page, so the bar stays.
    if (!HasOption(rmoAutoScrollBars) && NMax < ClientH) ++NMax;
    NPage = Max((ClientH - FLineHeight) / FVScrollUnit, 0);
    if (Info.nMax != NMax || static_cast<Integer>(Info.nPage) != NPage || Info.nMin != 0) {
      Info.fMask = SIF_PAGE | SIF_RANGE;
      Info.nMin = 0;
      Info.nMax = NMax;
      Info.nPage = static_cast<Cardinal>(NPage);
      SetScrollInfo(Wnd, SB_VERT, &Info, true);
    }
  }
  // A bar that appeared or vanished changed the client width.
  if (getClientWidth() != FLineBitmapWidth) {
    FClientWidthChanged = true;
    // The line bitmap follows the new width before anything is laid out or painted with it.
    // Wrapped, centred and right-aligned lines depend on that width and need a reformat; for
    // others the horizontal range is enough.
    RecreateLineBitmap();
    if (FWordWrap || FAlignment != taLeftJustify) {
      Reformat();
      Invalidate();
    } else {
      setHScrollParams();
    }
    if (!HasVertBar() || NMax < NPage) setTopLine(0);
  }
  FScrollParamsGuard = false;
}

void TRiloMemo::setHScrollParams() {
  FHScrollUnit =
      static_cast<Integer>((static_cast<int64_t>(FWidestWidth) + FLeftMargin + FRightMargin) / kScrollRangeLimit + 1);
  // Saved and restored rather than cleared, because setVScrollParams calls this with the guard
  // already raised and still needs it afterwards.
  const Boolean OldGuard = FScrollParamsGuard;
  FScrollParamsGuard = true;
  if (HandleAllocated() && HasHorzBar()) {
    const Integer ClientW = getClientWidth();
    const Integer NPage = Max((ClientW - FLeftMargin - FRightMargin) / FHScrollUnit, 0);
    // A bar's last position is nMax - nPage + 1, which here equals the overflow in units. Text
    // 1000 wide with margins of 5 and 5 in a client width of 400 gives NPage 390, NMax 999 and a
    // last position of 610.
    Integer NMax = Max((FLeftMargin + FWidestWidth + FRightMargin - ClientW) / FHScrollUnit, 0) + NPage - 1;
    if (FWordWrap) NMax = NPage - 1;
    if (!HasOption(rmoAutoScrollBars)) ++NMax;
    if (FAlignment == taCenter || FAlignment == taRightJustify) NMax = NPage;
    SCROLLINFO Info;
    Info.fMask = SIF_PAGE | SIF_RANGE;
    Info.nMin = 0;
    Info.nMax = NMax;
    Info.nPage = static_cast<Cardinal>(NPage);
    SetScrollInfo(getHandle(), SB_HORZ, &Info, false);
    if (NMax < NPage) setDisplayLeft(0);
  }
  // The extra one counts the line cut off at the bottom: 300 / 16 + 1 = 19.
  FVisibleLines = FLineHeight > 0 ? getClientHeight() / FLineHeight + 1 : 1;
  FScrollParamsGuard = OldGuard;
}

void TRiloMemo::UpdateScrollPos(Boolean Vertical) {
  if (!HandleAllocated()) return;
  if (Vertical) {
    if (HasVertBar()) SetScrollPos(getHandle(), SB_VERT, FTopOrigin / Max(FVScrollUnit, 1), true);
  } else {
    if (HasHorzBar()) SetScrollPos(getHandle(), SB_HORZ, FDisplayLeft / Max(FHScrollUnit, 1), true);
  }
}

Integer TRiloMemo::getTopLine() {
  // With a window the navigator holds the top line; before that it is derived from the pixel
  // origin.
  if (HandleAllocated() && FTopLine != nullptr) return FTopLine->GetLineNb();
  return FLineHeight > 0 ? FTopOrigin / FLineHeight : 0;
}

void TRiloMemo::SetTopLeft(Integer Top, Integer Left) {
  Integer Dx = 0;
  Integer Dy = 0;
  if (Left != FDisplayLeft) {
    // The offset is old minus new, the distance the content moves: scrolling right from 0 to 40
    // gives -40, and the caret and its remembered x shift with the text.
    Dx = FDisplayLeft - Left;
    FCaretX += Dx;
    if (FRememberedX != MinInt) FRememberedX += Dx;
    FDisplayLeft = Left;
    UpdateScrollPos(false);
  }
  if (Top != FTopOrigin) {
    Dy = FTopOrigin - Top;
    FTopOrigin = Top;
    if (HandleAllocated() && FTopLine != nullptr && FLineHeight > 0) FTopLine->SetLineNb(Top / FLineHeight);
    FCaretY += Dy;
    UpdateScrollPos(true);
  }
  // Without a window the new origin is kept, but nothing is scrolled and no event is sent.
  if (!HandleAllocated() || (Dx == 0 && Dy == 0)) return;
  if (Dx < -32768 || Dx > 32767 || Dy < -32768 || Dy > 32767)
    Invalidate();
  else
    ScrollWindow(getHandle(), Dx, Dy, nullptr, nullptr);
  if (Focused()) PlaceCaret();
  if (Dx != 0 && OnHScroll) OnHScroll(this);
  if (Dy != 0) {
    if (HasListeners()) Perform(RM_VSCROLLED, 0, 0);
    if (OnVScroll) OnVScroll(this);
  }
}
