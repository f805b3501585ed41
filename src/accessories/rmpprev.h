// TFrmRMPrintPreview: the modal window of TRiloMemoPrinter::Preview. It shows
// one page of the printer's print copy on a white sheet at a chosen zoom,
// pages through the document, lets the four margins be dragged with the
// mouse, runs the print dialog and prints.
//
// A page is drawn as the printer draws it: the page's header, footer and
// lines go through the printer component's page drawing and the memo's
// painter onto a vector device context of the printer's resolution whose
// output is scaled to the screen, so every character is measured at the
// printer's resolution and placed at its printer position times the zoom;
// the screen shows the printed line breaks and positions. The part of the
// sheet the printer cannot print on stays blank.
//
// Coordinates: margin positions are paint box pixels (the paint box is the
// whole sheet at the zoom); zoom is screen pixels per printer pixel.
#pragma once
#include "platform/Export.h"
RILO_BEGIN_EXPORTS

#include "platform/Forms.h"

class TBitBtn;
class TButton;
class TComboBox;
class TLabel;
class TPaintBox;
class TPanel;
class TPrintDialog;
class TRiloMemoPrinter;
class TScrollBox;
class TSpeedButton;

enum TPreviewMouseState : Byte { pmsNormal, pmsLeft, pmsRight, pmsTop, pmsBottom };

// The print preview form that TRiloMemoPrinter::Preview shows; a program
// rarely makes one itself.
class TFrmRMPrintPreview : public TForm {
 public:
  explicit TFrmRMPrintPreview(TComponent* AOwner);
  ~TFrmRMPrintPreview() override;

  // The printer whose copy is shown (set before the form is shown).
  TRiloMemoPrinter* getPrinter() const { return FPrinter; }
  void setPrinter(TRiloMemoPrinter* Value) { FPrinter = Value; }

  // The controls.
  TPanel* Panel1;
  TButton* BtnPrint;
  TButton* BtnPrinterSetup;
  TSpeedButton* BtnMargins;
  TBitBtn* BtnNextPage;
  TBitBtn* BtnPrevious;
  TLabel* LblPage;
  TBitBtn* BtnClose;
  TComboBox* cbZoom;
  TScrollBox* sbPreview;
  TPaintBox* PBPreview;

  // Handlers (the controls' events call them).
  void FormCreate(TObject* Sender);
  void FormDestroy(TObject* Sender);
  void FormShow(TObject* Sender);
  void BtnPrintClick(TObject* Sender);
  void BtnPrinterSetupClick(TObject* Sender);
  void BtnMarginsClick(TObject* Sender);
  void BtnNextPageClick(TObject* Sender);
  void BtnPreviousClick(TObject* Sender);
  void cbZoomChange(TObject* Sender);
  void sbPreviewResize(TObject* Sender);
  void PBPreviewPaint(TObject* Sender);
  void PBPreviewMouseDown(TObject* Sender, TMouseButton Button, TShiftState Shift, Integer X, Integer Y);
  void PBPreviewMouseMove(TObject* Sender, TShiftState Shift, Integer X, Integer Y);
  void PBPreviewMouseUp(TObject* Sender, TMouseButton Button, TShiftState Shift, Integer X, Integer Y);

  // The page shown, 0-based; kept within the document's pages.
  Integer getCurrentPage() const { return FCurrentPage; }
  void setCurrentPage(Integer Page);
  // "Page N/M" on the label.
  void SetLblPage();
  // The four margin lines, when the Margins button is down.
  void PaintMargins();
  // Draws print lines First .. Last of the print copy onto the page being
  // painted: Zoom, the line pitch in printer pixels, the first line's top in
  // printer pixels from the paper's top edge and the left margin in inches.
  void DrawLinesSpecial(Integer First, Integer Last, Single Zoom, Single Pitch, Single Top, Single LeftMargin);

  Single getZoom() const { return FZoom; }
  TPreviewMouseState getMouseState() const { return FMouseState; }
  // Left and right margin x, top and bottom margin y, in paint box pixels.
  Integer getMarginLeftX() const { return FLeftX; }
  Integer getMarginRightX() const { return FRightX; }
  Integer getMarginTopY() const { return FTopY; }
  Integer getMarginBottomY() const { return FBottomY; }
  // The print dialog, once Print Setup made it.
  TPrintDialog* getPrintDialog() const { return FPrintDialog; }

 private:
  void BuildControls();
  // Zoom (for the fitting choices), margin positions and the paint box's
  // place for a scroll box client of W x H pixels.
  void PlaceSheet(double W, double H);
  // Draws a margin's line with the rubber band pen.
  void RubberBand(TPreviewMouseState Which, Integer Pos);
  void DrawMarginLine(TPreviewMouseState Which, Integer Pos);
  void EnablePaging();

  TRiloMemoPrinter* FPrinter = nullptr;
  Single FZoom = 1;
  Integer FCurrentPage = 0;
  Integer FLeftX = 0, FRightX = 0, FTopY = 0, FBottomY = 0;
  TPreviewMouseState FMouseState = pmsNormal;
  Integer FLastX = 0, FLastY = 0;
  TCanvas* FMeasureCanvas = nullptr;  // on the page's device context while a page is drawn
  TPrintDialog* FPrintDialog = nullptr;
  Boolean FSizing = false;  // sbPreviewResize runs (placing the paint box resizes the box)
};

RILO_END_EXPORTS
