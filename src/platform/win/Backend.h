// The window backend: what turns the window layer's top-level windows into
// something a person can see and use, and the native input into messages.
//
// The window layer keeps every window's pixels itself; a backend is told when
// top-level windows appear, move, change or go, and is asked for input. The
// headless backend (the default) shows nothing and has no input of its own:
// tests inject input through InputInjection.h. Another backend (a display
// server) can be installed before the first window is created; the controls do
// not change.
#pragma once

#include <memory>
#include <string>

#include "platform/win/Cursors.h"
#include "platform/win/WinTypes.h"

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
// True when the backend has no display (the pictures only exist in memory).
bool IsHeadless();
