/*
 * Holds the fixed table of paper sizes, looks entries up by number and picks the default from the
 * system's setting.
 */
#include "platform/printers/PaperSizes.h"

#include <fstream>

#include "platform/SysUtils.h"

const std::vector<TPaperSizeInfo>& PaperSizes() {
  // The print dialog uses list positions as indexes into this table, so it must not change while
  // the program runs.
  static const std::vector<TPaperSizeInfo> Sizes = {
      {DMPAPER_A4, "A4", "A4", 2100, 2970},
      {DMPAPER_LETTER, "Letter", "Letter", 2159, 2794},
      {DMPAPER_LEGAL, "Legal", "Legal", 2159, 3556},
      {DMPAPER_A3, "A3", "A3", 2970, 4200},
      {DMPAPER_A5, "A5", "A5", 1480, 2100},
      {DMPAPER_B5, "B5 (JIS)", "B5", 1820, 2570},
      {DMPAPER_EXECUTIVE, "Executive", "Executive", 1842, 2667},
      {DMPAPER_TABLOID, "Tabloid", "Tabloid", 2794, 4318},
      {DMPAPER_ENV_DL, "Envelope DL", "DL", 1100, 2200},
  };
  return Sizes;
}

const TPaperSizeInfo* FindPaperSize(Smallint Id) {
  for (const TPaperSizeInfo& P : PaperSizes())
    if (P.Id == Id) return &P;
  return nullptr;
}

Smallint DefaultPaperSize() {
  std::ifstream In("/etc/papersize");
  std::string Line;
  while (std::getline(In, Line)) {
    Line = LowerCase(Trim(Line));
    if (Line.empty() || Line[0] == '#') continue;
    // The first line that is neither blank nor a comment decides; a name other than "letter" gives
    // A4.
    return Line == "letter" ? DMPAPER_LETTER : DMPAPER_A4;
  }
  return DMPAPER_A4;
}
