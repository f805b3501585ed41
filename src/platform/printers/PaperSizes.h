// The paper sizes a printer offers, by their DMPAPER numbers.
#pragma once
#include "platform/Export.h"
RILO_BEGIN_EXPORTS

#include <string>
#include <vector>

#include "platform/Types.h"

constexpr Smallint DMPAPER_LETTER = 1;
constexpr Smallint DMPAPER_TABLOID = 3;
constexpr Smallint DMPAPER_LEGAL = 5;
constexpr Smallint DMPAPER_EXECUTIVE = 7;
constexpr Smallint DMPAPER_A3 = 8;
constexpr Smallint DMPAPER_A4 = 9;
constexpr Smallint DMPAPER_A5 = 11;
constexpr Smallint DMPAPER_B5 = 13;
constexpr Smallint DMPAPER_ENV_DL = 27;
// A size given by dmPaperWidth and dmPaperLength.
constexpr Smallint DMPAPER_USER = 256;

// One paper size, portrait, in tenths of a millimetre.
struct TPaperSizeInfo {
  Smallint Id;
  const char* Name;   // as a person reads it ("A4", "Letter")
  const char* Media;  // the print spooler's media name
  Integer Width;
  Integer Height;
};

// Every known size, in the order a dialog lists them.
const std::vector<TPaperSizeInfo>& PaperSizes();
// nullptr for an unknown number (DMPAPER_USER included).
const TPaperSizeInfo* FindPaperSize(Smallint Id);
// The system's default paper: A4, or Letter when the system's paper setting
// (/etc/papersize) names it.
Smallint DefaultPaperSize();

RILO_END_EXPORTS
