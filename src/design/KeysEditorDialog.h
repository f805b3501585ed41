// TDlgKeysEditor: the modal dialog that edits a keyword table or a start-stop
// table. The entry texts are the cells of a string grid; the attributes of the
// selected entry are shown and changed with check boxes, colour buttons, a
// cursor list and a context-number field. The driver functions that copy a
// table in and out are in KeyTableEditing.h.
#pragma once
#include "platform/Export.h"
RILO_BEGIN_EXPORTS

#include <string>
#include <vector>

#include "platform/Forms.h"

class TBitBtn;
class TButton;
class TCheckBox;
class TColorDialog;
class TComboBox;
class TEdit;
class TGroupBox;
class TLabel;
class TShape;
class TStringGrid;

// The attributes one grid row carries while the dialog is open.
// | field         | meaning                                                        |
// |---------------|----------------------------------------------------------------|
// | Options       | 1 match case, 2 whole words only, 4 context only (kept as it came), |
// |               | 128 the pair does not cross paragraphs (start-stop tables)     |
// | Styles        | 1 bold, 2 italic, 4 underline, 8 strike-out, 16 highlight, 32 alternate font |
// | ContextNumber | context number of the entry                                   |
// | Cursor        | mouse cursor over the entry's text                             |
// | Backgnd       | -1 none; a record whose two colours are both 0 has no colours  |
// | Foregnd       | -1 none                                                        |
// | Scope         | extended tables only                                           |
// | Priority      | extended tables only                                           |
struct TKeyAttributes {
  Byte Options = 0;
  Byte Styles = 0;
  Integer ContextNumber = 1;
  TCursor Cursor = 0;
  TColor Backgnd = 0;
  TColor Foregnd = 0;
  Smallint Scope = 0;
  Smallint Priority = 0;
  bool operator==(const TKeyAttributes&) const = default;
};

constexpr Byte kOptMatchCase = 1;
constexpr Byte kOptWholeWords = 2;
constexpr Byte kOptNotCrossPar = 128;

// Invariants while the dialog is open: Records has exactly one record per
// grid row; the last row is the new-entry row, whose text never goes into
// the table; Changed is set by every edit made in the dialog.
class TDlgKeysEditor : public TForm {
 public:
  explicit TDlgKeysEditor(TComponent* AOwner);

  // Sets the dialog up for a start-stop table: two columns, the captions of
  // pairs and the "Cross paragraphs" box.
  void SetUpForStartStop(const std::string& Caption);
  Boolean EditsPairs() const { return FPairs; }
  // Fills the grid: one row per entry (its cells and record) and the
  // new-entry row with NewEntry as its record.
  void Fill(const std::vector<std::vector<std::string>>& Cells, const std::vector<TKeyAttributes>& Attributes,
            const TKeyAttributes& NewEntry);
  // The rows that go into the table: every row but the new-entry row.
  Integer EntryCount() const;
  std::string EntryText(Integer Row, Integer Col) const;

  // The controls, by their names in the form.
  TGroupBox* gbTitle;
  TStringGrid* StrGKeys;
  TLabel* LblHint;
  TBitBtn* OKBtn;
  TBitBtn* CancelBtn;
  TButton* BtnRemove;
  TGroupBox* gbOptions;
  TCheckBox* ChkBMatchCase;
  TCheckBox* ChkBWholeWords;
  TCheckBox* ChkBBold;
  TCheckBox* ChkBItalic;
  TCheckBox* ChkBUnderline;
  TCheckBox* ChkBStrikeOut;
  TCheckBox* ChkBHighlight;
  TCheckBox* ChkBAltFont;
  TCheckBox* ChkBCrossPar;
  TButton* BtnForegnd;
  TButton* BtnBackgnd;
  TButton* BtnResetColors;
  TShape* ShpForegnd;
  TShape* ShpBackgnd;
  TLabel* Label1;
  TEdit* EdContext;
  TLabel* LblMouse;
  TComboBox* cbCursors;
  TColorDialog* ColorDialog1;

  // The working records, parallel to the grid rows.
  std::vector<TKeyAttributes> Records;
  Boolean Changed = false;

  // Event handlers.
  void FormCreate(TObject* Sender);
  void FormShow(TObject* Sender);
  void StrGKeysSelectCell(TObject* Sender, Integer ACol, Integer ARow, Boolean& CanSelect);
  void StrGKeysSetEditText(TObject* Sender, Integer ACol, Integer ARow, const std::string& Value);
  void StrGKeysEnter(TObject* Sender);
  void StrGKeysExit(TObject* Sender);
  void StrGKeysKeyPress(TObject* Sender, Char& Key);
  void ChkBxClick(TObject* Sender);
  void BtnForegndClick(TObject* Sender);
  void BtnBackgndClick(TObject* Sender);
  void BtnResetColorsClick(TObject* Sender);
  void cbCursorsChange(TObject* Sender);
  void EdContextExit(TObject* Sender);
  void BtnRemoveClick(TObject* Sender);
  void OKBtnClick(TObject* Sender);

 protected:
  Integer NewEntryRow() const;
  TKeyAttributes& Current();
  // Shows row Row's record in the controls.
  void ShowRecord(Integer Row);
  virtual void ShowNumbers(const TKeyAttributes& Rec);
  // Converts a modified number field into Target; false (after the message,
  // with the focus back in the field) when its text is not a number in
  // Min .. Max.
  Boolean TakeNumber(TEdit* Edit, Integer& Target, Integer Min, Integer Max);
  // Takes every number field still modified (the focus may not have left
  // it, as when Enter confirms the dialog); false when one is refused.
  virtual Boolean TakePendingNumbers();
  // The range the context number field accepts.
  virtual Integer ContextMin() const { return MinInt; }
  virtual Integer ContextMax() const { return MaxInt; }
  // Adds the new-entry row anew below the last one, its record a copy of the
  // one above it.
  void AppendNewEntryRow();

  Boolean FFilling = false;
  Boolean FPairs = false;
};

// TDlgExtKeysEditor: the same dialog for the extended highlighter's tables,
// with a scope and a priority per entry.
class TDlgExtKeysEditor : public TDlgKeysEditor {
 public:
  explicit TDlgExtKeysEditor(TComponent* AOwner);

  TLabel* Label2;
  TEdit* EdScope;
  TLabel* Label3;
  TEdit* EdPriority;

  void EdScopeExit(TObject* Sender);
  void EdPriorityExit(TObject* Sender);

 protected:
  void ShowNumbers(const TKeyAttributes& Rec) override;
  Boolean TakePendingNumbers() override;
  // The extended tables keep context numbers in 16 bits.
  Integer ContextMin() const override { return -32768; }
  Integer ContextMax() const override { return 32767; }
};

RILO_END_EXPORTS
