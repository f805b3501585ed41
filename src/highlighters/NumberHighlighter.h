// The number highlighter: decimal integers and "$"-prefixed hexadecimal
// numbers, as whole words between separators, each given one span with the
// highlighter's fixed attributes (AltFont, Style, Background, Foreground,
// ContextNum). Whether a number is marked inside what other highlighting
// marked is decided per record by OkContext, which OnQueryHilit can override.
#pragma once
#include "platform/Export.h"
RILO_BEGIN_EXPORTS

#include <vector>

#include "highlighters/ExtHighlighter.h"

// Marks the numbers of a memo's text with one set of attributes; used alone,
// chained behind another highlighter, or inside the Object Pascal highlighter.
class TNumberHighlighter : public TCustomExtHighlighter {
 public:
  explicit TNumberHighlighter(TComponent* AOwner) : TCustomExtHighlighter(AOwner) {}

  // Marks the numbers of the stretch (one paragraph at a time).
  void ApplyKeywordsList(TRiloNavigator* Start, TRiloNavigator* Stop, Integer KeyCount) override;
  // The scope test of one record: its scope value is 0 without a dynamic
  // style, its Context for a keyword or region record, -32768 for an
  // application's record; it passes when it equals Scope, unless OnQueryHilit
  // decides otherwise.
  Boolean OkContext(const DynInfoRec& Info);

  // Publishes AltFont, Background, ContextNum, Foreground, Separators, Style,
  // Scope and Priority.
  void DefineProperties(TFiler* Filer) override;

  // Numbers styled per batch, the record array growing once per batch
  // (a variable so tests can exercise the flushes).
  static inline Integer BatchSize = 16;

 private:
  struct TSpan {
    Integer From;
    Integer To;
  };
  std::vector<TSpan> FQueue;           // numbers found, not styled yet
  std::vector<signed char> FVerdicts;  // per record of the paragraph: scope test passed (1), failed (0), not asked (-1)
  // ParStartPos: the paragraph's absolute start, or -1 when not known yet.
  void ScanParagraph(TRiloHighlightMemo& Memo, Integer ParNb, Integer ParStartPos, Integer From, Integer To,
                     Integer KeyCount, bool& Flushed);
};

RILO_END_EXPORTS
