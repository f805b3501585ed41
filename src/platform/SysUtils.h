// Run-time helpers: C-string buffers, code page 1252 case mapping, number
// conversion and the millisecond clock.
#pragma once
#include "platform/Export.h"
RILO_BEGIN_EXPORTS

#include <string>

#include "platform/Types.h"

// ---- NUL-terminated buffers ------------------------------------------------
// StrAlloc returns a zero-filled buffer of Size bytes whose usable size is kept
// just before the returned pointer; only StrDispose may free it.
PChar StrAlloc(Cardinal Size);
Cardinal StrBufSize(PCChar Str);      // Size given to StrAlloc
void StrDispose(PChar Str);           // nil is allowed
PChar StrNew(PCChar Str);             // StrAlloc'ed copy; nil for nil or ""
Cardinal StrLen(PCChar Str);          // 0 for nil
PChar StrEnd(PChar Str);
PChar StrCopy(PChar Dest, PCChar Source);
PChar StrLCopy(PChar Dest, PCChar Source, Cardinal MaxLen);
PChar StrPCopy(PChar Dest, const std::string& Source);
PChar StrMove(PChar Dest, PCChar Source, Cardinal Count);  // overlapping allowed
PChar StrCat(PChar Dest, PCChar Source);
Integer StrComp(PCChar S1, PCChar S2);
Integer StrIComp(PCChar S1, PCChar S2);
Integer StrLComp(PCChar S1, PCChar S2, Cardinal MaxLen);
Integer StrLIComp(PCChar S1, PCChar S2, Cardinal MaxLen);
PChar StrScan(PCChar Str, Char C);
PChar StrPos(PCChar Str, PCChar SubStr);
PChar StrUpper(PChar Str);            // a..z only
PChar StrLower(PChar Str);            // A..Z only
std::string StrPas(PCChar Str);

// ---- Case mapping of code page 1252 -------------------------------------------
// Table driven, independent of the process locale: a..z and the accented
// letters of the code page (à..þ except ÷, plus š œ ž ÿ) map to their capitals.
PChar CharUpperA(PChar Str);
PChar CharLowerA(PChar Str);
PChar CharUpperBuffA(PChar Str, Cardinal Length);
PChar CharLowerBuffA(PChar Str, Cardinal Length);
Char AnsiUpperChar(Char C);
Char AnsiLowerChar(Char C);
std::string UpperCase(const std::string& S);       // a..z only
std::string LowerCase(const std::string& S);       // A..Z only
std::string AnsiUpperCase(const std::string& S);   // code page 1252 letters
std::string AnsiLowerCase(const std::string& S);
Integer CompareStr(const std::string& S1, const std::string& S2);      // bytes, unsigned
Integer CompareText(const std::string& S1, const std::string& S2);     // a..z folded
Integer AnsiCompareStr(const std::string& S1, const std::string& S2);
Integer AnsiCompareText(const std::string& S1, const std::string& S2); // 1252 folded
bool SameText(const std::string& S1, const std::string& S2);
std::string Trim(const std::string& S);
std::string TrimLeft(const std::string& S);
std::string TrimRight(const std::string& S);
// Every line break of S as CR LF: CR LF and LF CR stay one break, and a lone
// CR or LF becomes CR LF.
std::string AdjustLineBreaks(const std::string& S);

// ---- Numbers ----------------------------------------------------------------
std::string IntToStr(int64_t Value);
std::string IntToHex(int64_t Value, Integer Digits);
// Decimal, or hexadecimal with a leading '$' or "0x"; surrounding blanks allowed.
// Raises EConvertError "'S' is not a valid integer value".
Integer StrToInt(const std::string& S);
int64_t StrToInt64(const std::string& S);
Integer StrToIntDef(const std::string& S, Integer Default);
bool TryStrToInt(const std::string& S, Integer& Value);
std::string FloatToStr(double Value);  // shortest text that reads back exactly
double StrToFloat(const std::string& S);  // EConvertError "'S' is not a valid floating point value"

// printf-style formatting into a std::string.
std::string Format(const char* Fmt, ...) __attribute__((format(printf, 1, 2)));

// ---- Files ------------------------------------------------------------------
bool FileExists(const std::string& FileName);
bool DirectoryExists(const std::string& Dir);
bool DeleteFile(const std::string& FileName);
std::string ExtractFileName(const std::string& FileName);
std::string ExtractFilePath(const std::string& FileName);  // with the trailing '/'
std::string ExtractFileExt(const std::string& FileName);   // with the dot
std::string ChangeFileExt(const std::string& FileName, const std::string& Ext);

// ---- Time -------------------------------------------------------------------
// Milliseconds of a monotonic clock; wraps around like a 32-bit counter.
Cardinal GetTickCount();

// Throws EAbort, the silent exception that unwinds an operation.
[[noreturn]] void Abort();

RILO_END_EXPORTS
