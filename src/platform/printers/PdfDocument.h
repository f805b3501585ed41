// The pages of a print job, recorded as vector drawing, and the PDF file
// they become; private to the printers folder.
//
// Invariant: FPages holds one recording surface per page started, the last
// one being drawn on through FPage; each recording's user space is the sheet
// in device pixels.
#pragma once
#include "platform/Export.h"
RILO_BEGIN_EXPORTS

#include <cairo.h>

#include <string>
#include <vector>

#include "platform/gdi/VectorDC.h"

class TPdfDocument {
 public:
  explicit TPdfDocument(const TPageGeometry& Page);
  ~TPdfDocument();
  TPdfDocument(const TPdfDocument&) = delete;
  TPdfDocument& operator=(const TPdfDocument&) = delete;

  // The drawing context of the page being drawn.
  cairo_t* Page() const { return FPage; }
  void NewPage();
  int PageCount() const { return static_cast<int>(FPages.size()); }

  // Writes the pages, Copies times (all pages per copy when Collate, else
  // each page Copies times over), as PDF to the open file descriptor; false
  // when drawing or writing failed. The descriptor stays open.
  bool WriteTo(int Fd, const std::string& Title, int Copies, bool Collate);

 private:
  TPageGeometry FGeometry;
  std::vector<cairo_surface_t*> FPages;
  cairo_t* FPage = nullptr;
};

RILO_END_EXPORTS
