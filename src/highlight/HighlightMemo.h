// The highlighting layer of the memo: keyword and start-stop tables, the
// dynamic-style operations, keyword matching, start-stop parsing and the link
// to an attached highlighter component.
#pragma once
#include "platform/Export.h"
RILO_BEGIN_EXPORTS

#include <functional>
#include <memory>
#include <set>
#include <vector>

#include "highlight/WordOptions.h"
#include "text/TextStore.h"

class TKeywordList;
class TStartStopKeyList;
class TRiloHighlighter;
class TKeywordIndex;

using TParseEvent = std::function<void(TObject* Sender, Integer StartOffset, Integer StopOffset)>;
using TContextEvent = std::function<void(TObject* Sender, Integer Context, Integer StartOffset, Integer StopOffset)>;

// The memo's delimiter set: one bit per character code.
class TSetOfChar {
 public:
  TSetOfChar() = default;
  explicit TSetOfChar(const std::string& Chars) { for (unsigned char c : Chars) Include(c); }
  bool Contains(unsigned char c) const { return (bits_[c >> 6] >> (c & 63)) & 1u; }
  void Include(unsigned char c) { bits_[c >> 6] |= (uint64_t(1) << (c & 63)); }
  void Exclude(unsigned char c) { bits_[c >> 6] &= ~(uint64_t(1) << (c & 63)); }
  std::string ToString() const;  // the characters in ascending code order
  bool operator==(const TSetOfChar&) const = default;

 private:
  uint64_t bits_[4] = {0, 0, 0, 0};
};

class TRiloHighlightMemo : public TRiloTextStore {
 public:
  explicit TRiloHighlightMemo(TComponent* AOwner);
  ~TRiloHighlightMemo() override;

  // Dynamic styles (absolute positions).
  void SetDynStyle(Integer StartPos, Integer StopPos, TFontStyles Style, Boolean Region, Integer Context,
                   TCursor Cursor, TColor Backgnd, TColor Foregnd);
  virtual void SetDynStyleP(TRiloNavigator* Start, TRiloNavigator* Stop, const DynInfoRec& Info, Boolean SetStyle,
                            Boolean MarkForLayout);
  void ClearStyle(Integer Pos);
  void ClearStyleRange(Integer StartPos, Integer StopPos);
  AnsiString DynText(Integer StartPos, Integer StopPos);
  void ReApplyKeywords();
  Integer GetSelContext();

  // Keyword matching and start-stop parsing.
  virtual void ApplyKeywordsList(TRiloNavigator* Start, TRiloNavigator* Stop);
  virtual void ApplyStartStopKeyList(TRiloNavigator* Start, TRiloNavigator* Stop);
  void ParseStartStopNow(Integer ParNb);

  // Upper-cased copy of characters Offset .. Offset + Count - 1 of paragraph ParNb;
  // valid until the next call, owned by the memo.
  PChar GetUpText(ParInfo* Par, Integer ParNb, Integer Offset, Integer Count);

  // Properties.
  TKeywordList* getKeywords() const { return FKeywords; }
  TStartStopKeyList* getStartStopKeys() const { return FStartStopKeys; }
  TRiloHighlighter* getHighlighter() const { return FHighlighter; }
  void setHighlighter(TRiloHighlighter* Value);
  Boolean getApplyKeyWords() const { return FApplyKeyWords; }
  void setApplyKeywords(Boolean Value);
  Boolean getApplyStartStopKeys() const { return FApplyStartStopKeys; }
  void setApplyStartStopKeys(Boolean Value);
  TrmUpperCase getUpperCaseType() const { return FUpperCaseType; }
  void setUpperCaseType(TrmUpperCase Value);
  const TSetOfChar& getDelimiters() const { return FDelimiters; }
  void setDelimiters(const TSetOfChar& Value);
  std::string getSeparators() const { return FDelimiters.ToString(); }
  void setSeparators(const std::string& Value) { setDelimiters(TSetOfChar(Value)); }
  Boolean IsDelimiter(Char c) const { return FDelimiters.Contains(static_cast<unsigned char>(c)); }
  Integer getStartStopFrontier() const { return FStartStopFrontier; }

  static inline Integer MatchBatchSize = 16;
  // Searches the window once per keyword, as the matching rules are stated,
  // instead of one indexed pass for all keywords; both give the same records.
  static inline Boolean LiteralKeywordSearch = false;

  // Form-file properties of the highlighting layer: Keywords.Strings,
  // StartStopKeys.Keys, ApplyKeyWords, ApplyStartStopKeys, UpperCaseType and
  // Separators (each stored when it differs from its default).
  void DefineProperties(TFiler* Filer) override;

  TParseEvent OnParse;
  TContextEvent OnContext;

  // Hooks into the layers above (layout scheduling and the window).
  virtual void ExtendMods(Integer Par, Integer Line, Integer LastPar) = 0;
  virtual void UpdateModified() = 0;
  virtual void Reformat() = 0;
  // Makes sure background layout reaches paragraph LastPar.
  virtual void ExtendBackgroundRange(Integer LastPar) = 0;
  // Clears the flag that lets the pending modification be laid out with early stop.
  virtual void ClearOneParagraphFlag() = 0;
  virtual void RepaintAll() = 0;
  virtual Integer getUpdateCount() const = 0;

 protected:
  void ParagraphsCleared() override;
  // Empties the upper-case cache (after a reload or an edit of the cached paragraph).
  void DropUpCache();
  void Notification(TComponent* AComponent, TOperation Operation) override;

  TKeywordList* FKeywords = nullptr;
  TStartStopKeyList* FStartStopKeys = nullptr;
  TRiloHighlighter* FHighlighter = nullptr;
  Boolean FApplyKeyWords = true;
  Boolean FApplyStartStopKeys = true;
  TrmUpperCase FUpperCaseType = rmuAscii;
  TSetOfChar FDelimiters;
  Integer FStartStopFrontier = -1;

  // Upper-case cache: one stretch of one paragraph.
  PChar FUpBuf = nullptr;
  Integer FUpPar = -1;
  Integer FUpStart = 0;
  Integer FUpLen = 0;

  DynInfoRec FExpectedState{};  // state that held after the stretch being re-parsed
  Boolean FExpectedKnown = false;

  // Keyword matching internals: pending matches are applied in batches of
  // MatchBatchSize (a variable so tests can exercise the flushes).
  struct TKeywordMatch {
    Integer Keyword;
    Integer Offset;  // in the paragraph
    Integer Length;
  };
  void ApplyMatchTable(ParInfo* Par, Integer ParNb, std::vector<TKeywordMatch>& Table, TRiloNavigator* Start,
                       TRiloNavigator* Stop);
  std::vector<char> FExactBuf;  // window of the paragraph being matched, masked
  std::vector<char> FUpperBuf;  // the same window upper-cased, masked
  std::unique_ptr<TKeywordIndex> FKeywordIndex;
  std::vector<std::vector<Integer>> FCandidates;  // per keyword: offsets in the window
  std::vector<char> FMasked;                      // per window character: blocked or taken

  // Start-stop parsing internals.
  void PreparePairs();
  Boolean FindPairStop(TRiloNavigator* Cur, TRiloNavigator* Tmp, Integer Pair);
  Boolean FindPairStart(TRiloNavigator* Cur, TRiloNavigator* Tmp);

  friend class TRiloHighlighter;
  // Shifts or drops the upper-case cache after text replacement changed
  // paragraphs FirstPar..LastPar (old numbering) into NewCount paragraphs.
  void AdjustUpCacheAfterEdit(Integer FirstPar, Integer LastPar, Integer NewCount);
};

RILO_END_EXPORTS
