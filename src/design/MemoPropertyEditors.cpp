/*
 * Connects three list-valued memo properties to their dialogs: each Edit takes the memo from
 * component 0 of the selection, opens the dialog on it and calls Modified only when the dialog
 * reports a change.
 */
#include "design/MemoPropertyEditors.h"

#include <memory>

#include "design/KeyTableEditing.h"
#include "design/LinesEditorForm.h"
#include "editing/Rilomemo.h"

namespace {

const TPropertyAttributes kDialogAttributes{paDialog, paAutoUpdate};

}  // namespace

TPropertyAttributes TRiloLinesProperty::GetAttributes() { return kDialogAttributes; }

std::string TRiloLinesProperty::GetValue() { return "(TStrings)"; }

void TRiloLinesProperty::Edit() {
  auto* Memo = ClassCast<TRiloMemo>(GetComponent(0));
  if (EditMemoLines(Memo)) Modified();
}

TPropertyAttributes TKeywordsProperty::GetAttributes() { return kDialogAttributes; }

std::string TKeywordsProperty::GetValue() { return "(TKeywordList)"; }

void TKeywordsProperty::Edit() {
  auto* Memo = ClassCast<TRiloMemo>(GetComponent(0));
  // No list is assigned back to the memo, so the highlighting is refreshed by hand below; a false
  // result leaves before both the refresh and Modified.
  if (!EditKeywordList(Memo->getKeywords())) return;
  Memo->ReApplyKeywords();
  Modified();
}

TPropertyAttributes TStartStopKeysProperty::GetAttributes() { return kDialogAttributes; }

std::string TStartStopKeysProperty::GetValue() { return "(TStartStopKeyList)"; }

void TStartStopKeysProperty::Edit() {
  auto* Memo = ClassCast<TRiloMemo>(GetComponent(0));
  if (!EditStartStopList(Memo->getStartStopKeys())) return;
  Memo->ReApplyKeywords();
  Modified();
}
