// The backend interface: what a display backend is told and asked, checked
// with a recording backend in place of the headless one.
#include "platform/Exceptions.h"
#include "platform/gdi/Gdi.h"
#include "win_support.h"

namespace {

struct TBackendLog {
  std::vector<std::string> Events;
  int Presents = 0;
  COLORREF LastPixel = CLR_INVALID;
};

class TRecordingBackend : public TWindowBackend {
 public:
  explicit TRecordingBackend(TBackendLog& L) : Log(L) {}
  std::string Name() const override { return "recording"; }
  TSize ScreenSize() const override { return TSize{800, 600}; }
  Integer PixelsPerInch() const override { return 120; }
  void WindowCreated(HWND) override { Log.Events.push_back("created"); }
  void WindowDestroyed(HWND) override { Log.Events.push_back("destroyed"); }
  void WindowMoved(HWND, const TRect& R) override {
    Log.Events.push_back("moved " + std::to_string(R.Left) + "," + std::to_string(R.Top));
  }
  void WindowShown(HWND, bool Visible) override { Log.Events.push_back(Visible ? "shown" : "hidden"); }
  void WindowTextChanged(HWND, const std::string& Text) override { Log.Events.push_back("title " + Text); }
  void Present(HWND, cairo_surface_t* Composite, const TRect&) override {
    ++Log.Presents;
    const uint32_t P = reinterpret_cast<uint32_t*>(cairo_image_surface_get_data(Composite))[0];
    Log.LastPixel = RGB(static_cast<Byte>(P >> 16), static_cast<Byte>(P >> 8), static_cast<Byte>(P));
  }
  void CursorChanged(HCURSOR) override {}
  // One key press arrives from the "display" the first time the loop waits.
  bool PollEvents(bool Wait) override {
    if (Wait && !Delivered) {
      Delivered = true;
      InjectKeyStroke('Q', 0, 'q');
      return true;
    }
    return false;
  }
  TBackendLog& Log;
  bool Delivered = false;
};

}  // namespace

TEST(BackendTest, ADisplayBackendIsToldAboutTopLevelWindowsAndAskedForInput) {
  TBackendLog L;
  ASSERT_NO_THROW(SetWindowBackend(std::make_unique<TRecordingBackend>(L)));
  EXPECT_FALSE(IsHeadless());
  EXPECT_EQ(GetSystemMetrics(SM_CXSCREEN), 800);
  {
    TMessageLog Log;
    Log.OnMessage = [](HWND W, Cardinal M, WPARAM, LPARAM, LRESULT&) {
      if (M != WM_PAINT) return false;
      PAINTSTRUCT Ps;
      HDC DC = BeginPaint(W, &Ps);
      HBRUSH B = CreateSolidBrush(RGB(0, 255, 0));
      FillRect(DC, &Ps.rcPaint, B);
      DeleteObject(B);
      EndPaint(W, &Ps);
      return true;
    };
    HWND W = CreateWindowEx(0, "Title", WS_POPUP, 10, 20, 50, 40, nullptr, Log.Proc());
    HWND Child = CreateWindowEx(0, "", WS_CHILD | WS_VISIBLE, 0, 0, 5, 5, W, Log.Proc());
    EXPECT_THROW(SetWindowBackend(nullptr), EInvalidOperation);
    ShowWindow(W, SW_SHOW);
    SetWindowText(W, "Other");
    MoveWindow(W, 30, 40, 50, 40, true);
    SetFocus(W);
    MSG M;
    // The queue runs dry, the loop waits, the backend delivers the key press.
    while (GetMessage(&M, nullptr, 0, 0) == 1) {
      DispatchMessage(&M);
      if (M.message == WM_KEYUP) break;
    }
    EXPECT_EQ(Log.Count(WM_CHAR), 1u);
    EXPECT_GT(L.Presents, 0);
    EXPECT_EQ(L.LastPixel, RGB(0, 255, 0));
    DestroyWindow(Child);  // children are no business of the backend
    DestroyWindow(W);
  }
  EXPECT_EQ(L.Events, (std::vector<std::string>{"created", "shown", "title Other", "moved 30,40", "destroyed"}));
  SetWindowBackend(nullptr);  // back to headless
  EXPECT_TRUE(IsHeadless());
}
