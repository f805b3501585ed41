// Editing a highlighting table in its dialog: each function copies the table
// into a new dialog, shows it modally and, when the user confirms the dialog
// after changing anything, rebuilds the table from it. They return true
// exactly when the table was rebuilt; the caller re-applies the highlighting.
#pragma once
#include "platform/Export.h"
RILO_BEGIN_EXPORTS

#include "platform/Types.h"

class TKeywordList;
class TStartStopKeyList;
class TExtKeywordList;
class TExtStartStopList;

// A memo's keywords, in the "Keywords editor".
Boolean EditKeywordList(TKeywordList* List);
// A memo's start-stop pairs, in the "Start-Stop keys Editor".
Boolean EditStartStopList(TStartStopKeyList* List);
// The extended highlighter's keywords and pairs, with scope and priority.
Boolean EditExtKeywordList(TExtKeywordList* List);
Boolean EditExtStartStopList(TExtStartStopList* List);

RILO_END_EXPORTS
