// The print preview form: its controls, zoom, page box, paging and printing.
#include <algorithm>
#include <cmath>

#include "accessories/rmpprev.h"
#include "accessories/rmprint.h"
#include "platform/SysUtils.h"
#include "platform/controls/Button.h"
#include "platform/controls/ComboBox.h"
#include "platform/controls/Label.h"
#include "platform/controls/PaintBox.h"
#include "platform/controls/Panel.h"
#include "platform/controls/ScrollBox.h"
#include "platform/controls/SpeedButton.h"
#include "platform/graphics/Bitmap.h"
#include "platform/printers/PrintDialog.h"

namespace {

Integer R(double X) { return static_cast<Integer>(std::lround(X)); }

// The zoom factors of the fixed items of the zoom box; the last two items
// fit the page to the window.
const double kZoomFactors[] = {5, 2, 1.5, 1, 0.75, 0.5};
// These three are positions in the item list that BuildControls fills, and items 0 to 5 also index
// kZoomFactors. Adding or moving a zoom item means changing the list, the table and these
// constants together.
constexpr Integer kPageWidthItem = 6;
constexpr Integer kWholePageItem = 7;
constexpr Integer kHundredPercentItem = 3;
// Room around the sheet in the scroll box.
constexpr Integer kSheetMargin = 10;

// A 16 x 16 arrow pointing left or right, on a background that the button
// takes as transparent (its bottom-left pixel).
void DrawArrowGlyph(TBitmap* Glyph, bool Right) {
  Glyph->setSize(16, 16);
  TCanvas* C = Glyph->Canvas();
  C->getBrush()->setColor(clFuchsia);
  C->FillRect(TRect(0, 0, 16, 16));
  C->getPen()->setColor(clNavy);
  // A triangle nine rows high, five pixels deep, its tip in the middle row.
  for (Integer Row = 0; Row < 9; ++Row) {
    // Depth runs 0, 1, 2, 3, 4, 3, 2, 1, 0 over the nine rows. A right arrow grows from x = 6
    // towards 10, a left arrow from x = 10 back towards 6.
    const Integer Depth = std::min(Row, 8 - Row);
    const Integer From = Right ? 6 : 10 - Depth, To = Right ? 6 + Depth : 10;
    C->MoveTo(From, 3 + Row);
    // LineTo leaves out its end point, hence To + 1; without it the rows of depth 0 would draw
    // nothing.
    C->LineTo(To + 1, 3 + Row);
  }
}

}  // namespace

TFrmRMPrintPreview::TFrmRMPrintPreview(TComponent* AOwner) : TForm(AOwner) {
  BuildControls();
  FormCreate(this);
}

TFrmRMPrintPreview::~TFrmRMPrintPreview() { FormDestroy(this); }

// Creates the controls with the form as owner, so the form frees them. Handlers are lambdas that
// forward to the form's methods.
void TFrmRMPrintPreview::BuildControls() {
  SetBounds(0, 0, 648, 575);
  setPosition(poScreenCenter);
  getFont()->setName("Arial");
  getFont()->setSize(8);
  OnShow = [this](TObject* S) { FormShow(S); };

  Panel1 = new TPanel(this);
  Panel1->setName("Panel1");
  Panel1->setCaption("");
  Panel1->setHeight(49);
  Panel1->setAlign(alTop);
  Panel1->setParent(this);

  auto Place = [this](TControl* C, const char* Name, const std::string& Caption, Integer L, Integer T, Integer W,
                      Integer H) {
    C->setName(Name);
    C->setCaption(Caption);
    C->SetBounds(L, T, W, H);
    C->setParent(Panel1);
  };
  BtnPrint = new TButton(this);
  Place(BtnPrint, "BtnPrint", "&Print", 8, 12, 75, 25);
  // The modal result closes a modally shown preview with mrYes; the printing itself is done by the
  // click handler.
  BtnPrint->setModalResult(mrYes);
  BtnPrint->OnClick = [this](TObject* S) { BtnPrintClick(S); };

  BtnPrinterSetup = new TButton(this);
  Place(BtnPrinterSetup, "BtnPrinterSetup", "Print &Setup...", 88, 12, 90, 25);
  BtnPrinterSetup->OnClick = [this](TObject* S) { BtnPrinterSetupClick(S); };

  BtnMargins = new TSpeedButton(this);
  Place(BtnMargins, "BtnMargins", "&Margins", 184, 12, 70, 25);
  // A group of its own together with AllowAllUp makes this a toggle: it stays down after one click
  // and comes up at the next.
  BtnMargins->setGroupIndex(1);
  BtnMargins->setAllowAllUp(true);
  BtnMargins->OnClick = [this](TObject* S) { BtnMarginsClick(S); };

  BtnPrevious = new TBitBtn(this);
  Place(BtnPrevious, "BtnPrevious", "", 264, 12, 28, 25);
  DrawArrowGlyph(BtnPrevious->getGlyph(), false);
  BtnPrevious->setHint("Previous page");
  BtnPrevious->setShowHint(true);
  BtnPrevious->setEnabled(false);
  BtnPrevious->OnClick = [this](TObject* S) { BtnPreviousClick(S); };

  LblPage = new TLabel(this);
  Place(LblPage, "LblPage", "", 298, 18, 70, 13);
  LblPage->getFont()->setStyle({TFontStyle::fsBold});

  BtnNextPage = new TBitBtn(this);
  Place(BtnNextPage, "BtnNextPage", "", 372, 12, 28, 25);
  DrawArrowGlyph(BtnNextPage->getGlyph(), true);
  BtnNextPage->setHint("Next page");
  BtnNextPage->setShowHint(true);
  BtnNextPage->OnClick = [this](TObject* S) { BtnNextPageClick(S); };

  cbZoom = new TComboBox(this);
  Place(cbZoom, "cbZoom", "", 410, 14, 110, 21);
  cbZoom->setStyle(csDropDownList);
  // The order must match kZoomFactors, followed by the two fitting items at kPageWidthItem and
  // kWholePageItem.
  for (const char* Item : {"500%", "200%", "150%", "100%", "75%", "50%", "Page width", "Whole page"})
    cbZoom->getItems()->Add(Item);
  // Both events lead to the same handler. Running it twice for one choice does no harm, because it
  // computes the zoom afresh from the selected item.
  cbZoom->OnChange = [this](TObject* S) { cbZoomChange(S); };
  cbZoom->OnClick = [this](TObject* S) { cbZoomChange(S); };

  BtnClose = new TBitBtn(this);
  Place(BtnClose, "BtnClose", "", 556, 12, 80, 25);
  BtnClose->setKind(bkClose);
  BtnClose->setModalResult(mrCancel);

  sbPreview = new TScrollBox(this);
  sbPreview->setName("sbPreview");
  sbPreview->setAlign(alClient);
  sbPreview->setColor(clGray);
  sbPreview->getHorzScrollBar()->setMargin(kSheetMargin);
  sbPreview->getVertScrollBar()->setMargin(kSheetMargin);
  sbPreview->getHorzScrollBar()->setTracking(true);
  sbPreview->getVertScrollBar()->setTracking(true);
  sbPreview->setParent(this);
  sbPreview->OnResize = [this](TObject* S) { sbPreviewResize(S); };

  PBPreview = new TPaintBox(this);
  PBPreview->setName("PBPreview");
  PBPreview->setColor(clWhite);
  PBPreview->SetBounds(kSheetMargin, kSheetMargin, 100, 100);
  PBPreview->setParent(sbPreview);
  PBPreview->OnPaint = [this](TObject* S) { PBPreviewPaint(S); };
  PBPreview->OnMouseDown = [this](TObject* S, TMouseButton B, TShiftState Sh, Integer X, Integer Y) {
    PBPreviewMouseDown(S, B, Sh, X, Y);
  };
  PBPreview->OnMouseMove = [this](TObject* S, TShiftState Sh, Integer X, Integer Y) {
    PBPreviewMouseMove(S, Sh, X, Y);
  };
  PBPreview->OnMouseUp = [this](TObject* S, TMouseButton B, TShiftState Sh, Integer X, Integer Y) {
    PBPreviewMouseUp(S, B, Sh, X, Y);
  };
}

void TFrmRMPrintPreview::FormCreate(TObject*) { FMeasureCanvas = new TCanvas; }

void TFrmRMPrintPreview::FormDestroy(TObject*) {
  delete FMeasureCanvas;
  FMeasureCanvas = nullptr;
}

// Formats first, because the page count shown by the label and used for the paging buttons comes
// from the formatted document. The zoom handler is called directly, so the first layout does not
// depend on the box raising an event.
void TFrmRMPrintPreview::FormShow(TObject*) {
  if (FPrinter) FPrinter->FormatPrint();
  cbZoom->setItemIndex(kHundredPercentItem);
  cbZoomChange(cbZoom);
  SetLblPage();
  EnablePaging();
}

// ---- zoom and the page box ----

void TFrmRMPrintPreview::cbZoomChange(TObject*) {
  // PlaceSheet subtracts the scroll positions from the sheet's corner, so they go back to 0 before
  // the new zoom is laid out and the sheet shows from its top left.
  sbPreview->getHorzScrollBar()->setPosition(0);
  sbPreview->getVertScrollBar()->setPosition(0);
  const Integer Item = cbZoom->getItemIndex();
  if (FPrinter && Item >= 0 && Item < kPageWidthItem) {
    try {
      FPrinter->FormatPrint();
      const Integer Lpy = FPrinter->getMetrics().LogPixelsY;
      // Zoom is screen pixels per printer dot. On a 96 dpi screen with a 600 dpi printer, 100%
      // gives 96 / 600 x 1 = 0.16, so a page 4800 dots wide shows 768 pixels wide; 150% gives
      // 0.24.
      if (Lpy > 0) FZoom = static_cast<Single>(double(Screen->getPixelsPerInch()) / Lpy * kZoomFactors[Item]);
    } catch (const std::exception&) {
      // sbPreviewResize meets the same fault and shows no margins.
    }
  }
  sbPreviewResize(sbPreview);
}

// Sizes and positions the sheet for a client area of W x H. The two fitting items compute FZoom
// here; for the fixed items the value set by cbZoomChange is kept and only the position is worked
// out.
void TFrmRMPrintPreview::PlaceSheet(double W, double H) {
  const TPrinterMetrics& M = FPrinter->getMetrics();
  const double PW = M.PhysicalWidth, PH = M.PhysicalHeight;
  const Integer Item = cbZoom->getItemIndex();
  Integer PageLeft = kSheetMargin;
  auto FitWidth = [&] {
    // The lower bound of 1 pixel keeps the zoom above zero when the window is narrower than the
    // room around the sheet.
    FZoom = static_cast<Single>(std::max(W - 2 * kSheetMargin, 1.0) / PW);
    PageLeft = kSheetMargin;
  };
  if (Item == kPageWidthItem) {
    FitWidth();
  } else if (Item == kWholePageItem) {
    // The height limits the zoom when the page is taller in proportion than the room. A page of
    // 4800 x 6600 has the ratio 1.375; a client area of 620 x 500 leaves 600 x 480, ratio 0.8. So
    // the zoom is 480 / 6600, the sheet is about 349 pixels wide and starts at x = 135.
    if (PH / PW > (H - 2 * kSheetMargin) / (W - 2 * kSheetMargin)) {
      FZoom = static_cast<Single>(std::max(H - 2 * kSheetMargin, 1.0) / PH);
      PageLeft = R((W - PW * FZoom) / 2);
    } else {
      FitWidth();
    }
  } else {
    const Integer NewWidth = R(PW * FZoom);
    // A sheet narrower than the room is centred: 768 pixels in a client width of 1000 start at
    // (1000 - 768) / 2 = 116. A wider one starts at the margin and is scrolled.
    PageLeft = NewWidth < W - 2 * kSheetMargin ? (static_cast<Integer>(W) - NewWidth) / 2 : kSheetMargin;
  }
  const double Z = FZoom;
  // Margins are multiplied by dots per inch, then by the zoom. At 600 dpi and zoom 0.16, a left
  // margin of 1 puts FLeftX at 96; the same right margin on a 4800-dot page puts FRightX at (4800
  // - 600) x 0.16 = 672.
  FLeftX = R(M.LogPixelsX * double(FPrinter->getMarginLeft()) * Z);
  FRightX = R((PW - M.LogPixelsX * double(FPrinter->getMarginRight())) * Z);
  FTopY = R(M.LogPixelsY * double(FPrinter->getMarginTop()) * Z);
  FBottomY = R((PH - M.LogPixelsY * double(FPrinter->getMarginBottom())) * Z);
  // Children of the scroll box sit where they show: a scrolled box shows
  // the sheet's corner moved by the scroll position.
  PBPreview->SetBounds(PageLeft - sbPreview->getHorzScrollBar()->getPosition(),
                       kSheetMargin - sbPreview->getVertScrollBar()->getPosition(), R(PW * Z), R(PH * Z));
  PBPreview->Invalidate();
}

void TFrmRMPrintPreview::sbPreviewResize(TObject*) {
  // Moving the paint box can change the scroll bars and so raise OnResize again; FSizing stops
  // that nested call, and the loop below takes up the new size instead.
  if (FSizing || !FPrinter) return;
  FSizing = true;
  try {
    FPrinter->FormatPrint();
    // Placing the sheet can show or hide the scroll bars, which changes the
    // room the fitting zooms fit into: the sheet is placed again for it.
    for (int Pass = 0; Pass < 3; ++Pass) {
      const Integer W = sbPreview->getClientWidth(), H = sbPreview->getClientHeight();
      PlaceSheet(W, H);
      // An unchanged client area means the sheet fits the room it was computed for. The limit of
      // three passes ends the loop even if the scroll bars keep appearing and disappearing.
      if (W == sbPreview->getClientWidth() && H == sbPreview->getClientHeight()) break;
    }
  } catch (const std::exception&) {
    // With all four at zero there are no margins to show, and the form stays usable although the
    // printer could not be formatted for.
    FLeftX = FRightX = FTopY = FBottomY = 0;
  }
  FSizing = false;
}

// ---- paging ----

void TFrmRMPrintPreview::SetLblPage() {
  const Integer Count = FPrinter ? FPrinter->getPageCount() : 1;
  LblPage->setCaption("Page " + IntToStr(FCurrentPage + 1) + "/" + IntToStr(Count));
}

void TFrmRMPrintPreview::EnablePaging() {
  const Integer Count = FPrinter ? FPrinter->getPageCount() : 1;
  BtnNextPage->setEnabled(FCurrentPage < Count - 1);
  BtnPrevious->setEnabled(FCurrentPage > 0);
}

// The only setter used for paging, so the label, the buttons and the painted page change together.
// FCurrentPage counts from 0, the label from 1.
void TFrmRMPrintPreview::setCurrentPage(Integer Page) {
  const Integer Count = FPrinter ? FPrinter->getPageCount() : 1;
  // Within the document at both ends.
  Page = std::clamp(Page, 0, std::max(Count - 1, 0));
  // Nothing is refreshed when the page stays the same. A caller that changed the page count has to
  // update the label and the buttons itself, as BtnPrinterSetupClick does.
  if (Page == FCurrentPage) return;
  FCurrentPage = Page;
  SetLblPage();
  PBPreview->Invalidate();
  EnablePaging();
}

void TFrmRMPrintPreview::BtnNextPageClick(TObject*) { setCurrentPage(FCurrentPage + 1); }

void TFrmRMPrintPreview::BtnPreviousClick(TObject*) { setCurrentPage(FCurrentPage - 1); }

// ---- printing ----

void TFrmRMPrintPreview::BtnPrintClick(TObject*) {
  if (FPrinter) FPrinter->Print();
}

void TFrmRMPrintPreview::BtnPrinterSetupClick(TObject*) {
  if (!FPrinter) return;
  FPrinter->FormatPrint();
  // Kept as a copy, to compare with the printer's state once the dialog has closed.
  const TPrinterMetrics Before = FPrinter->getMetrics();
  // The dialog is made at the first use and kept, owned by the form; its page limits are set anew
  // on each call because the count can change between calls.
  if (!FPrintDialog) {
    FPrintDialog = new TPrintDialog(this);
    FPrintDialog->setOptions(TPrintDialogOptions{poPageNums, poWarning});
    FPrintDialog->setMinPage(1);
  }
  FPrintDialog->setMaxPage(FPrinter->getPageCount());
  FPrintDialog->setFromPage(1);
  FPrintDialog->setToPage(FPrinter->getPageCount());
  const Boolean Confirmed = FPrintDialog->Execute();
  // Checked whether or not the dialog was confirmed: the preview follows a changed printer even
  // after a cancel, and only the printing depends on Confirmed.
  if (!(TPrinterMetrics::OfPrinter() == Before)) {
    // Another printer or paper: the document is laid out for it afresh.
    FPrinter->setMemoToPrint(FPrinter->getMemoToPrint());
    cbZoomChange(cbZoom);
    // cbZoomChange has formatted the document by now, so the count is the new one. From page index
    // 6 of 8 pages, a new count of 5 leads to index 4, shown as 5/5. If the index stays valid,
    // setCurrentPage returns early, which is why the label and buttons are refreshed below.
    setCurrentPage(std::min(FCurrentPage, FPrinter->getPageCount() - 1));
    SetLblPage();
    EnablePaging();
  }
  if (Confirmed) FPrinter->PrintFromDialog(FPrintDialog);
}
