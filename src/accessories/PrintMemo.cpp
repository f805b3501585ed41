/*
 * Prints or previews one memo through a given printer component, taking a new snapshot of the memo
 * on each call, even for the same memo.
 */
#include "accessories/PrintMemo.h"

#include "platform/printers/PrintDialog.h"

Boolean PrintMemo(TRiloMemoPrinter* Printer, TRiloMemo* Memo) {
  Printer->setMemoToPrint(Memo);
  // The dialog offers the pages of the whole text.
  Printer->setPrintSelection(false);
  // The layout must exist before the dialog is filled, since getPageCount supplies its upper page
  // limit.
  Printer->FormatPrint();
  TPrintDialog Dialog(nullptr);
  TPrintDialogOptions Options{poPageNums, poWarning};
  if (Memo->getSelLength() != 0) Options.Include(poSelection);
  Dialog.setOptions(Options);
  Dialog.setMinPage(1);
  Dialog.setMaxPage(Printer->getPageCount());
  Dialog.setFromPage(1);
  Dialog.setToPage(Printer->getPageCount());
  if (!Dialog.Execute()) return false;
  Printer->PrintFromDialog(&Dialog);
  return true;
}

void PreviewMemo(TRiloMemoPrinter* Printer, TRiloMemo* Memo) {
  Printer->setMemoToPrint(Memo);
  Printer->setPrintSelection(false);
  Printer->Preview();
}
