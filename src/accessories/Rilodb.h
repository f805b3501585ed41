// TDBRiloMemo: the memo bound to one field of the current record of a dataset.
//
// It shows the field's value, becomes writable only while the dataset edits
// the record, asks the dataset to edit when the user starts to change the
// text, and hands the whole text back to the field when the record is
// written. A large field (TBlobField and TMemoField) carries the memo's text
// unchanged, inline style codes included, with CR LF between paragraphs;
// other fields are shown as their display text, or their edit text while the
// memo has the focus. With AutoDisplay off a large value is read only when
// the user asks for it (Enter or a double click).
//
// | state                          | shows                     | typing                        |
// |--------------------------------|---------------------------|-------------------------------|
// | no field                       | nothing (the component's name while designed) | swallowed |
// | large field not loaded         | "(" DisplayLabel ")"      | swallowed; Enter loads        |
// | loaded, dataset browsing       | the value, memo read-only | a key that edits asks for Edit first |
// | loaded, dataset editing        | the value, memo writable  | each change marks the field modified |
//
// Every record change, scroll of the dataset or Reset rebuilds the text from
// the field; showing a record leaves nothing to undo.
#pragma once
#include "platform/Export.h"
RILO_BEGIN_EXPORTS

#include <string>

#include "editing/Rilomemo.h"
#include "platform/db/BlobField.h"
#include "platform/db/DataSource.h"
#include "platform/db/Field.h"
#include "platform/db/FieldDataLink.h"

// The data-aware memo: DataSource and DataField choose the field it shows
// and edits; see the table above for what it shows and takes in each state.
class TDBRiloMemo : public TRiloMemo {
 public:
  explicit TDBRiloMemo(TComponent* AOwner);
  ~TDBRiloMemo() override;

  // Reads a large field's value into the memo, when it is not loaded yet.
  virtual void LoadMemo();

  // The link's event handlers.
  void DataChange(TObject* Sender);
  void EditingChange(TObject* Sender);
  void UpdateData(TObject* Sender);

  Boolean getAutoDisplay() const { return FAutoDisplay; }
  void SetAutoDisplay(Boolean Value);
  void setAutoDisplay(Boolean Value) { SetAutoDisplay(Value); }
  // The field's name; EDatabaseError "Field 'X' not found" when the open
  // dataset has none of that name.
  std::string GetDataField() const { return FDataLink->getFieldName(); }
  void SetDataField(const std::string& Value) { FDataLink->setFieldName(Value); }
  TDataSource* GetDataSource() const { return FDataLink->getDataSource(); }
  void SetDataSource(TDataSource* Value);
  // The link's read-only setting: True keeps the dataset from editing through
  // this memo. The memo's own read-only state (getReadOnly, which the keyboard
  // and the mouse consult) follows the link's editing state instead.
  Boolean GetReadOnly() const { return FDataLink->getReadOnly(); }
  void SetReadOnly(Boolean Value) { FDataLink->setReadOnly(Value); }
  // The link's field, nil when there is none.
  TField* GetField() const { return FDataLink->Field(); }

  void Notification(TComponent* AComponent, TOperation Operation) override;
  // AutoDisplay, DataField, DataSource (by name, resolved by Loaded) and
  // ReadOnly (the link's), besides the memo's own properties.
  void DefineProperties(TFiler* Filer) override;
  void Loaded() override;

  // Message handlers.
  void WMPaint(TMessage& Message);
  void CMEnter(TMessage& Message);
  void CMExit(TMessage& Message);
  void CMGetDataLink(TMessage& Message);
  void WMLButtonDblClk(TMessage& Message);

 protected:
  void Change() override;
  void KeyDown(Word& Key, TShiftState Shift) override;
  void KeyPress(Char& Key) override;
  void SetFocused(Boolean Value);
  // Prepares the hidden memo that paints copies of this one.
  void InitPaintControl();

  TFieldDataLink* FDataLink = nullptr;
  Boolean FAutoDisplay = true;
  Boolean FFocused = false;      // the memo has the input focus (CMEnter / CMExit)
  Boolean FMemoLoaded = false;   // the field's value is in the memo and may be edited
  Boolean FDataChanging = false; // DataChange is refilling the memo: Change does nothing
  Boolean FCallingEdit = false;  // the memo asks the link to edit: data changes are ignored
  TRiloMemo* FPaintControl = nullptr;  // made on first need; borrows this memo's tables

 private:
  // Asks the link to edit, with data changes ignored meanwhile.
  void CallEdit();
  // The handlers the memo had for these messages before this class took them.
  std::function<void(TMessage&)> FInheritedDblClk;
  std::function<void(TMessage&)> FInheritedEnter;
  std::function<void(TMessage&)> FInheritedExit;
  std::string FDataSourceName;  // read from a form file, resolved by Loaded
};

// True for the large fields whose value the memo carries unchanged.
inline Boolean IsLargeField(const TField* Field) { return dynamic_cast<const TBlobField*>(Field) != nullptr; }

RILO_END_EXPORTS
