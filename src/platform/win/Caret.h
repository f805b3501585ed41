// The caret: one per GUI thread, owned by one window, placed in its client
// coordinates. It is created hidden; ShowCaret and HideCaret nest.
//
// The headless backend does not draw the caret into the window's pixels (so
// that painting can be checked pixel by pixel); SaveWindowToPng draws it on
// top, inverted, as it would blink on a display.
#pragma once
#include "platform/Export.h"
RILO_BEGIN_EXPORTS

#include "platform/win/WinTypes.h"

// Bitmap is ignored apart from nullptr (a solid caret); Width 0 means the
// system caret width (1 pixel).
bool CreateCaret(HWND Wnd, HBITMAP Bitmap, Integer Width, Integer Height);
bool DestroyCaret();
bool SetCaretPos(Integer X, Integer Y);
bool GetCaretPos(POINT* Point);
// Wnd nullptr or the caret's owner.
bool ShowCaret(HWND Wnd);
bool HideCaret(HWND Wnd);

struct TCaretInfo {
  HWND Owner = nullptr;  // nullptr: no caret
  TRect Rect;            // client coordinates of the owner
  bool Visible = false;
};
TCaretInfo GetCaretInfo();

RILO_END_EXPORTS
