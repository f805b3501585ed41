// The window backend: what turns the window layer's top-level windows into
// something a person can see and use, and the native input into messages.
//
// The window layer keeps every window's pixels itself; a backend is told when
// top-level windows appear, move, change or go, and is asked for input. The
// headless backend shows nothing and has no input of its own: tests inject
// input through InputInjection.h. The X11 backend shows top-level windows on
// an X display. Another backend can be installed before the first window is
// created; the controls do not change.
//
// Choice at start-up (the first call of WindowBackend() without an installed
// backend): the environment variable RILO_BACKEND set to "headless" or "x11"
// decides; unset or empty, the X11 backend is taken when the display named by
// DISPLAY can be opened, the headless one otherwise.
#pragma once
#include "platform/Export.h"
RILO_BEGIN_EXPORTS

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/win/Cursors.h"
#include "platform/win/WinTypes.h"

// The two selections a display shares between programs.
enum class TSystemSelection : Byte { ssClipboard, ssPrimary };

class TWindowBackend {
 public:
  virtual ~TWindowBackend() = default;
  virtual std::string Name() const = 0;
  virtual TSize ScreenSize() const = 0;
  virtual Integer PixelsPerInch() const = 0;

  // Top-level windows only.
  virtual void WindowCreated(HWND Wnd) = 0;
  virtual void WindowDestroyed(HWND Wnd) = 0;
  virtual void WindowMoved(HWND Wnd, const TRect& ScreenRect) = 0;
  virtual void WindowShown(HWND Wnd, bool Visible) = 0;
  virtual void WindowTextChanged(HWND Wnd, const std::string& Text) = 0;
  // The composed picture of a top-level window changed inside Dirty (window
  // coordinates); Composite is valid only during the call.
  virtual void Present(HWND Wnd, cairo_surface_t* Composite, const TRect& Dirty) = 0;
  virtual void CursorChanged(HCURSOR Cursor) = 0;
  // The warning sound (MessageBeep); a backend without sound does nothing.
  virtual void Beep() {}
  // The mouse goes to Capture (nullptr: released) wherever the pointer is,
  // also outside the program's windows.
  virtual void CaptureChanged(HWND Capture) { (void)Capture; }
  // A top-level window became the active one: it should get the keyboard.
  virtual void WindowActivated(HWND Wnd) { (void)Wnd; }
  // The native handle of a top-level window (0 when the backend has none).
  virtual uintptr_t NativeWindow(HWND Wnd) const {
    (void)Wnd;
    return 0;
  }

  // The system's selections, for a backend that shares them with other
  // programs (the clipboard and the primary selection of Clipboard.h and
  // PrimarySelection.h). The headless backend keeps everything in-process.
  // The program put new data on the selection: other programs are to read
  // it from us from now on.
  virtual void SelectionClaimed(TSystemSelection Which) { (void)Which; }
  // The program no longer offers the selection.
  virtual void SelectionReleased(TSystemSelection Which) { (void)Which; }
  // True when another program holds the selection (its data are then read
  // through the two calls below).
  virtual bool SelectionIsForeign(TSystemSelection Which) {
    (void)Which;
    return false;
  }
  // The clipboard formats another program offers (registered formats by their
  // names); empty when it offers none we know.
  virtual std::vector<Cardinal> ForeignFormats(TSystemSelection Which) {
    (void)Which;
    return {};
  }
  // The bytes of one format from the other program: CF_TEXT as code page
  // 1252 with CR LF line breaks and no closing zero, other formats as sent.
  // False when it sends nothing in time.
  virtual bool ForeignData(TSystemSelection Which, Cardinal Format, std::string& Bytes) {
    (void)Which;
    (void)Format;
    (void)Bytes;
    return false;
  }

  // Turns pending native events into posted input messages. With Wait, blocks
  // until at least one arrives. Returns false when no event can ever arrive
  // (the headless backend), so that a message loop does not wait forever.
  virtual bool PollEvents(bool Wait) = 0;
};

// The backend in use (the headless one unless another was installed).
TWindowBackend& WindowBackend();
// Installs a backend; EInvalidOperation "Cannot change the window backend while windows exist"
// once a window exists.
void SetWindowBackend(std::unique_ptr<TWindowBackend> Backend);
std::unique_ptr<TWindowBackend> CreateHeadlessBackend();
// The X11 backend on the named display ("" for DISPLAY); nullptr when the
// display cannot be opened or the library was built without X11.
std::unique_ptr<TWindowBackend> CreateX11Backend(const std::string& DisplayName = "");
// True when the library was built with the X11 backend.
bool X11BackendBuilt();
// The backend the environment asks for (see above); EInvalidOperation
// "RILO_BACKEND must be headless or x11" for another value, and "Cannot open
// the X display" when RILO_BACKEND=x11 and no display can be opened.
std::unique_ptr<TWindowBackend> CreateStartupBackend();
// True when the backend has no display (the pictures only exist in memory).
bool IsHeadless();

RILO_END_EXPORTS
