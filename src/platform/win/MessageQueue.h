// The message queue of the (single) GUI thread.
//
// Order of retrieval: posted messages and input in the order they were posted;
// when none is left, WM_PAINT for a visible window whose update region is not
// empty (parents before children). Sent messages call the window procedure at
// once and never wait in the queue.
#pragma once
#include "platform/Export.h"
RILO_BEGIN_EXPORTS

#include "platform/win/WinTypes.h"

// Appends a message; Wnd nullptr posts a message for the thread (hwnd nullptr
// in MSG). False when Wnd is not a window.
bool PostMessage(HWND Wnd, Cardinal Msg, WPARAM WParam, LPARAM LParam);
// Calls the window procedure now; 0 when Wnd is not a window.
LRESULT SendMessage(HWND Wnd, Cardinal Msg, WPARAM WParam, LPARAM LParam);
// Posts WM_QUIT with ExitCode in wParam.
void PostQuitMessage(Integer ExitCode);

// Looks for a message for Wnd (nullptr: any window or the thread) whose number
// lies in FilterMin..FilterMax (0, 0: any), after queuing the input the
// backend has (without waiting). PM_REMOVE takes it off the queue.
bool PeekMessage(MSG* Msg, HWND Wnd, Cardinal FilterMin, Cardinal FilterMax, Cardinal RemoveMsg);
// Waits for a message (letting the backend deliver input meanwhile). Returns
// 1 for a message, 0 for WM_QUIT, -1 when the queue is empty and no input can
// ever arrive (the headless backend), so that no loop hangs.
Integer GetMessage(MSG* Msg, HWND Wnd, Cardinal FilterMin, Cardinal FilterMax);
// Characters come with the key messages already (the backend posts WM_CHAR);
// kept so that ordinary message loops read as usual.
bool TranslateMessage(const MSG* Msg);
LRESULT DispatchMessage(const MSG* Msg);
// Number of messages waiting (posted or input; paint requests not counted).
Integer GetQueueLength();

// The default handling of every message a window procedure does not handle
// (painting and erasing, hit-testing and the standard scroll bars, cursors,
// WM_CLOSE, passing the wheel to the parent, window text).
LRESULT DefWindowProc(HWND Wnd, Cardinal Msg, WPARAM WParam, LPARAM LParam);

RILO_END_EXPORTS
