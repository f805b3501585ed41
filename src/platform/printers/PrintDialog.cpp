/*
 * Builds the print dialog in code, fills it from the program's printer and this object's own
 * fields, and runs it modally. The OK handler checks the page range and the copies while the form
 * is still open, so the code after RunModal can convert the same texts without checking again. The
 * results go first into this object's fields and then to the printer, whose setters may still
 * throw. Cancelling leaves both unchanged.
 */
#include "platform/printers/PrintDialog.h"

#include <memory>

#include "platform/SysUtils.h"
#include "platform/controls/Button.h"
#include "platform/controls/CheckBox.h"
#include "platform/controls/ComboBox.h"
#include "platform/controls/Edit.h"
#include "platform/controls/GroupBox.h"
#include "platform/controls/Label.h"
#include "platform/controls/MessageDialog.h"
#include "platform/printers/Printer.h"

TPrintDialog::TPrintDialog(TComponent* AOwner) : TCommonDialog(AOwner) {}

Boolean TPrintDialog::Execute() {
  using namespace DialogParts;
  TPrinter* P = Printer();
  // The form is owned here and takes its controls along when Execute returns, so values must be
  // read from them before that.
  std::unique_ptr<TForm> Form(NewForm(getTitle().empty() ? "Print" : getTitle(), 420, 292));
  TForm* F = Form.get();

  auto* PrinterGroup = Add<TGroupBox>(F, "PrinterGroup", "Printer", 8, 6, 404, 78);
  auto* NameLabel = Add<TLabel>(PrinterGroup, "NameLabel", "&Name:", 10, 22, 50, 13);
  auto* Printers = Add<TComboBox>(PrinterGroup, "PrinterCombo", "", 70, 18, 322, 21);
  Printers->setStyle(csDropDownList);
  NameLabel->setFocusControl(Printers);
  auto* FileLabel = Add<TLabel>(PrinterGroup, "FileLabel", "&File:", 10, 50, 50, 13);
  auto* FileEdit = Add<TEdit>(PrinterGroup, "FileEdit", "", 70, 46, 322, 21);
  FileLabel->setFocusControl(FileEdit);

  auto* PaperGroup = Add<TGroupBox>(F, "PaperGroup", "Paper", 8, 90, 196, 104);
  auto* SizeLabel = Add<TLabel>(PaperGroup, "PaperLabel", "Si&ze:", 10, 22, 40, 13);
  auto* Papers = Add<TComboBox>(PaperGroup, "PaperCombo", "", 56, 18, 130, 21);
  Papers->setStyle(csDropDownList);
  SizeLabel->setFocusControl(Papers);
  auto* Portrait = Add<TRadioButton>(PaperGroup, "PortraitRadio", "P&ortrait", 10, 50, 120, 17);
  auto* Landscape = Add<TRadioButton>(PaperGroup, "LandscapeRadio", "L&andscape", 10, 74, 120, 17);

  auto* RangeGroup = Add<TGroupBox>(F, "RangeGroup", "Print range", 212, 90, 200, 104);
  auto* All = Add<TRadioButton>(RangeGroup, "AllRadio", "&All", 10, 22, 80, 17);
  auto* Pages = Add<TRadioButton>(RangeGroup, "PagesRadio", "Pa&ges", 10, 48, 60, 17);
  auto* FromLabel = Add<TLabel>(RangeGroup, "FromLabel", "&from:", 72, 49, 30, 13);
  auto* FromEdit = Add<TEdit>(RangeGroup, "FromEdit", "", 104, 45, 32, 21);
  auto* ToLabel = Add<TLabel>(RangeGroup, "ToLabel", "&to:", 142, 49, 18, 13);
  auto* ToEdit = Add<TEdit>(RangeGroup, "ToEdit", "", 162, 45, 32, 21);
  FromLabel->setFocusControl(FromEdit);
  ToLabel->setFocusControl(ToEdit);
  auto* Selection = Add<TRadioButton>(RangeGroup, "SelectionRadio", "&Selection", 10, 76, 120, 17);

  auto* CopiesGroup = Add<TGroupBox>(F, "CopiesGroup", "Copies", 8, 200, 196, 84);
  auto* CopiesLabel = Add<TLabel>(CopiesGroup, "CopiesLabel", "Number of &copies:", 10, 24, 100, 13);
  auto* CopiesEdit = Add<TEdit>(CopiesGroup, "CopiesEdit", "", 120, 20, 40, 21);
  CopiesLabel->setFocusControl(CopiesEdit);
  auto* Collate = Add<TCheckBox>(CopiesGroup, "CollateCheck", "C&ollate", 10, 54, 120, 17);

  auto* Ok = Add<TButton>(F, "OkButton", "OK", 252, 256, 75, 25);
  Ok->setDefault(true);
  // The modal result closes the form with mrOk unless the click handler resets it.
  Ok->setModalResult(mrOk);
  auto* Cancel = Add<TButton>(F, "CancelButton", "Cancel", 336, 256, 75, 25);
  Cancel->setCancel(true);
  Cancel->setModalResult(mrCancel);

  // The printer's settings.
  Printers->getItems()->Assign(P->getPrinters());
  // Positions in the combo box equal printer indexes, with 0 the PDF file; the choice is handed
  // back as an index as well.
  Printers->setItemIndex(P->getPrinterIndex());
  FileEdit->setText(P->getFileName());
  // A file name matters only for entry 0, the PDF file. The direct call sets the starting state,
  // since OnChange is connected later.
  auto SyncFile = [=](TObject*) { FileEdit->setEnabled(Printers->getItemIndex() == 0); };
  SyncFile(nullptr);
  Printers->OnChange = SyncFile;
  // Added in table order, so that an item's position can index PaperSizes when the choice is read
  // back.
  for (const TPaperSizeInfo& S : PaperSizes()) Papers->getItems()->Add(S.Name);
  // A custom sheet matches no entry, so this loop selects nothing for it.
  for (size_t I = 0; I < PaperSizes().size(); ++I)
    if (PaperSizes()[I].Id == P->getPaperSize()) Papers->setItemIndex(static_cast<Integer>(I));
  (P->getOrientation() == poLandscape ? Landscape : Portrait)->setChecked(true);
  // FCopies of 0 means that the caller set nothing, and then both the number and the collation
  // come from the printer. Setting only Collate beforehand therefore has no effect.
  CopiesEdit->setText(IntToStr(FCopies > 0 ? FCopies : P->getCopies()));
  Collate->setChecked(FCopies > 0 ? FCollate : P->getCollate());

  // The range.
  const bool PageNums = FOptions.Contains(poPageNums), Sel = FOptions.Contains(poSelection);
  Pages->setEnabled(PageNums);
  FromEdit->setEnabled(PageNums);
  ToEdit->setEnabled(PageNums);
  Selection->setEnabled(Sel);
  // A range whose option is missing falls back to all pages, so the dialog does not open with a
  // disabled button checked. FPrintRange itself is left alone until OK.
  TPrintRange Range = FPrintRange;
  if ((Range == prPageNums && !PageNums) || (Range == prSelection && !Sel)) Range = prAllPages;
  (Range == prPageNums ? Pages : Range == prSelection ? Selection : All)->setChecked(true);
  // Both boxes are filled before their OnChange is connected; otherwise setting the text would
  // switch the choice to the page range.
  FromEdit->setText(IntToStr(FFromPage));
  ToEdit->setText(IntToStr(FToPage));
  // Typing a page number means printing those pages.
  for (TEdit* E : {FromEdit, ToEdit}) E->OnChange = [=](TObject*) { Pages->setChecked(true); };

  Ok->OnClick = [=, this](TObject*) {
    // Shows the message, cancels the closing of the form and puts the cursor in the box at fault
    // with its text selected.
    auto Refuse = [&](const std::string& Message, TEdit* Where) {
      MessageDlg(Message, mtWarning, TMsgDlgButtons{mbOK});
      F->setModalResult(mrNone);
      Where->SetFocus();
      Where->SelectAll();
    };
    // The page boxes are checked only when they count, so leftover text in them does not block
    // printing all pages.
    if (Pages->getChecked()) {
      Integer From = 0, To = 0;
      const bool FromOk = TryStrToInt(Trim(FromEdit->getText()), From) && From >= FMinPage && From <= FMaxPage;
      const bool ToOk = TryStrToInt(Trim(ToEdit->getText()), To) && To >= FMinPage && To <= FMaxPage;
      const std::string Bounds =
          Format("This value is not within the page range.\nEnter a number between %d and %d.", FMinPage, FMaxPage);
      if (!FromOk) return Refuse(Bounds, FromEdit);
      // A reversed range is blamed on the second box: with bounds 1 to 9, from 5 to 3 is refused
      // there although both numbers are within bounds.
      if (!ToOk || To < From) return Refuse(Bounds, ToEdit);
    }
    Integer Copies = 0;
    // Empty or non-numeric text fails the conversion and gets the same message as a number out of
    // range.
    if (!TryStrToInt(Trim(CopiesEdit->getText()), Copies) || Copies < 1 || Copies > 999)
      return Refuse("The number of copies must be between 1 and 999.", CopiesEdit);
  };
  F->setActiveControl(Printers);

  if (RunModal(F) != mrOk) return false;

  // What was chosen.
  FPrintRange = Pages->getChecked() ? prPageNums : Selection->getChecked() ? prSelection : prAllPages;
  // For the other ranges the page texts were not checked and might not convert, so the former page
  // numbers stay.
  if (FPrintRange == prPageNums) {
    FFromPage = StrToInt(Trim(FromEdit->getText()));
    FToPage = StrToInt(Trim(ToEdit->getText()));
  }
  // StrToInt relies on the OK handler having accepted this text. From here on FCopies is at least
  // 1, so the next Execute starts from these copies and this collation instead of the printer's.
  FCopies = StrToInt(Trim(CopiesEdit->getText()));
  FCollate = Collate->getChecked();
  // The printer takes its part; its own checks have the last word.
  P->setPrinterIndex(std::max(Printers->getItemIndex(), 0));
  // The index is read back from the printer, after it was set. An empty file box keeps the
  // printer's former file name.
  if (P->getPrinterIndex() == 0 && !Trim(FileEdit->getText()).empty()) P->setFileName(Trim(FileEdit->getText()));
  // With no paper selected the printer keeps its size, which preserves a custom sheet.
  if (Papers->getItemIndex() >= 0) P->setPaperSize(PaperSizes()[static_cast<size_t>(Papers->getItemIndex())].Id);
  P->setOrientation(Landscape->getChecked() ? poLandscape : poPortrait);
  P->setCopies(FCopies);
  P->setCollate(FCollate);
  return true;
}
