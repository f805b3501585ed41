// The settings of a print job as a printer driver keeps them, and device
// contexts made from them.
#pragma once
#include "platform/Export.h"
RILO_BEGIN_EXPORTS

#include <string>

#include "platform/Types.h"
#include "platform/gdi/VectorDC.h"
#include "platform/printers/PaperSizes.h"

constexpr Smallint DMORIENT_PORTRAIT = 1;
constexpr Smallint DMORIENT_LANDSCAPE = 2;
constexpr Smallint DMCOLLATE_FALSE = 0;
constexpr Smallint DMCOLLATE_TRUE = 1;

struct DEVMODE {
  std::string dmDeviceName;
  Smallint dmOrientation = DMORIENT_PORTRAIT;
  Smallint dmPaperSize = DMPAPER_A4;
  // The sheet for DMPAPER_USER, portrait, in tenths of a millimetre.
  Smallint dmPaperWidth = 0;
  Smallint dmPaperLength = 0;
  Smallint dmCopies = 1;
  Smallint dmCollate = DMCOLLATE_TRUE;
  // Dots per inch, across and down; both the same here.
  Smallint dmPrintQuality = 300;
  Smallint dmYResolution = 300;
  // The border the device cannot print on, on every side, in tenths of a
  // millimetre.
  Smallint dmUnprintableBorder = 64;
  bool operator==(const DEVMODE&) const = default;
};

// The sheet, its printable area and the resolution that Mode describes.
// Throws EPrinter "Printer selected is not valid" for a paper size or
// resolution that cannot be printed.
TPageGeometry PageGeometryOf(const DEVMODE& Mode);

// An information context for the printer and settings given: it answers
// GetDeviceCaps and measures text at the printer's resolution, and draws
// nothing. Free it with DeleteDC. Driver and Port name the device (as
// TPrinter::GetPrinter gives them) and are not interpreted here.
HDC CreateDC(const std::string& Driver, const std::string& Device, const std::string& Port, const DEVMODE* Mode);
inline HDC CreateIC(const std::string& Driver, const std::string& Device, const std::string& Port,
                    const DEVMODE* Mode) {
  return CreateDC(Driver, Device, Port, Mode);
}

RILO_END_EXPORTS
