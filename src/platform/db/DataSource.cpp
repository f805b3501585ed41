#include "platform/db/DataSource.h"

#include <algorithm>
#include <exception>

#include "platform/db/DataLink.h"
#include "platform/db/DataSet.h"

TDataSource::TDataSource(TComponent* AOwner) : TComponent(AOwner) {}

TDataSource::~TDataSource() {
  // A handler's failure cannot leave a destructor; the detaching is done anyway.
  try {
    setDataSet(nullptr);
  } catch (...) {
  }
  for (TDataLink* l : std::vector<TDataLink*>(FDataLinks)) {
    try {
      l->setDataSource(nullptr);
    } catch (...) {
    }
  }
}

void TDataSource::setDataSet(TDataSet* Value) {
  if (Value == FDataSet) return;
  if (FDataSet) {
    FDataSet->RemoveDataSource(this);
    RemoveFreeNotification(FDataSet);
  }
  FDataSet = Value;
  if (FDataSet) {
    FDataSet->AddDataSource(this);
    FDataSet->FreeNotification(this);
  }
  DataEvent(deUpdateState, nullptr);
}

void TDataSource::setEnabled(bool Value) {
  if (Value == FEnabled) return;
  FEnabled = Value;
  DataEvent(deUpdateState, nullptr);
}

TDataSetState TDataSource::State() const { return FDataSet && FEnabled ? FDataSet->State() : dsInactive; }

void TDataSource::Edit() {
  if (FAutoEdit && State() == dsBrowse) FDataSet->Edit();
}

void TDataSource::Notification(TComponent* AComponent, TOperation Operation) {
  TComponent::Notification(AComponent, Operation);
  // The dataset normally detaches its sources itself before it goes; this
  // covers its removal in any other way without calling into it.
  if (Operation == opRemove && AComponent && AComponent == FDataSet) {
    FDataSet = nullptr;
    DataEvent(deUpdateState, nullptr);
  }
}

void TDataSource::DataEvent(TDataEvent Event, TField* Field) {
  if (Event == deUpdateState) {
    std::exception_ptr failure;
    try {
      NotifyLinks(deUpdateState, nullptr);
    } catch (...) {
      failure = std::current_exception();
    }
    const TDataSetState now = State();
    if (now != FState) {
      FState = now;
      if (OnStateChange) OnStateChange(this);
    }
    if (failure) std::rethrow_exception(failure);
    return;
  }
  if (State() == dsInactive) return;
  NotifyLinks(Event, Field);
  switch (Event) {
    case deFieldChange:
      if (OnDataChange) OnDataChange(this, Field);
      break;
    case deRecordChange:
    case deDataSetChange:
    case deDataSetScroll:
    case deLayoutChange:
      if (OnDataChange) OnDataChange(this, nullptr);
      break;
    case deUpdateRecord:
      if (OnUpdateData) OnUpdateData(this);
      break;
    default:
      break;
  }
}

void TDataSource::NotifyLinks(TDataEvent Event, TField* Field) {
  // Every link hears of the event even when one fails (a link left behind could
  // keep a field that is about to go); the first failure is passed on after.
  std::exception_ptr failure;
  for (TDataLink* l : std::vector<TDataLink*>(FDataLinks)) {
    if (std::find(FDataLinks.begin(), FDataLinks.end(), l) == FDataLinks.end()) continue;
    try {
      l->DataEvent(Event, Field);
    } catch (...) {
      if (!failure) failure = std::current_exception();
    }
  }
  if (failure) std::rethrow_exception(failure);
}

void TDataSource::AddDataLink(TDataLink* Link) {
  if (std::find(FDataLinks.begin(), FDataLinks.end(), Link) == FDataLinks.end()) FDataLinks.push_back(Link);
}

void TDataSource::RemoveDataLink(TDataLink* Link) {
  FDataLinks.erase(std::remove(FDataLinks.begin(), FDataLinks.end(), Link), FDataLinks.end());
}
