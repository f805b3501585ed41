// Matching options shared by keywords and start-stop pairs, and the choice of
// upper-casing routine.
#pragma once
#include "platform/Export.h"
RILO_BEGIN_EXPORTS

#include "platform/Types.h"

enum TWordOption : Byte { woMatchCase = 0, woWholeWordsOnly = 1, woContextOnly = 2 };
using TWordOptions = Byte;  // bit n = TWordOption n
constexpr Byte kWoMatchCase = 1 << woMatchCase;
constexpr Byte kWoWholeWordsOnly = 1 << woWholeWordsOnly;
constexpr Byte kWoContextOnly = 1 << woContextOnly;

enum TrmUpperCase : Byte { rmuAscii = 0, rmuAnsi = 1, rmuUserDefined = 2 };

using TUpperCaseProc = void (*)(PChar Buffer);
// Upper-casing routine for rmuUserDefined; nil falls back to the ASCII routine.
extern TUpperCaseProc UserUpperCaseProc;

// The routine to use for a mode, chosen anew on every call so that a later
// change of UserUpperCaseProc takes effect. Any value beyond the three modes
// behaves as rmuUserDefined.
TUpperCaseProc UpperCaseRoutine(TrmUpperCase Mode);

// A table mapping every byte to what the mode's routine makes of it, when that
// routine works byte by byte (the ASCII and code page routines, and the ASCII
// fallback of rmuUserDefined without UserUpperCaseProc); nil for a user
// routine, which may look at its neighbours.
const unsigned char* UpperCaseTable(TrmUpperCase Mode);

// Dest[i] := Table[Src[i]] for N bytes, where Table is one of the tables of
// UpperCaseTable; plain ASCII stretches go sixteen bytes at a time.
void UpperCaseByTable(const unsigned char* Table, PChar Dest, PCChar Src, Integer N);
RILO_END_EXPORTS
