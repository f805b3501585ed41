/*
 * Ties a control to one field of a dataset by name. A change of name, activity or layout leads to
 * UpdateField, which looks the field up again, and SetField passes a real change on to the editing
 * state and the control. OnDataChange carries data to the control and OnUpdateData back to the
 * field, the latter only while FModified is set.
 */
#include "platform/db/FieldDataLink.h"

#include "platform/db/DataSet.h"
#include "platform/db/Field.h"

void TFieldDataLink::setFieldName(const std::string& Value) {
  if (Value == FFieldName) return;
  FFieldName = Value;
  UpdateField();
}

bool TFieldDataLink::CanModify() const { return !getReadOnly() && FField && FField->CanModify(); }

bool TFieldDataLink::Edit() {
  if (CanModify()) TDataLink::Edit();
  return FEditing;
}

void TFieldDataLink::UpdateField() {
  TField* f = nullptr;
  if (Active() && !FFieldName.empty()) {
    f = DataSet()->FindField(FFieldName);
    if (!f) {
      // Lets go of the old field before the raising lookup, so the exception does not leave the
      // link on a field of another name.
      SetField(nullptr);
      DataSet()->FieldByName(FFieldName);  // raises "Field 'X' not found"
    }
  }
  SetField(f);
}

void TFieldDataLink::SetField(TField* Value) {
  if (Value == FField) return;
  FField = Value;
  EditingChanged();
  RecordChanged(nullptr);
}

void TFieldDataLink::SetEditing(bool Value) {
  if (Value == FEditing) return;
  FEditing = Value;
  FModified = false;
  if (OnEditingChange) OnEditingChange(this);
}

void TFieldDataLink::ActiveChanged() {
  UpdateField();
  if (OnActiveChange) OnActiveChange(this);
}

void TFieldDataLink::EditingChanged() { SetEditing(TDataLink::Editing() && CanModify()); }

void TFieldDataLink::LayoutChanged() { UpdateField(); }

void TFieldDataLink::RecordChanged(TField* AField) {
  // A null AField stands for the whole record and so concerns any field.
  if (AField && AField != FField) return;
  if (OnDataChange) OnDataChange(this);
  FModified = false;
}

void TFieldDataLink::UpdateData() {
  if (!FModified) return;
  if (FField && OnUpdateData) OnUpdateData(this);
  FModified = false;
}
