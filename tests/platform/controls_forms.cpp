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
