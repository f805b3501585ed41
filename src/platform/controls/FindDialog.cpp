/*
 * Shows a find box that stays open while the program searches. The form is built at the first
 * Execute, hidden on closing and shown again later. FFindText and FOptions hold the settings:
 * WriteBoxes copies the options to the controls, and ReadBoxes copies the text and choices back
 * before OnFind or OnClose fires, so handlers can read them from the dialog.
 */
#include "platform/controls/FindDialog.h"

#include "platform/controls/Button.h"
#include "platform/controls/CheckBox.h"
#include "platform/controls/Edit.h"
#include "platform/controls/GroupBox.h"
#include "platform/controls/Label.h"

TFindDialog::TFindDialog(TComponent* AOwner) : TCommonDialog(AOwner) {}

// Closing only hides the form, so it is freed here. After Execute FForm points to the same form,
// so it is cleared before the base destructor runs.
TFindDialog::~TFindDialog() {
  delete FDialogForm;
  FForm = nullptr;
}

Boolean TFindDialog::Showing() const { return FDialogForm && FDialogForm->getVisible(); }

void TFindDialog::setFindText(const std::string& Value) {
  FFindText = Value;
  if (FDialogForm) static_cast<TEdit*>(FDialogForm->FindComponent("FindEdit"))->setText(Value);
}

void TFindDialog::setOptions(TFindOptions Value) {
  FOptions = Value;
  if (FDialogForm) WriteBoxes();
}

void TFindDialog::WriteBoxes() {
  TForm* F = FDialogForm;
  auto* Whole = static_cast<TCheckBox*>(F->FindComponent("WholeWordCheck"));
  auto* Case = static_cast<TCheckBox*>(F->FindComponent("MatchCaseCheck"));
  auto* Group = static_cast<TGroupBox*>(F->FindComponent("DirectionGroup"));
  Whole->setChecked(FOptions.Contains(frWholeWord));
  Whole->setVisible(!FOptions.Contains(frHideWholeWord));
  Whole->setEnabled(!FOptions.Contains(frDisableWholeWord));
  Case->setChecked(FOptions.Contains(frMatchCase));
  Case->setVisible(!FOptions.Contains(frHideMatchCase));
  Case->setEnabled(!FOptions.Contains(frDisableMatchCase));
  Group->setVisible(!FOptions.Contains(frHideUpDown));
  Group->setEnabled(!FOptions.Contains(frDisableUpDown));
  static_cast<TRadioButton*>(F->FindComponent(FOptions.Contains(frDown) ? "DownRadio" : "UpRadio"))->setChecked(true);
}

// Only whole word, match case and direction come back from the controls; the options that hide or
// disable them stay as set.
void TFindDialog::ReadBoxes() {
  TForm* F = FDialogForm;
  FFindText = static_cast<TEdit*>(F->FindComponent("FindEdit"))->getText();
  auto Set = [&](TFindOption O, bool On) {
    if (On)
      FOptions.Include(O);
    else
      FOptions.Exclude(O);
  };
  Set(frWholeWord, static_cast<TCheckBox*>(F->FindComponent("WholeWordCheck"))->getChecked());
  Set(frMatchCase, static_cast<TCheckBox*>(F->FindComponent("MatchCaseCheck"))->getChecked());
  Set(frDown, static_cast<TRadioButton*>(F->FindComponent("DownRadio"))->getChecked());
}

void TFindDialog::Build() {
  using namespace DialogParts;
  TForm* F = NewForm(getTitle().empty() ? "Find" : getTitle(), 352, 104);
  FDialogForm = F;
  auto* What = Add<TLabel>(F, "FindLabel", "Fi&nd what:", 8, 14, 64, 13);
  auto* Edit = Add<TEdit>(F, "FindEdit", "", 76, 10, 180, 21);
  What->setFocusControl(Edit);
  Add<TCheckBox>(F, "WholeWordCheck", "Match &whole word only", 8, 44, 150, 17);
  Add<TCheckBox>(F, "MatchCaseCheck", "Match &case", 8, 70, 150, 17);
  auto* Group = Add<TGroupBox>(F, "DirectionGroup", "Direction", 160, 38, 96, 56);
  Add<TRadioButton>(Group, "UpRadio", "&Up", 8, 20, 40, 17);
  Add<TRadioButton>(Group, "DownRadio", "&Down", 48, 20, 44, 17);
  auto* Next = Add<TButton>(F, "FindNextButton", "&Find Next", 266, 8, 78, 25);
  Next->setDefault(true);
  auto* Cancel = Add<TButton>(F, "CancelButton", "Cancel", 266, 40, 78, 25);
  Cancel->setCancel(true);
  Edit->OnChange = [Edit, Next](TObject*) { Next->setEnabled(!Edit->getText().empty()); };
  Next->OnClick = [this](TObject*) {
    ReadBoxes();
    FOptions.Include(frFindNext);
    if (OnFind) OnFind(this);
  };
  Cancel->OnClick = [this](TObject*) { CloseDialog(); };
  // Cancel arrives here too, through CloseDialog. caHide keeps the form for the next Execute, and
  // the OnClose called inside is the dialog's event, not the form's.
  F->OnClose = [this](TObject*, TCloseAction& Action) {
    Action = caHide;
    ReadBoxes();
    if (OnClose) OnClose(this);
  };
  F->setActiveControl(Edit);
}

Boolean TFindDialog::Execute() {
  if (!FDialogForm) Build();
  TForm* F = FDialogForm;
  FForm = F;
  auto* Edit = static_cast<TEdit*>(F->FindComponent("FindEdit"));
  Edit->setText(FFindText);
  // On a first Execute with no text, setText finds no difference and OnChange does not run, so the
  // button's state is set directly.
  static_cast<TButton*>(F->FindComponent("FindNextButton"))->setEnabled(!FFindText.empty());
  WriteBoxes();
  // Both coordinates must be 0 or more; otherwise the form keeps its own placement.
  if (FLeft >= 0 && FTop >= 0) {
    F->setPosition(poDesigned);
    F->SetBounds(FLeft, FTop, F->getWidth(), F->getHeight());
  }
  // Read before Show, so that Execute on an open dialog refreshes it without firing OnShow again.
  const bool WasShown = F->getVisible();
  F->Show();
  Edit->SetFocus();
  Edit->SelectAll();
  if (!WasShown && OnShow) OnShow(this);
  return true;
}

// The visibility test keeps a call on a hidden dialog from firing OnClose again.
void TFindDialog::CloseDialog() {
  if (FDialogForm && FDialogForm->getVisible()) FDialogForm->Close();
}
