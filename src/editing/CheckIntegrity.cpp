// CheckIntegrity: the text store's invariants as an exception with a fixed
// text followed by the version.
#include "editing/Rilomemo.h"
#include "platform/Exceptions.h"

void TRiloMemo::CheckIntegrity() {
  static const char* const kTexts[] = {"Error 1", "Error 2 in ", "Error 3 in ", "Error 4 in ", "Error 5 in ",
                                       "Error 6 in "};
  const int Broken = FindBrokenInvariant(*this);
  // Invariants 7 and 8 (record order, line count) are not part of this report.
  if (Broken >= 1 && Broken <= 6) throw Exception(std::string(kTexts[Broken - 1]) + kVersion);
}
