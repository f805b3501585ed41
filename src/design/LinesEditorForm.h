// TFrmRiloLines: the modal editor of a memo's lines. It holds a memo of its
// own on which the user edits a copy of the target memo's text, with the
// target's fonts, colours, alignment and options, and writes the text and
// fonts back when the user applies or confirms. It opens and saves text and
// RTF files and searches the text.
#pragma once
#include "platform/Export.h"
RILO_BEGIN_EXPORTS

#include <optional>
#include <string>

#include "editing/Rilomemo.h"
#include "platform/Forms.h"

class TBitBtn;
class TButton;
class TFindDialog;
class TFontDialog;
class TLabel;
class TMainMenu;
class TMenuItem;
class TOpenDialog;
class TPanel;
class TSaveDialog;
class TSpeedButton;

// Invariants while the form is shown: the saved text holds the target's
// text as it was when the form opened, until OK or Cancel release it;
// Apply is enabled exactly when the editor holds a change (text or font)
// that the target has not received.
class TFrmRiloLines : public TForm {
 public:
  explicit TFrmRiloLines(TComponent* AOwner);

  // The memo whose lines are edited; set before the form is shown.
  TRiloMemo* getTargetMemo() const { return FTarget; }
  void setTargetMemo(TRiloMemo* Value) { FTarget = Value; }
  // The memo the user edits on, owned by the form.
  TRiloMemo* getEditorMemo() const { return FMemo; }
  // Something the form wrote to the target is still there: the text of an
  // Apply that Cancel did not take back, or a font.
  Boolean TargetChanged() const { return FTextApplied || FFontsApplied; }
  const std::string& getFileName() const { return FFileName; }
  Boolean getSaveAsRTF() const { return FSaveAsRTF; }

  // The controls, by their names in the form.
  TPanel* PanToolbar;
  TSpeedButton* SpeedBtnOpen;
  TSpeedButton* SpeedBtnSave;
  TSpeedButton* SpeedBtnSearch;
  TSpeedButton* SpeedBtnCut;
  TSpeedButton* SpeedBtnCopy;
  TSpeedButton* SpeedBtnPaste;
  TSpeedButton* BtnUndo;
  TSpeedButton* BtnRedo;
  TSpeedButton* SpeedBtnBold;
  TSpeedButton* SpeedBtnItalic;
  TSpeedButton* SpeedBtnUnderline;
  TSpeedButton* SpeedBtnHighlight;
  TSpeedButton* SpeedBtnAltFont;
  TSpeedButton* BtnStart;
  TSpeedButton* BtnEnd;
  TPanel* PanStatus;
  TLabel* Label1;
  TLabel* LblOffset;
  TLabel* Label2;
  TLabel* LblPar;
  TButton* BtnOk;
  TBitBtn* BtnCancel;
  TButton* BtnApply;
  TMainMenu* MainMenu1;
  TMenuItem* File1;
  TMenuItem* New1;
  TMenuItem* Open1;
  TMenuItem* Save1;
  TMenuItem* SaveAs1;
  TMenuItem* Edit1;
  TMenuItem* Undo1;
  TMenuItem* Redo1;
  TMenuItem* Cut1;
  TMenuItem* Copy1;
  TMenuItem* Paste1;
  TMenuItem* SelectAll1;
  TMenuItem* Bold1;
  TMenuItem* Italic1;
  TMenuItem* Underline1;
  TMenuItem* Highlight1;
  TMenuItem* Alternatefont1;
  TMenuItem* Search1;
  TMenuItem* Find1;
  TMenuItem* FindNext1;
  TMenuItem* Setup1;
  TMenuItem* MnuFont;
  TMenuItem* MnuAltFont;
  TMenuItem* Toolbar1;
  TOpenDialog* OpenDialog1;
  TSaveDialog* SaveDialog1;
  TFindDialog* FindDialog1;
  TFontDialog* FontDialog1;

  // Event handlers.
  void FormCreate(TObject* Sender);
  void FormShow(TObject* Sender);
  void MemoChange(TObject* Sender);
  void MemoSelMove(TObject* Sender);
  void MemoStyleChange(TObject* Sender);
  void FontChange(TObject* Sender);
  void AltFontChange(TObject* Sender);
  void BtnApplyClick(TObject* Sender);
  void BtnOkClick(TObject* Sender);
  void BtnCancelClick(TObject* Sender);
  void New1Click(TObject* Sender);
  void Open1Click(TObject* Sender);
  void Save1Click(TObject* Sender);
  void SaveAs1Click(TObject* Sender);
  void Cut1Click(TObject* Sender);
  void Copy1Click(TObject* Sender);
  void Paste1Click(TObject* Sender);
  void Undo1Click(TObject* Sender);
  void BtnRedoClick(TObject* Sender);
  void Edit1Click(TObject* Sender);
  void SelectAll1Click(TObject* Sender);
  void StyleMenuClick(TObject* Sender);
  void StyleButtonClick(TObject* Sender);
  void BtnStartClick(TObject* Sender);
  void BtnEndClick(TObject* Sender);
  void Find1Click(TObject* Sender);
  void FindDialog1Find(TObject* Sender);
  void MnuFontClick(TObject* Sender);
  void MnuAltFontClick(TObject* Sender);
  void Toolbar1Click(TObject* Sender);

  // Reads a file into the editor memo; the file is closed in every case.
  void LoadFile(const std::string& FileName);
  // Writes the editor memo to the current file, as RTF or plain text.
  void SaveFile();
  // What Cancel does, for a form closed without OK in any other way (its
  // window closed, no input left): the target gets its text back.
  void CloseWithoutOk();

 private:
  void BuildToolbar();
  void BuildStatus();
  void BuildMenu();
  void RefreshStatus();
  void RefreshStyleButtons();
  void ToggleStyle(Char Code);

  TRiloMemo* FTarget = nullptr;
  TRiloMemo* FMemo = nullptr;
  std::optional<std::string> FSavedText;  // the target's text when the form opened
  std::string FFileName;
  Boolean FSaveAsRTF = false;
  Boolean FFontChanged = false;
  Boolean FAltFontChanged = false;
  TNotifyEvent FOldFontChange;
  TNotifyEvent FOldAltFontChange;
  Boolean FFontsHooked = false;  // the two handlers above are remembered
  Boolean FTextApplied = false;   // the target holds an applied text
  Boolean FFontsApplied = false;  // a font went to the target
  Boolean FClosed = false;        // OK or Cancel has run
};

// Runs the lines editor on Memo; true when the memo was changed by it (the
// text confirmed with OK, or a font applied).
Boolean EditMemoLines(TRiloMemo* Memo);

RILO_END_EXPORTS
