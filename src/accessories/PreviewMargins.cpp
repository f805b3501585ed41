// The margins of the preview: shown as lines over the sheet while the
// Margins button is down, and dragged with the mouse.
#include <algorithm>

#include "accessories/rmpprev.h"
#include "accessories/rmprint.h"
#include "platform/controls/ComboBox.h"
#include "platform/controls/PaintBox.h"
#include "platform/controls/SpeedButton.h"

namespace {

// Closest a dragged margin line comes to the opposite one while dragging,
// and where it stops when let go (paint box pixels).
constexpr Integer kDragGap = 3;
constexpr Integer kMinGap = 10;

Boolean Vertical(TPreviewMouseState S) { return S == pmsLeft || S == pmsRight; }

}  // namespace

void TFrmRMPrintPreview::DrawMarginLine(TPreviewMouseState Which, Integer Pos) {
  TCanvas* C = PBPreview->getCanvas();
  if (Vertical(Which)) {
    C->MoveTo(Pos, 0);
    C->LineTo(Pos, PBPreview->getHeight());
  } else {
    C->MoveTo(0, Pos);
    C->LineTo(PBPreview->getWidth(), Pos);
  }
}

void TFrmRMPrintPreview::PaintMargins() {
  if (!BtnMargins->getDown()) return;
  TPen* Pen = PBPreview->getCanvas()->getPen();
  Pen->setColor(clBlack);
  Pen->setWidth(1);
  Pen->setStyle(psDash);
  // Black XORed onto the page would leave it as it is; "not XOR" shows black
  // on white and, drawn again, still gives the page back.
  Pen->setMode(pmNotXor);
  DrawMarginLine(pmsLeft, FLeftX);
  DrawMarginLine(pmsRight, FRightX);
  DrawMarginLine(pmsTop, FTopY);
  DrawMarginLine(pmsBottom, FBottomY);
}

void TFrmRMPrintPreview::RubberBand(TPreviewMouseState Which, Integer Pos) {
  TPen* Pen = PBPreview->getCanvas()->getPen();
  Pen->setColor(clGray);
  Pen->setWidth(1);
  Pen->setStyle(psDot);
  Pen->setMode(pmXor);
  DrawMarginLine(Which, Pos);
}

void TFrmRMPrintPreview::BtnMarginsClick(TObject*) {
  PBPreview->Invalidate();
  PBPreviewMouseMove(PBPreview, TShiftState(), 0, 0);
}

void TFrmRMPrintPreview::PBPreviewMouseDown(TObject*, TMouseButton, TShiftState, Integer X, Integer Y) {
  if (!BtnMargins->getDown()) return;
  if (X == FLeftX)
    FMouseState = pmsLeft;
  else if (X == FRightX)
    FMouseState = pmsRight;
  else if (Y == FTopY)
    FMouseState = pmsTop;
  else if (Y == FBottomY)
    FMouseState = pmsBottom;
  else
    return;
  RubberBand(FMouseState, Vertical(FMouseState) ? X : Y);
  FLastX = X;
  FLastY = Y;
}

void TFrmRMPrintPreview::PBPreviewMouseMove(TObject*, TShiftState, Integer X, Integer Y) {
  if (!BtnMargins->getDown()) {
    PBPreview->setCursor(crDefault);
    return;
  }
  X = std::clamp(X, 0, PBPreview->getWidth());
  Y = std::clamp(Y, 0, PBPreview->getHeight());
  switch (FMouseState) {
    case pmsNormal:
      PBPreview->setCursor(X == FLeftX || X == FRightX   ? crHSplit
                           : Y == FTopY || Y == FBottomY ? crVSplit
                                                         : crDefault);
      return;
    case pmsLeft:
      X = std::min(X, FRightX - kDragGap);
      break;
    case pmsRight:
      X = std::max(X, FLeftX + kDragGap);
      break;
    case pmsTop:
      Y = std::min(Y, FBottomY - kDragGap);
      break;
    case pmsBottom:
      Y = std::max(Y, FTopY + kDragGap);
      break;
  }
  const Boolean V = Vertical(FMouseState);
  RubberBand(FMouseState, V ? FLastX : FLastY);
  RubberBand(FMouseState, V ? X : Y);
  if (V)
    FLastX = X;
  else
    FLastY = Y;
}

void TFrmRMPrintPreview::PBPreviewMouseUp(TObject*, TMouseButton, TShiftState, Integer X, Integer Y) {
  if (FMouseState == pmsNormal) return;
  const TPreviewMouseState Which = FMouseState;
  FMouseState = pmsNormal;
  X = std::clamp(X, 0, PBPreview->getWidth());
  Y = std::clamp(Y, 0, PBPreview->getHeight());
  RubberBand(Which, Vertical(Which) ? FLastX : FLastY);
  if (!FPrinter) return;
  const TPrinterMetrics& M = FPrinter->getMetrics();
  const double Ax = M.LogPixelsX * double(FZoom), Ay = M.LogPixelsY * double(FZoom);
  if (Ax <= 0 || Ay <= 0) return;
  Boolean Changed = false;
  switch (Which) {
    case pmsLeft:
      X = std::min(X, FRightX - kMinGap);
      if ((Changed = X != FLeftX)) FPrinter->setMarginLeft(static_cast<Single>(X / Ax));
      break;
    case pmsRight:
      X = std::max(X, FLeftX + kMinGap);
      if ((Changed = X != FRightX)) FPrinter->setMarginRight(static_cast<Single>((PBPreview->getWidth() - X) / Ax));
      break;
    case pmsTop:
      Y = std::min(Y, FBottomY - kMinGap);
      if ((Changed = Y != FTopY)) FPrinter->setMarginTop(static_cast<Single>(Y / Ay));
      break;
    case pmsBottom:
      Y = std::max(Y, FTopY + kMinGap);
      if ((Changed = Y != FBottomY))
        FPrinter->setMarginBottom(static_cast<Single>((PBPreview->getHeight() - Y) / Ay));
      break;
    case pmsNormal:
      break;
  }
  if (!Changed) return;
  // A new line width lays the copy out again; new top or bottom margins
  // paginate it again.
  cbZoomChange(cbZoom);
  setCurrentPage(std::min(FCurrentPage, FPrinter->getPageCount() - 1));
  PBPreview->Invalidate();
  SetLblPage();
  EnablePaging();
}
