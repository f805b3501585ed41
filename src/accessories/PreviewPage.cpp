// Painting the previewed page: the printer's own page drawing onto a vector
// device context of the printer's resolution, scaled to the screen.
#include <cairo.h>

#include <algorithm>
#include <cmath>

#include "accessories/rmpprev.h"
#include "accessories/rmprint.h"
#include "platform/controls/PaintBox.h"
#include "platform/controls/SpeedButton.h"
#include "platform/gdi/Gdi.h"
#include "platform/graphics/Bitmap.h"

namespace {

Integer R(double X) { return static_cast<Integer>(std::lround(X)); }

// A picture of part of the sheet at the zoom, drawn through a vector DC in
// printer pixels: Clip is the part, in paint box (screen) pixels.
class TPagePicture {
 public:
  TPagePicture(const TPrinterMetrics& M, double Zoom, const TRect& Clip)
      : FBitmap(Clip.Width(), Clip.Height()) {
    cairo_surface_t* Surface = GetBitmapSurface(FBitmap.Handle());
    FCr = cairo_create(Surface);
    cairo_set_source_rgb(FCr, 1, 1, 1);
    cairo_paint(FCr);
    cairo_translate(FCr, -Clip.Left, -Clip.Top);
    cairo_scale(FCr, Zoom, Zoom);
    TPageGeometry G;
    G.PixelsPerInch = M.LogPixelsY;
    G.PhysicalWidth = M.PhysicalWidth;
    G.PhysicalHeight = M.PhysicalHeight;
    G.OffsetX = M.OffsetX;
    G.OffsetY = M.OffsetY;
    G.PrintableWidth = M.HorzRes;
    G.PrintableHeight = M.VertRes;
    // The DC draws nothing outside the printable area: the paper's border
    // that the printer cannot reach stays blank, as on paper.
    FDC = CreateVectorDC(FCr, G);
  }
  ~TPagePicture() {
    if (FDC) DeleteDC(FDC);
    cairo_destroy(FCr);
  }
  TPagePicture(const TPagePicture&) = delete;
  TPagePicture& operator=(const TPagePicture&) = delete;
  HDC DC() const { return FDC; }
  // Call once drawing through DC() is done.
  TBitmap* Finish() {
    if (FDC) DeleteDC(FDC);
    FDC = nullptr;
    // The bitmap's own DC reads the pixels cairo wrote.
    cairo_surface_flush(cairo_get_target(FCr));
    cairo_surface_mark_dirty(cairo_get_target(FCr));
    return &FBitmap;
  }

 private:
  TBitmap FBitmap;
  cairo_t* FCr = nullptr;
  HDC FDC = nullptr;
};

}  // namespace

void TFrmRMPrintPreview::PBPreviewPaint(TObject*) {
  TCanvas* C = PBPreview->getCanvas();
  const TRect Clip = C->ClipRect();
  if (Clip.IsEmpty()) return;
  C->getBrush()->setColor(PBPreview->getColor());
  C->getBrush()->setStyle(bsSolid);
  C->FillRect(Clip);
  if (FPrinter && FPrinter->getFormatted() && FZoom > 0) {
    const TPrinterMetrics& M = FPrinter->getMetrics();
    const double Pitch = FPrinter->LinePitch();
    const double Top = M.LogPixelsY * double(FPrinter->getMarginTop());
    const Integer Lpp = FPrinter->getLinesPerPage();
    // Lines of the page down to the clip's bottom. Drawing starts at the
    // page's first line whatever the clip's top, so that every part of the
    // page is placed by the same rounding.
    const double Below = (Clip.Bottom / double(FZoom) - Top) / Pitch;
    const Integer Last = Below < 0 ? -1 : static_cast<Integer>(std::min<double>(std::trunc(Below) + 1, Lpp - 1));
    TPagePicture Page(M, FZoom, Clip);
    if (Page.DC() != nullptr) {
      FMeasureCanvas->setHandle(Page.DC());
      try {
        FMeasureCanvas->getFont()->setPixelsPerInch(M.LogPixelsY);
        FPrinter->DrawHeaderFooter(FMeasureCanvas, FCurrentPage);
        if (Last >= 0) {
          const int64_t Base = int64_t(FCurrentPage) * Lpp;
          DrawLinesSpecial(static_cast<Integer>(Base), static_cast<Integer>(Base + Last), FZoom,
                           static_cast<Single>(Pitch), static_cast<Single>(Top), FPrinter->getMarginLeft());
        }
      } catch (...) {
        FMeasureCanvas->setHandle(nullptr);
        throw;
      }
      FMeasureCanvas->setHandle(nullptr);
      C->Draw(Clip.Left, Clip.Top, Page.Finish());
    }
  }
  if (BtnMargins->getDown()) PaintMargins();
}

void TFrmRMPrintPreview::DrawLinesSpecial(Integer First, Integer Last, Single, Single Pitch, Single Top,
                                          Single LeftMargin) {
  TRiloMemo* Copy = FPrinter ? FPrinter->getPrintCopy() : nullptr;
  if (Copy == nullptr || !FMeasureCanvas->HandleAllocated()) return;
  Integer From = 0, To = 0;
  if (!FPrinter->getPagination().MemoLines(First, Last, From, To)) return;
  const TPrinterMetrics& M = FPrinter->getMetrics();
  const TPoint Origin(R(M.LogPixelsX * double(LeftMargin)) - M.OffsetX, R(double(Top)) - M.OffsetY);
  Copy->DrawLines(From, To, FMeasureCanvas, Origin, Pitch);
}
