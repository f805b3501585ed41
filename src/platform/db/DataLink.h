// TDataLink: what a control holds to follow a data source; descendants turn
// the source's events into the control's reactions.
#pragma once
#include "platform/Export.h"
RILO_BEGIN_EXPORTS

#include "platform/classes/Object.h"
#include "platform/db/DBTypes.h"

class TDataSource;
class TDataSet;
class TField;

// Invariants: the link is in FDataSource's list exactly when FDataSource is
// set. FActive is "the source shows an open dataset"; FEditing is "the source's
// dataset is in dsEdit or dsInsert and the link is not read-only". Both follow
// every state change of the source; the hooks fire when they change.
class TDataLink : public TObject {
 public:
  TDataLink() = default;
  ~TDataLink() override;

  TDataSource* getDataSource() const { return FDataSource; }
  void setDataSource(TDataSource* Value);
  bool getReadOnly() const { return FReadOnly; }
  void setReadOnly(bool Value);
  bool Active() const { return FActive; }
  virtual bool Editing() const { return FEditing; }
  TDataSet* DataSet() const;

  // Asks the source to put its dataset into dsEdit (when it allows that);
  // returns Editing afterwards.
  virtual bool Edit();
  // Hands the control's pending value to its field (UpdateData); while it runs
  // the link ignores the field changes it causes.
  void UpdateRecord();

 protected:
  virtual void ActiveChanged() {}
  virtual void CheckBrowseMode() {}
  virtual void DataSetChanged() { RecordChanged(nullptr); }
  virtual void DataSetScrolled() { DataSetChanged(); }
  virtual void EditingChanged() {}
  virtual void LayoutChanged() { DataSetChanged(); }
  virtual void RecordChanged(TField*) {}
  virtual void UpdateData() {}

 private:
  friend class TDataSource;
  void DataEvent(TDataEvent Event, TField* Field);
  void UpdateState();

  TDataSource* FDataSource = nullptr;
  bool FReadOnly = false;
  bool FActive = false;
  bool FEditing = false;
  bool FUpdating = false;
};

RILO_END_EXPORTS
