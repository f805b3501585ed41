// The hidden memo a printer lays out and draws: a snapshot of a source
// memo's text and of the settings that shape and style it, so that printing
// never lays the source out for the printer.
//
// The copy keeps keyword and start-stop tables of its own, which stay empty:
// while it is styled and laid out it borrows the source's tables (the same
// objects) and, unless printing plain text, the source's highlighter, and
// gives them back at once (TLoan). Between loans its tables are its own
// again, so nothing it does later can touch the source's.
#pragma once
#include "platform/Export.h"
RILO_BEGIN_EXPORTS

#include "editing/Rilomemo.h"

class TRiloPrintCopy : public TRiloMemo {
 public:
  TRiloPrintCopy();
  ~TRiloPrintCopy() override;

  // Takes the shaping settings of Source: alignment, justification, word
  // wrap, tab stops, fonts, delimiters, static codes, upper-casing, highlight
  // colours and whether keywords and start-stop pairs apply (never with
  // PlainText). The copy's own margins are 0: the page margins place it.
  void TakeSettingsFrom(TRiloMemo* Source, Boolean PlainText);
  // The text: all of Source's, or its selected text; paragraph colours come
  // along.
  void LoadWholeText(TRiloMemo* Source);
  void LoadSelection(TRiloMemo* Source);

  // Borrows Source's tables (and highlighter) for as long as it lives.
  class TLoan {
   public:
    TLoan(TRiloPrintCopy* Copy, TRiloMemo* Source, Boolean WithHighlighter);
    ~TLoan();
    TLoan(const TLoan&) = delete;
    TLoan& operator=(const TLoan&) = delete;

   private:
    TRiloPrintCopy* FCopy;
    TKeywordList* FOwnKeywords;
    TStartStopKeyList* FOwnPairs;
  };

 private:
  // Paragraph I of the copy is paragraph First + I of Source.
  void TakeParagraphColours(TRiloMemo* Source, Integer First);
};

RILO_END_EXPORTS
