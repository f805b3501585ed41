// The extended highlighter: a keyword table and a start-stop table of its own,
// with a scope and a priority per entry that decide where an entry may take
// effect inside what other entries marked, a separator set of its own, events
// that can refuse a match, and a chain of further highlighters
// (SubHighlighter) that receive whatever this one does not handle.
//
// Key-stack entries of its records: a keyword span carries the keyword's index
// in Keywords (0 or more); a region carries 0x8000 or (KeyCount + the pair's
// index). KeyCount is the index base the caller passes: the number of entries
// of the same kind before this highlighter's table in the chain. Each
// highlighter passes its KeyCount plus its own table's length down the chain.
#pragma once
#include "platform/Export.h"
RILO_BEGIN_EXPORTS

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "highlight/Highlighter.h"
#include "highlight/HighlightMemo.h"
#include "highlighters/ExtKeywordList.h"
#include "highlighters/ExtStartStopList.h"

using TKeywordEvent = std::function<void(TObject* Sender, TRiloNavigator* StartKey, TRiloNavigator* StopKey,
                                         Integer KIndex, Boolean& Accept)>;
using TQueryHilitEvent = std::function<void(TObject* Sender, Smallint Scope, Boolean& DoHilit)>;

constexpr Smallint kPriorityEverywhere = 32767;  // a priority that wins everywhere; a keyword's own priority

// The extended highlighter's machinery, shared by every highlighter built on
// it: the scoped, prioritised keyword and start-stop tables, the separator
// set, the attribute group, the events that can refuse a match and the chain
// to a SubHighlighter. Descendants choose what they publish in form files.
class TCustomExtHighlighter : public TRiloHighlighter {
 public:
  explicit TCustomExtHighlighter(TComponent* AOwner);
  ~TCustomExtHighlighter() override;

  void ApplyKeywordsList(TRiloNavigator* Start, TRiloNavigator* Stop, Integer KeyCount) override;
  Boolean FindStart(TRiloNavigator* Start, TRiloNavigator* Stop, Integer KeyCount) override;
  Boolean FindStop(TRiloNavigator* Start, TRiloNavigator* Stop, Integer KeyCount) override;
  void Loaded() override;
  void Notification(TComponent* AComponent, TOperation Operation) override;

  // The priority in force with record Info: 0 outside keywords and regions,
  // 32767 in a keyword span, else the priority of this highlighter's pair.
  Smallint GetPriority(const DynInfoRec& Info, Integer KeyCount) const;
  // Re-highlights every memo attached to this highlighter.
  void ReApplyKeys();

  TExtKeywordList* getKeywords() const { return FKeywords; }
  TExtStartStopList* getStartStopKeys() const { return FStartStopKeys; }
  Boolean getActive() const { return FActive; }
  void setActive(Boolean Value);
  TRiloHighlighter* getSubHighlighter() const { return FSubHighlighter; }
  // A highlighter never ends up in its own chain: a value that would close a
  // circle raises EComponentError "Circular highlighter chain".
  void setSubHighlighter(TRiloHighlighter* Value);

  // Separators as a string: setting builds the set from the characters 0..26
  // and those of Value; reading lists the members from 27 to 255 in code order.
  void SetSeparators(const std::string& Value);
  std::string GetSeparators() const;
  const TSetOfChar& getSeparatorSet() const { return FSeparators; }
  // The set itself, as it is (no characters added).
  void setSeparatorSet(const TSetOfChar& Value);
  Boolean IsSeparator(Char C) const { return FSeparators.Contains(static_cast<unsigned char>(C)); }

  // The attribute group of descendants that mark with one fixed set of attributes.
  Boolean getAltFont() const { return FAltFont; }
  void setAltFont(Boolean Value);
  Smallint getContextNum() const { return FContextNum; }
  void setContextNum(Smallint Value) { FContextNum = Value; }
  TColor getBackgnd() const { return FBackground; }
  void setBackgnd(TColor Value);
  TColor getForegnd() const { return FForeground; }
  void setForegnd(TColor Value);
  TFontStyles getStyle() const { return FStyle; }
  void setStyle(TFontStyles Value);
  Integer getPriority() const { return FPriority; }
  void setPriority(Integer Value);
  Integer getScope() const { return FScope; }
  void setScope(Integer Value);

  TKeywordEvent OnKeyword;
  TKeywordEvent OnStop;
  TKeywordEvent OnStart;
  TQueryHilitEvent OnQueryHilit;

  // Number of pair indexes this highlighter takes in the chain before its
  // SubHighlighter (its table; descendants with regions of their own add theirs).
  virtual Integer PairIndexSpan() const;

  // Keyword matches applied per batch (a variable so tests can exercise the flushes).
  static inline Integer MatchBatchSize = 16;
  // Spans of the keyword and number passes written through navigators and
  // the memo's SetDynStyleP, the reference the direct writes are checked against.
  static inline bool LiteralSpanWrites = false;
  // The start-key search tries every position whose byte may begin a key,
  // also inside words where only keys needing a separator before could begin;
  // the reference for the search that passes those over.
  static inline bool LiteralRegionSearch = false;

 protected:
  // Re-applies the highlighting when the component is designed and not loaded.
  void DesignChange();
  // The pair index base of this highlighter's regions in Memo's chain.
  Integer PairBaseIn(TRiloHighlightMemo& Memo, Integer Fallback) const;
  // Whether a keyword (or a start key, StartKey true) with Scope and Priority
  // may take effect where record E is in force, under index base KeyCount.
  Boolean Accepts(Smallint Scope, Smallint Priority, const DynInfoRec& E, Integer KeyCount, Boolean StartKey) const;

  // Form-file pieces that descendants publish.
  void DefineSeparatorsProperty(TFiler* Filer);
  void DefineSubHighlighterProperty(TFiler* Filer);
  void DefineActiveProperty(TFiler* Filer);
  void DefineAttributeGroup(TFiler* Filer);

  TExtKeywordList* FKeywords = nullptr;
  TExtStartStopList* FStartStopKeys = nullptr;
  TSetOfChar FSeparators;
  TRiloHighlighter* FSubHighlighter = nullptr;
  std::string FSubHighlighterName;  // read from a form, resolved in Loaded
  Boolean FActive = true;
  Boolean FAltFont = false;
  Smallint FContextNum = 0;
  TColor FBackground = -1;
  TColor FForeground = -1;
  TFontStyles FStyle;
  Integer FPriority = 0;
  Integer FScope = 0;
  TRiloNavigator* FWork[3] = {nullptr, nullptr, nullptr};

  // Prepared form of the tables, rebuilt when they change (see ExtPrepared.h);
  // descendants read its separator table.
  struct TPrepared;
  TPrepared& Prepared();

 private:
  friend class TExtKeywordPass;
  friend class TExtRegionSearch;
  std::unique_ptr<TPrepared> FPrepared;
  void PrepareSeparatorFlags();
  // The separator flags and the pair tables, brought up to date with the table.
  void PreparePairTables();
};

// TExtHighlighter publishes Active, Keywords, StartStopKeys, Separators,
// SubHighlighter and the three events.
class TExtHighlighter : public TCustomExtHighlighter {
 public:
  explicit TExtHighlighter(TComponent* AOwner) : TCustomExtHighlighter(AOwner) {}
  void DefineProperties(TFiler* Filer) override;
};

RILO_END_EXPORTS
