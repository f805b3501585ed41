// The clipboard: data blocks by format, registered format names.
//
// It is open for one window (or for the thread, with nullptr) at a time;
// reading needs it open, writing needs it open and emptied by the opener
// first. CF_TEXT data is text ending with a zero byte; a block set for a
// format belongs to the clipboard and is freed when replaced or emptied.
// A display backend may later bridge these formats to the system's own
// clipboard; the headless one keeps them in the process.
#pragma once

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
