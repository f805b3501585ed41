/*
 * Works on text as single bytes, without regard to the process locale. Comparisons that ignore
 * case and the Ansi functions look each byte up in a constant 256-entry table. StrAlloc hides a
 * header in front of the pointer it returns, and the copy functions leave it to the caller to
 * provide enough room. Integer parsing runs through ParseInt64, which reports failure by its
 * result; StrToInt and StrToInt64 turn that into an exception, StrToIntDef into a default.
 */
#include "platform/SysUtils.h"

#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/Exceptions.h"

namespace {

// The size word sits in a 16-byte header so the text stays well aligned.
constexpr size_t kHeader = 16;

// Both maps start as the identity, so a byte without a partner maps to itself, and letters are
// entered in pairs so that each map undoes the other.
struct CaseTables {
  unsigned char Upper[256];
  unsigned char Lower[256];
  constexpr CaseTables() : Upper(), Lower() {
    for (int i = 0; i < 256; ++i) Upper[i] = Lower[i] = static_cast<unsigned char>(i);
    for (int c = 'a'; c <= 'z'; ++c) {
      Upper[c] = static_cast<unsigned char>(c - 32);
      Lower[c - 32] = static_cast<unsigned char>(c);
    }
    // Capitals sit 32 below their small letters here: 0xE9 maps to 0xC9 and back. Skipping 0xF7
    // also leaves 0xD7, the multiplication sign, unchanged in Lower.
    for (int c = 0xE0; c <= 0xFE; ++c) {
      if (c == 0xF7) continue;  // the division sign has no capital
      Upper[c] = static_cast<unsigned char>(c - 32);
      Lower[c - 32] = static_cast<unsigned char>(c);
    }
    // These pairs break the distance of 32; 0xFF minus 32 would land on 0xDF, a different letter.
    const int pairs[4][2] = {{0x9A, 0x8A}, {0x9C, 0x8C}, {0x9E, 0x8E}, {0xFF, 0x9F}};
    for (const auto& p : pairs) {
      Upper[p[0]] = static_cast<unsigned char>(p[1]);
      Lower[p[1]] = static_cast<unsigned char>(p[0]);
    }
  }
};
constexpr CaseTables kCase;

// Where char is signed, bytes from 0x80 up are negative and would index in front of the tables
// without this cast.
inline unsigned char U8(char c) { return static_cast<unsigned char>(c); }

Integer Sign(int v) { return v < 0 ? -1 : (v > 0 ? 1 : 0); }

// When one string is a prefix of the other, the shorter is less. Folding to capitals also decides
// where punctuation sorts: '_' (95) comes after 'b', which counts as 'B' (66).
Integer CompareFolded(const std::string& a, const std::string& b, const unsigned char* table) {
  const size_t n = a.size() < b.size() ? a.size() : b.size();
  for (size_t i = 0; i < n; ++i) {
    int d = table[U8(a[i])] - table[U8(b[i])];
    if (d) return Sign(d);
  }
  return a.size() < b.size() ? -1 : (a.size() > b.size() ? 1 : 0);
}

const unsigned char kAsciiUpper[256] = {
#define R(x) static_cast<unsigned char>((x) >= 'a' && (x) <= 'z' ? (x) - 32 : (x))
#define R4(x) R(x), R(x + 1), R(x + 2), R(x + 3)
#define R16(x) R4(x), R4(x + 4), R4(x + 8), R4(x + 12)
    R16(0), R16(16), R16(32), R16(48), R16(64), R16(80), R16(96), R16(112),
    R16(128), R16(144), R16(160), R16(176), R16(192), R16(208), R16(224), R16(240)
#undef R16
#undef R4
#undef R
};

// Returns false, with Out untouched, for empty text, a lone sign or prefix, a stray character or a
// value outside 64 bits. The sign precedes the prefix, so "-$10" gives -16.
bool ParseInt64(const std::string& S, int64_t& Out) {
  size_t i = 0, n = S.size();
  while (i < n && (S[i] == ' ' || S[i] == '\t')) ++i;
  while (n > i && (S[n - 1] == ' ' || S[n - 1] == '\t')) --n;
  bool neg = false;
  if (i < n && (S[i] == '-' || S[i] == '+')) neg = S[i++] == '-';
  int base = 10;
  if (i < n && S[i] == '$') { base = 16; ++i; }
  else if (i + 1 < n && S[i] == '0' && (S[i + 1] == 'x' || S[i + 1] == 'X')) { base = 16; i += 2; }
  if (i >= n) return false;
  uint64_t v = 0;
  const uint64_t limit = neg ? uint64_t(1) << 63 : (uint64_t(1) << 63) - 1;
  for (; i < n; ++i) {
    int d;
    char c = S[i];
    if (c >= '0' && c <= '9') d = c - '0';
    else if (base == 16 && c >= 'a' && c <= 'f') d = c - 'a' + 10;
    else if (base == 16 && c >= 'A' && c <= 'F') d = c - 'A' + 10;
    else return false;
    // Tests before multiplying, so v cannot wrap. At the last digit of "9223372036854775808", v is
    // 922337203685477580 and (limit - 8) / 10 is 922337203685477579, so the text is refused; with
    // a minus sign limit is one higher, the quotient equals v and the digit is accepted.
    if (v > (limit - d) / base) return false;
    v = v * base + d;
  }
  // Negating while still unsigned is defined even for 2^63, which becomes the smallest int64_t.
  Out = neg ? static_cast<int64_t>(0 - v) : static_cast<int64_t>(v);
  return true;
}

}  // namespace

// ---- NUL-terminated buffers ------------------------------------------------

PChar StrAlloc(Cardinal Size) {
  // Adding in size_t keeps a Size near the 32-bit maximum from wrapping to a tiny allocation.
  char* raw = static_cast<char*>(std::calloc(1, kHeader + size_t(Size)));
  if (!raw) RaiseOutOfMemory();
  std::memcpy(raw, &Size, sizeof(Size));
  return raw + kHeader;
}

Cardinal StrBufSize(PCChar Str) {
  if (!Str) return 0;
  Cardinal size;
  std::memcpy(&size, Str - kHeader, sizeof(size));
  return size;
}

void StrDispose(PChar Str) {
  if (Str) std::free(Str - kHeader);
}

PChar StrNew(PCChar Str) {
  if (!Str || !*Str) return nullptr;
  const Cardinal len = StrLen(Str);
  PChar p = StrAlloc(len + 1);
  std::memcpy(p, Str, len + 1);
  return p;
}

Cardinal StrLen(PCChar Str) { return Str ? static_cast<Cardinal>(std::strlen(Str)) : 0; }

PChar StrEnd(PChar Str) { return Str + std::strlen(Str); }

PChar StrCopy(PChar Dest, PCChar Source) {
  std::memmove(Dest, Source, std::strlen(Source) + 1);
  return Dest;
}

// MaxLen does not count the terminator, so Dest needs room for MaxLen + 1 bytes: with MaxLen 3,
// "abcdef" becomes "abc" in 4 bytes.
PChar StrLCopy(PChar Dest, PCChar Source, Cardinal MaxLen) {
  Cardinal n = 0;
  while (n < MaxLen && Source[n]) ++n;
  std::memmove(Dest, Source, n);
  Dest[n] = 0;
  return Dest;
}

PChar StrPCopy(PChar Dest, const std::string& Source) {
  std::memcpy(Dest, Source.c_str(), Source.size() + 1);
  return Dest;
}

PChar StrMove(PChar Dest, PCChar Source, Cardinal Count) {
  std::memmove(Dest, Source, Count);
  return Dest;
}

// Dest must already be terminated, since its end is found by scanning, and have room for both
// texts and one NUL.
PChar StrCat(PChar Dest, PCChar Source) {
  StrCopy(StrEnd(Dest), Source);
  return Dest;
}

Integer StrComp(PCChar S1, PCChar S2) { return Sign(std::strcmp(S1, S2)); }

Integer StrLComp(PCChar S1, PCChar S2, Cardinal MaxLen) { return Sign(std::strncmp(S1, S2, MaxLen)); }

Integer StrLIComp(PCChar S1, PCChar S2, Cardinal MaxLen) {
  for (Cardinal i = 0; i < MaxLen; ++i) {
    int d = kAsciiUpper[U8(S1[i])] - kAsciiUpper[U8(S2[i])];
    if (d) return Sign(d);
    // Both strings end here. A shorter string already differs at its terminator, so no read goes
    // past it, which lets StrIComp pass the largest Cardinal as MaxLen.
    if (!S1[i]) return 0;
  }
  return 0;
}

Integer StrIComp(PCChar S1, PCChar S2) { return StrLIComp(S1, S2, 0xFFFFFFFFu); }

PChar StrScan(PCChar Str, Char C) {
  // Searching for NUL finds the terminator, as callers expect of a C string scan.
  return const_cast<PChar>(std::strchr(Str, C));
}

PChar StrPos(PCChar Str, PCChar SubStr) {
  // strstr would find an empty SubStr at the start of Str; here it counts as not found.
  if (!Str || !SubStr || !*SubStr) return nullptr;
  return const_cast<PChar>(std::strstr(Str, SubStr));
}

PChar StrUpper(PChar Str) {
  for (PChar p = Str; *p; ++p)
    if (*p >= 'a' && *p <= 'z') *p = static_cast<char>(*p - 32);
  return Str;
}

PChar StrLower(PChar Str) {
  for (PChar p = Str; *p; ++p)
    if (*p >= 'A' && *p <= 'Z') *p = static_cast<char>(*p + 32);
  return Str;
}

std::string StrPas(PCChar Str) { return Str ? std::string(Str) : std::string(); }

// ---- Case mapping -------------------------------------------------------------

PChar CharUpperA(PChar Str) {
  for (PChar p = Str; *p; ++p) *p = static_cast<char>(kCase.Upper[U8(*p)]);
  return Str;
}

PChar CharLowerA(PChar Str) {
  for (PChar p = Str; *p; ++p) *p = static_cast<char>(kCase.Lower[U8(*p)]);
  return Str;
}

PChar CharUpperBuffA(PChar Str, Cardinal Length) {
  for (Cardinal i = 0; i < Length; ++i) Str[i] = static_cast<char>(kCase.Upper[U8(Str[i])]);
  return Str;
}

PChar CharLowerBuffA(PChar Str, Cardinal Length) {
  for (Cardinal i = 0; i < Length; ++i) Str[i] = static_cast<char>(kCase.Lower[U8(Str[i])]);
  return Str;
}

Char AnsiUpperChar(Char C) { return static_cast<char>(kCase.Upper[U8(C)]); }
Char AnsiLowerChar(Char C) { return static_cast<char>(kCase.Lower[U8(C)]); }

std::string UpperCase(const std::string& S) {
  std::string r = S;
  for (char& c : r)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 32);
  return r;
}

std::string LowerCase(const std::string& S) {
  std::string r = S;
  for (char& c : r)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c + 32);
  return r;
}

std::string AnsiUpperCase(const std::string& S) {
  std::string r = S;
  if (!r.empty()) CharUpperBuffA(r.data(), static_cast<Cardinal>(r.size()));
  return r;
}

std::string AnsiLowerCase(const std::string& S) {
  std::string r = S;
  if (!r.empty()) CharLowerBuffA(r.data(), static_cast<Cardinal>(r.size()));
  return r;
}

Integer CompareStr(const std::string& S1, const std::string& S2) { return Sign(S1.compare(S2)); }

Integer CompareText(const std::string& S1, const std::string& S2) {
  return CompareFolded(S1, S2, kAsciiUpper);
}

Integer AnsiCompareStr(const std::string& S1, const std::string& S2) { return Sign(S1.compare(S2)); }

Integer AnsiCompareText(const std::string& S1, const std::string& S2) {
  return CompareFolded(S1, S2, kCase.Upper);
}

bool SameText(const std::string& S1, const std::string& S2) { return CompareText(S1, S2) == 0; }

// Strips spaces and all control bytes, NUL included. The unsigned view keeps accented letters,
// which may be negative as char, from passing for blanks.
std::string TrimLeft(const std::string& S) {
  size_t i = 0;
  while (i < S.size() && U8(S[i]) <= ' ') ++i;
  return S.substr(i);
}

std::string TrimRight(const std::string& S) {
  size_t n = S.size();
  while (n > 0 && U8(S[n - 1]) <= ' ') --n;
  return S.substr(0, n);
}

std::string Trim(const std::string& S) { return TrimLeft(TrimRight(S)); }

// ---- Numbers ----------------------------------------------------------------

std::string IntToStr(int64_t Value) { return std::to_string(Value); }

// Digits is a minimum width: 255 with 4 gives "00FF", while -1 shows all 16 digits of its 64-bit
// pattern regardless. A negative width would make printf pad on the right, hence the lower clamp.
std::string IntToHex(int64_t Value, Integer Digits) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%0*llX", Digits < 0 ? 0 : (Digits > 16 ? 16 : Digits),
                static_cast<unsigned long long>(Value));
  return buf;
}

bool TryStrToInt(const std::string& S, Integer& Value) {
  int64_t v;
  if (!ParseInt64(S, v)) return false;
  // Hexadecimal literals may spell a negative value by its 32-bit pattern.
  if (v < MinInt || v > MaxInt) {
    // "$FFFFFFFF" parses as 4294967295 and becomes -1; the same number in decimal is refused, as
    // is "$100000000", which needs more than 32 bits.
    if (v > MaxInt && v <= 0xFFFFFFFFll && S.find_first_of("$xX") != std::string::npos)
      v = static_cast<int32_t>(static_cast<uint32_t>(v));
    else
      return false;
  }
  Value = static_cast<Integer>(v);
  return true;
}

Integer StrToInt(const std::string& S) {
  Integer v;
  if (!TryStrToInt(S, v)) throw EConvertError("'" + S + "' is not a valid integer value");
  return v;
}

int64_t StrToInt64(const std::string& S) {
  int64_t v;
  if (!ParseInt64(S, v)) throw EConvertError("'" + S + "' is not a valid integer value");
  return v;
}

Integer StrToIntDef(const std::string& S, Integer Default) {
  Integer v;
  return TryStrToInt(S, v) ? v : Default;
}

std::string FloatToStr(double Value) {
  // to_chars gives the shortest text that reads back exactly, with a '.' whatever
  // the process locale says.
  if (std::isnan(Value)) return "NAN";
  if (std::isinf(Value)) return Value < 0 ? "-INF" : "INF";
  char buf[64];
  // Picks the shorter of fixed and scientific notation, so 100000.0 becomes "1e+05".
  auto r = std::to_chars(buf, buf + sizeof buf, Value);
  return std::string(buf, r.ptr);
}

double StrToFloat(const std::string& S) {
  std::string t = Trim(S);
  // from_chars does not accept a leading plus sign.
  if (!t.empty() && t[0] == '+') t.erase(0, 1);
  double v = 0;
  auto r = std::from_chars(t.data(), t.data() + t.size(), v);
  // The whole text must be used up, which refuses "1.5x". isfinite refuses the infinities and NaN
  // that from_chars accepts, so FloatToStr's texts for them do not read back.
  if (t.empty() || r.ec != std::errc() || r.ptr != t.data() + t.size() || !std::isfinite(v))
    throw EConvertError("'" + S + "' is not a valid floating point value");
  return v;
}

std::string Format(const char* Fmt, ...) {
  va_list ap;
  va_start(ap, Fmt);
  va_list ap2;
  // The first vsnprintf only measures the length but uses up ap, so the second pass needs its own
  // copy.
  va_copy(ap2, ap);
  int n = std::vsnprintf(nullptr, 0, Fmt, ap);
  va_end(ap);
  std::string r;
  if (n > 0) {
    r.resize(static_cast<size_t>(n));
    std::vsnprintf(r.data(), r.size() + 1, Fmt, ap2);
  }
  va_end(ap2);
  return r;
}

// ---- Files ------------------------------------------------------------------

bool FileExists(const std::string& FileName) {
  struct stat st;
  return ::stat(FileName.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool DirectoryExists(const std::string& Dir) {
  struct stat st;
  return ::stat(Dir.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool DeleteFile(const std::string& FileName) { return ::unlink(FileName.c_str()) == 0; }

std::string ExtractFileName(const std::string& FileName) {
  size_t p = FileName.rfind('/');
  return p == std::string::npos ? FileName : FileName.substr(p + 1);
}

std::string ExtractFilePath(const std::string& FileName) {
  size_t p = FileName.rfind('/');
  return p == std::string::npos ? std::string() : FileName.substr(0, p + 1);
}

std::string ExtractFileExt(const std::string& FileName) {
  // Looking for the slash too keeps a dot in a directory name from counting: "a.b/c" has no
  // extension, while "x.tar.gz" has ".gz".
  size_t p = FileName.find_last_of("./");
  return (p == std::string::npos || FileName[p] != '.') ? std::string() : FileName.substr(p);
}

std::string ChangeFileExt(const std::string& FileName, const std::string& Ext) {
  size_t p = FileName.find_last_of("./");
  // Ext must bring its own dot, since the old one is cut off: "a.txt" with ".bak" gives "a.bak".
  if (p == std::string::npos || FileName[p] != '.') return FileName + Ext;
  return FileName.substr(0, p) + Ext;
}

// ---- Time -------------------------------------------------------------------

Cardinal GetTickCount() {
  timespec ts;
  clock_gettime(CLOCK_MONOTONIC, &ts);
  const uint64_t ms = uint64_t(ts.tv_sec) * 1000u + uint64_t(ts.tv_nsec) / 1000000u;
  // The cut to 32 bits wraps after about 49.7 days. Unsigned subtraction still gives the elapsed
  // time across one wrap: 5 - 4294967290 is 11.
  return static_cast<Cardinal>(ms);
}

void Abort() { throw EAbort("Operation aborted"); }

std::string AdjustLineBreaks(const std::string& S) {
  std::string R;
  R.reserve(S.size() + S.size() / 16);
  for (size_t I = 0; I < S.size(); ++I) {
    const char C = S[I];
    if (C != '\r' && C != '\n') {
      R += C;
      continue;
    }
    R += "\r\n";
    // The other half of a CR LF or LF CR pair belongs to the same break.
    const char Other = C == '\r' ? '\n' : '\r';
    // Two equal characters are two breaks, so "\n\n" gives two CR LF, while "\r\n" is used up in
    // one step.
    if (I + 1 < S.size() && S[I + 1] == Other) ++I;
  }
  return R;
}
