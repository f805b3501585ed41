/*
 * Carries highlighting tables into a keys dialog and back. Each editing function turns the list's
 * entries into TKeyAttributes records, fills the dialog with texts and records in the same order,
 * and returns false with the list untouched unless Confirmed holds. After that it clears the list
 * and adds the dialog's rows one by one, skipping those whose first cell is blank. FromPair,
 * WordOptionsOf and ParagraphBoundOf translate between a pair's separate fields and the dialog's
 * single option byte.
 */
#include "design/KeyTableEditing.h"

#include <memory>

#include "design/KeysEditorDialog.h"
#include "highlight/KeywordList.h"
#include "highlight/StartStopKeyList.h"
#include "highlighters/ExtKeywordList.h"
#include "highlighters/ExtStartStopList.h"
#include "platform/controls/StringGrid.h"

namespace {

// The record of the new-entry row: a copy of the last entry's, or the
// defaults of an empty table.
TKeyAttributes NewEntryOf(const std::vector<TKeyAttributes>& Records, TColor EmptyColours) {
  if (!Records.empty()) return Records.back();
  TKeyAttributes R;
  R.Backgnd = EmptyColours;
  R.Foregnd = EmptyColours;
  return R;
}

TKeyAttributes FromKeyword(const TKeywordInfo& I) {
  TKeyAttributes R;
  R.Options = I.Options;
  R.Styles = I.Style;
  R.ContextNumber = I.ContextNumber;
  R.Cursor = I.Cursor;
  R.Backgnd = I.Backgnd;
  R.Foregnd = I.Foregnd;
  return R;
}

TKeyAttributes FromPair(const StartStopInfo& I) {
  TKeyAttributes R;
  // A pair keeps its paragraph rule in a field of its own, but the dialog has one option byte, so
  // the flag travels as the kOptNotCrossPar bit.
  R.Options = static_cast<Byte>(I.Options | (I.ParagraphBound ? kOptNotCrossPar : 0));
  R.Styles = I.Style;
  R.ContextNumber = I.ContextNumber;
  R.Cursor = I.Cursor;
  R.Backgnd = I.Backgnd;
  R.Foregnd = I.Foregnd;
  return R;
}

// The bit is dropped from the options that go back to a list: keywords have no such argument, and
// pairs get it through ParagraphBoundOf.
Byte WordOptionsOf(const TKeyAttributes& R) { return static_cast<Byte>(R.Options & ~kOptNotCrossPar); }
Boolean ParagraphBoundOf(const TKeyAttributes& R) { return (R.Options & kOptNotCrossPar) != 0; }

// The dialog, owned by the application while it is up and freed afterwards.
template <typename TDialog>
std::unique_ptr<TDialog> NewDialog() {
  return std::unique_ptr<TDialog>(new TDialog(Application));
}

// Shows the dialog; true when it was confirmed after a change.
Boolean Confirmed(TDlgKeysEditor& Dlg) { return Dlg.ShowModal() == mrOk && Dlg.Changed; }

// Keeps a list in one update bracket, closed also when an addition throws.
template <typename TList>
struct TUpdateBracket {
  TList* List;
  explicit TUpdateBracket(TList* L) : List(L) { List->BeginUpdate(); }
  ~TUpdateBracket() { List->EndUpdate(); }
};

void FillKeywords(TDlgKeysEditor& Dlg, TKeywordList* List, const std::vector<TKeyAttributes>& Records) {
  std::vector<std::vector<std::string>> Cells;
  for (Integer I = 0; I < List->GetCount(); ++I) Cells.push_back({List->Get(I)});
  // Both colours are 0 for the new entry of an empty table, which the dialog shows as no colour at
  // all.
  Dlg.Fill(Cells, Records, NewEntryOf(Records, 0));
}

void FillPairs(TDlgKeysEditor& Dlg, TStartStopKeyList* List, const std::vector<TKeyAttributes>& Records,
               TColor EmptyColours) {
  std::vector<std::vector<std::string>> Cells;
  for (Integer I = 0; I < List->getCount(); ++I)
    Cells.push_back({List->Items(I)->getStartKey(), List->Items(I)->getStopKey()});
  Dlg.Fill(Cells, Records, NewEntryOf(Records, EmptyColours));
}

}  // namespace

Boolean EditKeywordList(TKeywordList* List) {
  auto Dlg = NewDialog<TDlgKeysEditor>();
  std::vector<TKeyAttributes> Records;
  for (Integer I = 0; I < List->GetCount(); ++I) Records.push_back(FromKeyword(List->getKeyInfo(I)));
  FillKeywords(*Dlg, List, Records);
  if (!Confirmed(*Dlg)) return false;
  // The rebuild can start from nothing because the dialog holds its own copies of the texts and
  // records.
  List->Clear();
  TUpdateBracket<TKeywordList> Bracket(List);
  // EntryCount leaves out the new-entry row at the bottom. Row also counts the rows skipped below,
  // so it stays the right index into Records: with the texts "a", "" and "b", the last one still
  // takes record 2.
  for (Integer Row = 0; Row < Dlg->EntryCount(); ++Row) {
    const std::string Text = Dlg->EntryText(Row, 0);
    if (Text.empty()) continue;
    const TKeyAttributes& R = Dlg->Records[size_t(Row)];
    List->AddKeyWord(Text, WordOptionsOf(R), TFontStyles::FromBits(R.Styles), R.ContextNumber, R.Cursor, R.Backgnd,
                     R.Foregnd);
  }
  return true;
}

Boolean EditStartStopList(TStartStopKeyList* List) {
  auto Dlg = NewDialog<TDlgKeysEditor>();
  Dlg->SetUpForStartStop("Start-Stop keys Editor");
  std::vector<TKeyAttributes> Records;
  for (Integer I = 0; I < List->getCount(); ++I) Records.push_back(FromPair(*List->Items(I)));
  FillPairs(*Dlg, List, Records, 0);
  if (!Confirmed(*Dlg)) return false;
  List->Clear();
  for (Integer Row = 0; Row < Dlg->EntryCount(); ++Row) {
    const std::string Start = Dlg->EntryText(Row, 0);
    // A pair without a start key is dropped whatever its stop key; an empty stop key is passed on
    // as it is.
    if (Start.empty()) continue;
    const TKeyAttributes& R = Dlg->Records[size_t(Row)];
    List->AddStartStopKey(Start, Dlg->EntryText(Row, 1), WordOptionsOf(R), TFontStyles::FromBits(R.Styles),
                          R.ContextNumber, R.Cursor, R.Backgnd, R.Foregnd, ParagraphBoundOf(R));
  }
  return true;
}

Boolean EditExtKeywordList(TExtKeywordList* List) {
  auto Dlg = NewDialog<TDlgExtKeysEditor>();
  std::vector<TKeyAttributes> Records;
  for (Integer I = 0; I < List->GetCount(); ++I) {
    const TExtKeywordInfo Info = List->GetKeyInfo(I);
    TKeyAttributes R;
    R.Options = Info.Options;
    R.Styles = Info.Style;
    R.ContextNumber = Info.ContextNumber;
    R.Cursor = Info.Cursor;
    R.Backgnd = Info.Backgnd;
    R.Foregnd = Info.Foregnd;
    R.Scope = Info.Scope;
    R.Priority = Info.Priority;
    Records.push_back(R);
  }
  FillKeywords(*Dlg, List, Records);
  if (!Confirmed(*Dlg)) return false;
  List->Clear();
  TUpdateBracket<TExtKeywordList> Bracket(List);
  for (Integer Row = 0; Row < Dlg->EntryCount(); ++Row) {
    const std::string Text = Dlg->EntryText(Row, 0);
    if (Text.empty()) continue;
    const TKeyAttributes& R = Dlg->Records[size_t(Row)];
    // Styles go in as raw bits here, where the memo's list takes a TFontStyles, and ContextNumber
    // is narrowed to a Smallint.
    List->AddExtKeyWord(Text, WordOptionsOf(R), R.Styles, static_cast<Smallint>(R.ContextNumber), R.Scope, R.Priority,
                        R.Cursor, R.Backgnd, R.Foregnd);
  }
  return true;
}

Boolean EditExtStartStopList(TExtStartStopList* List) {
  auto Dlg = NewDialog<TDlgExtKeysEditor>();
  Dlg->SetUpForStartStop("Extended Start-Stop keys Editor");
  std::vector<TKeyAttributes> Records;
  for (Integer I = 0; I < List->getCount(); ++I) {
    const TExtStartStopInfo* P = List->ExtItems(I);
    // FromPair reads the part shared with plain pairs; scope and priority lie beside it in the
    // extended entry.
    TKeyAttributes R = FromPair(P->Info);
    R.Scope = P->Scope;
    R.Priority = P->Priority;
    Records.push_back(R);
  }
  // An empty table offers -1 for both colours here, not 0 as the other editors do. ShowRecord
  // hides both swatches in either case, but a first pair left without colours carries -1 into the
  // list.
  FillPairs(*Dlg, List, Records, -1);
  if (!Confirmed(*Dlg)) return false;
  List->Clear();
  for (Integer Row = 0; Row < Dlg->EntryCount(); ++Row) {
    const std::string Start = Dlg->EntryText(Row, 0);
    if (Start.empty()) continue;
    const TKeyAttributes& R = Dlg->Records[size_t(Row)];
    List->AddExStartStopKey(Start, Dlg->EntryText(Row, 1), WordOptionsOf(R), R.Styles,
                            static_cast<Smallint>(R.ContextNumber), R.Scope, R.Priority, R.Cursor, R.Backgnd,
                            R.Foregnd, ParagraphBoundOf(R));
  }
  return true;
}
