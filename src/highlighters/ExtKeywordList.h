// The keyword table of the extended highlighter: the memo's keyword table with
// a scope and a priority per keyword.
#pragma once
#include "platform/Export.h"
RILO_BEGIN_EXPORTS

#include <cstddef>

#include "highlight/KeywordList.h"

#pragma pack(push, 1)
// The attributes of one keyword as they are passed in and out. The first six
// fields are those of TKeywordInfo.
// | off | size | field         |
// |   0 |    1 | Options       |  TWordOptions
// |   1 |    1 | Style         |  TRiloFontStyles of matches
// |   2 |    4 | ContextNumber |  0 disables the keyword
// |   6 |    2 | Cursor        |
// |   8 |    4 | Backgnd       |  -1 none
// |  12 |    4 | Foregnd       |  -1 none
// |  16 |    2 | Scope         |  0: plain text or a beaten priority; else only where the context equals it
// |  18 |    2 | Priority      |  32767: everywhere
struct TExtKeywordInfo {
  TWordOptions Options;
  Byte Style;
  Integer ContextNumber;
  TCursor Cursor;
  TColor Backgnd;
  TColor Foregnd;
  Smallint Scope;
  Smallint Priority;
};
#pragma pack(pop)
static_assert(sizeof(TExtKeywordInfo) == 20);
static_assert(offsetof(TExtKeywordInfo, ContextNumber) == 2);
static_assert(offsetof(TExtKeywordInfo, Scope) == 16);
static_assert(offsetof(TExtKeywordInfo, Priority) == 18);

// The record attached to an entry: the memo's record (six attributes and the
// key length kept by the key cache) followed by scope and priority.
class TExtKeywordRecord : public TKeywordRecord {
 public:
  Smallint Scope = 0;
  Smallint Priority = 0;
};

// Invariants: those of TKeywordList; an entry's record, when it has one made
// by this class, is a TExtKeywordRecord (a plain TKeywordRecord set through the
// base class counts as scope 0, priority 0).
class TExtKeywordList : public TKeywordList {
 public:
  Integer AddExtKeyWord(const std::string& Key, TWordOptions Options, Byte Style, Smallint ContextNumber,
                        Smallint Scope, Smallint Priority, TCursor Cursor, TColor Backgnd, TColor Foregnd);
  void SetKeyInfo(Integer Index, const TExtKeywordInfo& Info);
  // All zeros for an entry without a record.
  TExtKeywordInfo GetKeyInfo(Integer Index) const;
  // Scope and priority of an entry (0 and 0 without an extended record).
  Smallint ScopeOf(Integer Index) const;
  Smallint PriorityOf(Integer Index) const;

  // From a TKeywordList or a descendant; scope and priority 0 from a plain one.
  void Assign(TPersistent* Source) override;

  // "Strings": for each keyword its text and eight integers (Options, Style,
  // ContextNumber, Cursor, Backgnd, Foregnd, Scope, Priority).
  void DefineProperties(TFiler* Filer) override;

 private:
  void ReadExtKeys(TReader* Reader);
  void WriteExtKeys(TWriter* Writer);
};

RILO_END_EXPORTS
