// What the program itself offers on the system selections, read by a display
// backend that hands it to other programs; private to the win folder.
#pragma once

#include <string>
#include <vector>

#include "platform/Types.h"

// The formats on the program's own clipboard, in the order they were set
// (empty when the clipboard holds nothing of ours).
std::vector<Cardinal> OwnClipboardFormats();
// The bytes of one format on the program's own clipboard; CF_TEXT ends before
// its zero byte. False when the format is not there.
bool OwnClipboardData(Cardinal Format, std::string& Bytes);
// The registered format of that name (compared without case), 0 when the
// name was never registered; unlike RegisterClipboardFormat it adds none.
Cardinal FindClipboardFormat(const std::string& Name);
// Another program took the clipboard: our blocks are freed.
void ClipboardLostToOtherProgram();

// The text of the program's own primary selection (its owner's provider is
// asked). False when the program holds none.
bool OwnPrimaryText(std::string& Text);
// Another program took the primary selection.
void PrimaryLostToOtherProgram();
