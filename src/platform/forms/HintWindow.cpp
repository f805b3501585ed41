/*
 * Shows a hint in a popup window sized to its text. ActivateHint sets the caption, measures the
 * text, places the window and shows it; Paint then draws FText again with the same font and
 * wrapping flags, so measuring and painting have to stay in step. The two splitting functions work
 * on the string alone.
 */
#include "platform/forms/HintWindow.h"

#include "platform/Forms.h"
#include "platform/gdi/Gdi.h"
#include "platform/win/Window.h"

std::string GetShortHint(const std::string& Hint) {
  const size_t Bar = Hint.find('|');
  return Bar == std::string::npos ? Hint : Hint.substr(0, Bar);
}

// Only the first bar splits: "a|b|c" gives "b|c" here and "a" from GetShortHint.
std::string GetLongHint(const std::string& Hint) {
  const size_t Bar = Hint.find('|');
  return Bar == std::string::npos ? Hint : Hint.substr(Bar + 1);
}

THintWindow::THintWindow(TComponent* AOwner) : TCustomControl(AOwner) {
  FVisible = false;
  FColor = clInfoBk;
  FParentColor = false;
  FFont->setName("Arial");
  FFont->setSize(8);
  FFont->setColor(clInfoText);
}

void THintWindow::CreateParams(TCreateParams& Params) {
  TCustomControl::CreateParams(Params);
  // WS_CHILD has to go, since a child would be clipped to its parent and placed in its
  // coordinates.
  Params.Style = (Params.Style & ~WS_CHILD) | WS_POPUP | WS_BORDER;
  Params.WndParent = nullptr;
}

void THintWindow::ActivateHint(TPoint ScreenPoint, const std::string& Text) {
  setCaption(Text);
  HandleNeeded();
  TCanvas* C = getCanvas();
  C->setFont(FFont);
  RECT R(0, 0, 300, 0);
  DrawText(C->getHandle(), Text.c_str(), -1, &R, DT_WORDBREAK | DT_NOPREFIX | DT_CALCRECT);
  // Paint insets the text by 3 pixels left and right, which takes 6 of these 8.
  const Integer W = R.Width() + 8, H = R.Height() + 4;
  // On the screen, whole.
  const Integer SW = GetSystemMetrics(SM_CXSCREEN), SH = GetSystemMetrics(SM_CYSCREEN);
  Integer X = std::min(ScreenPoint.X, SW - W), Y = ScreenPoint.Y;
  // Flips above the point: with SH 1080, Y 1070 and H 20, the top becomes 1026.
  if (Y + H > SH) Y = ScreenPoint.Y - H - 24;
  SetBounds(std::max(X, 0), std::max(Y, 0), W, H);
  setVisible(true);
  SetWindowPos(getHandle(), HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  Invalidate();
}

void THintWindow::ReleaseHint() {
  if (FVisible) setVisible(false);
}

void THintWindow::Paint() {
  TCanvas* C = getCanvas();
  C->getBrush()->setColor(FColor);
  C->FillRect(ClientRect());
  C->setFont(FFont);
  C->getBrush()->setStyle(bsClear);
  RECT R(3, 1, getClientWidth() - 3, getClientHeight());
  DrawText(C->getHandle(), FText.c_str(), -1, &R, DT_WORDBREAK | DT_NOPREFIX);
  C->getBrush()->setStyle(bsSolid);
}
