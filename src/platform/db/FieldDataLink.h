// TFieldDataLink: the link of a control that shows and edits one field of the
// current record.
#pragma once
#include "platform/Export.h"
RILO_BEGIN_EXPORTS

#include <string>

#include "platform/Types.h"
#include "platform/db/DataLink.h"

class TComponent;

// Invariants: FField is the field named FFieldName of the active dataset, nil
// while the link is inactive or the name is empty. FEditing is the base
// link's Editing and CanModify together. FModified means "the control changed
// the value and has not handed it over": set by Modified, cleared when the
// value is handed over (UpdateData), reloaded (OnDataChange) or the editing
// state changes.
class TFieldDataLink : public TDataLink {
 public:
  TFieldDataLink() = default;

  // The control the link serves; kept for the control's own use.
  TComponent* getControl() const { return FControl; }
  void setControl(TComponent* Value) { FControl = Value; }
  // EDatabaseError "Field 'X' not found" when the open dataset has no such field.
  const std::string& getFieldName() const { return FFieldName; }
  void setFieldName(const std::string& Value);
  TField* Field() const { return FField; }

  // Not read-only, with a field that can be modified.
  bool CanModify() const;
  bool Editing() const override { return FEditing; }
  // Asks for dsEdit when the field can be modified; returns Editing.
  bool Edit() override;
  // The control changed the value: it is handed over (OnUpdateData) when the
  // record is updated.
  void Modified() { FModified = true; }
  // Drops the control's change and shows the field's value again (OnDataChange).
  void Reset() { RecordChanged(nullptr); }

  // Sender is the link.
  TNotifyEvent OnDataChange;     // the value to show changed
  TNotifyEvent OnEditingChange;  // Editing changed
  TNotifyEvent OnUpdateData;     // write the control's value into Field now
  TNotifyEvent OnActiveChange;   // Active changed

 protected:
  void ActiveChanged() override;
  void EditingChanged() override;
  void LayoutChanged() override;
  void RecordChanged(TField* AField) override;
  void UpdateData() override;

 private:
  void UpdateField();
  void SetField(TField* Value);
  void SetEditing(bool Value);

  TComponent* FControl = nullptr;
  std::string FFieldName;
  TField* FField = nullptr;
  bool FEditing = false;
  bool FModified = false;
};

RILO_END_EXPORTS
