// Input as a backend delivers it: mouse and keyboard events are posted to the
// queue as raw input and addressed when taken from it (mouse to the capture
// window or the window under the pointer, keys to the focus window), with the
// key state and double clicks handled as on a display. Tests drive windows
// through these; a display backend posts through them too.
#pragma once
#include "platform/Export.h"
RILO_BEGIN_EXPORTS

#include "platform/win/WinTypes.h"

// Time: the GetTickCount at which the input happened (0: now); a display
// backend passes the time of the native event, so that double clicks and key
// timing do not depend on how soon the program reads its input.

// Key flags of the injected events.
constexpr Cardinal ikShift = 1;
constexpr Cardinal ikControl = 2;
constexpr Cardinal ikAlt = 4;

// The pointer moves to a point given in Wnd's client coordinates.
void InjectMouseMove(HWND Wnd, Integer X, Integer Y, Cardinal Time = 0);
void InjectMouseDown(HWND Wnd, TMouseButton Button, Integer X, Integer Y, Cardinal Time = 0);
void InjectMouseUp(HWND Wnd, TMouseButton Button, Integer X, Integer Y, Cardinal Time = 0);
// Down and up at the same point.
void InjectClick(HWND Wnd, TMouseButton Button, Integer X, Integer Y);
// Delta in wheel units (WHEEL_DELTA = one notch; positive = away from the user).
void InjectMouseWheel(HWND Wnd, Integer Delta, Integer X, Integer Y, Cardinal Time = 0);

// WM_KEYDOWN (WM_SYSKEYDOWN while Alt is down) of a virtual key.
void InjectKeyDown(Word VirtualKey, Cardinal Time = 0);
void InjectKeyUp(Word VirtualKey, Cardinal Time = 0);
// WM_CHAR of one code page 1252 character.
void InjectChar(Char C, Cardinal Time = 0);
// A whole key stroke with modifiers: modifier downs, the key down, the
// character it types (when Ch is not 0), the key up, modifier ups.
void InjectKeyStroke(Word VirtualKey, Cardinal Modifiers = 0, Char Ch = 0);
// Types the text: one key stroke per character (capitals with Shift; CR for '\n').
void InjectText(const std::string& Text);

// Forgets double-click history so that the next click is a single one.
void ResetClickHistory();

RILO_END_EXPORTS
