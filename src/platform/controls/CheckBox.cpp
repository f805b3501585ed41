/*
 * Paints check boxes and radio buttons and turns keys into state changes. The shared base draws
 * background, mark and caption and sends Space and the accelerator to Toggle; each descendant
 * supplies its own Toggle and PaintMark. Toggle ends in setState or setChecked, which store the
 * value, ask for a repaint and then run the click event, so a change made from code can raise it
 * too. Radio buttons with the same parent form one group.
 */
#include "platform/controls/CheckBox.h"

#include <cmath>

#include "platform/controls/ControlDrawing.h"
#include "platform/gdi/Gdi.h"
#include "platform/win/VirtualKeys.h"

// ---- TButtonControl ---------------------------------------------------------------

TButtonControl::TButtonControl(TComponent* AOwner) : TCustomControl(AOwner) {
  FWidth = 97;
  FHeight = 17;
  FTabStop = true;
  FDoubleClicks = false;
  AddMessageHandler(CM_DIALOGCHAR, &TButtonControl::CMDialogChar);
}

void TButtonControl::Paint() {
  TCanvas* C = getCanvas();
  const TRect R = ClientRect();
  C->getBrush()->setStyle(bsSolid);
  C->getBrush()->setColor(FColor);
  C->FillRect(R);
  const Integer Top = (R.Height() - MarkSize) / 2;
  PaintMark(C, TRect(0, Top, MarkSize, Top + MarkSize));
  C->setFont(FFont);
  RECT Calc(0, 0, 0, 0);
  DrawText(C->getHandle(), FText.c_str(), -1, &Calc, DT_SINGLELINE | DT_CALCRECT);
  const Integer TextLeft = MarkSize + 5, TextTop = (R.Height() - Calc.Height()) / 2;
  const TRect Text(TextLeft, TextTop, std::min<Integer>(R.Right, TextLeft + Calc.Width() + 1), TextTop + Calc.Height());
  DrawCaption(C, Text, FText, DT_SINGLELINE | DT_LEFT, FEnabled);
  // The caption can be as tall as the control or taller, so the box is clamped: at height 17, a 13
  // pixel text gives 1 to 16 and a 17 pixel text 0 to 17.
  if (Focused() && !FText.empty())
    DrawFocusBox(C, TRect(Text.Left - 2, std::max(Text.Top - 1, 0), Text.Right + 1, std::min(Text.Bottom + 1, R.Bottom)));
}

void TButtonControl::MouseDown(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) {
  if (Button == mbLeft && FEnabled && CanFocus() && !Focused()) SetFocus();
  TCustomControl::MouseDown(Button, Shift, X, Y);
}

void TButtonControl::KeyUp(Word& Key, TShiftState Shift) {
  TCustomControl::KeyUp(Key, Shift);
  if (Key == VK_SPACE && FEnabled) Toggle();
}

void TButtonControl::WindowFocusIn() {
  Invalidate();
}

void TButtonControl::WindowFocusOut() {
  Invalidate();
}

void TButtonControl::CMDialogChar(TMessage& Message) {
  if (!IsAccel(static_cast<Word>(Message.WParam), FText) || !CanFocus()) return;
  SetFocus();
  // The focus may not have arrived, or may have moved on; then the state stays as it is, yet the
  // character still counts as handled.
  if (Focused()) Toggle();
  Message.Result = 1;
}

// ---- TCheckBox ----------------------------------------------------------------------

TCheckBox::TCheckBox(TComponent* AOwner) : TButtonControl(AOwner) {}

void TCheckBox::setState(TCheckBoxState Value) {
  // Comes before the comparison, so a disallowed cbGrayed on an unchecked box changes nothing and
  // raises no click.
  if (Value == cbGrayed && !FAllowGrayed) Value = cbUnchecked;
  if (Value == FState) return;
  FState = Value;
  Invalidate();
  TControl::Click();
}

void TCheckBox::Toggle() {
  if (!FEnabled) return;
  switch (FState) {
    case cbUnchecked: setState(cbChecked); break;
    case cbChecked: setState(FAllowGrayed ? cbGrayed : cbUnchecked); break;
    default: setState(cbUnchecked); break;
  }
}

void TCheckBox::PaintMark(TCanvas* C, const TRect& Box) {
  TRect R = Box;
  DrawSunkenEdge(C, R);
  C->getBrush()->setColor(FEnabled && FState != cbGrayed ? clWindow : clBtnFace);
  C->FillRect(R);
  // A grayed box shows the same grey tick on button face as a disabled checked one.
  if (FState != cbUnchecked) DrawTick(C, R, FEnabled && FState == cbChecked ? clWindowText : clGrayText);
}

// ---- TRadioButton --------------------------------------------------------------------

TRadioButton::TRadioButton(TComponent* AOwner) : TButtonControl(AOwner) {
  FTabStop = false;
  AddMessageHandler(WM_GETDLGCODE, &TRadioButton::WMGetDlgCode);
}

void TRadioButton::setChecked(Boolean Value) {
  if (Value == FChecked) return;
  FChecked = Value;
  // The tab stop follows the check, so Tab enters the group at its checked button.
  FTabStop = Value;
  Invalidate();
  // Siblings cleared by the loop below return here, so they neither walk the group in turn nor
  // raise a click.
  if (!Value) return;
  if (FParent)
    for (Integer I = 0; I < FParent->ControlCount(); ++I)
      if (auto* R = dynamic_cast<TRadioButton*>(FParent->Controls(I)); R && R != this) R->setChecked(false);
  TControl::Click();
}

void TRadioButton::Toggle() {
  if (FEnabled) setChecked(true);
}

// Asks Windows to deliver the arrow keys to KeyDown instead of using them for dialog navigation.
void TRadioButton::WMGetDlgCode(TMessage& Message) { Message.Result = DLGC_WANTARROWS; }

void TRadioButton::KeyDown(Word& Key, TShiftState Shift) {
  TButtonControl::KeyDown(Key, Shift);
  if (!FParent || (Key != VK_LEFT && Key != VK_RIGHT && Key != VK_UP && Key != VK_DOWN)) return;
  // The next radio button of the group takes the focus and the check.
  const bool Forward = Key == VK_RIGHT || Key == VK_DOWN;
  std::vector<TRadioButton*> Group;
  for (Integer I = 0; I < FParent->ControlCount(); ++I)
    if (auto* R = dynamic_cast<TRadioButton*>(FParent->Controls(I))) Group.push_back(R);
  std::stable_sort(Group.begin(), Group.end(), [](TRadioButton* A, TRadioButton* B) { return A->getTabOrder() < B->getTabOrder(); });
  const auto Me = std::find(Group.begin(), Group.end(), this) - Group.begin();
  const Integer N = static_cast<Integer>(Group.size());
  for (Integer Step = 1; Step < N; ++Step) {
    // In C++ the remainder keeps the sign, so N is added before the second one: going back from 0
    // in a group of 3, -1 becomes 2. Step stays below N, so the search wraps round but does not
    // come back to this button.
    TRadioButton* R = Group[static_cast<size_t>(((Me + (Forward ? Step : -Step)) % N + N) % N)];
    if (!R->CanFocus()) continue;
    R->SetFocus();
    R->Toggle();
    break;
  }
  Key = 0;
}

void TRadioButton::PaintMark(TCanvas* C, const TRect& Box) {
  // A sunken circle: dark above, light below, white inside.
  const Integer L = Box.Left, T = Box.Top, S = MarkSize;
  // The layers depend on their order: the light ring, offset by one pixel, leaves the first ring's
  // shadow showing at the top left, and the later fill without a pen covers the lower right of the
  // inner dark ring.
  C->getPen()->setColor(clBtnShadow);
  C->getBrush()->setColor(FEnabled ? clWindow : clBtnFace);
  C->Ellipse(L, T, L + S, T + S);
  C->getPen()->setColor(clBtnHighlight);
  C->getBrush()->setStyle(bsClear);
  C->Ellipse(L + 1, T + 1, L + S, T + S);
  C->getPen()->setColor(cl3DDkShadow);
  C->Ellipse(L + 1, T + 1, L + S - 1, T + S - 1);
  C->getBrush()->setStyle(bsSolid);
  C->getBrush()->setColor(FEnabled ? clWindow : clBtnFace);
  C->getPen()->setStyle(psClear);
  C->Ellipse(L + 2, T + 2, L + S - 1, T + S - 1);
  C->getPen()->setStyle(psSolid);
  if (FChecked) {
    C->getBrush()->setColor(FEnabled ? clWindowText : clGrayText);
    C->getPen()->setColor(FEnabled ? clWindowText : clGrayText);
    C->Ellipse(L + 4, T + 4, L + S - 4, T + S - 4);
  }
}
