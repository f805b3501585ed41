// TDataSource: the junction between one dataset and the data links of the
// controls that show it.
#pragma once
#include "platform/Export.h"
RILO_BEGIN_EXPORTS

#include <functional>
#include <vector>

#include "platform/classes/Component.h"
#include "platform/db/DBTypes.h"

class TDataSet;
class TDataLink;
class TField;

using TDataChangeEvent = std::function<void(TObject* Sender, TField* Field)>;

// Invariant: the source is in FDataSet's list of sources exactly when FDataSet
// is set, and every link in FDataLinks has this source. FState is the State()
// last announced to the links (OnStateChange fires when it changes).
class TDataSource : public TComponent {
 public:
  explicit TDataSource(TComponent* AOwner);
  ~TDataSource() override;

  TDataSet* getDataSet() const { return FDataSet; }
  void setDataSet(TDataSet* Value);
  // A disabled source shows its links an inactive dataset.
  bool getEnabled() const { return FEnabled; }
  void setEnabled(bool Value);
  // Whether Edit (the links' request to edit) may put a browsing dataset into dsEdit.
  bool getAutoEdit() const { return FAutoEdit; }
  void setAutoEdit(bool Value) { FAutoEdit = Value; }
  // The dataset's state; dsInactive without a dataset or while disabled.
  TDataSetState State() const;

  void Edit();

  // Field is the field that changed, nil when the record or dataset did.
  TDataChangeEvent OnDataChange;
  TNotifyEvent OnStateChange;
  TNotifyEvent OnUpdateData;

  void Notification(TComponent* AComponent, TOperation Operation) override;

 private:
  friend class TDataSet;
  friend class TDataLink;

  void DataEvent(TDataEvent Event, TField* Field);
  void NotifyLinks(TDataEvent Event, TField* Field);
  void AddDataLink(TDataLink* Link);
  void RemoveDataLink(TDataLink* Link);

  TDataSet* FDataSet = nullptr;
  bool FEnabled = true;
  bool FAutoEdit = true;
  TDataSetState FState = dsInactive;
  std::vector<TDataLink*> FDataLinks;
};

RILO_END_EXPORTS
