/*
 * Keeps a dataset's records in memory and moves a cursor over them. Open fills FRows and FFields,
 * the moving methods set FCurrent with the FBof and FEof flags, and fields read and write through
 * FieldValue and SetFieldValue, which use FBuffer in the edit states. Moves and state changes
 * reach the attached sources through DataEvent, after the cursor or state has been updated, so
 * that handlers read the new situation.
 */
#include "platform/db/DataSet.h"

#include <algorithm>
#include <exception>

#include "platform/Exceptions.h"
#include "platform/SysUtils.h"
#include "platform/db/BlobField.h"
#include "platform/db/DBErrors.h"
#include "platform/db/DataSource.h"
#include "platform/db/FloatField.h"
#include "platform/db/IntegerField.h"
#include "platform/db/StringField.h"

std::unique_ptr<TField> CreateFieldOfType(TDataSet* DataSet, const TFieldDef& Def, Integer Index) {
  switch (Def.DataType) {
    case ftInteger: return std::make_unique<TIntegerField>(DataSet, Def, Index);
    case ftFloat: return std::make_unique<TFloatField>(DataSet, Def, Index);
    case ftMemo: return std::make_unique<TMemoField>(DataSet, Def, Index);
    case ftBlob: return std::make_unique<TBlobField>(DataSet, Def, Index);
    // A column of unknown type falls back to a string field, so no column is left without one.
    case ftString:
    case ftUnknown: break;
  }
  return std::make_unique<TStringField>(DataSet, Def, Index);
}

TDataSet::TDataSet(TComponent* AOwner) : TComponent(AOwner) {}

TDataSet::~TDataSet() {
  // A subclass has closed already; this only covers one that did not, without
  // its hooks (they are gone by now).
  if (FState != dsInactive) {
    try {
      SetState(dsInactive);
    } catch (...) {
    }
    FFields.clear();
    FRows.clear();
  }
  // The sources must not reach this dataset once its members are gone, which
  // is before the component base would tell them.
  for (TDataSource* s : std::vector<TDataSource*>(FDataSources)) {
    try {
      s->setDataSet(nullptr);
    } catch (...) {  // a handler's failure cannot leave a destructor
    }
  }
}

// ---- opening ----

void TDataSet::Open() {
  if (FState != dsInactive) return;
  std::vector<TFieldDef> defs;
  std::vector<TDBRow> rows;
  // Results go into locals first: if this throws, the dataset is still closed and its members are
  // untouched.
  InternalOpen(defs, rows);
  CreateFields(defs);
  FRows = std::move(rows);
  FCurrent = FRows.empty() ? -1 : 0;
  FBof = true;
  FEof = FRows.empty();
  FModified = false;
  // Fields, rows and cursor must be in place by now, because the links become active during this
  // call and may read them.
  SetState(dsBrowse);
  Fire(AfterOpen);
}

void TDataSet::Close() {
  if (FState == dsInactive) return;
  Fire(BeforeClose);
  if (FState == dsInsert) DropInsertedRecord();
  FBuffer.clear();
  FAssigned.clear();
  FModified = false;
  // The links let go of the fields before the fields go. The dataset closes
  // even when a handler of the state change fails.
  std::exception_ptr failure;
  try {
    // FState changes before the links are told, so a read made by a handler no longer goes to the
    // buffer emptied above.
    SetState(dsInactive);
  } catch (...) {
    failure = std::current_exception();
  }
  InternalClose();
  FFields.clear();
  FRows.clear();
  FCurrent = -1;
  FBof = FEof = true;
  // A failed state change is reported only after the cleanup is complete, and AfterClose is then
  // not fired.
  if (failure) std::rethrow_exception(failure);
  Fire(AfterClose);
}

void TDataSet::CreateFields(const std::vector<TFieldDef>& Defs) {
  FFields.clear();
  // Each field's index is its position in FFields and also the position of its value in every row,
  // which FieldValue relies on.
  for (size_t i = 0; i < Defs.size(); ++i)
    FFields.push_back(CreateFieldOfType(this, Defs[i], static_cast<Integer>(i)));
}

// ---- moving ----

void TDataSet::First() {
  CheckActive();
  CheckBrowseMode();
  FCurrent = FRows.empty() ? -1 : 0;
  FBof = true;
  FEof = FRows.empty();
  DataEvent(deDataSetScroll);
  Fire(AfterScroll);
}

void TDataSet::Last() {
  CheckActive();
  CheckBrowseMode();
  // With no rows this gives -1, the value that means no current record.
  FCurrent = static_cast<Integer>(FRows.size()) - 1;
  FEof = true;
  FBof = FRows.empty();
  DataEvent(deDataSetScroll);
  Fire(AfterScroll);
}

void TDataSet::Next() { MoveBy(1); }
void TDataSet::Prior() { MoveBy(-1); }

Integer TDataSet::MoveBy(Integer Distance) {
  CheckActive();
  CheckBrowseMode();
  // A distance of 0 still goes through the two checks above, but fires no scroll event.
  if (Distance == 0) return 0;
  const Integer n = static_cast<Integer>(FRows.size());
  if (n == 0) {
    FBof = FEof = true;
    return 0;
  }
  // The sum is formed in 64 bits so that a very large distance cannot overflow before it is
  // clamped.
  const int64_t wanted = static_cast<int64_t>(FCurrent) + Distance;
  const Integer target = static_cast<Integer>(std::clamp<int64_t>(wanted, 0, n - 1));
  const Integer moved = target - FCurrent;
  if (Distance > 0) {
    // Eof means that the move was cut short, not that the last row is current. With 5 rows and
    // FCurrent 3, MoveBy(1) lands on row 4 and leaves FEof false; MoveBy(4) also lands there, but
    // 1 < 4 sets it.
    FEof = moved < Distance;
    if (moved) FBof = false;
  } else {
    // Both numbers are negative or zero here: from row 1, MoveBy(-3) moves -1, and -1 > -3 sets
    // FBof.
    FBof = moved > Distance;
    if (moved) FEof = false;
  }
  if (moved) {
    FCurrent = target;
    DataEvent(deDataSetScroll);
    Fire(AfterScroll);
  }
  return moved;
}

void TDataSet::setRecNo(Integer Value) {
  CheckActive();
  CheckBrowseMode();
  // This must precede the clamp, whose upper bound would otherwise be 0, below its lower bound of
  // 1.
  if (FRows.empty()) return;
  // Record numbers count from 1 and rows from 0: with 5 records, 9 becomes row 4 and 0 becomes row
  // 0.
  const Integer target = std::clamp<Integer>(Value, 1, RecordCount()) - 1;
  if (target == FCurrent) return;
  FCurrent = target;
  // Both flags are cleared even when the target is the first or last row, unlike in First and
  // Last.
  FBof = FEof = false;
  DataEvent(deDataSetScroll);
  Fire(AfterScroll);
}

// ---- fields ----

TField* TDataSet::Fields(Integer Index) const {
  if (Index < 0 || Index >= FieldCount()) RaiseRangeError();
  return FFields[static_cast<size_t>(Index)].get();
}

TField* TDataSet::FindField(const std::string& FieldName) const {
  // An exact match wins over one that ignores case, so columns named "id" and "ID" can both be
  // reached.
  for (const auto& f : FFields)
    if (f->FieldName() == FieldName) return f.get();
  for (const auto& f : FFields)
    if (SameText(f->FieldName(), FieldName)) return f.get();
  return nullptr;
}

TField* TDataSet::FieldByName(const std::string& FieldName) const {
  TField* f = FindField(FieldName);
  if (!f) throw EDatabaseError(FieldNotFoundText(FieldName));
  return f;
}

const TDBValue& TDataSet::FieldValue(Integer Index) const {
  // Static, because the method returns a reference that must outlive the call.
  static const TDBValue kNull;
  // In an edit state the pending values are read, not those of the stored row.
  if (IsEditMode(FState)) return FBuffer[static_cast<size_t>(Index)];
  if (FCurrent < 0) return kNull;
  return FRows[static_cast<size_t>(FCurrent)][static_cast<size_t>(Index)];
}

void TDataSet::SetFieldValue(TField* Field, const TDBValue& Value) {
  if (!IsEditMode(FState)) throw EDatabaseError(DBMessages::NotEditing);
  if (!Field->CanModify()) throw EDatabaseError(FieldReadOnlyText(Field->FieldName()));
  const auto i = static_cast<size_t>(Field->Index());
  // The value and its flags are stored before the event, so handlers already read the new value.
  // FAssigned is set even when the value equals the old one.
  FBuffer[i] = Value;
  FAssigned[i] = true;
  FModified = true;
  DataEvent(deFieldChange, Field);
  if (Field->OnChange) Field->OnChange(Field);
}

// ---- state and events ----

bool TDataSet::CanModify() const { return FState != dsInactive && !FReadOnly && StoreCanModify(); }

void TDataSet::setReadOnly(bool Value) {
  if (Value == FReadOnly) return;
  // Read-only can be switched only while closed; setting the value it already has is accepted in
  // any state.
  CheckInactive();
  FReadOnly = Value;
}

void TDataSet::SetState(TDataSetState Value) {
  if (Value == FState) return;
  FState = Value;
  DataEvent(deUpdateState);
}

void TDataSet::DataEvent(TDataEvent Event, TField* Field) {
  // Every source hears of the event even when a handler fails (a source left
  // behind would keep links on fields that may be gone); the first failure is
  // passed on afterwards. A handler may detach a source while the event travels.
  std::exception_ptr failure;
  for (TDataSource* s : std::vector<TDataSource*>(FDataSources)) {
    // The loop runs over a copy, so a source removed by an earlier handler has to be looked up
    // again and skipped.
    if (std::find(FDataSources.begin(), FDataSources.end(), s) == FDataSources.end()) continue;
    try {
      s->DataEvent(Event, Field);
    } catch (...) {
      if (!failure) failure = std::current_exception();
    }
  }
  if (failure) std::rethrow_exception(failure);
}

// Adding a source twice has no effect, so it hears each event once.
void TDataSet::AddDataSource(TDataSource* Source) {
  if (std::find(FDataSources.begin(), FDataSources.end(), Source) == FDataSources.end())
    FDataSources.push_back(Source);
}

void TDataSet::RemoveDataSource(TDataSource* Source) {
  FDataSources.erase(std::remove(FDataSources.begin(), FDataSources.end(), Source), FDataSources.end());
}

void TDataSet::CheckActive() const {
  if (FState == dsInactive) throw EDatabaseError(DBMessages::DataSetClosed);
}

void TDataSet::CheckInactive() const {
  if (FState != dsInactive) throw EDatabaseError(DBMessages::DataSetOpen);
}

void TDataSet::CheckCanModify() const {
  if (!CanModify()) throw EDatabaseError(DBMessages::DataSetReadOnly);
}

// Returns the text of the first rule found broken, or an empty string when all of them hold. It
// changes nothing.
std::string TDataSet::FindBrokenInvariant() const {
  if (FState == dsInactive) {
    if (!FFields.empty() || !FRows.empty() || FCurrent != -1) return "a closed dataset holds fields or records";
    return "";
  }
  for (size_t i = 0; i < FFields.size(); ++i)
    if (FFields[i]->Index() != static_cast<Integer>(i) || FFields[i]->DataSet() != this)
      return "field " + std::to_string(i) + " does not know its place";
  // FieldValue indexes rows by field without a check, so a shorter row would be read out of
  // bounds.
  for (const TDBRow& r : FRows)
    if (r.size() != FFields.size()) return "a record does not hold one value per field";
  // No rows require -1; three rows allow 0 to 2.
  if (FRows.empty() ? FCurrent != -1 : (FCurrent < 0 || FCurrent >= RecordCount()))
    return "the current record is out of range";
  if (IsEditMode(FState)) {
    if (FBuffer.size() != FFields.size() || FAssigned.size() != FFields.size())
      return "the edit buffer does not match the fields";
    // This covers inserting as well: a new record also needs a current row.
    if (FCurrent < 0) return "editing without a current record";
  } else {
    if (!FBuffer.empty()) return "an edit buffer outside an edit";
    if (FRows.empty() && !(FBof && FEof)) return "an empty dataset is not at both ends";
  }
  return "";
}
