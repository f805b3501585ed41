// The headless backend and the choice of backend.
#include "platform/win/Backend.h"

#include "platform/Exceptions.h"
#include "platform/win/WindowState.h"

namespace {

// Windows exist only in memory; nothing arrives from outside, so a message
// loop that runs dry returns instead of waiting.
class THeadlessBackend : public TWindowBackend {
 public:
  std::string Name() const override { return "headless"; }
  TSize ScreenSize() const override { return TSize{1920, 1080}; }
  Integer PixelsPerInch() const override { return 96; }
  void WindowCreated(HWND) override {}
  void WindowDestroyed(HWND) override {}
  void WindowMoved(HWND, const TRect&) override {}
  void WindowShown(HWND, bool) override {}
  void WindowTextChanged(HWND, const std::string&) override {}
  void Present(HWND, cairo_surface_t*, const TRect&) override {}
  void CursorChanged(HCURSOR) override {}
  bool PollEvents(bool) override { return false; }
};

}  // namespace

std::unique_ptr<TWindowBackend> CreateHeadlessBackend() { return std::make_unique<THeadlessBackend>(); }

TWindowBackend& WindowBackend() {
  auto& S = WinSys();
  if (!S.Backend) S.Backend = CreateHeadlessBackend();
  return *S.Backend;
}

void SetWindowBackend(std::unique_ptr<TWindowBackend> Backend) {
  auto& S = WinSys();
  if (!S.Live.empty()) throw EInvalidOperation("Cannot change the window backend while windows exist");
  S.Backend = Backend ? std::move(Backend) : CreateHeadlessBackend();
}

bool IsHeadless() { return dynamic_cast<THeadlessBackend*>(&WindowBackend()) != nullptr; }
