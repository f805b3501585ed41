// The backend interface: what a display backend is told and asked, checked
// with a recording backend in place of the headless one.
#include <cstdlib>

#include "platform/Exceptions.h"
#include "platform/controls/Clipbrd.h"
#include "platform/gdi/Gdi.h"
#include "platform/win/PrimarySelection.h"
#include "win_support.h"

namespace {

// Kept apart from the backend, which is moved into SetWindowBackend and can't be reached by the
// test afterwards. The backend holds a plain reference to it, so the log has to live until another
// backend is installed.
struct TBackendLog {
  std::vector<std::string> Events;
  int Presents = 0;
  // Starts as a value RGB() can't produce, so the colour check fails if no Present came.
  COLORREF LastPixel = CLR_INVALID;
};

// Window callbacks become text in one list, so a single comparison checks which calls came, with
// what values and in which order. Presents are counted apart, which keeps the expected list
// independent of how often the window is repainted.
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
    // Takes the top left pixel of the composite. Cairo keeps red in bits 16 to 23 of the word
    // while RGB() puts it in the lowest byte, so the channels are taken apart and packed again:
    // 0x00FF00 gives 0, 255, 0.
    const uint32_t P = reinterpret_cast<uint32_t*>(cairo_image_surface_get_data(Composite))[0];
    Log.LastPixel = RGB(static_cast<Byte>(P >> 16), static_cast<Byte>(P >> 8), static_cast<Byte>(P));
  }
  void CursorChanged(HCURSOR) override {}
  // One key press arrives from the "display" the first time the loop waits.
  bool PollEvents(bool Wait) override {
    // A poll that doesn't wait reports nothing, so the key can't arrive before the loop has run
    // out of messages. Delivered limits it to one stroke; later waits return false.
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
  // The swap is refused while windows exist, as the throw further down shows, so a window left
  // over from an earlier test would stop this one here.
  ASSERT_NO_THROW(SetWindowBackend(std::make_unique<TRecordingBackend>(L)));
  EXPECT_FALSE(IsHeadless());
  EXPECT_EQ(GetSystemMetrics(SM_CXSCREEN), 800);
  {
    TMessageLog Log;
    // Returning false leaves a message to the default handling. WM_PAINT is answered in full here,
    // with BeginPaint and EndPaint around the green fill that Present later finds in the
    // composite.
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
    // The child covers (0, 0) to (5, 5), which includes the pixel Present reads. It shares the
    // parent's handler and so paints the same green.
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
      // The injected stroke ends with its key-up. Leaving here avoids another wait, for which the
      // backend has nothing more to deliver.
      if (M.message == WM_KEYUP) break;
    }
    EXPECT_EQ(Log.Count(WM_CHAR), 1u);
    EXPECT_GT(L.Presents, 0);
    EXPECT_EQ(L.LastPixel, RGB(0, 255, 0));
    DestroyWindow(Child);  // children are no business of the backend
    DestroyWindow(W);
  }
  // Two windows were made but there is one "created" and one "destroyed", since the child isn't
  // reported. The initial title and position cause no events of their own, and destroying the
  // visible window gives no "hidden" first.
  EXPECT_EQ(L.Events, (std::vector<std::string>{"created", "shown", "title Other", "moved 30,40", "destroyed"}));
  SetWindowBackend(nullptr);  // back to headless
  EXPECT_TRUE(IsHeadless());
}

namespace {

// Sets an environment variable for one scope (nullptr: unset), then puts the
// old value back.
class TEnvVar {
 public:
  TEnvVar(const char* Name, const char* Value) : FName(Name) {
    // The old value is copied before setenv runs, because the pointer from getenv may not survive
    // a change to the environment.
    if (const char* Old = std::getenv(Name)) FOld = Old, FHad = true;
    if (Value)
      setenv(Name, Value, 1);
    else
      unsetenv(Name);
  }
  ~TEnvVar() {
    if (FHad)
      setenv(FName.c_str(), FOld.c_str(), 1);
    else
      unsetenv(FName.c_str());
  }

 private:
  std::string FName, FOld;
  // Tells a variable that was set to an empty string from one that was not set; FOld is empty in
  // both cases.
  bool FHad = false;
};

}  // namespace

TEST(BackendTest, TheEnvironmentChoosesTheBackendAtStartUp) {
  struct TCase {
    const char* Backend;
    const char* Display;
    const char* Expected;  // the backend's name, or the error text
  };
  // An unset or empty RILO_BACKEND falls back to headless when the display is missing or can't be
  // opened. Asking for x11 by name turns the same failure into an error, and an unknown name is an
  // error whatever DISPLAY says.
  const TCase Cases[] = {
      {"headless", ":0", "headless"},
      {nullptr, nullptr, "headless"},  // no display named: nothing to connect to
      {"", "", "headless"},
      {"x11", "/nonexistent/display:7", "Cannot open the X display"},
      {"wayland", nullptr, "RILO_BACKEND must be headless or x11"},
      {nullptr, "/nonexistent/display:7", "headless"},  // a display that cannot be opened
  };
  for (const TCase& C : Cases) {
    // Both variables are put back at the end of each pass, so no row sees the values of the one
    // before.
    TEnvVar B("RILO_BACKEND", C.Backend), D("DISPLAY", C.Display);
    std::string Got;
    try {
      Got = CreateStartupBackend()->Name();
    } catch (const EInvalidOperation& E) {
      Got = E.what();
    }
    EXPECT_EQ(Got, C.Expected) << (C.Backend ? C.Backend : "(unset)") << " / " << (C.Display ? C.Display : "(unset)");
  }
}

namespace {

// Another program holds the system clipboard while Foreign is set.
class TForeignClipboardBackend : public TWindowBackend {
 public:
  std::string Name() const override { return "foreign"; }
  TSize ScreenSize() const override { return TSize{800, 600}; }
  Integer PixelsPerInch() const override { return 96; }
  void WindowCreated(HWND) override {}
  void WindowDestroyed(HWND) override {}
  void WindowMoved(HWND, const TRect&) override {}
  void WindowShown(HWND, bool) override {}
  void WindowTextChanged(HWND, const std::string&) override {}
  void Present(HWND, cairo_surface_t*, const TRect&) override {}
  void CursorChanged(HCURSOR) override {}
  bool PollEvents(bool) override { return false; }
  // Claiming the clipboard ends the other program's ownership, so Foreign drops here without help
  // from the test. Claims on the primary selection are not counted.
  void SelectionClaimed(TSystemSelection Which) override {
    if (Which == TSystemSelection::ssClipboard) ++Claims, Foreign = false;
  }
  bool SelectionIsForeign(TSystemSelection Which) override { return Which == TSystemSelection::ssClipboard && Foreign; }
  std::vector<Cardinal> ForeignFormats(TSystemSelection) override { return {CF_TEXT, Block}; }
  // Counts refused requests too, so asking for a format that isn't there shows up in Fetches.
  bool ForeignData(TSystemSelection, Cardinal Format, std::string& Bytes) override {
    ++Fetches;
    // The text comes without a terminator. The block is built with an explicit length because its
    // fourth byte is a zero, at which a plain C string would end after three.
    if (Format == CF_TEXT) Bytes = "from\r\nthem";
    else if (Format == Block) Bytes = std::string("b\r\n\0", 4);
    else return false;
    return true;
  }
  bool Foreign = false;
  int Claims = 0, Fetches = 0;
  Cardinal Block = RegisterClipboardFormat("Borland IDE Block Type");
};

}  // namespace

TEST(BackendTest, TheClipboardReadsAnotherProgramsDataAndOffersItsOwnOnClose) {
  auto Owned = std::make_unique<TForeignClipboardBackend>();
  // Ownership moves away on the next line; the reference stays usable until the backend is
  // replaced at the end of the test.
  TForeignClipboardBackend& B = *Owned;
  ASSERT_NO_THROW(SetWindowBackend(std::move(Owned)));
  Clipboard()->setAsText("ours");
  EXPECT_EQ(B.Claims, 1) << "closing after a change offers it to the system";
  EXPECT_EQ(Clipboard()->getAsText(), "ours");
  EXPECT_EQ(B.Fetches, 0);

  B.Foreign = true;  // another program copied something
  EXPECT_TRUE(IsClipboardFormatAvailable(B.Block));
  EXPECT_EQ(Clipboard()->getAsText(), "from\r\nthem");
  ASSERT_TRUE(OpenClipboard(nullptr));
  HGLOBAL First = GetClipboardData(B.Block);
  ASSERT_NE(First, nullptr);
  EXPECT_EQ(GlobalSize(First), 4u);
  EXPECT_EQ(GetClipboardData(B.Block), First) << "one fetch per format while open";
  EXPECT_EQ(EnumClipboardFormats(CF_TEXT), B.Block);
  EXPECT_EQ(GetClipboardData(CF_OEMTEXT), nullptr);
  CloseClipboard();
  EXPECT_EQ(B.Fetches, 3);  // text, block and the format they lack, each asked once
  EXPECT_EQ(B.Claims, 1) << "reading offers nothing";

  // Our own data replace theirs, read back before and after the close.
  Clipboard()->Open();
  // This call and the read after it run inside the Open above, so the whole group adds a single
  // claim and Claims goes from 1 to 2.
  Clipboard()->setAsText("mine again");
  EXPECT_EQ(Clipboard()->getAsText(), "mine again");
  Clipboard()->Close();
  EXPECT_EQ(B.Claims, 2);
  EXPECT_EQ(Clipboard()->getAsText(), "mine again");
  // The claim cleared Foreign, and our own data hold text alone, so the other program's block
  // format is gone.
  EXPECT_FALSE(IsClipboardFormatAvailable(B.Block));
  SetWindowBackend(nullptr);
}

TEST(BackendTest, ThePrimarySelectionAsksItsOwnerOnlyWhenRead) {
  TMessageLog Log;
  HWND A = CreateWindowEx(0, "", WS_POPUP, 0, 0, 10, 10, nullptr, Log.Proc());
  HWND B = CreateWindowEx(0, "", WS_POPUP, 0, 0, 10, 10, nullptr, Log.Proc());
  int Asked = 0;
  // The callback refers to Asked on this test's stack, so it must be replaced or released before
  // the test returns; B's claim below replaces it.
  ClaimPrimarySelection(A, [&] {
    ++Asked;
    return std::string("from A");
  });
  EXPECT_EQ(Asked, 0);
  EXPECT_EQ(GetPrimarySelectionOwner(), A);
  EXPECT_EQ(ReadPrimarySelection(), "from A");
  EXPECT_EQ(Asked, 1);
  ClaimPrimarySelection(B, [] { return std::string("from B"); });
  ReleasePrimarySelection(A);  // not the owner any more: nothing changes
  EXPECT_EQ(ReadPrimarySelection(), "from B");
  // Destroying the owner drops its claim. A's earlier claim doesn't come back, so the selection is
  // left without an owner and reads as empty.
  DestroyWindow(B);
  EXPECT_EQ(GetPrimarySelectionOwner(), nullptr);
  EXPECT_EQ(ReadPrimarySelection(), "");
  ClaimPrimarySelection(A, [] { return std::string("again"); });
  ReleasePrimarySelection(A);
  EXPECT_EQ(ReadPrimarySelection(), "");
  DestroyWindow(A);
}
