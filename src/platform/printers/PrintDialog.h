// TPrintDialog: choosing the printer, its paper and what to print.
//
// Execute shows the printer list of Printer() (the PDF file with its file
// name, the spooler's queues), the paper size and orientation, the range
// (all pages; pages From .. To, with poPageNums; the selection, with
// poSelection), the number of copies and collation. Typing a page number
// chooses the page range. On OK the pages must lie within MinPage ..
// MaxPage ("This value is not within the page range." and the bounds) and
// the copies within 1 .. 999, else the dialog stays open on that box; the
// printer, its file name, paper, orientation, copies and collation are
// then handed to Printer(), and FromPage, ToPage, PrintRange, Copies and
// Collate hold what was chosen.
//
// Named controls: "PrinterCombo", "FileEdit", "PaperCombo", "PortraitRadio",
// "LandscapeRadio", "AllRadio", "PagesRadio", "SelectionRadio", "FromEdit",
// "ToEdit", "CopiesEdit", "CollateCheck", "OkButton", "CancelButton".
#pragma once
#include "platform/Export.h"
RILO_BEGIN_EXPORTS

#include "platform/controls/CommonDialog.h"

enum TPrintRange : Byte { prAllPages, prSelection, prPageNums };
enum TPrintDialogOption : Byte { poPrintToFile, poPageNums, poSelection, poWarning, poHelp, poDisablePrintToFile };
using TPrintDialogOptions = TSet<TPrintDialogOption, uint8_t>;

class TPrintDialog : public TCommonDialog {
 public:
  explicit TPrintDialog(TComponent* AOwner);

  Boolean Execute() override;

  Integer getFromPage() const { return FFromPage; }
  void setFromPage(Integer Value) { FFromPage = Value; }
  Integer getToPage() const { return FToPage; }
  void setToPage(Integer Value) { FToPage = Value; }
  Integer getMinPage() const { return FMinPage; }
  void setMinPage(Integer Value) { FMinPage = Value; }
  Integer getMaxPage() const { return FMaxPage; }
  void setMaxPage(Integer Value) { FMaxPage = Value; }
  TPrintRange getPrintRange() const { return FPrintRange; }
  void setPrintRange(TPrintRange Value) { FPrintRange = Value; }
  TPrintDialogOptions getOptions() const { return FOptions; }
  void setOptions(TPrintDialogOptions Value) { FOptions = Value; }
  Integer getCopies() const { return FCopies; }
  void setCopies(Integer Value) { FCopies = Value; }
  Boolean getCollate() const { return FCollate; }
  void setCollate(Boolean Value) { FCollate = Value; }

 private:
  Integer FFromPage = 0;
  Integer FToPage = 0;
  Integer FMinPage = 0;
  Integer FMaxPage = 0;
  TPrintRange FPrintRange = prAllPages;
  TPrintDialogOptions FOptions;
  Integer FCopies = 0;  // 0: the printer's
  Boolean FCollate = false;
};

RILO_END_EXPORTS
