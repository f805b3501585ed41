#include "highlight/WordOptions.h"

#include "platform/SysUtils.h"

TUpperCaseProc UserUpperCaseProc = nullptr;

namespace {

void AsciiUpper(PChar Buffer) { StrUpper(Buffer); }
void AnsiUpper(PChar Buffer) { CharUpperA(Buffer); }

}  // namespace

TUpperCaseProc UpperCaseRoutine(TrmUpperCase Mode) {
  switch (Mode) {
    case rmuAscii: return AsciiUpper;
    case rmuAnsi: return AnsiUpper;
    default: return UserUpperCaseProc ? UserUpperCaseProc : AsciiUpper;
  }
}
