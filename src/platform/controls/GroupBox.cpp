/*
 * Draws an etched frame with its title set into the top edge, keeps child controls clear of both,
 * and passes the title's accelerator on to a control inside.
 */
#include "platform/controls/GroupBox.h"

#include "platform/controls/ControlDrawing.h"
#include "platform/gdi/DrawText.h"

TGroupBox::TGroupBox(TComponent* AOwner) : TCustomControl(AOwner) {
  FWidth = 185;
  FHeight = 105;
  AddMessageHandler(CM_DIALOGCHAR, &TGroupBox::CMDialogChar);
}

// Also selects FFont into the canvas; Paint relies on that when it measures the title.
Integer TGroupBox::TitleHeight() {
  getCanvas()->setFont(FFont);
  return getCanvas()->TextHeight("Ag");
}

void TGroupBox::AdjustClientRect(TRect& Rect) {
  // Without a window there is no canvas to measure on, so 14 stands in.
  const Integer H = HandleAllocated() ? TitleHeight() : 14;
  Rect = TRect(Rect.Left + 2, Rect.Top + H + 2, Rect.Right - 2, Rect.Bottom - 2);
}

void TGroupBox::Paint() {
  TCanvas* C = getCanvas();
  C->getBrush()->setStyle(bsSolid);
  C->getBrush()->setColor(FColor);
  C->FillRect(ClientRect());
  const Integer H = TitleHeight();
  // An etched frame, its top edge through the middle of the title.
  TRect Frame(0, H / 2, getClientWidth(), getClientHeight());
  TRect Outer = Frame;
  Frame3D(C, Outer, clBtnShadow, clBtnHighlight, 1);
  TRect Inner(Frame.Left + 1, Frame.Top + 1, Frame.Right, Frame.Bottom);
  Frame3D(C, Inner, clBtnHighlight, clBtnShadow, 1);
  if (FText.empty()) return;
  // Measured without the '&', which takes no room on screen. A text 40 wide clears 8 to 52 and
  // starts at 10.
  const std::string Shown = StripAccelerator(FText);
  const Integer W = C->TextWidth(Shown);
  const TRect Title(8, 0, 8 + W + 4, H);
  C->getBrush()->setColor(FColor);
  C->FillRect(Title);
  DrawCaption(C, TRect(Title.Left + 2, 0, Title.Right, H), FText, DT_SINGLELINE | DT_LEFT, FEnabled);
}

void TGroupBox::CMDialogChar(TMessage& Message) {
  if (!IsAccel(static_cast<Word>(Message.WParam), FText) || !CanFocus()) return;
  if (TWinControl* First = FindNextControl(nullptr, true, true, false)) {
    First->SetFocus();
    // Set only when a control took the focus; otherwise the character stays unanswered.
    Message.Result = 1;
  }
}
