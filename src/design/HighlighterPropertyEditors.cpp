/*
 * Runs the modal table dialogs for highlighter properties and puts confirmed edits into effect.
 * The extended highlighter's tables are edited in place, while the Object Pascal one is edited as
 * a copy, from which CopyKeywordAttributes brings back attributes alone. When the dialog reports
 * no change, Edit returns before Modified and ReApplyKeys.
 */
#include "design/HighlighterPropertyEditors.h"

#include <vector>

#include "design/KeyTableEditing.h"
#include "highlighters/ExtHighlighter.h"
#include "highlighters/OOPHighlighter.h"

namespace {

const TPropertyAttributes kDialogAttributes{paDialog, paAutoUpdate};

}  // namespace

void CopyKeywordAttributes(const TKeywordList& Edited, TExtKeywordList* Table) {
  const Integer Rows = Edited.GetCount();
  std::vector<bool> Taken(size_t(Rows), false);
  // Finds the row that stands for Entry, trying the same place first. With Table {if, then} and
  // Edited {then, if}, entry 0 fails at row 0 and takes row 1. Taken stops two entries with equal
  // text from sharing a row.
  auto Source = [&](Integer Entry) -> Integer {
    const std::string& Word = Table->Get(Entry);
    if (Entry < Rows && !Taken[size_t(Entry)] && Edited.Get(Entry) == Word) return Entry;
    for (Integer Row = 0; Row < Rows; ++Row)
      if (!Taken[size_t(Row)] && Edited.Get(Row) == Word) return Row;
    return -1;
  };
  Table->BeginUpdate();
  try {
    for (Integer Entry = 0; Entry < Table->GetCount(); ++Entry) {
      const Integer Row = Source(Entry);
      if (Row < 0) continue;
      Taken[size_t(Row)] = true;
      Table->setKeyInfo(Entry, Edited.getKeyInfo(Row));
    }
  } catch (...) {
    // Closes the bracket before rethrowing, so that BeginUpdate stays paired.
    Table->EndUpdate();
    throw;
  }
  Table->EndUpdate();
}

void TOOPKeywordsProperty::Edit() {
  auto* Highlighter = ClassCast<TOOPHighlighter>(GetComponent(0));
  TKeywordList Copy;
  Copy.Assign(Highlighter->getKeywords());
  if (!EditKeywordList(&Copy)) return;
  CopyKeywordAttributes(Copy, Highlighter->getKeywords());
  Modified();
  Highlighter->ReApplyKeys();
}

TPropertyAttributes TExtKeywordsProperty::GetAttributes() { return kDialogAttributes; }

std::string TExtKeywordsProperty::GetValue() { return "(TKeywordList)"; }

void TExtKeywordsProperty::Edit() {
  auto* Highlighter = ClassCast<TExtHighlighter>(GetComponent(0));
  if (!EditExtKeywordList(Highlighter->getKeywords())) return;
  Highlighter->ReApplyKeys();
  Modified();
}

TPropertyAttributes TExtStartStopProperty::GetAttributes() { return kDialogAttributes; }

std::string TExtStartStopProperty::GetValue() { return "(TExtStartStopKeyList)"; }

void TExtStartStopProperty::Edit() {
  auto* Highlighter = ClassCast<TExtHighlighter>(GetComponent(0));
  if (!EditExtStartStopList(Highlighter->getStartStopKeys())) return;
  Highlighter->ReApplyKeys();
  Modified();
}
