/*
 * Maps a case mode to an upper-casing routine and, where that routine works byte by byte, to a
 * 256-entry table that UpperCaseByTable applies to a buffer. With rmuUserDefined the choice
 * depends on UserUpperCaseProc at the time of the call, and a null table leaves only the routine
 * to call.
 */
#include "highlight/WordOptions.h"

#include "platform/SysUtils.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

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

namespace {

struct TUpperTable {
  unsigned char Map[256];
  explicit TUpperTable(TUpperCaseProc Proc) {
    // A zero byte would be an empty string to Proc, so entry 0 is set by hand and the loop starts
    // at 1.
    Map[0] = 0;
    for (int c = 1; c < 256; ++c) {
      char one[2] = {static_cast<char>(c), 0};
      Proc(one);
      Map[c] = static_cast<unsigned char>(one[0]);
    }
  }
};

}  // namespace

const unsigned char* UpperCaseTable(TrmUpperCase Mode) {
  static const TUpperTable ascii(AsciiUpper), ansi(AnsiUpper);
  const TUpperCaseProc routine = UpperCaseRoutine(Mode);
  if (routine == AsciiUpper) return ascii.Map;
  if (routine == AnsiUpper) return ansi.Map;
  return nullptr;
}

void UpperCaseByTable(const unsigned char* Table, PChar Dest, PCChar Src, Integer N) {
  Integer i = 0;
#if defined(__SSE2__)
  // Both tables agree with ASCII below 128: a..z lose 32, the rest stays.
  const __m128i a1 = _mm_set1_epi8('a' - 1), z1 = _mm_set1_epi8('z' + 1), diff = _mm_set1_epi8(32);
  for (; i + 16 <= N; i += 16) {
    const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(Src + i));
    // A set top bit means a byte of 128 or more, whose result depends on the table. The signed
    // compares below also rely on bytes of 0 to 127.
    if (_mm_movemask_epi8(v) != 0) {
      for (int k = 0; k < 16; ++k) Dest[i + k] = static_cast<Char>(Table[static_cast<unsigned char>(Src[i + k])]);
      continue;
    }
    // For 'a' (97) the mask is 0xFF, so 32 comes off and leaves 65; for '{' (123) it is 0 and the
    // byte stays.
    const __m128i lower = _mm_and_si128(_mm_cmpgt_epi8(v, a1), _mm_cmplt_epi8(v, z1));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(Dest + i), _mm_sub_epi8(v, _mm_and_si128(lower, diff)));
  }
#endif
  // Handles the last N mod 16 bytes, or the whole buffer without SSE2.
  for (; i < N; ++i) Dest[i] = static_cast<Char>(Table[static_cast<unsigned char>(Src[i])]);
}
