// Editing, inserting, posting, cancelling, deleting and refreshing records.
#include <algorithm>

#include "platform/db/DBErrors.h"
#include "platform/db/DataSet.h"

// The checks run before BeforeEdit, so its handler is never called for a dataset that is closed,
// already editing or not modifiable.
void TDataSet::Edit() {
  CheckActive();
  if (IsEditMode(FState)) return;
  if (FRows.empty()) {
    Insert();
    return;
  }
  CheckCanModify();
  Fire(BeforeEdit);
  // Changes go to this copy while the row in FRows keeps its old values: Post passes that row to
  // the store as the old record, and Cancel returns to it by dropping the copy.
  FBuffer = FRows[static_cast<size_t>(FCurrent)];
  FAssigned.assign(FFields.size(), false);
  FModified = false;
  SetState(dsEdit);
  DataEvent(deRecordChange);
  Fire(AfterEdit);
}

void TDataSet::Insert() { BeginInsert(false); }
void TDataSet::Append() { BeginInsert(true); }

void TDataSet::BeginInsert(bool AtEnd) {
  CheckActive();
  CheckBrowseMode();
  CheckCanModify();
  Fire(BeforeInsert);
  // Worked out only now, because settling an earlier edit and the BeforeInsert handler can both
  // change the rows or the position. With FCurrent 2, Insert puts the new row at 2 and the old one
  // moves to 3; in an empty dataset FCurrent is -1 and the row goes to 0.
  const Integer pos = AtEnd || FCurrent < 0 ? RecordCount() : FCurrent;
  FRows.insert(FRows.begin() + pos, TDBRow(FFields.size()));
  FCurrent = pos;
  FBuffer.assign(FFields.size(), TDBValue());
  FAssigned.assign(FFields.size(), false);
  FBof = FEof = false;
  // The state changes before OnNewRecord because fields accept values only in dsEdit or dsInsert,
  // and the handler needs to set defaults.
  SetState(dsInsert);
  try {
    Fire(OnNewRecord);
  } catch (...) {
    DropInsertedRecord();
    SetState(dsBrowse);
    DataEvent(deDataSetChange);
    throw;
  }
  // Values given by OnNewRecord are defaults, not the user's changes: an insert
  // left without other changes is cancelled by CheckBrowseMode.
  FModified = false;
  DataEvent(deDataSetChange);
  Fire(AfterInsert);
}

void TDataSet::DropInsertedRecord() {
  FRows.erase(FRows.begin() + FCurrent);
  FBuffer.clear();
  FAssigned.clear();
  // Removing the last of three rows (FCurrent 2) moves to 1; removing the only row gives -1, the
  // mark of an empty dataset.
  if (FCurrent >= RecordCount()) FCurrent = RecordCount() - 1;
  if (FRows.empty()) FBof = FEof = true;
}

void TDataSet::CheckRequiredFields() const {
  for (const auto& f : FFields) {
    const auto i = static_cast<size_t>(f->Index());
    if (!f->Required() || !FBuffer[i].IsNull()) continue;
    // An edit may leave a required field Null if it was so in the store and was not touched; an
    // insert must fill them all.
    if (FState == dsInsert || FAssigned[i]) throw EDatabaseError(FieldRequiredText(f->FieldName()));
  }
}

void TDataSet::Post() {
  CheckActive();
  if (!IsEditMode(FState)) throw EDatabaseError(DBMessages::NotEditing);
  DataEvent(deCheckBrowseMode);
  UpdateRecord();
  Fire(BeforePost);
  CheckRequiredFields();
  const bool inserting = FState == dsInsert;
  const bool anyAssigned = std::find(FAssigned.begin(), FAssigned.end(), true) != FAssigned.end();
  // An edit that assigned nothing skips the store but still ends in browse state with AfterPost
  // fired.
  if (inserting || anyAssigned) {
    const TDBRow* old = inserting ? nullptr : &FRows[static_cast<size_t>(FCurrent)];
    // A throw here leaves before the buffer, flags or state are touched, so the user can correct
    // the values and post again.
    TDBRow stored = InternalPost(old, FBuffer, FAssigned);
    // Keeps one value per field, whatever length the store returned.
    stored.resize(FFields.size());
    FRows[static_cast<size_t>(FCurrent)] = std::move(stored);
  }
  FBuffer.clear();
  FAssigned.clear();
  FModified = false;
  SetState(dsBrowse);
  DataEvent(deDataSetChange);
  Fire(AfterPost);
}

void TDataSet::Cancel() {
  CheckActive();
  if (!IsEditMode(FState)) return;
  if (FState == dsInsert) DropInsertedRecord();
  FBuffer.clear();
  FAssigned.clear();
  FModified = false;
  SetState(dsBrowse);
  DataEvent(deDataSetChange);
  Fire(AfterCancel);
}

void TDataSet::Delete() {
  CheckActive();
  // The store has no such record yet, so dropping the row is enough and the delete events do not
  // fire.
  if (FState == dsInsert) {
    Cancel();
    return;
  }
  if (FRows.empty()) throw EDatabaseError(DBMessages::DataSetEmpty);
  CheckCanModify();
  Fire(BeforeDelete);
  // The store goes first: if it refuses, the rows in memory still match it.
  InternalDelete(FRows[static_cast<size_t>(FCurrent)]);
  FRows.erase(FRows.begin() + FCurrent);
  if (FCurrent >= RecordCount()) FCurrent = RecordCount() - 1;
  if (FRows.empty()) FBof = FEof = true;
  FBuffer.clear();
  FAssigned.clear();
  FModified = false;
  SetState(dsBrowse);
  DataEvent(deDataSetChange);
  Fire(AfterDelete);
}

void TDataSet::Refresh() {
  CheckActive();
  CheckBrowseMode();
  // Fetched into a local vector, so a failed read leaves the present rows in place.
  std::vector<TDBRow> rows = InternalFetch();
  for (TDBRow& r : rows) r.resize(FFields.size());
  Integer found = -1;
  const std::vector<Integer> keys = KeyColumns();
  if (FCurrent >= 0 && !keys.empty()) {
    const TDBRow& cur = FRows[static_cast<size_t>(FCurrent)];
    for (size_t i = 0; i < rows.size() && found < 0; ++i) {
      bool same = true;
      // All key columns must match; the outer loop stops at the first row where they do.
      for (Integer k : keys) same = same && rows[i][static_cast<size_t>(k)].SameAs(cur[static_cast<size_t>(k)]);
      if (same) found = static_cast<Integer>(i);
    }
  }
  FRows = std::move(rows);
  // Without a match the position stays as near as it can: FCurrent 7 with five rows left becomes
  // 4, and -1 becomes 0 once rows appear.
  if (FRows.empty()) FCurrent = -1;
  else if (found >= 0) FCurrent = found;
  else FCurrent = std::clamp<Integer>(FCurrent, 0, RecordCount() - 1);
  FBof = FEof = FRows.empty();
  DataEvent(deDataSetChange);
}

void TDataSet::CheckBrowseMode() {
  CheckActive();
  DataEvent(deCheckBrowseMode);
  if (!IsEditMode(FState)) return;
  // Must precede the test of FModified, since values still pending in the links count as changes
  // only once the fields have them.
  UpdateRecord();
  if (FModified) Post();
  else Cancel();
}

void TDataSet::UpdateRecord() {
  if (!IsEditMode(FState)) throw EDatabaseError(DBMessages::NotEditing);
  DataEvent(deUpdateRecord);
}
