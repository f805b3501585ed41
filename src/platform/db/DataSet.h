// TDataSet: a set of records with one current record, browsed and edited
// through its fields, telling its data sources about every change.
#pragma once
#include "platform/Export.h"
RILO_BEGIN_EXPORTS

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/classes/Component.h"
#include "platform/db/DBTypes.h"
#include "platform/db/DBValue.h"
#include "platform/db/Field.h"

class TDataSource;
class TDataSet;

using TDataSetNotifyEvent = std::function<void(TDataSet* DataSet)>;

// Invariants (FindBrokenInvariant checks them):
// - State() is dsInactive exactly when the dataset is closed; a closed dataset
//   has no fields and no records.
// - Open: FFields[i] has Index() i; every record of FRows holds one value per
//   field; FCurrent indexes FRows, or is -1 exactly when FRows is empty.
// - dsEdit and dsInsert: FBuffer holds the current record as edited, FAssigned
//   marks the fields given a value since the edit began. In dsInsert
//   FRows[FCurrent] stands for the new record, which the store does not hold
//   until Post; Cancel takes it out again.
// - In browse state an empty dataset is at both ends (Bof and Eof).
//
// Records are read whole when the dataset opens (and on Refresh); a subclass
// supplies them and writes changes through the Internal* hooks, each of which
// either succeeds or leaves the store as it was.
class TDataSet : public TComponent {
 public:
  explicit TDataSet(TComponent* AOwner);
  // A subclass closes the dataset in its own destructor, while its hooks exist.
  ~TDataSet() override;

  // ---- opening ----
  void Open();   // errors of the store propagate and leave the dataset closed
  void Close();  // discards an edit in progress
  bool getActive() const { return FState != dsInactive; }
  void setActive(bool Value) { Value ? Open() : Close(); }
  TDataSetState State() const { return FState; }

  // ---- moving ----
  void First();
  void Last();
  void Next();   // at the last record: Eof becomes true and nothing moves
  void Prior();  // at the first record: Bof becomes true
  // Moves up to Distance records (negative: backwards); returns how far it went.
  Integer MoveBy(Integer Distance);
  bool Eof() const { return FEof; }
  bool Bof() const { return FBof; }
  bool IsEmpty() const { return FRows.empty(); }
  Integer RecordCount() const { return static_cast<Integer>(FRows.size()); }
  Integer getRecNo() const { return FCurrent + 1; }  // 1-based, 0 when empty
  void setRecNo(Integer Value);

  // ---- editing ----
  // Every move first settles an edit in progress (CheckBrowseMode).
  void Edit();    // an empty dataset inserts instead
  void Insert();  // a new record before the current one
  void Append();  // a new record after the last one
  // Writes the edited record: the links hand over their values first
  // (deUpdateRecord); a failure leaves the dataset editing with its values.
  void Post();
  void Cancel();
  // Removes the current record from the store.
  void Delete();
  // Reads the records again, staying on the same record where it can be found.
  void Refresh();
  // Leaves an edit state: posts when values changed, else cancels.
  void CheckBrowseMode();
  // Asks the links to hand their pending values to the fields.
  void UpdateRecord();
  // A field value changed since the edit or insert began.
  bool Modified() const { return FModified; }

  // Open, not read-only, and the store accepts changes.
  bool CanModify() const;
  // Settable while closed; EDatabaseError otherwise.
  bool getReadOnly() const { return FReadOnly; }
  void setReadOnly(bool Value);

  // ---- fields ----
  Integer FieldCount() const { return static_cast<Integer>(FFields.size()); }
  TField* Fields(Integer Index) const;                  // ERangeError
  TField* FindField(const std::string& FieldName) const;  // case-insensitive; nil when absent
  TField* FieldByName(const std::string& FieldName) const;  // EDatabaseError "Field 'X' not found"

  // An empty string when the invariants hold, else which one is broken.
  std::string FindBrokenInvariant() const;

  TDataSetNotifyEvent AfterOpen, BeforeClose, AfterClose, AfterScroll;
  TDataSetNotifyEvent BeforeEdit, AfterEdit, BeforeInsert, AfterInsert, OnNewRecord;
  TDataSetNotifyEvent BeforePost, AfterPost, AfterCancel, BeforeDelete, AfterDelete;

 protected:
  // Describes the fields and reads every record.
  virtual void InternalOpen(std::vector<TFieldDef>& Defs, std::vector<TDBRow>& Rows) = 0;
  virtual void InternalClose() {}
  // Reads every record again, with the fields of InternalOpen.
  virtual std::vector<TDBRow> InternalFetch() = 0;
  // Stores a record: a new one when Old is nil, else the change of Old, of
  // which the fields marked in Assigned were given the values of New. Returns
  // the record as the store now holds it.
  virtual TDBRow InternalPost(const TDBRow* Old, const TDBRow& New, const std::vector<bool>& Assigned) = 0;
  virtual void InternalDelete(const TDBRow& Old) = 0;
  virtual bool StoreCanModify() const { return true; }
  // The fields that identify a record, for Refresh to find it again.
  virtual std::vector<Integer> KeyColumns() const { return {}; }

  void DataEvent(TDataEvent Event, TField* Field = nullptr);
  void CheckActive() const;
  void CheckInactive() const;

 private:
  friend class TField;
  friend class TDataSource;

  const TDBValue& FieldValue(Integer Index) const;
  void SetFieldValue(TField* Field, const TDBValue& Value);
  void AddDataSource(TDataSource* Source);
  void RemoveDataSource(TDataSource* Source);

  void SetState(TDataSetState Value);
  void CheckCanModify() const;
  void CheckRequiredFields() const;
  void BeginInsert(bool AtEnd);
  void DropInsertedRecord();
  void CreateFields(const std::vector<TFieldDef>& Defs);
  void Fire(const TDataSetNotifyEvent& Event) {
    if (Event) Event(this);
  }

  TDataSetState FState = dsInactive;
  std::vector<std::unique_ptr<TField>> FFields;
  std::vector<TDBRow> FRows;
  Integer FCurrent = -1;
  bool FBof = true;
  bool FEof = true;
  TDBRow FBuffer;
  std::vector<bool> FAssigned;
  bool FModified = false;
  bool FReadOnly = false;
  std::vector<TDataSource*> FDataSources;
};

// The field class of a column kind.
std::unique_ptr<TField> CreateFieldOfType(TDataSet* DataSet, const TFieldDef& Def, Integer Index);

RILO_END_EXPORTS
