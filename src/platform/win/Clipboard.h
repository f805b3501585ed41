// The clipboard: data blocks by format, registered format names.
//
// It is open for one window (or for the thread, with nullptr) at a time;
// reading needs it open, writing needs it open and emptied by the opener
// first. CF_TEXT data is text ending with a zero byte; a block set for a
// format belongs to the clipboard and is freed when replaced or emptied.
// On a display the clipboard is shared with other programs: closing the
// clipboard after emptying it offers our blocks to them, and while another
// program holds the clipboard, reading asks that program (CF_TEXT arrives as
// code page 1252 with CR LF breaks; a registered format travels under its
// name, so that two programs of ours exchange it unchanged). The headless
// backend keeps everything in the process.
#pragma once
#include "platform/Export.h"
RILO_BEGIN_EXPORTS

#include <string>

#include "platform/win/GlobalMemory.h"
#include "platform/win/WinTypes.h"

constexpr Cardinal CF_TEXT = 1;
constexpr Cardinal CF_BITMAP = 2;
constexpr Cardinal CF_OEMTEXT = 7;
constexpr Cardinal CF_UNICODETEXT = 13;

// False when another opener has it.
bool OpenClipboard(HWND Owner);
bool CloseClipboard();
// Frees every block; the opener becomes the owner. False when not open.
bool EmptyClipboard();
// Data is taken over (nullptr when the clipboard is not open and emptied by this opener).
HGLOBAL SetClipboardData(Cardinal Format, HGLOBAL Data);
// Still owned by the clipboard; nullptr when not open or no such data.
HGLOBAL GetClipboardData(Cardinal Format);
bool IsClipboardFormatAvailable(Cardinal Format);
Integer CountClipboardFormats();
// The format after Format (0: the first), 0 after the last.
Cardinal EnumClipboardFormats(Cardinal Format);
// The same number (0xC000 and up) for the same name, compared without case;
// 0 for an empty name.
Cardinal RegisterClipboardFormat(const std::string& Name);
// "" for an unregistered number.
std::string GetClipboardFormatName(Cardinal Format);
HWND GetClipboardOwner();

RILO_END_EXPORTS
