/*
 * Scrolls a container by moving its children. Arrow, thumb and wheel messages end in
 * TControlScrollBar::setPosition, which clamps the position, has the box shift its children
 * through ScrollBy and then calls UpdateScrollBars to set the window's bars. Changes to the
 * children or to the box's size also lead to UpdateScrollBars, which works out the ranges again.
 * FUpdating, shared by ScrollBy and UpdateScrollBars, keeps these calls from nesting while
 * children or bars are half updated.
 */
#include "platform/controls/ScrollBox.h"

#include <algorithm>

#include "platform/win/ScrollBars.h"
#include "platform/win/Window.h"

// ---- TControlScrollBar ------------------------------------------------------------

Integer TControlScrollBar::MaxPosition() const {
  const Integer Client = FBar == SB_HORZ ? FControl->getClientWidth() : FControl->getClientHeight();
  // 0 when everything fits. A range of 500 in a client size of 200 gives 300.
  return std::max(FRange - Client, 0);
}

Boolean TControlScrollBar::IsScrollBarVisible() const {
  if (!FVisible) return false;
  const Integer Client = FBar == SB_HORZ ? FControl->getClientWidth() : FControl->getClientHeight();
  return FRange > Client;
}

void TControlScrollBar::setPosition(Integer Value) {
  Value = std::clamp(Value, 0, MaxPosition());
  if (Value == FPosition) return;
  // The children move against the position: going from 0 to 40 gives -40, which shifts them up or
  // left.
  const Integer Delta = FPosition - Value;
  // Stored before the children move, because ScrollBy can set off an alignment at its end, and
  // UpdateScrollBars then adds FPosition to the children's new places.
  FPosition = Value;
  if (FBar == SB_HORZ)
    FControl->ScrollBy(Delta, 0);
  else
    FControl->ScrollBy(0, Delta);
  FControl->UpdateScrollBars();
}

void TControlScrollBar::setRange(Integer Value) {
  Value = std::max(Value, 0);
  if (Value == FRange) return;
  // With AutoScroll on, UpdateScrollBars computes the range anew, so a value set here lasts only
  // with AutoScroll off.
  FRange = Value;
  FControl->UpdateScrollBars();
}

void TControlScrollBar::setMargin(Integer Value) {
  FMargin = std::max(Value, 0);
  FControl->UpdateScrollBars();
}

void TControlScrollBar::setVisible(Boolean Value) {
  if (Value == FVisible) return;
  FVisible = Value;
  FControl->UpdateScrollBars();
}

void TControlScrollBar::Scroll(Integer Code, Integer Pos) {
  const Integer Client = FBar == SB_HORZ ? FControl->getClientWidth() : FControl->getClientHeight();
  // A page is nine tenths of the client size, so some of the old view stays visible: 180 of 200
  // pixels. Steps past either end are harmless, since setPosition clamps them.
  const Integer Page = std::max(Client * 9 / 10, 1);
  switch (Code) {
    case SB_LINEUP: setPosition(FPosition - FIncrement); break;
    case SB_LINEDOWN: setPosition(FPosition + FIncrement); break;
    case SB_PAGEUP: setPosition(FPosition - Page); break;
    case SB_PAGEDOWN: setPosition(FPosition + Page); break;
    case SB_THUMBTRACK:
      if (FTracking) setPosition(Pos);
      break;
    case SB_THUMBPOSITION: setPosition(Pos); break;
    case SB_TOP: setPosition(0); break;
    case SB_BOTTOM: setPosition(MaxPosition()); break;
    default: break;
  }
}

// ---- TScrollBox ----------------------------------------------------------------------

TScrollBox::TScrollBox(TComponent* AOwner)
    : TCustomControl(AOwner), FHorz(new TControlScrollBar(this, SB_HORZ)), FVert(new TControlScrollBar(this, SB_VERT)) {
  FWidth = 185;
  FHeight = 41;
  AddMessageHandler(WM_HSCROLL, &TScrollBox::WMHScroll);
  AddMessageHandler(WM_VSCROLL, &TScrollBox::WMVScroll);
  AddMessageHandler(WM_MOUSEWHEEL, &TScrollBox::WMMouseWheel);
}

TScrollBox::~TScrollBox() {
  delete FHorz;
  delete FVert;
}

void TScrollBox::CreateParams(TCreateParams& Params) {
  TCustomControl::CreateParams(Params);
  if (FBorderStyle == bsSingle) {
    if (FCtl3D)
      Params.ExStyle |= WS_EX_CLIENTEDGE;
    else
      Params.Style |= WS_BORDER;
  }
}

void TScrollBox::CreateHandle() {
  TCustomControl::CreateHandle();
  // Ranges and positions set before the window existed are held only in the fields; this hands
  // them to the new window.
  UpdateScrollBars();
}

void TScrollBox::setAutoScroll(Boolean Value) {
  if (Value == FAutoScroll) return;
  FAutoScroll = Value;
  UpdateScrollBars();
}

void TScrollBox::setBorderStyle(TBorderStyle Value) {
  if (Value == FBorderStyle) return;
  FBorderStyle = Value;
  // The border is a window style chosen in CreateParams, so the window has to be made again.
  RecreateWnd();
}

void TScrollBox::Paint() {
  TCanvas* C = getCanvas();
  C->getBrush()->setStyle(bsSolid);
  C->getBrush()->setColor(FColor);
  C->FillRect(ClientRect());
}

void TScrollBox::ScrollBy(Integer DeltaX, Integer DeltaY) {
  if (DeltaX == 0 && DeltaY == 0) return;
  // Without the flag, a child's change of bounds could start a range computation while some
  // children have moved and others have not. It is cleared before EnableAlign so that an alignment
  // started there can update the bars.
  FUpdating = true;
  DisableAlign();
  for (Integer I = 0; I < ControlCount(); ++I) {
    TControl* C = Controls(I);
    C->SetBounds(C->getLeft() + DeltaX, C->getTop() + DeltaY, C->getWidth(), C->getHeight());
  }
  FUpdating = false;
  EnableAlign();
  Invalidate();
}

void TScrollBox::ScrollInView(TControl* AControl) {
  if (!AControl || !ContainsControl(AControl) || AControl == this) return;
  // The control's rectangle in the box's client coordinates.
  const TPoint TopLeft = ScreenToClient(AControl->ClientToScreen(TPoint(0, 0)));
  const TRect R(TopLeft.X, TopLeft.Y, TopLeft.X + AControl->getWidth(), TopLeft.Y + AControl->getHeight());
  // Gives how far to scroll along one axis, 0 when the control already shows whole. In a size of
  // 100, a control from 130 to 150 gives min(50, 130) = 50 and ends at the far edge. One from 20
  // to 170 does not fit and gives min(70, 20) = 20, so that its near edge shows.
  auto Needed = [](Integer Lo, Integer Hi, Integer Size) {
    if (Lo < 0) return Lo;
    if (Hi > Size) return std::min(Hi - Size, Lo);
    return 0;
  };
  const Integer DX = Needed(R.Left, R.Right, getClientWidth()), DY = Needed(R.Top, R.Bottom, getClientHeight());
  if (DX) FHorz->setPosition(FHorz->FPosition + DX);
  if (DY) FVert->setPosition(FVert->FPosition + DY);
}

void TScrollBox::ChildrenChanged() {
  if (!FUpdating) UpdateScrollBars();
}

void TScrollBox::ChildBoundsChanged(TControl* Child) {
  (void)Child;
  ChildrenChanged();
}

void TScrollBox::AlignControls() {
  TCustomControl::AlignControls();
  ChildrenChanged();
}

void TScrollBox::Resize() {
  UpdateScrollBars();
  TCustomControl::Resize();
}

void TScrollBox::UpdateScrollBars() {
  if (FUpdating) return;
  // Setting a bar can change the client area and so call Resize, which would come back here.
  FUpdating = true;
  if (FAutoScroll) {
    // Extents at position 0: children stand where they show now, plus how far
    // the box has scrolled.
    Integer Right = 0, Bottom = 0;
    for (Integer I = 0; I < ControlCount(); ++I) {
      TControl* C = Controls(I);
      // Aligned children take their bounds from the client area, so they must not enlarge the
      // range.
      if (!C->getVisible() || C->getAlign() != alNone) continue;
      // Adding the position undoes the scrolling: a child 300 wide, scrolled to Left -40 at
      // position 40, still ends at 300.
      Right = std::max(Right, C->getLeft() + C->getWidth() + FHorz->FPosition);
      Bottom = std::max(Bottom, C->getTop() + C->getHeight() + FVert->FPosition);
    }
    FHorz->FRange = Right > 0 ? Right + FHorz->FMargin : 0;
    FVert->FRange = Bottom > 0 ? Bottom + FVert->FMargin : 0;
  }
  if (HandleAllocated()) {
    // Two rounds: one bar showing can make the other one necessary.
    for (Integer Round = 0; Round < 2; ++Round)
      for (TControlScrollBar* B : {FHorz, FVert}) {
        SCROLLINFO Info;
        Info.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
        Info.nMin = 0;
        const Integer Client = B->FBar == SB_HORZ ? getClientWidth() : getClientHeight();
        const bool Show = B->FVisible && B->FRange > Client;
        // A bar's last thumb position is nMax - nPage + 1, which here equals MaxPosition: 499 -
        // 200 + 1 = 300 for a range of 500 and a client size of 200. An empty range, 0 to 0, hides
        // the bar.
        Info.nMax = Show ? B->FRange - 1 : 0;
        Info.nPage = Show ? static_cast<Cardinal>(std::max(Client, 1)) : 0;
        Info.nPos = B->FPosition;
        SetScrollInfo(FHandle, B->FBar, &Info, true);
      }
  }
  // Cleared before the loop below, because setPosition calls this method again to show the
  // corrected position. That ends, since a corrected position is no longer above its maximum.
  FUpdating = false;
  // A larger client area (a bar went) can leave the children scrolled too far.
  for (TControlScrollBar* B : {FHorz, FVert})
    if (B->FPosition > B->MaxPosition()) B->setPosition(B->MaxPosition());
}

void TScrollBox::WMHScroll(TMessage& Message) {
  FHorz->Scroll(LoWord(Message.WParam), static_cast<Integer>(HiWord(Message.WParam)));
}

void TScrollBox::WMVScroll(TMessage& Message) {
  FVert->Scroll(LoWord(Message.WParam), static_cast<Integer>(HiWord(Message.WParam)));
}

void TScrollBox::WMMouseWheel(TMessage& Message) {
  const Integer Delta = GetWheelDeltaWParam(Message.WParam);
  // Without a vertical bar to move, the wheel scrolls sideways even without Shift.
  const bool Sideways = (Message.WParam & MK_SHIFT) != 0 || !FVert->IsScrollBarVisible();
  TControlScrollBar* B = Sideways ? FHorz : FVert;
  // One notch is WHEEL_DELTA, worth three increments: with the default of 8, a notch away from the
  // user lowers the position by 24. Multiplying before dividing keeps the part notches of fine
  // wheels: a delta of 40 still gives 8 pixels.
  B->setPosition(B->FPosition - Delta * 3 * B->FIncrement / WHEEL_DELTA);
  Message.Result = 1;
}
