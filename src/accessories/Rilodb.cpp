// The data-aware memo: following the field, editing through the data link,
// the keys that start an edit, focus, and its form-file data. Painting copies
// for other records is in DBMemoPaint.cpp.
#include "accessories/Rilodb.h"

#include "accessories/PaintCopyMemo.h"

#include "platform/Exceptions.h"
#include "platform/classes/Filer.h"
#include "platform/win/Win.h"

TDBRiloMemo::TDBRiloMemo(TComponent* AOwner) : TRiloMemo(AOwner) {
  // Starts locked; EditingChange unlocks the text once the link is editing and the field's value
  // is loaded. The base setter is named explicitly because ReadOnly of this class is the link's
  // setting.
  TRiloMemo::setReadOnly(true);
  setControlStyle(getControlStyle() + TControlStyle{csReplicatable});
  FDataLink = new TFieldDataLink();
  FDataLink->setControl(this);
  FDataLink->OnDataChange = [this](TObject* Sender) { DataChange(Sender); };
  FDataLink->OnEditingChange = [this](TObject* Sender) { EditingChange(Sender); };
  FDataLink->OnUpdateData = [this](TObject* Sender) { UpdateData(Sender); };

  // Fetches the handler registered so far for a message, or an empty function. This has to happen
  // before the AddMessageHandler calls below replace those entries, which is why callers test the
  // saved handler before calling it.
  auto Inherited = [this](Cardinal Msg) {
    auto It = FHandlers.find(Msg);
    return It != FHandlers.end() ? It->second : std::function<void(TMessage&)>();
  };
  FInheritedDblClk = Inherited(WM_LBUTTONDBLCLK);
  FInheritedEnter = Inherited(CM_ENTER);
  FInheritedExit = Inherited(CM_EXIT);
  AddMessageHandler(WM_PAINT, &TDBRiloMemo::WMPaint);
  AddMessageHandler(CM_ENTER, &TDBRiloMemo::CMEnter);
  AddMessageHandler(CM_EXIT, &TDBRiloMemo::CMExit);
  AddMessageHandler(CM_GETDATALINK, &TDBRiloMemo::CMGetDataLink);
  AddMessageHandler(WM_LBUTTONDBLCLK, &TDBRiloMemo::WMLButtonDblClk);
}

TDBRiloMemo::~TDBRiloMemo() {
  delete FDataLink;
  FDataLink = nullptr;
  if (FPaintControl) {
    static_cast<TPaintCopyMemo*>(FPaintControl)->ReturnLists();
    delete FPaintControl;
    FPaintControl = nullptr;
  }
}

// Starts an edit while FCallingEdit makes DataChange return at once. Without the flag, a data
// change raised by Edit would clear and refill the text under the user's hands. The flag is reset
// on failure too, or the memo would stop following its field.
void TDBRiloMemo::CallEdit() {
  FCallingEdit = true;
  try {
    FDataLink->Edit();
  } catch (...) {
    FCallingEdit = false;
    throw;
  }
  FCallingEdit = false;
}

void TDBRiloMemo::SetDataSource(TDataSource* Value) {
  FDataLink->setDataSource(Value);
  // Asks to be told when the data source is destroyed; Notification then clears the link.
  if (Value) Value->FreeNotification(this);
}

void TDBRiloMemo::Notification(TComponent* AComponent, TOperation Operation) {
  TRiloMemo::Notification(AComponent, Operation);
  if (Operation == opRemove && FDataLink && AComponent == GetDataSource()) SetDataSource(nullptr);
}

void TDBRiloMemo::DataChange(TObject* Sender) {
  (void)Sender;
  if (FCallingEdit) return;
  // While this is set, Change ignores the memo's own change events, so showing a record does not
  // start an edit of it.
  FDataChanging = true;
  try {
    Clear();
    TField* F = GetField();
    if (!F) {
      if (IsDesigning()) getParaStrings()->Put(0, getName());
      FMemoLoaded = false;
    } else if (!IsLargeField(F)) {
      // Edit text is used only while the memo has the focus and the field can be modified;
      // otherwise the formatted display text is shown.
      getParaStrings()->Put(0, FFocused && FDataLink->CanModify() ? F->getEditText() : F->DisplayText());
      FMemoLoaded = true;
    } else if (FAutoDisplay || (FDataLink->Editing() && FMemoLoaded)) {
      // LoadMemo returns early when the value counts as loaded, so the flag is cleared to force a
      // fresh read.
      FMemoLoaded = false;
      LoadMemo();
    } else {
      // A field labelled Notes shows as (Notes). With FMemoLoaded false, keys are swallowed until
      // Enter or a double click loads the text.
      getParaStrings()->Put(0, "(" + F->getDisplayLabel() + ")");
      FMemoLoaded = false;
    }
    // What the record showed is the starting point: undoing must not take the
    // memo back behind it (an undone load would empty the field on the next post).
    ClearUndo();
    // Calls the base method directly, because the override returns while FDataChanging is set.
    TRiloMemo::Change();
  } catch (...) {
    FDataChanging = false;
    throw;
  }
  FDataChanging = false;
}

void TDBRiloMemo::LoadMemo() {
  TField* F = GetField();
  if (FMemoLoaded || !F || !IsLargeField(F)) return;
  getLines()->setText(F->getAsString());
  FMemoLoaded = true;
  // The read-only state depends on FMemoLoaded, which has just changed, so it is worked out again.
  EditingChange(this);
}

void TDBRiloMemo::EditingChange(TObject* Sender) {
  (void)Sender;
  TRiloMemo::setReadOnly(!(FDataLink->Editing() && FMemoLoaded));
}

void TDBRiloMemo::UpdateData(TObject* Sender) {
  (void)Sender;
  if (TField* F = GetField()) F->setAsString(getLines()->Text());
}

// Runs after a change of the text by the user or the program: puts the dataset into edit mode,
// then marks the field as modified so that the link writes it back through UpdateData.
void TDBRiloMemo::Change() {
  if (FDataChanging) return;
  FCallingEdit = true;
  try {
    FDataLink->Edit();
    FDataLink->Modified();
    FMemoLoaded = true;
    TRiloMemo::Change();
  } catch (...) {
    FCallingEdit = false;
    throw;
  }
  FCallingEdit = false;
}

void TDBRiloMemo::KeyDown(Word& Key, TShiftState Shift) {
  // Before the value is loaded every key is dropped. Afterwards the deleting and pasting keys
  // start the edit before the base class handles them, since the text is read-only until then.
  if (!FMemoLoaded)
    Key = 0;
  else if (Key == VK_DELETE || Key == VK_BACK || (Key == VK_INSERT && Shift.Contains(ssShift)))
    CallEdit();
  TRiloMemo::KeyDown(Key, Shift);
}

namespace {
// Characters the memo turns into edits of the text: typed characters and the
// control characters of its editing commands.
bool IsEditingChar(unsigned char C) {
  switch (C) {
    case 2: case 5: case 6: case 8: case 9: case 10: case 13: case 20: case 21: case 22: case 24: return true;
    // Characters from 128 up count as typed because C is unsigned; as negative values they would
    // start no edit.
    default: return C >= 32;
  }
}
}  // namespace

void TDBRiloMemo::KeyPress(Char& Key) {
  if (FMemoLoaded) {
    TField* F = GetField();
    if (static_cast<unsigned char>(Key) >= 32 && F && !F->IsValidChar(Key)) {
      MessageBeep(0xFFFF);
      Key = 0;
    }
    // A character the field refused is 0 by now and so starts no edit.
    if (IsEditingChar(static_cast<unsigned char>(Key))) CallEdit();
    // Escape drops the pending text and has the link show the field's value again.
    if (Key == 27) FDataLink->Reset();
  } else {
    // The Enter that loads the text is swallowed as well, so it adds no line break.
    if (Key == 13) LoadMemo();
    Key = 0;
  }
  TRiloMemo::KeyPress(Key);
}

void TDBRiloMemo::SetFocused(Boolean Value) {
  if (Value == FFocused) return;
  FFocused = Value;
  // Display text and edit text differ for the other fields.
  if (!IsLargeField(GetField())) FDataLink->Reset();
}

void TDBRiloMemo::CMEnter(TMessage& Message) {
  SetFocused(true);
  if (FInheritedEnter) FInheritedEnter(Message);
}

void TDBRiloMemo::CMExit(TMessage& Message) {
  // A large field is written only when the record is.
  if (!IsLargeField(GetField())) {
    try {
      // Must come before SetFocused(false), which resets the link and would replace the typed text
      // by the field's old value. If the write fails, the focus returns to the memo, the text
      // stays, and the exception goes on to the caller.
      FDataLink->UpdateRecord();
    } catch (...) {
      SetFocus();
      throw;
    }
  }
  SetFocused(false);
  if (FInheritedExit) FInheritedExit(Message);
}

// The answer is a bare pointer; the memo keeps ownership of the link and deletes it in its
// destructor.
void TDBRiloMemo::CMGetDataLink(TMessage& Message) { Message.Result = reinterpret_cast<LRESULT>(FDataLink); }

void TDBRiloMemo::WMLButtonDblClk(TMessage& Message) {
  if (FMemoLoaded) {
    if (FInheritedDblClk) FInheritedDblClk(Message);
  } else {
    LoadMemo();
  }
}

void TDBRiloMemo::SetAutoDisplay(Boolean Value) {
  if (Value == FAutoDisplay) return;
  FAutoDisplay = Value;
  // Switching on loads the current record at once; switching off leaves text already shown until
  // the next data change.
  if (Value) LoadMemo();
}

void TDBRiloMemo::DefineProperties(TFiler* Filer) {
  // Defined before the memo's own, so that "ReadOnly" is the link's setting
  // when read; the memo's own read-only state is not stored.
  Filer->DefineBoolean(
      "AutoDisplay", [this] { return bool(FAutoDisplay); }, [this](bool V) { SetAutoDisplay(V); }, true);
  Filer->DefineString(
      "DataField", [this] { return GetDataField(); }, [this](const std::string& V) { SetDataField(V); }, "");
  // Stored by name and resolved in Loaded, when the owner's other components exist. The condition
  // also keeps the writer from using a missing source.
  Filer->DefineProperty(
      "DataSource", [this](TReader* R) { FDataSourceName = R->ReadIdent(); },
      [this](TWriter* W) { W->WriteIdent(GetDataSource()->getName()); },
      GetDataSource() != nullptr && !GetDataSource()->getName().empty());
  Filer->DefineBoolean(
      "ReadOnly", [this] { return bool(GetReadOnly()); }, [this](bool V) { SetReadOnly(V); }, false);
  // The live value follows the editing state, so it is hidden only during the base call and
  // restored even when that throws.
  const Boolean OwnReadOnly = FReadOnly;
  FReadOnly = false;
  try {
    TRiloMemo::DefineProperties(Filer);
  } catch (...) {
    FReadOnly = OwnReadOnly;
    throw;
  }
  FReadOnly = OwnReadOnly;
}

void TDBRiloMemo::Loaded() {
  if (!FDataSourceName.empty()) {
    TComponent* Found = Owner() != nullptr ? Owner()->FindComponent(FDataSourceName) : nullptr;
    FDataSourceName.clear();
    if (auto* S = dynamic_cast<TDataSource*>(Found)) SetDataSource(S);
  }
  TRiloMemo::Loaded();
  // In the designer the text is filled once more after loading, so that a memo without a field
  // ends up showing its name.
  if (IsDesigning()) DataChange(this);
}
