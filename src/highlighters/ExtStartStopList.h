// The start-stop table of the extended highlighter: the memo's pair table with
// a scope and a priority per pair.
#pragma once
#include "platform/Export.h"
RILO_BEGIN_EXPORTS

#include <cstddef>
#include <string>

#include "highlight/StartStopKeyList.h"

#pragma pack(push, 1)
// One pair as the table stores it: the memo's pair record followed by
// | off | size | field    |
// |  59 |    2 | Scope    |  32767: the region ends before the first separator
// |  61 |    2 | Priority |
struct TExtStartStopInfo {
  StartStopInfo Info;
  Smallint Scope;
  Smallint Priority;
};
#pragma pack(pop)
static_assert(sizeof(TExtStartStopInfo) == 63);
static_assert(offsetof(TExtStartStopInfo, Scope) == 59);

// One pair as it is copied out of or into the table: every attribute, the keys
// as given. Its strings are the caller's own.
struct TExtStartStopPair {
  std::string StartKey;
  std::string StopKey;
  TWordOptions Options = 0;
  Byte Style = 0;
  Integer ContextNumber = 0;
  TCursor Cursor = 0;
  TColor Backgnd = -1;
  TColor Foregnd = -1;
  Boolean ParagraphBound = false;
  Smallint Scope = 0;
  Smallint Priority = 0;
};

// Invariants: those of TStartStopKeyList, with records of TExtStartStopInfo
// (stride 64).
class TExtStartStopList : public TStartStopKeyList {
 public:
  TExtStartStopList();

  Integer AddExStartStopKey(const std::string& StartKey, const std::string& StopKey, TWordOptions Options,
                            Byte Style, Smallint ContextNumber, Smallint Scope, Smallint Priority, TCursor Cursor,
                            TColor Backgnd, TColor Foregnd, Boolean ParagraphBound);
  TExtStartStopInfo* ExtItems(Integer Index) const { return static_cast<TExtStartStopInfo*>(getPointer(Index)); }
  TExtStartStopPair getExtStartStopInfo(Integer Index) const;
  // Replaces pair Index: its keys are prepared anew, the same-start links of
  // every pair recomputed and the separator flags marked as not computed.
  void setExtStartStopInfo(Integer Index, const TExtStartStopPair& Pair);

  // "Keys": for each pair the stored start and stop key, eight integers
  // (Options, Style, ContextNumber, Cursor, Backgnd, Foregnd, Scope, Priority)
  // and the paragraph-bound flag.
  void DefineProperties(TFiler* Filer) override;

 private:
  void ReadExtKeys(TReader* Reader);
  void WriteExtKeys(TWriter* Writer);
};

RILO_END_EXPORTS
