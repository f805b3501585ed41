// Message dispatch of the controls: handlers by number, the default handler,
// Perform, and the font and colour messages.
#include "platform/Forms.h"
#include "platform/graphics/Font.h"
#include "win_support.h"

namespace {

// Logs which handler each message reaches, so that the tests can compare the log with what they
// sent. Numbers registered in the constructor go to their own method and others fall to
// DefaultHandler; both overrides of inherited behaviour log first and then pass the message on.
// The tests send messages directly, through the window and through font changes, and a last one
// checks the painted colour.
class TProbeControl : public TCustomControl {
 public:
  explicit TProbeControl(TComponent* AOwner) : TCustomControl(AOwner) {
    AddMessageHandler(WM_USER + 1, &TProbeControl::WMUserOne);
    AddMessageHandler(CM_FONTCHANGED, &TProbeControl::CMFontChanged);
  }
  void WMUserOne(TMessage& M) {
    Seen.push_back("user one");
    // Doubling shows that the parameter arrives and the result returns: 21 gives 42.
    M.Result = static_cast<LRESULT>(M.WParam * 2);
  }
  void CMFontChanged(TMessage& M) {
    Seen.push_back("font");
    TCustomControl::CMFontChanged(M);  // the inherited part
  }
  void DefaultHandler(TMessage& M) override {
    Seen.push_back("default " + std::to_string(M.Msg));
    TCustomControl::DefaultHandler(M);
  }
  std::vector<std::string> Seen;
};

}  // namespace

using ControlDispatchTest = WinTest;

TEST_F(ControlDispatchTest, HandlersByNumberElseTheDefaultHandler) {
  TProbeControl C(nullptr);
  EXPECT_EQ(C.Perform(WM_USER + 1, 21, 0), 42);
  C.Perform(WM_USER + 2, 0, 0);
  EXPECT_EQ(C.Seen, (std::vector<std::string>{"user one", "default " + std::to_string(WM_USER + 2)}));
}

TEST_F(ControlDispatchTest, WindowMessagesReachTheControlThroughItsWindow) {
  TProbeControl C(nullptr);
  C.SetBounds(0, 0, 40, 40);
  HWND H = C.getHandle();
  ASSERT_TRUE(C.HandleAllocated());
  EXPECT_EQ(FindControl(H), &C);
  EXPECT_EQ(SendMessage(H, WM_USER + 1, 5, 0), 10);
  PostMessage(H, WM_USER + 1, 7, 0);
  // PostMessage only queues, so clearing here drops the entry from SendMessage and leaves the
  // posted message to be logged by ProcessMessages.
  C.Seen.clear();
  Application->ProcessMessages();
  EXPECT_EQ(C.Seen.front(), "user one");
  // Unhandled window messages end in DefWindowProc: WM_GETTEXTLENGTH answers.
  C.setCaption("abc");
  EXPECT_EQ(C.Perform(WM_GETTEXTLENGTH, 0, 0), 3);
}

TEST_F(ControlDispatchTest, ChangingTheFontSendsFontChangedWithOrWithoutAWindow) {
  TProbeControl C(nullptr);
  C.getFont()->setName("Rilo Test Fixed");
  EXPECT_EQ(C.Seen, (std::vector<std::string>{"font"}));
  C.HandleNeeded();
  // Drops whatever creating the window logged, so that exactly one "font" entry can be expected.
  C.Seen.clear();
  TFont Other;
  Other.setHeight(-20);
  C.setFont(&Other);
  EXPECT_EQ(C.Seen, (std::vector<std::string>{"font"}));
  EXPECT_EQ(C.getFont()->getHeight(), -20);
}

TEST_F(ControlDispatchTest, ColourReachesTheWindowBackground) {
  TCustomControl C(nullptr);
  C.SetBounds(0, 0, 20, 20);
  C.setColor(clRed);
  C.HandleNeeded();
  DrainQueue();  // the first paint erases with the control's colour
  EXPECT_EQ(GetWindowPixel(C.getHandle(), 10, 10), RGB(255, 0, 0));
  C.setColor(clBlue);
  // The new colour is visible only after the repaint has been processed.
  DrainQueue();
  EXPECT_EQ(GetWindowPixel(C.getHandle(), 10, 10), RGB(0, 0, 255));
}
