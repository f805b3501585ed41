/*
 * Draws a caption and, with AutoSize, keeps the control as large as that text. Changes of text,
 * font or wrapping go through AdjustBounds, while sizes set from outside are corrected in
 * SetBounds; both measure with the same flags that Paint draws with. The accelerator hands focus
 * to a linked control, whose removal is tracked by free notification.
 */
#include "platform/controls/Label.h"

#include "platform/controls/ControlDrawing.h"
#include "platform/gdi/Gdi.h"
#include "platform/win/Painting.h"

TLabel::TLabel(TComponent* AOwner) : TGraphicControl(AOwner) {
  FWidth = 65;
  FHeight = 17;
  AddMessageHandler(CM_DIALOGCHAR, &TLabel::CMDialogChar);
  AddMessageHandler(CM_FONTCHANGED, &TLabel::CMFontChanged);
  AddMessageHandler(CM_TEXTCHANGED, &TLabel::CMTextChanged);
}

Cardinal TLabel::Format() const {
  Cardinal F = DT_EXPANDTABS;
  F |= FAlignment == taCenter ? DT_CENTER : FAlignment == taRightJustify ? DT_RIGHT : DT_LEFT;
  if (FWordWrap) F |= DT_WORDBREAK;
  if (!FShowAccelChar) F |= DT_NOPREFIX;
  return F;
}

namespace {

// The size of a label's text, measured on a screen DC (the label needs no window for it).
TSize TextSize(TFont* Font, const std::string& Caption, Integer Width, Cardinal Format) {
  HDC DC = CreateScreenDC();
  HGDIOBJ Old = SelectObject(DC, Font->Handle());
  RECT R(0, 0, Width, 0);
  // An empty caption is measured as a space, so the label keeps a line's height.
  const std::string Text = Caption.empty() ? std::string(" ") : Caption;
  DrawText(DC, Text.c_str(), -1, &R, Format | DT_CALCRECT);
  // The font must be out of the DC before the DC is deleted.
  SelectObject(DC, Old);
  DeleteDC(DC);
  return TSize{R.Width(), R.Height()};
}

}  // namespace

void TLabel::AdjustBounds() {
  if (!FAutoSize || IsLoading()) return;
  const TSize S = TextSize(FFont, FText, FWordWrap ? FWidth : 0, Format());
  Integer Left = FLeft;
  // The aligned edge stays put. At left 10 and width 65, a text 40 wide moves a right-justified
  // label to 35, so it still ends at 75; a centred one moves to 22.
  if (!FWordWrap && FAlignment == taRightJustify) Left = FLeft + FWidth - S.cx;
  if (!FWordWrap && FAlignment == taCenter) Left = FLeft + (FWidth - S.cx) / 2;
  FAdjusting = true;
  TGraphicControl::SetBounds(Left, FTop, FWordWrap ? FWidth : S.cx, S.cy);
  FAdjusting = false;
}

void TLabel::SetBounds(Integer ALeft, Integer ATop, Integer AWidth, Integer AHeight) {
  if (FAutoSize && !FAdjusting && !IsLoading()) {
    // When wrapping, the given width is kept and decides the height; otherwise the text sets both.
    const TSize S = TextSize(FFont, FText, FWordWrap ? AWidth : 0, Format());
    if (!FWordWrap) AWidth = S.cx;
    AHeight = S.cy;
  }
  TGraphicControl::SetBounds(ALeft, ATop, AWidth, AHeight);
}

void TLabel::setAlignment(TAlignment Value) {
  if (Value == FAlignment) return;
  FAlignment = Value;
  Invalidate();
}

void TLabel::setLayout(TTextLayout Value) {
  if (Value == FLayout) return;
  FLayout = Value;
  Invalidate();
}

void TLabel::setAutoSize(Boolean Value) {
  if (Value == FAutoSize) return;
  FAutoSize = Value;
  // Switching off leaves the current size, as AdjustBounds then returns at once.
  AdjustBounds();
}

void TLabel::setWordWrap(Boolean Value) {
  if (Value == FWordWrap) return;
  FWordWrap = Value;
  AdjustBounds();
  Invalidate();
}

void TLabel::setTransparent(Boolean Value) {
  if (Value == FTransparent) return;
  FTransparent = Value;
  Invalidate();
}

void TLabel::setShowAccelChar(Boolean Value) {
  if (Value == FShowAccelChar) return;
  FShowAccelChar = Value;
  // Whether '&' is shown or taken as a mark changes the text's width.
  AdjustBounds();
  Invalidate();
}

void TLabel::setFocusControl(TWinControl* Value) {
  if (Value == FFocusControl) return;
  // The notification is moved from the old control to the new one, so that Notification can clear
  // the pointer before it dangles.
  if (FFocusControl) FFocusControl->RemoveFreeNotification(this);
  FFocusControl = Value;
  if (Value) Value->FreeNotification(this);
}

void TLabel::Notification(TComponent* AComponent, TOperation Operation) {
  TGraphicControl::Notification(AComponent, Operation);
  if (Operation == opRemove && AComponent == FFocusControl) FFocusControl = nullptr;
}

void TLabel::Paint() {
  TCanvas* C = getCanvas();
  const TRect R = ClientRect();
  if (!FTransparent) {
    C->getBrush()->setStyle(bsSolid);
    C->getBrush()->setColor(FColor);
    C->FillRect(R);
  }
  C->setFont(FFont);
  RECT Box = R;
  if (FLayout != tlTop) {
    RECT Calc(0, 0, R.Width(), 0);
    DrawText(C->getHandle(), FText.c_str(), -1, &Calc, Format() | DT_CALCRECT);
    // In a height of 40 with text 13 high, 27 is free: centred text starts at 13, bottom text at
    // 27.
    const Integer Free = R.Height() - Calc.Height();
    Box.Top += FLayout == tlCenter ? Free / 2 : Free;
  }
  DrawCaption(C, Box, FText, Format(), FEnabled);
}

void TLabel::CMDialogChar(TMessage& Message) {
  if (!FFocusControl || !FShowAccelChar || !IsAccel(static_cast<Word>(Message.WParam), FText)) return;
  // A control that cannot take focus leaves the character unanswered.
  if (!FFocusControl->CanFocus()) return;
  FFocusControl->SetFocus();
  Message.Result = 1;
}

void TLabel::CMFontChanged(TMessage& Message) {
  TGraphicControl::CMFontChanged(Message);
  AdjustBounds();
}

void TLabel::CMTextChanged(TMessage& Message) {
  (void)Message;
  AdjustBounds();
  Invalidate();
}
