// Forms and the application: showing, the first focus, closing, modal loops.
#include "platform/Forms.h"
#include "win_support.h"

using FormTest = WinTest;

TEST_F(FormTest, ShowMakesTheWindowAndFocusesTheFirstTabStop) {
  TForm Form(nullptr);
  auto* Plain = new TCustomControl(&Form);
  auto* Stop = new TCustomControl(&Form);
  Stop->setTabStop(true);
  Plain->setParent(&Form);
  Stop->setParent(&Form);
  int Shows = 0;
  Form.OnShow = [&](TObject*) { ++Shows; };
  EXPECT_FALSE(Form.HandleAllocated());
  Form.Show();
  EXPECT_TRUE(IsWindowVisible(Form.getHandle()));
  EXPECT_EQ(Shows, 1);
  EXPECT_TRUE(Stop->Focused());
  EXPECT_EQ(Screen->getActiveForm(), &Form);
  Form.setActiveControl(Plain);
  EXPECT_TRUE(Plain->Focused());
  Form.Hide();
  EXPECT_FALSE(IsWindowVisible(Form.getHandle()));
  EXPECT_FALSE(Plain->Focused());
}

TEST_F(FormTest, CloseAsksFirstThenHidesOrFrees) {
  TForm Form(nullptr);
  Form.Show();
  bool Allow = false;
  Form.OnCloseQuery = [&](TObject*, Boolean& CanClose) { CanClose = Allow; };
  Form.Close();
  EXPECT_TRUE(Form.getVisible());
  Allow = true;
  Form.Close();
  EXPECT_FALSE(Form.getVisible());

  // caFree: gone once the messages are handled; closing by WM_CLOSE too.
  TForm* Other = new TForm(nullptr);
  Other->OnClose = [](TObject*, TCloseAction& Action) { Action = caFree; };
  Other->Show();
  HWND H = Other->getHandle();
  const Integer Forms = Screen->FormCount();
  PostMessage(H, WM_CLOSE, 0, 0);
  Application->ProcessMessages();
  EXPECT_FALSE(IsWindow(H));
  EXPECT_EQ(Screen->FormCount(), Forms - 1);
}

TEST_F(FormTest, ShowModalRunsUntilAResultAndDisablesTheOtherForms) {
  TForm Main(nullptr);
  auto* Edit = new TCustomControl(&Main);
  Edit->setTabStop(true);
  Edit->setParent(&Main);
  Main.Show();
  ASSERT_TRUE(Edit->Focused());
  TForm Dialog(nullptr);
  bool MainEnabledMeanwhile = true;
  Dialog.OnShow = [&](TObject*) {
    // Input arrives while the dialog runs: a key press that sets the result.
    InjectKeyStroke(VK_RETURN, 0, '\r');
  };
  Dialog.OnKeyPress = [&](TObject*, Char& Key) {
    MainEnabledMeanwhile = IsWindowEnabled(Main.getHandle());
    if (Key == '\r') Dialog.setModalResult(mrOk);
  };
  EXPECT_EQ(Dialog.ShowModal(), mrOk);
  EXPECT_FALSE(MainEnabledMeanwhile);
  EXPECT_TRUE(IsWindowEnabled(Main.getHandle()));
  EXPECT_FALSE(Dialog.getVisible());
  // The control that had the focus has it again.
  EXPECT_EQ(GetActiveWindow(), Main.getHandle());
  EXPECT_TRUE(Edit->Focused());
  // Nothing to drive it: headless, the loop gives up with mrCancel instead of hanging.
  Dialog.OnShow = nullptr;
  EXPECT_EQ(Dialog.ShowModal(), mrCancel);
}

TEST_F(FormTest, RunEndsWhenTheMainFormCloses) {
  TForm* Main = new TForm(nullptr);
  Application->setMainForm(Main);
  Main->OnShow = [&](TObject*) { PostMessage(Main->getHandle(), WM_CLOSE, 0, 0); };
  Application->Run();
  EXPECT_TRUE(Application->getTerminated());
  EXPECT_FALSE(Main->getVisible());
  Application->ResetTerminated();
  delete Main;
  EXPECT_EQ(Application->getMainForm(), nullptr);
  EXPECT_EQ(Screen->getPixelsPerInch(), 96);
  EXPECT_GT(Screen->getWidth(), 0);
}

// The wheel goes to the focused window and climbs to the form when nobody
// takes it; the form hands it to the window under the mouse, but never back to
// a window that saw it on the way up.
TEST_F(FormTest, TheWheelReachesEachWindowOnce) {
  TForm Form(nullptr);
  Form.SetBounds(0, 0, 300, 200);
  struct TWheelCounter : TCustomControl {
    using TCustomControl::TCustomControl;
    int Wheels = 0;
    void WndProc(TMessage& Message) override {
      if (Message.Msg == WM_MOUSEWHEEL) ++Wheels;
      TCustomControl::WndProc(Message);
    }
  };
  auto* Focused = new TWheelCounter(&Form);
  auto* Other = new TWheelCounter(&Form);
  Focused->setParent(&Form);
  Other->setParent(&Form);
  Focused->SetBounds(0, 0, 100, 100);
  Other->SetBounds(150, 0, 100, 100);
  Focused->setTabStop(true);
  Form.Show();
  Focused->SetFocus();
  InjectMouseWheel(Focused->getHandle(), -WHEEL_DELTA, 10, 10);
  Application->ProcessMessages();
  EXPECT_EQ(Focused->Wheels, 1);
  EXPECT_EQ(Other->Wheels, 0);
  InjectMouseWheel(Other->getHandle(), -WHEEL_DELTA, 10, 10);
  Application->ProcessMessages();
  EXPECT_EQ(Focused->Wheels, 2);  // the focused window sees it first
  EXPECT_EQ(Other->Wheels, 1);    // then the form hands it to the one under the mouse
}
