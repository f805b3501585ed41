/*
 * Fills a hidden memo from a source memo and lends it the source's tables for the length of a
 * scope. Both load methods replace the text first and then copy colours, which are kept per
 * paragraph. Styling and layout belong inside a TLoan, whose destructor puts the copy's own tables
 * back.
 */
#include "accessories/PrintCopy.h"

TRiloPrintCopy::TRiloPrintCopy() : TRiloMemo(nullptr) {
  // The copy is laid out only when the printer asks (FormatText) and never
  // shows.
  setUpdateMode(umOnNeed);
  setVisible(false);
  setScrollBars(ssNone);
  setMarginsValue(0, 0);
}

TRiloPrintCopy::~TRiloPrintCopy() = default;

void TRiloPrintCopy::TakeSettingsFrom(TRiloMemo* Source, Boolean PlainText) {
  setAlignmentValue(Source->getAlignment());
  setJustifiedValue(Source->getJustified());
  setWordWrapValue(Source->getWordWrap());
  setTabStopsValue(Source->getTabStops());
  setMarginsValue(0, 0);
  getAltFont()->Assign(Source->getAltFont());
  setFont(Source->getFont());
  setDelimiters(Source->getDelimiters());
  // Both decide what the text shows: style codes read as styles or as
  // characters, and which words match a keyword.
  setStaticFormat(Source->getStaticFormat());
  setUpperCaseType(Source->getUpperCaseType());
  setHTColor(Source->getHighlightColor());
  setHBColor(Source->getHighlightBackgnd());
  setApplyKeywords(!PlainText && Source->getApplyKeyWords());
  setApplyStartStopKeys(!PlainText && Source->getApplyStartStopKeys());
}

void TRiloPrintCopy::LoadWholeText(TRiloMemo* Source) {
  getLines()->Assign(Source->getLines());
  TakeParagraphColours(Source, 0);
}

void TRiloPrintCopy::LoadSelection(TRiloMemo* Source) {
  getLines()->setText(Source->getSelText());
  // With a selection starting in paragraph 4, the copy's paragraph 0 takes the colours of
  // paragraph 4.
  TakeParagraphColours(Source, Source->getSelLength() != 0 ? Source->getSelStartNav()->GetParNb() : 0);
}

void TRiloPrintCopy::TakeParagraphColours(TRiloMemo* Source, Integer First) {
  // Bounded by both memos: with First 8, a source of 10 paragraphs and a copy of 3, only 2 are
  // coloured.
  const Integer Count = std::min(GetParCount(), Source->GetParCount() - First);
  for (Integer I = 0; I < Count; ++I) {
    const ParInfo* From = Source->GetParPtr(First + I);
    ParInfo* To = GetParPtr(I);
    To->Foregnd = From->Foregnd;
    To->Backgnd = From->Backgnd;
  }
}

// The copy's own tables are saved before the body replaces them. Without a source nothing is
// borrowed, and the destructor puts back the same pointers.
TRiloPrintCopy::TLoan::TLoan(TRiloPrintCopy* Copy, TRiloMemo* Source, Boolean WithHighlighter)
    : FCopy(Copy), FOwnKeywords(Copy->FKeywords), FOwnPairs(Copy->FStartStopKeys) {
  if (Source == nullptr) return;
  FCopy->FKeywords = Source->getKeywords();
  FCopy->FStartStopKeys = Source->getStartStopKeys();
  if (WithHighlighter) FCopy->setHighlighter(Source->getHighlighter());
}

// Runs also when layout throws. The copy must outlive the loan, as everything is restored through
// FCopy.
TRiloPrintCopy::TLoan::~TLoan() {
  FCopy->setHighlighter(nullptr);
  FCopy->FKeywords = FOwnKeywords;
  FCopy->FStartStopKeys = FOwnPairs;
}
