/*
 * Draws a panel's background, frame, bevels and caption, and keeps the area left to child controls
 * in step with them. Setters that change the edges go through Changed, which lays the children out
 * again and repaints.
 */
#include "platform/controls/Panel.h"

#include <algorithm>

#include "platform/controls/ControlDrawing.h"
#include "platform/gdi/DrawText.h"

TPanel::TPanel(TComponent* AOwner) : TCustomControl(AOwner) {
  FWidth = 185;
  FHeight = 41;
  FColor = clBtnFace;
  FParentColor = false;
}

void TPanel::Changed() {
  Realign();
  Invalidate();
}

void TPanel::setBevelOuter(TBevelCut Value) {
  if (Value == FBevelOuter) return;
  FBevelOuter = Value;
  Changed();
}

void TPanel::setBevelInner(TBevelCut Value) {
  if (Value == FBevelInner) return;
  FBevelInner = Value;
  Changed();
}

void TPanel::setBevelWidth(Integer Value) {
  // Clamped before the comparison, so setting 0 on a width of 1 changes nothing and causes no
  // repaint.
  Value = std::max(Value, 1);
  if (Value == FBevelWidth) return;
  FBevelWidth = Value;
  Changed();
}

void TPanel::setBorderWidth(Integer Value) {
  Value = std::max(Value, 0);
  if (Value == FBorderWidth) return;
  FBorderWidth = Value;
  Changed();
}

void TPanel::setBorderStyle(TBorderStyle Value) {
  if (Value == FBorderStyle) return;
  FBorderStyle = Value;
  Changed();
}

void TPanel::setAlignment(TAlignment Value) {
  if (Value == FAlignment) return;
  FAlignment = Value;
  // The caption's alignment takes no room from the children, so a repaint is enough.
  Invalidate();
}

// Must add up the same edges that Paint draws, or children would cover them. With a single border,
// both bevels 2 wide and a BorderWidth of 3, D is 3 + 1 + 2 + 2 = 8, and a 185 by 41 rectangle
// becomes (8, 8, 177, 33).
void TPanel::AdjustClientRect(TRect& Rect) {
  Integer D = FBorderWidth;
  if (FBorderStyle == bsSingle) ++D;
  if (FBevelOuter != bvNone) D += FBevelWidth;
  if (FBevelInner != bvNone) D += FBevelWidth;
  Rect = TRect(Rect.Left + D, Rect.Top + D, Rect.Right - D, Rect.Bottom - D);
}

void TPanel::Paint() {
  TCanvas* C = getCanvas();
  TRect R = ClientRect();
  C->getBrush()->setStyle(bsSolid);
  C->getBrush()->setColor(FColor);
  C->FillRect(R);
  if (FBorderStyle == bsSingle) Frame3D(C, R, clWindowFrame, clWindowFrame, 1);
  DrawBevel(C, R, FBevelOuter, FBevelWidth);
  R = TRect(R.Left + FBorderWidth, R.Top + FBorderWidth, R.Right - FBorderWidth, R.Bottom - FBorderWidth);
  DrawBevel(C, R, FBevelInner, FBevelWidth);
  if (FText.empty()) return;
  C->setFont(FFont);
  const Cardinal Align = FAlignment == taCenter ? DT_CENTER : FAlignment == taRightJustify ? DT_RIGHT : DT_LEFT;
  DrawCaption(C, R, FText, DT_SINGLELINE | DT_VCENTER | DT_EXPANDTABS | Align, FEnabled);
}
