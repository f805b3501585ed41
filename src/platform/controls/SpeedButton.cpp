/*
 * Paints a button straight onto its parent and keeps two separate states: FDown, which lasts and
 * belongs to the group logic, and FPressed, which follows the mouse during a left-button drag.
 * Either one makes Paint draw the button sunk. A group has no object of its own: its members are
 * found by walking the parent's controls for speed buttons with the same non-zero FGroupIndex.
 * Mouse and accelerator both end in Click, which changes FDown before the inherited Click runs.
 */
#include "platform/controls/SpeedButton.h"

#include "platform/controls/ControlDrawing.h"
#include "platform/gdi/Gdi.h"
#include "platform/graphics/Bitmap.h"

TSpeedButton::TSpeedButton(TComponent* AOwner) : TGraphicControl(AOwner), FGlyph(new TBitmap) {
  FDoubleClicks = false;
  FWidth = 23;
  FHeight = 22;
  AddMessageHandler(CM_DIALOGCHAR, &TSpeedButton::CMDialogChar);
  AddMessageHandler(CM_MOUSEENTER, &TSpeedButton::CMMouseEnter);
  AddMessageHandler(CM_MOUSELEAVE, &TSpeedButton::CMMouseLeave);
}

TSpeedButton::~TSpeedButton() { delete FGlyph; }

void TSpeedButton::setGroupIndex(Integer Value) {
  if (Value == FGroupIndex) return;
  FGroupIndex = Value;
  // Without a group nothing could raise the button again, so leaving the group clears the down
  // state.
  if (FGroupIndex == 0 && FDown) {
    FDown = false;
    Invalidate();
  }
}

void TSpeedButton::RaiseOthers() {
  if (!FParent || FGroupIndex == 0) return;
  for (Integer I = 0; I < FParent->ControlCount(); ++I) {
    auto* B = dynamic_cast<TSpeedButton*>(FParent->Controls(I));
    if (B && B != this && B->FGroupIndex == FGroupIndex && B->FDown) {
      // FDown is written directly because setDown(false) refuses to raise a down button while
      // FAllowAllUp is false.
      B->FDown = false;
      B->Invalidate();
    }
  }
}

void TSpeedButton::setDown(Boolean Value) {
  if (FGroupIndex == 0) Value = false;
  if (Value == FDown) return;
  if (FDown && !FAllowAllUp) return;  // one of the group stays down
  FDown = Value;
  // FDown is set first, then the others are raised, so the group ends with this button as the one
  // down.
  if (Value) RaiseOthers();
  Invalidate();
}

void TSpeedButton::setAllowAllUp(Boolean Value) {
  FAllowAllUp = Value;
  // The whole group shares the setting.
  if (!FParent || FGroupIndex == 0) return;
  for (Integer I = 0; I < FParent->ControlCount(); ++I)
    if (auto* B = dynamic_cast<TSpeedButton*>(FParent->Controls(I)); B && B->FGroupIndex == FGroupIndex)
      B->FAllowAllUp = Value;
}

void TSpeedButton::setFlat(Boolean Value) {
  if (Value == FFlat) return;
  FFlat = Value;
  Invalidate();
}

void TSpeedButton::setGlyph(TBitmap* Value) {
  if (Value)
    FGlyph->Assign(Value);
  else
    FGlyph->setSize(0, 0);
  Invalidate();
}

void TSpeedButton::setSpacing(Integer Value) {
  if (Value == FSpacing) return;
  FSpacing = Value;
  Invalidate();
}

void TSpeedButton::Click() {
  if (!FEnabled) return;
  if (FGroupIndex != 0) {
    // A down button whose group does not allow all up keeps its state, but the click is still
    // passed on below.
    if (FDown && FAllowAllUp)
      setDown(false);
    else if (!FDown)
      setDown(true);
  }
  TGraphicControl::Click();
}

void TSpeedButton::MouseDown(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) {
  TGraphicControl::MouseDown(Button, Shift, X, Y);
  if (Button != mbLeft || !FEnabled) return;
  FDragging = true;
  FPressed = true;
  Invalidate();
}

void TSpeedButton::MouseMove(TShiftState Shift, Integer X, Integer Y) {
  TGraphicControl::MouseMove(Shift, X, Y);
  if (!FDragging) return;
  // Dragging off the button lifts it and dragging back sinks it again; FDragging stays set until
  // the release.
  const bool Inside = X >= 0 && Y >= 0 && X < FWidth && Y < FHeight;
  if (Inside != FPressed) {
    FPressed = Inside;
    Invalidate();
  }
}

void TSpeedButton::MouseUp(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) {
  // TControl clicks on a release inside after a press inside.
  if (Button == mbLeft && FDragging) {
    // The drag state is cleared before the inherited call, so a click handler run from there finds
    // the button no longer pressed.
    FDragging = false;
    FPressed = false;
    Invalidate();
  }
  TGraphicControl::MouseUp(Button, Shift, X, Y);
}

void TSpeedButton::CMDialogChar(TMessage& Message) {
  if (IsAccel(static_cast<Word>(Message.WParam), FText) && FEnabled && Showing()) {
    Click();
    Message.Result = 1;
  }
}

void TSpeedButton::CMMouseEnter(TMessage&) {
  FMouseIn = true;
  if (FFlat) Invalidate();
}

void TSpeedButton::CMMouseLeave(TMessage&) {
  FMouseIn = false;
  if (FFlat) Invalidate();
}

void TSpeedButton::Paint() {
  TCanvas* C = getCanvas();
  TRect R = ClientRect();
  const bool Sunk = FPressed || FDown;
  // A flat button at rest, or a disabled one under the mouse, is just a patch in the parent's
  // colour.
  if (FFlat && !Sunk && !(FMouseIn && FEnabled)) {
    C->getBrush()->setStyle(bsSolid);
    C->getBrush()->setColor(FParent ? FParent->getColor() : clBtnFace);
    C->FillRect(R);
  } else {
    DrawButtonFace(C, R, Sunk, false, FFlat);
    if (FDown && !FPressed) {
      // A button that stays down has a lighter face.
      C->getBrush()->setColor(RGB(235, 233, 228));
      C->FillRect(R);
    }
  }
  // The content moves one pixel right and down with the sunk face.
  if (Sunk) R = TRect(R.Left + 1, R.Top + 1, R.Right + 1, R.Bottom + 1);
  C->setFont(FFont);
  const Integer GW = FGlyph->Empty() ? 0 : FGlyph->getWidth();
  const Integer TextW = FText.empty() ? 0 : C->TextWidth(StripAccelerator(FText));
  const Integer Gap = GW > 0 && TextW > 0 ? FSpacing : 0;
  // Glyph, gap and text are centred as one block: 16 + 4 + 30 in a width of 80 starts at 15. The
  // gap counts only when both glyph and text are present.
  Integer X = R.Left + (R.Width() - (GW + Gap + TextW)) / 2;
  if (GW > 0) {
    const Integer GH = FGlyph->getHeight(), Y = R.Top + (R.Height() - GH) / 2;
    const TColor Transparent = FGlyph->getCanvas()->Pixels(0, GH - 1);
    for (Integer J = 0; J < GH; ++J)
      for (Integer I = 0; I < GW; ++I) {
        const TColor P = FGlyph->getCanvas()->Pixels(I, J);
        // A disabled button shows the glyph as a one-colour silhouette, since each pixel that is
        // not transparent turns grey.
        if (P != Transparent) C->setPixels(X + I, Y + J, FEnabled ? P : clGrayText);
      }
    X += GW + Gap;
  }
  if (TextW > 0) DrawCaption(C, TRect(X, R.Top, X + TextW + 1, R.Bottom), FText, DT_SINGLELINE | DT_VCENTER | DT_LEFT, FEnabled);
}
