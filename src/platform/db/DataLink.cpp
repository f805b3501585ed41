/*
 * Carries a data source's events to a control. DataEvent either recomputes the cached active and
 * editing flags through UpdateState or calls the hook that matches the event.
 */
#include "platform/db/DataLink.h"

#include "platform/db/DataSource.h"

TDataLink::~TDataLink() {
  if (FDataSource) FDataSource->RemoveDataLink(this);
}

void TDataLink::setDataSource(TDataSource* Value) {
  if (Value == FDataSource) return;
  if (FDataSource) FDataSource->RemoveDataLink(this);
  FDataSource = Value;
  if (FDataSource) FDataSource->AddDataLink(this);
  UpdateState();
}

void TDataLink::setReadOnly(bool Value) {
  if (Value == FReadOnly) return;
  FReadOnly = Value;
  UpdateState();
}

TDataSet* TDataLink::DataSet() const { return FDataSource ? FDataSource->getDataSet() : nullptr; }

bool TDataLink::Edit() {
  if (!FReadOnly && FDataSource) FDataSource->Edit();
  return Editing();
}

void TDataLink::UpdateRecord() {
  // While this is set, DataEvent drops field and record changes, so UpdateData does not trigger a
  // reload of the control. It must be cleared on an exception too, or the link would stay deaf to
  // them.
  FUpdating = true;
  try {
    UpdateData();
  } catch (...) {
    FUpdating = false;
    throw;
  }
  FUpdating = false;
}

void TDataLink::UpdateState() {
  const TDataSetState s = FDataSource ? FDataSource->State() : dsInactive;
  const bool active = s != dsInactive;
  if (active != FActive) {
    // The flag is stored before the hook runs, so the hook sees the new state and a nested
    // UpdateState does not fire it again.
    FActive = active;
    ActiveChanged();
  }
  const bool editing = IsEditMode(s) && !FReadOnly;
  if (editing != FEditing) {
    FEditing = editing;
    EditingChanged();
  }
}

void TDataLink::DataEvent(TDataEvent Event, TField* Field) {
  if (Event == deUpdateState) {
    UpdateState();
    return;
  }
  // State events are handled above this test because they are what turns FActive on.
  if (!FActive) return;
  switch (Event) {
    case deFieldChange:
    case deRecordChange:
      if (!FUpdating) RecordChanged(Field);
      break;
    case deDataSetChange: DataSetChanged(); break;
    case deDataSetScroll: DataSetScrolled(); break;
    case deLayoutChange: LayoutChanged(); break;
    case deUpdateRecord: UpdateRecord(); break;
    case deCheckBrowseMode: CheckBrowseMode(); break;
    case deUpdateState: break;
  }
}
