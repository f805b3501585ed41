/*
 * Records each page of a job as a cairo recording surface and replays the recordings into a PDF
 * stream at the end. Because the pages are kept, copies can be written in either order without
 * drawing anything again. Write errors are noted in a state object and combined with cairo's own
 * status into one result.
 */
#include "platform/printers/PdfDocument.h"

#include <cairo-pdf.h>
#include <unistd.h>

#include <cerrno>

namespace {

struct TWriteState {
  int Fd;
  bool Failed = false;
};

// write may take only part of the data or be interrupted by a signal, so the loop goes on until
// every byte is out.
cairo_status_t WriteBytes(void* Closure, const unsigned char* Data, unsigned int Length) {
  auto* S = static_cast<TWriteState*>(Closure);
  while (Length > 0) {
    const ssize_t N = write(S->Fd, Data, Length);
    if (N < 0 && errno == EINTR) continue;
    if (N <= 0) {
      S->Failed = true;
      return CAIRO_STATUS_WRITE_ERROR;
    }
    Data += N;
    Length -= static_cast<unsigned int>(N);
  }
  return CAIRO_STATUS_SUCCESS;
}

}  // namespace

// Starts the first page at once, so there is a page to draw on from the beginning.
TPdfDocument::TPdfDocument(const TPageGeometry& Page) : FGeometry(Page) { NewPage(); }

TPdfDocument::~TPdfDocument() {
  if (FPage) cairo_destroy(FPage);
  for (cairo_surface_t* S : FPages) cairo_surface_destroy(S);
}

void TPdfDocument::NewPage() {
  // Only the drawing context goes; the finished recording stays alive through the reference in
  // FPages.
  if (FPage) cairo_destroy(FPage);
  cairo_rectangle_t Extents{0, 0, static_cast<double>(FGeometry.PhysicalWidth),
                            static_cast<double>(FGeometry.PhysicalHeight)};
  cairo_surface_t* S = cairo_recording_surface_create(CAIRO_CONTENT_COLOR_ALPHA, &Extents);
  FPages.push_back(S);
  FPage = cairo_create(S);
}

bool TPdfDocument::WriteTo(int Fd, const std::string& Title, int Copies, bool Collate) {
  if (FPage && cairo_status(FPage) != CAIRO_STATUS_SUCCESS) return false;
  for (cairo_surface_t* S : FPages)
    if (cairo_surface_status(S) != CAIRO_STATUS_SUCCESS) return false;
  // PDF units are 1/72 inch: at 300 dpi the scale is 0.24, and 2480 pixels become 595.2 points.
  const double Scale = 72.0 / FGeometry.PixelsPerInch;
  TWriteState State{Fd};
  cairo_surface_t* Pdf = cairo_pdf_surface_create_for_stream(WriteBytes, &State, FGeometry.PhysicalWidth * Scale,
                                                             FGeometry.PhysicalHeight * Scale);
  if (!Title.empty()) cairo_pdf_surface_set_metadata(Pdf, CAIRO_PDF_METADATA_TITLE, Title.c_str());
  cairo_pdf_surface_set_metadata(Pdf, CAIRO_PDF_METADATA_CREATOR, "rilomemo");
  cairo_t* Cr = cairo_create(Pdf);
  auto Emit = [&](cairo_surface_t* PageSurface) {
    // Save and restore keep the scale from multiplying from page to page.
    cairo_save(Cr);
    cairo_scale(Cr, Scale, Scale);
    cairo_set_source_surface(Cr, PageSurface, 0, 0);
    cairo_paint(Cr);
    cairo_restore(Cr);
    cairo_show_page(Cr);
  };
  if (Copies < 1) Copies = 1;
  // With two pages and three copies, collating gives 1 2 1 2 1 2, otherwise 1 1 1 2 2 2.
  if (Collate) {
    for (int C = 0; C < Copies; ++C)
      for (cairo_surface_t* S : FPages) Emit(S);
  } else {
    for (cairo_surface_t* S : FPages)
      for (int C = 0; C < Copies; ++C) Emit(S);
  }
  const bool DrawOk = cairo_status(Cr) == CAIRO_STATUS_SUCCESS;
  cairo_destroy(Cr);
  // Finishing writes out the rest of the file through WriteBytes, so State must still exist and
  // the surface status is read only afterwards.
  cairo_surface_finish(Pdf);
  const bool SurfaceOk = cairo_surface_status(Pdf) == CAIRO_STATUS_SUCCESS;
  cairo_surface_destroy(Pdf);
  return DrawOk && SurfaceOk && !State.Failed;
}
