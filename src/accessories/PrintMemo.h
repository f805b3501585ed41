// Printing a memo from a program's menu: what the menu items Print and
// Print preview call. Both take a fresh snapshot of Memo's text (edits made
// since the last job are printed) through Printer, which keeps its margins,
// header, footer and line spacing between calls.
#pragma once
#include "platform/Export.h"
RILO_BEGIN_EXPORTS

#include "accessories/rmprint.h"

// Shows the print dialog (all pages; pages From .. To of the whole text;
// the selection, when Memo has one) and prints what was chosen on the
// program's printer. False when the dialog was cancelled. Printer errors
// propagate.
Boolean PrintMemo(TRiloMemoPrinter* Printer, TRiloMemo* Memo);
// Shows the print preview of Memo's whole text.
void PreviewMemo(TRiloMemoPrinter* Printer, TRiloMemo* Memo);

RILO_END_EXPORTS
