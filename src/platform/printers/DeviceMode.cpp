/*
 * Turns printer settings into a page layout in device pixels, refusing settings that give no
 * usable sheet, and makes a context with that layout.
 */
#include "platform/printers/DeviceMode.h"

#include <cmath>

#include "platform/printers/PrinterErrors.h"

namespace {

// An inch is 254 tenths of a millimetre: 2100 at 300 dpi is 2480.3, rounded to 2480.
Integer ToPixels(double TenthsOfMm, Integer Dpi) { return static_cast<Integer>(std::lround(TenthsOfMm / 254.0 * Dpi)); }

}  // namespace

TPageGeometry PageGeometryOf(const DEVMODE& Mode) {
  Integer W = 0, H = 0;
  if (Mode.dmPaperSize == DMPAPER_USER) {
    W = Mode.dmPaperWidth;
    H = Mode.dmPaperLength;
  } else if (const TPaperSizeInfo* P = FindPaperSize(Mode.dmPaperSize)) {
    W = P->Width;
    H = P->Height;
  }
  const Integer Dpi = Mode.dmPrintQuality;
  // An unknown paper size leaves W and H at 0 and fails here too. The last test keeps the two
  // borders together below half the shorter side.
  if (W < 100 || H < 100 || Dpi < 72 || Dpi > 2400 || Mode.dmYResolution != Dpi || Mode.dmUnprintableBorder < 0 ||
      Mode.dmUnprintableBorder * 4 >= std::min(W, H))
    throw EPrinter(kInvalidPrinterText);
  if (Mode.dmOrientation == DMORIENT_LANDSCAPE) std::swap(W, H);
  TPageGeometry G;
  G.PixelsPerInch = Dpi;
  G.PhysicalWidth = ToPixels(W, Dpi);
  G.PhysicalHeight = ToPixels(H, Dpi);
  G.OffsetX = G.OffsetY = ToPixels(Mode.dmUnprintableBorder, Dpi);
  G.PrintableWidth = G.PhysicalWidth - 2 * G.OffsetX;
  G.PrintableHeight = G.PhysicalHeight - 2 * G.OffsetY;
  return G;
}

HDC CreateDC(const std::string&, const std::string&, const std::string&, const DEVMODE* Mode) {
  const DEVMODE Default;
  return CreateVectorDC(nullptr, PageGeometryOf(Mode ? *Mode : Default));
}
