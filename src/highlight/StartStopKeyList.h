// The memo's table of start-stop pairs: a start key opens a region, the pair's
// stop key closes it, and the text in between takes the pair's attributes.
#pragma once
#include "platform/Export.h"
RILO_BEGIN_EXPORTS

#include <cstddef>
#include <string>

#include "highlight/DynArray.h"
#include "highlight/WordOptions.h"

#pragma pack(push, 1)
// One pair. The record is trivially copyable: it owns four StrAlloc'd buffers
// (the prepared keys and the keys as given), freed by the list. With 64-bit
// pointers it is 59 bytes, stored with a stride of 64.
// | off | size | field                 |
// |   0 |    1 | Options               |  TWordOptions
// |   1 |    1 | Style                 |  TRiloFontStyles of the region
// |   2 |    4 | ContextNumber         |  0 = none
// |   6 |    2 | Cursor                |
// |   8 |    4 | Backgnd               |  -1 none
// |  12 |    4 | Foregnd               |  -1 none
// |  16 |    8 | StartKeyBuf           |  prepared start key (upper-cased unless woMatchCase)
// |  24 |    8 | StopKeyBuf            |  prepared stop key
// |  32 |    2 | StartKeyLen           |
// |  34 |    2 | StopKeyLen            |  0 allowed
// |  36 |    8 | StartKey              |  start key as given
// |  44 |    8 | StopKey               |  stop key as given
// |  52 |    1 | ParagraphBound        |  the region also ends at the end of its paragraph
// |  53 |    2 | SameStartAs           |  first earlier pair with the same options and prepared start key, -1 none
// |  55 |    1 | NeedDelimAfterStart   |  the four flags below are prepared by parsing
// |  56 |    1 | NeedDelimBeforeStart  |
// |  57 |    1 | NeedDelimAfterStop    |
// |  58 |    1 | NeedDelimBeforeStop   |
struct StartStopInfo {
  TWordOptions Options;
  Byte Style;
  Integer ContextNumber;
  TCursor Cursor;
  TColor Backgnd;
  TColor Foregnd;
  PChar StartKeyBuf;
  PChar StopKeyBuf;
  Smallint StartKeyLen;
  Smallint StopKeyLen;
  PChar StartKey;
  PChar StopKey;
  Boolean ParagraphBound;
  Smallint SameStartAs;
  Boolean NeedDelimAfterStart;
  Boolean NeedDelimBeforeStart;
  Boolean NeedDelimAfterStop;
  Boolean NeedDelimBeforeStop;

  std::string getStartKey() const { return StartKey ? std::string(StartKey, size_t(StartKeyLen)) : std::string(); }
  std::string getStopKey() const { return StopKey ? std::string(StopKey, size_t(StopKeyLen)) : std::string(); }
};
#pragma pack(pop)
static_assert(sizeof(StartStopInfo) == 59);
static_assert(offsetof(StartStopInfo, ContextNumber) == 2);
static_assert(offsetof(StartStopInfo, Backgnd) == 8);
static_assert(offsetof(StartStopInfo, StartKeyBuf) == 16);
static_assert(offsetof(StartStopInfo, StartKeyLen) == 32);
static_assert(offsetof(StartStopInfo, StartKey) == 36);
static_assert(offsetof(StartStopInfo, ParagraphBound) == 52);
static_assert(offsetof(StartStopInfo, SameStartAs) == 53);
static_assert(offsetof(StartStopInfo, NeedDelimBeforeStop) == 58);

// A key's length, plus one for a delimiter that must follow or precede it,
// goes into the 8-bit StartKeyLen / StopKeyLen of a region's DynInfoRec.
constexpr Integer kMaxStartStopKeyLen = 254;

// Why Key cannot be a start or stop key ("holds a NUL character", "is longer
// than 254 characters"), or nil when it can.
const char* StartStopKeyFault(const std::string& Key);

// Invariants: every record in 0 .. Count-1 owns its four buffers; no key holds
// a NUL or is longer than kMaxStartStopKeyLen (AddStartStopKey raises EListError
// "Start key ..." / "Stop key ..." + the fault, the form reader an EReadError);
// the prepared buffers match the given keys under UpperCaseType (unless woMatchCase);
// MaxStartKeyLen >= every StartKeyLen ever added; while Prepared is true the
// four delimiter flags follow the memo's delimiter set. A pair is identified
// by its index (parsed text refers to pair k by the key-stack entry k - 32768).
// Descendants may store larger records whose first bytes are a StartStopInfo.
class TStartStopKeyList : public TDynArray {
 public:
  TStartStopKeyList();
  ~TStartStopKeyList() override;

  Integer AddStartStopKey(const std::string& StartKey, const std::string& StopKey, TWordOptions Options,
                          TFontStyles Style, Integer ContextNumber, TCursor Cursor, TColor Backgnd, TColor Foregnd,
                          Boolean ParagraphBound);
  void Clear();
  StartStopInfo* Items(Integer Index) const { return static_cast<StartStopInfo*>(getPointer(Index)); }
  Integer getCount() const { return Count; }

  TrmUpperCase getUpperCaseType() const { return UpperCaseType; }
  void setUpperCaseType(TrmUpperCase Value);

  void DefineProperties(TFiler* Filer) override;

  TrmUpperCase UpperCaseType = rmuAscii;
  Integer MaxStartKeyLen = 0;
  Boolean Prepared = false;

 protected:
  void ReadKeys(TReader* Reader);
  void WriteKeys(TWriter* Writer);
  // Exchanges the pairs (records, count, capacity, MaxStartKeyLen, Prepared)
  // with Other, whose records must have the same size.
  void SwapPairs(TStartStopKeyList& Other);
};

RILO_END_EXPORTS
