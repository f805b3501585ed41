// The memo's own keyword table: keywords with their attribute records and the
// prepared (upper-cased unless case-sensitive) copies used for matching.
#pragma once
#include "platform/Export.h"
RILO_BEGIN_EXPORTS

#include <cstddef>
#include <string>
#include <utility>
#include <vector>

#include "highlight/WordOptions.h"
#include "platform/Classes.h"

#pragma pack(push, 1)
// Attributes of one keyword. The first 16 bytes are what getKeyInfo and
// setKeyInfo copy; KeyLength is kept by UpdateKeyList.
// | off | size | field         |
// |   0 |    1 | Options       |  TWordOptions
// |   1 |    1 | Style         |  TRiloFontStyles of matches
// |   2 |    4 | ContextNumber |  0 disables the keyword for the memo's matching
// |   6 |    2 | Cursor        |
// |   8 |    4 | Backgnd       |  -1 none
// |  12 |    4 | Foregnd       |  -1 none
// |  16 |    4 | KeyLength     |
struct TKeywordInfo {
  TWordOptions Options;
  Byte Style;
  Integer ContextNumber;
  TCursor Cursor;
  TColor Backgnd;
  TColor Foregnd;
  Integer KeyLength;
};
#pragma pack(pop)
static_assert(sizeof(TKeywordInfo) == 20);
static_assert(offsetof(TKeywordInfo, ContextNumber) == 2);
static_assert(offsetof(TKeywordInfo, Cursor) == 6);
static_assert(offsetof(TKeywordInfo, Backgnd) == 8);
static_assert(offsetof(TKeywordInfo, Foregnd) == 12);
static_assert(offsetof(TKeywordInfo, KeyLength) == 16);
constexpr size_t kKeywordAttrSize = offsetof(TKeywordInfo, KeyLength);

// The heap object attached to a keyword entry; it carries the packed record.
class TKeywordRecord : public TObject {
 public:
  TKeywordInfo Info{};
};

// Invariants (re-established by UpdateKeyList after every change made outside
// an update bracket and at the end of each bracket): Needles has one
// NUL-terminated copy per entry, upper-cased unless the entry's record has
// woMatchCase; MaxKeyLength is the longest keyword; AnyNoCase tells whether
// any entry with a record lacks woMatchCase; each record's KeyLength is the
// length of its keyword. The order of entries is the matching precedence.
// No keyword holds a NUL: every way in refuses one (EListError "Keyword holds a
// NUL character"; the form reader an EReadError), so a needle's terminator is
// always its end and KeyLength its length.
class TKeywordList : public TStringList {
 public:
  TKeywordList();
  ~TKeywordList() override;

  Integer AddKeyWord(const std::string& Keyword, TWordOptions Options, TFontStyles Style, Integer ContextNumber,
                     TCursor Cursor, TColor Backgnd, TColor Foregnd);
  void setKeyInfo(Integer Index, const TKeywordInfo& Info);
  TKeywordInfo getKeyInfo(Integer Index) const;
  // The entry's record, nil for an entry added through the plain string operations.
  TKeywordInfo* KeyRecord(Integer Index) const;

  void Put(Integer Index, const std::string& S) override;
  void Delete(Integer Index) override;
  void Clear() override;
  void Assign(TPersistent* Source) override;

  TrmUpperCase getUpperCaseType() const { return UpperCaseType; }
  void setUpperCaseType(TrmUpperCase Value);
  void UpdateKeyList(TObject* Sender);

  PCChar Needle(Integer Index) const { return static_cast<PCChar>(Needles->Get(Index)); }

  void DefineProperties(TFiler* Filer) override;

  TrmUpperCase UpperCaseType = rmuAscii;
  TList* Needles = nullptr;
  Integer MaxKeyLength = 0;
  Boolean ContextMatch = false;
  Boolean AnyNoCase = false;
  Integer Version = 0;  // raised each time the keywords are prepared again

 protected:
  void Changed() override;
  void InsertItem(Integer Index, const std::string& S, TObject* AObject) override;
  void ReadKeys(TReader* Reader);
  void WriteKeys(TWriter* Writer);
  // Clear, then the entries in order (one preparation at the end).
  void Replace(const std::vector<std::pair<std::string, TKeywordInfo>>& Entries);

 private:
  void FreeNeedles();
  void FreeRecords();
};

RILO_END_EXPORTS
