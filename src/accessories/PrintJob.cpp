// Print jobs of the printer component and the drawing of one page.
#include <cmath>
#include <memory>

#include "accessories/PrintCopy.h"
#include "accessories/rmpprev.h"
#include "accessories/rmprint.h"
#include "platform/SysUtils.h"
#include "platform/gdi/Gdi.h"
#include "platform/printers/PrintDialog.h"
#include "platform/printers/Printer.h"

namespace {

Integer R(double X) { return static_cast<Integer>(std::lround(X)); }

Cardinal AlignFormat(TAlignment A) {
  switch (A) {
    case taRightJustify:
      return DT_RIGHT;
    case taCenter:
      return DT_CENTER;
    default:
      return DT_LEFT;
  }
}

}  // namespace

void TRiloMemoPrinter::RaiseProgress() {
  if (OnProgress) OnProgress(this);
}

void TRiloMemoPrinter::Print() {
  setPrintSelection(false);
  FormatPrint();
  PrintRange(0, getPageCount() - 1);
}

void TRiloMemoPrinter::PrintSelection() {
  setPrintSelection(true);
  FormatPrint();
  PrintRange(0, getPageCount() - 1);
}

void TRiloMemoPrinter::PrintFromDialog(TPrintDialog* Dialog) {
  switch (Dialog->getPrintRange()) {
    case prAllPages:
      Print();
      break;
    case prSelection:
      PrintSelection();
      break;
    case prPageNums:
      PrintRange(Dialog->getFromPage() - 1, Dialog->getToPage() - 1);
      break;
  }
}

void TRiloMemoPrinter::PrintRange(Integer FromPage, Integer ToPage) {
  FAbort = false;
  FormatPrint();
  // Only pages that exist are printed (a negative page is no more a page than
  // one past the end).
  const Integer First = std::max(FromPage, 0);
  const Integer Last = std::min(ToPage, getPageCount() - 1);
  auto EndOfJob = [this] {
    FCurrentPage = -1;
    RaiseProgress();
  };
  if (First > Last) {
    EndOfJob();
    return;
  }
  TPrinter* P = Printer();
  P->BeginDoc();
  Boolean Printed = false;
  // A job that printed no page (aborted before its first) writes nothing
  // rather than a blank sheet.
  auto Finish = [&] {
    if (Printed)
      P->EndDoc();
    else
      P->Abort();
  };
  try {
    for (Integer I = First; I <= Last; ++I) {
      FCurrentPage = I;
      RaiseProgress();
      if (FAbort) break;
      if (Printed) P->NewPage();
      Printed = true;
      DrawHeaderFooter(P->getCanvas(), I);
      DrawPageLines(P->getCanvas(), I, getLinesPerPage() - 1);
    }
  } catch (...) {
    try {
      if (P->getPrinting()) Finish();
    } catch (...) {
      // The first error is the one the caller hears of.
    }
    EndOfJob();
    throw;
  }
  try {
    Finish();
  } catch (...) {
    EndOfJob();
    throw;
  }
  EndOfJob();
}

void TRiloMemoPrinter::DrawHeaderFooter(TCanvas* Canvas, Integer Page) {
  const TPrinterMetrics& M = FMetrics;
  const double A = M.LogPixelsX, B = M.LogPixelsY;
  const Integer Left = R(A * FMarginLeft) - M.OffsetX;
  const Integer Right = M.PhysicalWidth - R(A * FMarginRight) - M.OffsetX;
  auto Draw = [&](const std::string& Text, TFont* Font, TAlignment Align, TRect Box) {
    if (Text.empty()) return;
    std::string S = Text;
    const size_t At = S.find("{p}");
    if (At != std::string::npos) S.replace(At, 3, IntToStr(Page + 1));
    Canvas->setFont(Font);
    HDC DC = Canvas->Handle();
    SetTextColor(DC, ColorToRGB(Font->getColor()));
    SetBkMode(DC, TRANSPARENT);
    // The text is printed as given: an '&' is a character, not an accelerator mark.
    DrawText(DC, S.c_str(), static_cast<Integer>(S.size()), &Box, DT_WORDBREAK | DT_NOPREFIX | AlignFormat(Align));
  };
  Draw(FHeader, FHeaderFont, FHeaderAlign,
       TRect(Left, R(B * FHeaderYPos) - M.OffsetY, Right, R(B * FMarginTop) - M.OffsetY));
  Draw(FFooter, FFooterFont, FFooterAlign,
       TRect(Left, M.PhysicalHeight - R(B * FFooterYPos) - M.OffsetY, Right, M.PhysicalHeight - M.OffsetY));
}

void TRiloMemoPrinter::DrawPageLines(TCanvas* Canvas, Integer Page, Integer LastRow) {
  Integer First = 0, Last = 0;
  // A blank page (before a page break that would have started a page) shows nothing.
  if (!FCopy || !FFormatted || !FPagination.PageLines(Page, LastRow, First, Last)) return;
  const TPoint Origin(R(FMetrics.LogPixelsX * double(FMarginLeft) - FMetrics.OffsetX),
                      R(FMetrics.LogPixelsY * double(FMarginTop) - FMetrics.OffsetY));
  FCopy->DrawLines(First, Last, Canvas, Origin, static_cast<Single>(LinePitch()));
}

void TRiloMemoPrinter::Preview() {
  std::unique_ptr<TFrmRMPrintPreview> Form(new TFrmRMPrintPreview(nullptr));
  Form->setCaption(FPreviewTitle);
  Form->setPrinter(this);
  if (OnPreview) OnPreview(Form.get());
  Form->ShowModal();
}
