// The primary selection: the text a program shows selected, which other
// programs paste with the middle button. The owner claims it when something
// becomes selected and gives its text only when somebody reads it; claiming
// it in one window takes it from any other owner. On the headless backend it
// lives in the process; on a display it is the display's PRIMARY selection.
#pragma once
#include "platform/Export.h"
RILO_BEGIN_EXPORTS

#include <functional>
#include <string>

#include "platform/win/WinTypes.h"

// Text gives the selected text (code page 1252, CR LF line breaks) when asked.
void ClaimPrimarySelection(HWND Owner, std::function<std::string()> Text);
// Lets go of the selection when Owner still holds it.
void ReleasePrimarySelection(HWND Owner);
// The window of this program holding the selection (nullptr when none, or
// when another program holds it).
HWND GetPrimarySelectionOwner();
// The selected text of whoever holds the selection, this program or another
// one; "" when nobody does.
std::string ReadPrimarySelection();

RILO_END_EXPORTS
