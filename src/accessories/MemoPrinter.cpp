// The printer component's state: the print copy, its layout for the printer
// and the pagination.
#include <cmath>
#include <memory>

#include "accessories/PrintCopy.h"
#include "accessories/rmprint.h"
#include "platform/gdi/Gdi.h"
#include "platform/printers/Printer.h"

namespace {

Integer R(double X) { return static_cast<Integer>(std::lround(X)); }

}  // namespace

TPrinterMetrics TPrinterMetrics::OfPrinter() {
  HDC DC = Printer()->getHandle();
  if (DC == nullptr) throw EPrinter(kInvalidPrinterText);
  TPrinterMetrics M;
  M.PhysicalWidth = GetDeviceCaps(DC, PHYSICALWIDTH);
  M.PhysicalHeight = GetDeviceCaps(DC, PHYSICALHEIGHT);
  M.OffsetX = GetDeviceCaps(DC, PHYSICALOFFSETX);
  M.OffsetY = GetDeviceCaps(DC, PHYSICALOFFSETY);
  M.HorzRes = GetDeviceCaps(DC, HORZRES);
  M.VertRes = GetDeviceCaps(DC, VERTRES);
  M.LogPixelsX = GetDeviceCaps(DC, LOGPIXELSX);
  M.LogPixelsY = GetDeviceCaps(DC, LOGPIXELSY);
  return M;
}

TRiloMemoPrinter::TRiloMemoPrinter(TComponent* AOwner)
    : TComponent(AOwner), FHeaderFont(new TFont), FFooterFont(new TFont) {}

TRiloMemoPrinter::~TRiloMemoPrinter() {
  FreeCopy();
  if (FMemoToPrint) RemoveFreeNotification(FMemoToPrint);
  delete FHeaderFont;
  delete FFooterFont;
}

TRiloMemo* TRiloMemoPrinter::getPrintCopy() const { return FCopy; }

void TRiloMemoPrinter::FreeCopy() {
  delete FCopy;
  FCopy = nullptr;
  FFormatted = false;
}

void TRiloMemoPrinter::Notification(TComponent* AComponent, TOperation Operation) {
  TComponent::Notification(AComponent, Operation);
  if (Operation == opRemove && AComponent != nullptr && AComponent == FMemoToPrint) {
    FMemoToPrint = nullptr;
    FreeCopy();
  }
}

// ---- properties ----

void TRiloMemoPrinter::setMemoToPrint(TRiloMemo* Value) {
  if (Value != FMemoToPrint) {
    if (FMemoToPrint) RemoveFreeNotification(FMemoToPrint);
    FMemoToPrint = Value;
    if (FMemoToPrint) FreeNotification(FMemoToPrint);
  }
  // Also for the same memo: that is how a program takes a new snapshot.
  FreeCopy();
}

void TRiloMemoPrinter::setPlainText(Boolean Value) {
  if (Value == FPlainText) return;
  FPlainText = Value;
  FreeCopy();
}

void TRiloMemoPrinter::setMarginLeft(Single Value) {
  if (Value == FMarginLeft) return;
  FMarginLeft = Value;
  FFormatted = false;
}

void TRiloMemoPrinter::setMarginRight(Single Value) {
  if (Value == FMarginRight) return;
  FMarginRight = Value;
  FFormatted = false;
}

void TRiloMemoPrinter::setMarginTop(Single Value) {
  if (Value == FMarginTop) return;
  FMarginTop = Value;
  Paginate();
}

void TRiloMemoPrinter::setMarginBottom(Single Value) {
  if (Value == FMarginBottom) return;
  FMarginBottom = Value;
  Paginate();
}

void TRiloMemoPrinter::setLineSpacing(Single Value) {
  FLineSpacing = Value;
  Paginate();
}

// ---- the print copy ----

void TRiloMemoPrinter::MakeCopy() {
  FFormatted = false;
  auto Copy = std::make_unique<TRiloPrintCopy>();
  if (FMemoToPrint) {
    Copy->TakeSettingsFrom(FMemoToPrint, FPlainText);
    if (FSelection)
      Copy->LoadSelection(FMemoToPrint);
    else
      Copy->LoadWholeText(FMemoToPrint);
  }
  FCopy = Copy.release();
}

void TRiloMemoPrinter::setPrintSelection(Boolean Selection) {
  // A copy that holds the other text is loaded again, laid out or not.
  if (FCopy && FSelection != Selection && FMemoToPrint) {
    if (Selection)
      FCopy->LoadSelection(FMemoToPrint);
    else
      FCopy->LoadWholeText(FMemoToPrint);
    FFormatted = false;
  }
  FSelection = Selection;
}

void TRiloMemoPrinter::FormatPrint() {
  if (!FCopy) MakeCopy();
  // A layout made for another paper or resolution would print too wide or
  // too narrow: it is made again for the printer as it is now.
  if (FFormatted && !(TPrinterMetrics::OfPrinter() == FMetrics)) FFormatted = false;
  if (!FFormatted) LayOutCopy();
  Paginate();
}

void TRiloMemoPrinter::LayOutCopy() {
  FPagination.ClearBreaks();
  {
    TRiloPrintCopy::TLoan Loan(FCopy, FMemoToPrint, !FPlainText);
    if (OnFormatPrint) OnFormatPrint(FCopy);
    FCopy->ReApplyKeywords();

    FMetrics = TPrinterMetrics::OfPrinter();
    std::string Device, Driver, Port;
    DEVMODE Mode;
    Printer()->GetPrinter(Device, Driver, Port, Mode);
    HDC DC = CreateDC(Driver, Device, Port, &Mode);
    if (DC == nullptr) throw EPrinter(kInvalidPrinterText);
    TCanvas Canvas;
    struct TRelease {
      TCanvas& C;
      HDC DC;
      TRiloPrintCopy* Copy;
      ~TRelease() {
        Copy->OnProgress = nullptr;
        C.setHandle(nullptr);
        DeleteDC(DC);
      }
    } Release{Canvas, DC, FCopy};
    Canvas.setHandle(DC);
    Canvas.getFont()->setPixelsPerInch(FMetrics.LogPixelsY);
    Canvas.setFont(FCopy->getFont());
    FAHeight = Canvas.TextHeight("A");
    FCopy->OnProgress = OnFormatPrint;
    const Integer Width = FMetrics.PhysicalWidth - R(FMetrics.LogPixelsX * double(FMarginLeft)) -
                          R(FMetrics.LogPixelsX * double(FMarginRight));
    FCopy->FormatText(&Canvas, std::max(Width, 1));
  }
  FFormatted = true;
  // Paragraphs that begin with a form feed start a page.
  const Integer Count = FCopy->GetParCount();
  for (Integer I = 0; I < Count; ++I) {
    const ParInfo* Par = FCopy->GetParPtr(I);
    if (Par->Length >= 1 && Par->Text[0] == 12) FPagination.AddBreak(FCopy->ParFirstLine(I));
  }
}

double TRiloMemoPrinter::LinePitch() const {
  const double S = FLineSpacing >= 0 ? double(FLineSpacing) * FMetrics.LogPixelsY : -double(FLineSpacing) * FAHeight;
  // Lines closer than a printer pixel would all land on one row. The value is
  // one that DrawLines takes exactly, so pagination counts what is drawn.
  return static_cast<Single>(S >= 1 ? S : 1);
}

void TRiloMemoPrinter::Paginate() {
  if (!FCopy || !FFormatted) return;
  const double Height =
      FMetrics.PhysicalHeight - (double(FMarginTop) + double(FMarginBottom)) * FMetrics.LogPixelsY;
  FPagination.Paginate(PrintedLineCount(), TPrintPagination::LinesThatFit(Height, LinePitch()));
}

Integer TRiloMemoPrinter::PrintedLineCount() const {
  // The empty paragraph after a text's last line break has nothing to print:
  // it must not cost a sheet of its own.
  const Integer Count = FCopy->GetParCount();
  if (Count > 1 && FCopy->GetParPtr(Count - 1)->Length == 0) return FCopy->TotalLines - 1;
  return FCopy->TotalLines;
}

Integer TRiloMemoPrinter::PrintLineToMemoLine(Integer PrintLine) const {
  return FPagination.PrintLineToMemoLine(PrintLine);
}
