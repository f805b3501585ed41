/*
 * Builds and runs the dialogs that edit a table of keywords or start-stop pairs. Row R of the grid
 * and Records[R] belong together, and the last row is the one from which a new entry grows, so a
 * step that adds or removes a row does the same to Records. Selecting a row loads its record into
 * the option controls through ShowRecord; their handlers write to the current row's record and set
 * Changed. Number fields are taken when left and again on OK. Callers fill the dialog before
 * showing it and read texts and Records afterwards.
 */
#include "design/KeysEditorDialog.h"

#include "platform/SysUtils.h"
#include "platform/controls/Button.h"
#include "platform/controls/CheckBox.h"
#include "platform/controls/ColorDialog.h"
#include "platform/controls/ComboBox.h"
#include "platform/controls/Edit.h"
#include "platform/controls/GroupBox.h"
#include "platform/controls/Label.h"
#include "platform/controls/MessageDialog.h"
#include "platform/controls/Shape.h"
#include "platform/controls/StringGrid.h"

namespace {

// A control of the form, placed on Parent.
template <typename T>
T* Place(TForm* Form, TWinControl* Parent, const char* Name, const char* Caption, Integer Left, Integer Top,
         Integer Width, Integer Height) {
  // Form is the owner and frees the control; Parent is the control it is shown in. So the pointers
  // kept by the dialog are not deleted by hand.
  auto* C = new T(Form);
  C->setName(Name);
  C->setCaption(Caption);
  C->SetBounds(Left, Top, Width, Height);
  C->setParent(Parent);
  return C;
}

constexpr Integer kKeyColumnWidth = 320;
constexpr Integer kPairColumnWidth = 130;

// The check boxes and the bits of the record they stand for.
struct TStyleBox {
  TCheckBox* TDlgKeysEditor::*Box;
  Byte Bit;
};
// A record's Styles is the sum of these bits: bold and underline give 1 + 4 = 5. ShowRecord and
// ChkBxClick both walk this table, so a further style needs its box and bit here and no change in
// those two.
constexpr TStyleBox kStyleBoxes[] = {
    {&TDlgKeysEditor::ChkBBold, 1},       {&TDlgKeysEditor::ChkBItalic, 2},    {&TDlgKeysEditor::ChkBUnderline, 4},
    {&TDlgKeysEditor::ChkBStrikeOut, 8},  {&TDlgKeysEditor::ChkBHighlight, 16}, {&TDlgKeysEditor::ChkBAltFont, 32},
};

}  // namespace

TDlgKeysEditor::TDlgKeysEditor(TComponent* AOwner) : TForm(AOwner) {
  setName("DlgKeysEditor");
  setCaption("Keywords editor");
  setBorderStyle(bsDialog);
  setPosition(poScreenCenter);
  getFont()->setName("Arial");
  getFont()->setSize(8);
  SetBounds(0, 0, 463, 405);

  gbTitle = Place<TGroupBox>(this, this, "gbTitle", "Keywords", 8, 6, 358, 200);
  StrGKeys = Place<TStringGrid>(this, gbTitle, "StrGKeys", "", 8, 18, 342, 174);
  StrGKeys->setColCount(1);
  StrGKeys->setRowCount(1);
  StrGKeys->setFixedCols(0);
  StrGKeys->setFixedRows(0);
  StrGKeys->setDefaultColWidth(kKeyColumnWidth);
  StrGKeys->setDefaultRowHeight(18);
  StrGKeys->setScrollBars(ssVertical);
  StrGKeys->setOptions(StrGKeys->getOptions() + TGridOptions{goEditing});
  StrGKeys->setTabStop(true);

  LblHint = Place<TLabel>(this, this, "LblHint", "Press Enter or F2 to edit", 12, 208, 0, 0);
  LblHint->setColor(clYellow);
  LblHint->setTransparent(false);
  LblHint->setVisible(false);

  OKBtn = Place<TBitBtn>(this, this, "OKBtn", "", 374, 12, 81, 27);
  OKBtn->setKind(bkOK);
  CancelBtn = Place<TBitBtn>(this, this, "CancelBtn", "", 374, 46, 81, 27);
  CancelBtn->setKind(bkCancel);
  BtnRemove = Place<TButton>(this, this, "BtnRemove", "Remo&ve", 374, 90, 81, 27);

  gbOptions = Place<TGroupBox>(this, this, "gbOptions", "Options for selected keyword", 8, 226, 447, 171);
  ChkBMatchCase = Place<TCheckBox>(this, gbOptions, "ChkBMatchCase", " &Match case", 12, 22, 128, 17);
  ChkBWholeWords = Place<TCheckBox>(this, gbOptions, "ChkBWholeWords", " &Whole words only", 12, 44, 128, 17);
  ChkBCrossPar = Place<TCheckBox>(this, gbOptions, "ChkBCrossPar", "&Cross paragraphs", 12, 66, 128, 17);
  // The box says the opposite of the stored bit: ticked means that kOptNotCrossPar is clear. It
  // stays hidden for keywords and appears in SetUpForStartStop.
  ChkBCrossPar->setChecked(true);
  ChkBCrossPar->setVisible(false);
  ChkBBold = Place<TCheckBox>(this, gbOptions, "ChkBBold", " &Bold", 152, 22, 120, 17);
  ChkBItalic = Place<TCheckBox>(this, gbOptions, "ChkBItalic", " &Italic", 152, 44, 120, 17);
  ChkBUnderline = Place<TCheckBox>(this, gbOptions, "ChkBUnderline", " &Underline", 152, 66, 120, 17);
  ChkBStrikeOut = Place<TCheckBox>(this, gbOptions, "ChkBStrikeOut", " &Strike out", 152, 88, 120, 17);
  ChkBHighlight = Place<TCheckBox>(this, gbOptions, "ChkBHighlight", " &Highlight", 152, 110, 120, 17);
  ChkBAltFont = Place<TCheckBox>(this, gbOptions, "ChkBAltFont", " &Alternate font", 152, 132, 120, 17);

  BtnForegnd = Place<TButton>(this, gbOptions, "BtnForegnd", "&Foreground...", 284, 20, 104, 25);
  ShpForegnd = Place<TShape>(this, gbOptions, "ShpForegnd", "", 396, 22, 38, 21);
  BtnBackgnd = Place<TButton>(this, gbOptions, "BtnBackgnd", "Back&ground...", 284, 52, 104, 25);
  ShpBackgnd = Place<TShape>(this, gbOptions, "ShpBackgnd", "", 396, 54, 38, 21);
  BtnResetColors = Place<TButton>(this, gbOptions, "BtnResetColors", "&Reset to default", 284, 84, 104, 25);

  Label1 = Place<TLabel>(this, gbOptions, "Label1", "Context &number: ", 12, 98, 0, 0);
  EdContext = Place<TEdit>(this, gbOptions, "EdContext", "", 12, 114, 88, 21);
  Label1->setFocusControl(EdContext);
  LblMouse = Place<TLabel>(this, gbOptions, "LblMouse", "Mouse &pointer", 284, 120, 0, 0);
  cbCursors = Place<TComboBox>(this, gbOptions, "cbCursors", "", 284, 136, 150, 21);
  cbCursors->setStyle(csDropDownList);
  cbCursors->setDropDownCount(12);
  LblMouse->setFocusControl(cbCursors);

  ColorDialog1 = new TColorDialog(this);
  ColorDialog1->setName("ColorDialog1");

  // The tab order follows the dialog from the table to its buttons.
  Integer Order = 0;
  for (TWinControl* C : std::initializer_list<TWinControl*>{gbTitle, OKBtn, CancelBtn, BtnRemove, gbOptions})
    C->setTabOrder(Order++);

  OnShow = [this](TObject* S) { FormShow(S); };
  StrGKeys->OnSelectCell = [this](TObject* S, Integer C, Integer R, Boolean& Can) { StrGKeysSelectCell(S, C, R, Can); };
  StrGKeys->OnSetEditText = [this](TObject* S, Integer C, Integer R, const std::string& V) {
    StrGKeysSetEditText(S, C, R, V);
  };
  StrGKeys->OnEnter = [this](TObject* S) { StrGKeysEnter(S); };
  StrGKeys->OnExit = [this](TObject* S) { StrGKeysExit(S); };
  StrGKeys->OnKeyPress = [this](TObject* S, Char& K) { StrGKeysKeyPress(S, K); };
  for (TCheckBox* B : {ChkBMatchCase, ChkBWholeWords, ChkBCrossPar, ChkBBold, ChkBItalic, ChkBUnderline,
                       ChkBStrikeOut, ChkBHighlight, ChkBAltFont})
    B->OnClick = [this](TObject* S) { ChkBxClick(S); };
  BtnForegnd->OnClick = [this](TObject* S) { BtnForegndClick(S); };
  BtnBackgnd->OnClick = [this](TObject* S) { BtnBackgndClick(S); };
  BtnResetColors->OnClick = [this](TObject* S) { BtnResetColorsClick(S); };
  cbCursors->OnChange = [this](TObject* S) { cbCursorsChange(S); };
  EdContext->OnExit = [this](TObject* S) { EdContextExit(S); };
  BtnRemove->OnClick = [this](TObject* S) { BtnRemoveClick(S); };
  OKBtn->OnClick = [this](TObject* S) { OKBtnClick(S); };

  Records.assign(1, TKeyAttributes{});
  setActiveControl(StrGKeys);
  FormCreate(this);
}

void TDlgKeysEditor::FormCreate(TObject*) {
  cbCursors->getItems()->Clear();
  GetCursorValues([this](const std::string& Name) { cbCursors->getItems()->Add(Name); });
}

// Call this before Fill, which writes only as many columns as the grid has; with the single
// keyword column the stop keys would be left out.
void TDlgKeysEditor::SetUpForStartStop(const std::string& Caption) {
  FPairs = true;
  setCaption(Caption);
  StrGKeys->setColCount(2);
  StrGKeys->setColWidths(0, kPairColumnWidth);
  StrGKeys->setColWidths(1, kPairColumnWidth);
  gbTitle->setCaption("   Start key                    Stop key");
  gbOptions->setCaption("Options for selected start-stop key");
  ChkBCrossPar->setVisible(true);
}

void TDlgKeysEditor::Fill(const std::vector<std::vector<std::string>>& Cells,
                          const std::vector<TKeyAttributes>& Attributes, const TKeyAttributes& NewEntry) {
  const Integer N = static_cast<Integer>(Cells.size());
  // Three entries make four rows, 0 to 3, with row 3 as the blank new-entry row.
  StrGKeys->setRowCount(N + 1);
  for (Integer R = 0; R <= N; ++R)
    for (Integer C = 0; C < StrGKeys->getColCount(); ++C) {
      const bool Has = R < N && size_t(C) < Cells[size_t(R)].size();
      StrGKeys->setCells(C, R, Has ? Cells[size_t(R)][size_t(C)] : std::string());
    }
  Records = Attributes;
  // Exactly N records come first, padded with defaults or cut as needed, so that NewEntry lands at
  // index N, the new-entry row.
  Records.resize(size_t(N));
  Records.push_back(NewEntry);
  // Loading is not a change by the user; the reset comes last so that nothing done above counts as
  // one.
  Changed = false;
}

// Rows count from 0, so the index of the last row equals the number of entries above it: four rows
// give 3.
Integer TDlgKeysEditor::EntryCount() const { return NewEntryRow(); }

std::string TDlgKeysEditor::EntryText(Integer Row, Integer Col) const { return StrGKeys->getCells(Col, Row); }

Integer TDlgKeysEditor::NewEntryRow() const { return StrGKeys->getRowCount() - 1; }

// The grid's row must be a valid index into Records. The reference may dangle once Records grows
// or shrinks, so don't keep it across AppendNewEntryRow or BtnRemoveClick.
TKeyAttributes& TDlgKeysEditor::Current() { return Records[size_t(StrGKeys->getRow())]; }

void TDlgKeysEditor::FormShow(TObject*) { ShowRecord(StrGKeys->getRow()); }

void TDlgKeysEditor::StrGKeysSelectCell(TObject*, Integer, Integer ARow, Boolean&) { ShowRecord(ARow); }

void TDlgKeysEditor::ShowRecord(Integer Row) {
  if (Row < 0 || size_t(Row) >= Records.size()) return;
  const TKeyAttributes& Rec = Records[size_t(Row)];
  // Setting a box can run ChkBxClick, which returns at once while FFilling is set. Otherwise
  // half-loaded boxes would be written to a record, and merely selecting a row would set Changed.
  FFilling = true;
  ChkBMatchCase->setChecked((Rec.Options & kOptMatchCase) != 0);
  ChkBWholeWords->setChecked((Rec.Options & kOptWholeWords) != 0);
  ChkBCrossPar->setChecked((Rec.Options & kOptNotCrossPar) == 0);
  for (const TStyleBox& S : kStyleBoxes) (this->*S.Box)->setChecked((Rec.Styles & S.Bit) != 0);
  // Two 0 values mean that the record has no colours. Otherwise each colour stands for itself and
  // only -1 hides it: Foregnd 0 with Backgnd -1 shows a foreground swatch of colour 0 and no
  // background one.
  if (Rec.Backgnd != 0 || Rec.Foregnd != 0) {
    ShpForegnd->getBrush()->setColor(Rec.Foregnd);
    ShpBackgnd->getBrush()->setColor(Rec.Backgnd);
    ShpForegnd->setVisible(Rec.Foregnd != -1);
    ShpBackgnd->setVisible(Rec.Backgnd != -1);
  } else {
    ShpForegnd->setVisible(false);
    ShpBackgnd->setVisible(false);
  }
  ShowNumbers(Rec);
  LblMouse->setCursor(Rec.Cursor);
  cbCursors->setItemIndex(cbCursors->getItems()->IndexOf(CursorToString(Rec.Cursor)));
  FFilling = false;
}

void TDlgKeysEditor::ShowNumbers(const TKeyAttributes& Rec) {
  EdContext->setText(IntToStr(Rec.ContextNumber));
  // Text set by the program doesn't count as typed, so TakeNumber passes the field over until the
  // user edits it.
  EdContext->setModified(false);
}

// A typed character may already have made the row an entry through StrGKeysKeyPress; then ARow is
// no longer the last row and no second one is appended.
void TDlgKeysEditor::StrGKeysSetEditText(TObject*, Integer, Integer ARow, const std::string& Value) {
  Changed = true;
  LblHint->setVisible(true);
  // Text that reached the new-entry row by any way (typing, pasting) makes
  // it an entry: a new-entry row stays below it.
  if (ARow == NewEntryRow() && !Value.empty()) AppendNewEntryRow();
}

void TDlgKeysEditor::StrGKeysEnter(TObject*) { LblHint->setVisible(true); }

void TDlgKeysEditor::StrGKeysExit(TObject*) { LblHint->setVisible(false); }

void TDlgKeysEditor::StrGKeysKeyPress(TObject*, Char& Key) {
  // The cast matters where Char is signed: a letter with code 200 would be -56 and pass for a
  // control key.
  if (static_cast<unsigned char>(Key) < 32) return;  // keys that type no text
  if (StrGKeys->getRow() == NewEntryRow()) AppendNewEntryRow();
}

void TDlgKeysEditor::AppendNewEntryRow() {
  // The added row inherits the attributes that the former new-entry row has now; later changes to
  // that entry don't reach the copy.
  const TKeyAttributes Copy = Records.back();
  StrGKeys->setRowCount(StrGKeys->getRowCount() + 1);
  for (Integer C = 0; C < StrGKeys->getColCount(); ++C) StrGKeys->setCells(C, NewEntryRow(), "");
  Records.push_back(Copy);
}

void TDlgKeysEditor::ChkBxClick(TObject*) {
  if (FFilling) return;
  Changed = true;
  TKeyAttributes& Rec = Current();
  // Options without a box of their own stay as they came.
  Byte Options = Rec.Options & static_cast<Byte>(~(kOptMatchCase | kOptWholeWords | kOptNotCrossPar));
  if (ChkBMatchCase->getChecked()) Options |= kOptMatchCase;
  if (ChkBWholeWords->getChecked()) Options |= kOptWholeWords;
  if (!ChkBCrossPar->getChecked()) Options |= kOptNotCrossPar;
  Byte Styles = 0;
  for (const TStyleBox& S : kStyleBoxes)
    if ((this->*S.Box)->getChecked()) Styles |= S.Bit;
  Rec.Options = Options;
  Rec.Styles = Styles;
}

void TDlgKeysEditor::BtnForegndClick(TObject*) {
  const Boolean Hidden = !ShpForegnd->getVisible();
  const TColor Was = Hidden ? clBlack : ShpForegnd->getBrush()->getColor();
  ColorDialog1->setColor(Was);
  if (!ColorDialog1->Execute()) return;
  const TColor Chosen = ColorDialog1->getColor();
  // Confirming black for a hidden swatch is still a choice, since black was only the proposal;
  // confirming the colour already shown is not.
  if (Chosen == Was && !Hidden) return;
  ShpForegnd->getBrush()->setColor(Chosen);
  ShpForegnd->setVisible(true);
  TKeyAttributes& Rec = Current();
  Rec.Foregnd = Chosen;
  // Once Foregnd has a value, a Backgnd of 0 would no longer mean none and ShowRecord would
  // display it, so -1 keeps it hidden. From 0 and 0, choosing 255 gives Foregnd 255 and Backgnd
  // -1.
  if (!ShpBackgnd->getVisible()) Rec.Backgnd = -1;
  Changed = true;
}

void TDlgKeysEditor::BtnBackgndClick(TObject*) {
  const Boolean Hidden = !ShpBackgnd->getVisible();
  const TColor Was = Hidden ? clWhite : ShpBackgnd->getBrush()->getColor();
  ColorDialog1->setColor(Was);
  if (!ColorDialog1->Execute()) return;
  const TColor Chosen = ColorDialog1->getColor();
  if (Chosen == Was && !Hidden) return;
  ShpBackgnd->getBrush()->setColor(Chosen);
  ShpBackgnd->setVisible(true);
  TKeyAttributes& Rec = Current();
  Rec.Backgnd = Chosen;
  if (!ShpForegnd->getVisible()) Rec.Foregnd = -1;
  Changed = true;
}

void TDlgKeysEditor::BtnResetColorsClick(TObject*) {
  // With both swatches hidden there is nothing to reset, so a record with two 0 values keeps them
  // and Changed stays as it was.
  if (!ShpForegnd->getVisible() && !ShpBackgnd->getVisible()) return;
  TKeyAttributes& Rec = Current();
  Rec.Foregnd = -1;
  Rec.Backgnd = -1;
  ShpForegnd->setVisible(false);
  ShpBackgnd->setVisible(false);
  Changed = true;
}

void TDlgKeysEditor::cbCursorsChange(TObject*) {
  // Loading a record also sets the item index, and a negative index means that no name is chosen;
  // neither may touch the record.
  if (FFilling || cbCursors->getItemIndex() < 0) return;
  Changed = true;
  TKeyAttributes& Rec = Current();
  Rec.Cursor = StringToCursor(cbCursors->getText());
  LblMouse->setCursor(Rec.Cursor);
}

// Returns true when Target may be used: as it was for an untouched field, or the number typed if
// it lies within Min and Max. On false Target keeps its value, the user has seen the reason, and
// the field remains modified, so the next attempt checks it again.
Boolean TDlgKeysEditor::TakeNumber(TEdit* Edit, Integer& Target, Integer Min, Integer Max) {
  if (!Edit->getModified()) return true;
  Changed = true;
  std::string Message;
  try {
    const Integer V = StrToInt(Edit->getText());
    if (V >= Min && V <= Max) {
      Target = V;
      Edit->setModified(false);
      return true;
    }
    Message = "The value must lie between " + IntToStr(Min) + " and " + IntToStr(Max);
  } catch (const EConvertError& E) {
    Message = E.Message();
  }
  MessageDlg(Message, mtError, TMsgDlgButtons{mbOK});
  if (Edit->CanFocus()) Edit->SetFocus();
  return false;
}

void TDlgKeysEditor::EdContextExit(TObject*) {
  Integer V = Current().ContextNumber;
  if (TakeNumber(EdContext, V, ContextMin(), ContextMax())) Current().ContextNumber = V;
}

// Enter can press OK while a field still has the focus, before its OnExit handler has stored the
// number. This takes it before the dialog closes.
Boolean TDlgKeysEditor::TakePendingNumbers() {
  Integer V = Current().ContextNumber;
  if (!TakeNumber(EdContext, V, ContextMin(), ContextMax())) return false;
  Current().ContextNumber = V;
  return true;
}

void TDlgKeysEditor::OKBtnClick(TObject*) {
  if (!TakePendingNumbers()) setModalResult(mrNone);
}

void TDlgKeysEditor::BtnRemoveClick(TObject*) {
  const Integer Row = StrGKeys->getRow();
  // The new-entry row can't be removed, so the grid keeps at least one row.
  if (Row >= NewEntryRow()) return;
  if (StrGKeys->getEditorMode()) StrGKeys->setEditorMode(false);
  // With row 1 of four removed, the old rows 2 and 3 become 1 and 2 in both Records and the grid.
  // The current row may then hold another entry, so its record is loaded again.
  Records.erase(Records.begin() + Row);
  StrGKeys->DeleteRow(Row);
  ShowRecord(StrGKeys->getRow());
  Changed = true;
}

// ---- the extended dialog ----------------------------------------------------

TDlgExtKeysEditor::TDlgExtKeysEditor(TComponent* AOwner) : TDlgKeysEditor(AOwner) {
  setName("DlgExtKeysEditor");
  setCaption("Extended Keywords editor");
  // The window and the group box both grow by 59 (405 to 464 and 171 to 230) to make room for the
  // two fields below.
  SetBounds(0, 0, 463, 464);
  gbOptions->setHeight(230);
  Label2 = Place<TLabel>(this, gbOptions, "Label2", "S&cope ", 12, 160, 0, 0);
  EdScope = Place<TEdit>(this, gbOptions, "EdScope", "", 12, 176, 88, 21);
  Label2->setFocusControl(EdScope);
  Label3 = Place<TLabel>(this, gbOptions, "Label3", "Priority &level", 152, 160, 0, 0);
  EdPriority = Place<TEdit>(this, gbOptions, "EdPriority", "", 152, 176, 88, 21);
  Label3->setFocusControl(EdPriority);
  EdScope->OnExit = [this](TObject* S) { EdScopeExit(S); };
  EdPriority->OnExit = [this](TObject* S) { EdPriorityExit(S); };
}

void TDlgExtKeysEditor::ShowNumbers(const TKeyAttributes& Rec) {
  TDlgKeysEditor::ShowNumbers(Rec);
  EdScope->setText(IntToStr(Rec.Scope));
  EdScope->setModified(false);
  EdPriority->setText(IntToStr(Rec.Priority));
  EdPriority->setModified(false);
}

void TDlgExtKeysEditor::EdScopeExit(TObject*) {
  Integer V = Current().Scope;
  // The limits are those of a Smallint, so the cast loses nothing; 40000 is refused with a message
  // instead of wrapping to -25536.
  if (TakeNumber(EdScope, V, -32768, 32767)) Current().Scope = static_cast<Smallint>(V);
}

void TDlgExtKeysEditor::EdPriorityExit(TObject*) {
  Integer V = Current().Priority;
  if (TakeNumber(EdPriority, V, -32768, 32767)) Current().Priority = static_cast<Smallint>(V);
}

// Takes context, scope and priority in turn and stops at the first refusal, so one message appears
// and the focus is sent to that field. Numbers accepted before it are already stored, and their
// fields are no longer marked modified.
Boolean TDlgExtKeysEditor::TakePendingNumbers() {
  if (!TDlgKeysEditor::TakePendingNumbers()) return false;
  Integer Scope = Current().Scope, Priority = Current().Priority;
  if (!TakeNumber(EdScope, Scope, -32768, 32767)) return false;
  Current().Scope = static_cast<Smallint>(Scope);
  if (!TakeNumber(EdPriority, Priority, -32768, 32767)) return false;
  Current().Priority = static_cast<Smallint>(Priority);
  return true;
}
