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
struct TKeywordHit;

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
  // Bit c % 64 of word c / 64 for character c.
  const uint64_t (&Words() const)[4] { return bits_; }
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
  // Searches the window once per keyword and applies the matches through
  // navigators, as the matching rules are stated, instead of one indexed pass
  // for all keywords and a direct update of the records; both give the same
  // records.
  static inline Boolean LiteralKeywordSearch = false;
  // Parses every stretch with the general loop of the parsing rules, through
  // navigators and the pair searches, instead of taking a whole paragraph
  // straight on its records where it can; both give the same records.
  static inline Boolean LiteralStartStopParsing = false;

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
  // The matching rules as stated: the masked window searched keyword by
  // keyword, each batch of matches applied through navigators and SetDynStyleP.
  void ApplyKeywordsLiteral(TRiloNavigator* Start, TRiloNavigator* Stop);
  void ApplyMatchTable(ParInfo* Par, Integer ParNb, std::vector<TKeywordMatch>& Table, TRiloNavigator* Start,
                       TRiloNavigator* Stop);
  // The same records as ApplyMatchTable gives for every batch of Table in
  // turn, written straight into the paragraph's record array.
  void ApplyMatchesDirect(ParInfo* Par, Integer ParNb, const std::vector<TKeywordMatch>& Table, TRiloNavigator* Start,
                          TRiloNavigator* Stop);
  // BackToDyn(0) from record index K of paragraph ParNb: the record there, or
  // the last one of the nearest paragraph before that has records; nil when
  // there is none.
  DynInfoRec* RecordBehind(Integer ParNb, Integer K);
  std::vector<char> FExactBuf;  // window of the paragraph being matched, masked
  std::vector<char> FUpperBuf;  // the same window upper-cased, masked
  std::unique_ptr<TKeywordIndex> FKeywordIndex;
  std::vector<TKeywordHit> FHits;            // occurrences in the window, by keyword and place
  std::vector<TKeywordMatch> FMatches;       // accepted matches of the paragraph
  std::vector<std::pair<Integer, Integer>> FBlocked;  // stretches of the window where matching is blocked
  // The records ApplyMatchesDirect gives for Table applied in keyword order,
  // built in one pass over the paragraph's records from the matches in text
  // order (ByPlace). False, with nothing done, when two matches touch: the
  // order they are applied in then shows in the records.
  bool ApplyMatchesMerged(ParInfo* Par, Integer ParNb, Integer ParStartPos,
                          const std::vector<TKeywordMatch>& ByPlace, TRiloNavigator* Start, TRiloNavigator* Stop);
  // After a paragraph's matches were written: the caller's navigators moved
  // past the farthest span end, the memo's navigators' caches dropped.
  void MatchesWritten(ParInfo* Par, Integer ParNb, Integer ParStartPos, Integer Smallest, Integer Farthest,
                      TRiloNavigator* Start, TRiloNavigator* Stop);
  std::vector<TKeywordMatch> FByPlace;  // the accepted matches in text order
  std::vector<DynInfoRec> FMerged;       // the paragraph's new records being built
  std::vector<Integer> FMatchPlan;       // per match: record in force at its start and at its end
  std::vector<unsigned char> FCleared;   // per record: its closing key length is cleared

  // Start-stop parsing internals.
  void PreparePairs();
  // Parses the stretch Start .. Stop when it is one whole paragraph that the
  // direct road can take (see StartStopDirect.cpp); false, with nothing done,
  // otherwise.
  Boolean ParseParagraphDirect(TRiloNavigator* Start, TRiloNavigator* Stop);
  // The pairs as the direct road sees them, brought up to date; nil when the
  // direct road is off (the literal switch, or a highlighter attached).
  struct TPairView* DirectPairView();
  // The direct road's work on paragraph ParNb parsed as a whole: false, with
  // nothing done, when the paragraph is one for the general loop. Changed
  // tells whether its records changed; the caller then drops the navigators'
  // cached record indexes from the paragraph's start on.
  Boolean ParseWholeParagraph(struct TPairView& View, ParInfo* Par, Integer ParNb, Boolean& Changed);
  std::unique_ptr<struct TPairView> FPairView;  // the pairs as the direct road sees them
  // Start states that a reset took from their paragraphs, kept for the next
  // parse to hand on instead of allocating anew (at most one per paragraph).
  std::vector<DynInfoRec*> FSpareStates;
  // A start state with count 1 holding a copy of Rec, from the spares when there are any.
  DynInfoRec* NewStartState(const DynInfoRec& Rec);
  // Gives Next, the paragraph after Par, the state in force at Nav (at Par's end).
  void HandOnState(TRiloNavigator* Nav, ParInfo* Par, ParInfo* Next);
  Boolean FindPairStop(TRiloNavigator* Cur, TRiloNavigator* Tmp, Integer Pair);
  Boolean FindPairStart(TRiloNavigator* Cur, TRiloNavigator* Tmp);

  friend class TRiloHighlighter;
  // Shifts or drops the upper-case cache after text replacement changed
  // paragraphs FirstPar..LastPar (old numbering) into NewCount paragraphs.
  void AdjustUpCacheAfterEdit(Integer FirstPar, Integer LastPar, Integer NewCount);
};

RILO_END_EXPORTS
