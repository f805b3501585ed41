// The headless backend and the choice of backend.
#include "platform/win/Backend.h"

#include <cstdlib>

#include "platform/Exceptions.h"
#include "platform/win/WindowState.h"

namespace {

// Windows exist only in memory; nothing arrives from outside, so a message
// loop that runs dry returns instead of waiting.
class THeadlessBackend : public TWindowBackend {
 public:
  std::string Name() const override { return "headless"; }
  // Fixed values, so layout does not depend on the machine.
  TSize ScreenSize() const override { return TSize{1920, 1080}; }
  Integer PixelsPerInch() const override { return 96; }
  void WindowCreated(HWND) override {}
  void WindowDestroyed(HWND) override {}
  void WindowMoved(HWND, const TRect&) override {}
  void WindowShown(HWND, bool) override {}
  void WindowTextChanged(HWND, const std::string&) override {}
  void Present(HWND, cairo_surface_t*, const TRect&) override {}
  void CursorChanged(HCURSOR) override {}
  // Returns false even when asked to wait, since blocking here would never end.
  bool PollEvents(bool) override { return false; }
};

}  // namespace

std::unique_ptr<TWindowBackend> CreateHeadlessBackend() { return std::make_unique<THeadlessBackend>(); }

#ifndef RILO_HAVE_X11
// Without X11 built in, nullptr makes an explicit "x11" choice throw, while the DISPLAY route
// falls through to headless.
std::unique_ptr<TWindowBackend> CreateX11Backend(const std::string&) { return nullptr; }
bool X11BackendBuilt() { return false; }
#endif

std::unique_ptr<TWindowBackend> CreateStartupBackend() {
  const char* Env = std::getenv("RILO_BACKEND");
  const std::string Choice = Env ? Env : "";
  if (Choice == "headless") return CreateHeadlessBackend();
  if (Choice == "x11") {
    // An explicit request does not fall back to headless; failure is reported instead.
    auto X = CreateX11Backend();
    if (!X) throw EInvalidOperation("Cannot open the X display");
    return X;
  }
  if (!Choice.empty()) throw EInvalidOperation("RILO_BACKEND must be headless or x11");
  const char* Display = std::getenv("DISPLAY");
  // Here X11 is only a preference: an unset or empty DISPLAY, or one that cannot be opened, ends
  // in the headless backend.
  if (Display && *Display)
    if (auto X = CreateX11Backend()) return X;
  return CreateHeadlessBackend();
}

TWindowBackend& WindowBackend() {
  auto& S = WinSys();
  // The environment is read only while no backend is installed, so a backend set earlier wins.
  if (!S.Backend) S.Backend = CreateStartupBackend();
  return *S.Backend;
}

void SetWindowBackend(std::unique_ptr<TWindowBackend> Backend) {
  auto& S = WinSys();
  // Backends learn of windows through WindowCreated, so a replacement would not know those already
  // live.
  if (!S.Live.empty()) throw EInvalidOperation("Cannot change the window backend while windows exist");
  S.Backend = Backend ? std::move(Backend) : CreateHeadlessBackend();
}

// Tests the backend's type, and as a side effect creates the startup backend if none exists yet.
bool IsHeadless() { return dynamic_cast<THeadlessBackend*>(&WindowBackend()) != nullptr; }
