// Window handles of controls: made on demand from CreateParams, parents first,
// re-made by RecreateWnd, gone with the control.
#include "platform/Forms.h"
#include "win_support.h"

namespace {

class TStyledControl : public TCustomControl {
 public:
  explicit TStyledControl(TComponent* AOwner) : TCustomControl(AOwner) {}
  // Both extras are read in CreateParams only, so changing them leaves an existing window alone
  // until it is made again.
  Cardinal ExtraStyle = 0;
  Cardinal ExtraExStyle = 0;
  int Creations = 0;
  int Destructions = 0;

 protected:
  void CreateParams(TCreateParams& Params) override {
    // The inherited call fills Params first; the extra bits are then added to its styles rather
    // than replacing them.
    TCustomControl::CreateParams(Params);
    Params.Style |= ExtraStyle;
    Params.ExStyle |= ExtraExStyle;
  }
  void CreateHandle() override {
    TCustomControl::CreateHandle();
    ++Creations;
  }
  void DestroyWindowHandle() override {
    ++Destructions;
    TCustomControl::DestroyWindowHandle();
  }
};

}  // namespace

using ControlHandleTest = WinTest;

TEST_F(ControlHandleTest, HandleOnDemandWithTheParentsWindowFirst) {
  TForm* Form = new TForm(nullptr);
  Form->SetBounds(0, 0, 200, 150);
  auto* C = new TStyledControl(Form);
  C->SetBounds(10, 20, 100, 50);
  C->setParent(Form);
  EXPECT_FALSE(Form->HandleAllocated());
  EXPECT_FALSE(C->HandleAllocated());
  // Asking for the client size must not create the window, or the handle checks would lose their
  // meaning.
  EXPECT_EQ(C->getClientWidth(), 100);  // the bounds, without a window
  HWND H = C->getHandle();
  EXPECT_TRUE(Form->HandleAllocated());
  EXPECT_EQ(GetParent(H), Form->getHandle());
  RECT R;
  GetWindowBounds(H, &R);
  EXPECT_EQ(R, TRect(10, 20, 110, 70));
  EXPECT_EQ(C->Creations, 1);
  // A control parented to a control with a window gets one at once.
  auto* D = new TStyledControl(Form);
  // The form got its window when C's handle was asked for, so here setParent alone creates D's.
  D->setParent(Form);
  EXPECT_TRUE(D->HandleAllocated());
  delete Form;  // frees both controls and their windows
}

TEST_F(ControlHandleTest, ClientSizeFollowsTheFrameAndRecreateWndAppliesNewParams) {
  TStyledControl C(nullptr);
  C.SetBounds(0, 0, 100, 80);
  C.ExtraStyle = WS_VSCROLL | WS_BORDER;
  C.HandleNeeded();
  // The border takes 1 pixel on each side and the vertical bar 17: 100 - 2 - 17 = 81. The height
  // loses only the border, 80 - 2 = 78.
  EXPECT_EQ(C.getClientWidth(), 100 - 2 - 17);
  EXPECT_EQ(C.getClientHeight(), 78);
  // A hidden control refuses the focus with EInvalidOperation, so it is made visible before
  // SetFocus.
  C.setVisible(true);
  C.SetFocus();
  C.ExtraStyle = 0;
  C.ExtraExStyle = WS_EX_CLIENTEDGE;
  C.RecreateWnd();
  EXPECT_EQ(C.Creations, 2);
  EXPECT_EQ(C.Destructions, 1);
  // Bar and border are gone; the client edge takes 2 pixels on each side, 100 - 4 = 96.
  EXPECT_EQ(C.getClientWidth(), 96);
  EXPECT_TRUE(C.Focused());  // the focus stays with the control
  // The lookup from window to control must know the new handle as well.
  EXPECT_EQ(FindControl(C.getHandle()), &C);
}

TEST_F(ControlHandleTest, BoundsGoToTheWindowAndResizeFires) {
  TCustomControl C(nullptr);
  int Resizes = 0;
  C.OnResize = [&](TObject*) { ++Resizes; };
  C.HandleNeeded();
  EXPECT_EQ(Resizes, 1);  // the new window's WM_SIZE
  Resizes = 0;
  C.SetBounds(5, 6, 70, 40);
  // Position and size change in one call, yet OnResize fires once. The count is not reset again,
  // so setWidth brings it to 2.
  EXPECT_EQ(Resizes, 1);
  RECT R;
  GetWindowBounds(C.getHandle(), &R);
  EXPECT_EQ(R, TRect(5, 6, 75, 46));
  C.setWidth(90);
  EXPECT_EQ(C.getClientWidth(), 90);
  EXPECT_EQ(Resizes, 2);
}

TEST_F(ControlHandleTest, UnparentingOrDestroyingLetsTheWindowGo) {
  TForm Form(nullptr);
  // Has no owner, so the test deletes it itself.
  TCustomControl* C = new TCustomControl(nullptr);
  C->setParent(&Form);
  HWND H = C->getHandle();
  // Taking the parent away destroys the window but not the control, which gets a new window when
  // it is parented again.
  C->setParent(nullptr);
  EXPECT_FALSE(IsWindow(H));
  EXPECT_FALSE(C->HandleAllocated());
  C->setParent(&Form);
  H = C->getHandle();
  delete C;
  EXPECT_FALSE(IsWindow(H));
  // Deleting a control also takes it off its parent's list.
  EXPECT_EQ(Form.ControlCount(), 0);
  EXPECT_THROW(Form.setParent(&Form), EInvalidOperation);
}

TEST_F(ControlHandleTest, FocusEventsAndTheHiddenControlCannotTakeIt) {
  TForm Form(nullptr);
  auto* A = new TCustomControl(&Form);
  auto* B = new TCustomControl(&Form);
  A->setParent(&Form);
  B->setParent(&Form);
  std::vector<std::string> Events;
  A->OnEnter = [&](TObject*) { Events.push_back("enter a"); };
  A->OnExit = [&](TObject*) { Events.push_back("exit a"); };
  B->OnEnter = [&](TObject*) { Events.push_back("enter b"); };
  Form.Show();
  A->SetFocus();
  B->SetFocus();
  // The old control's exit comes before the new one's enter.
  EXPECT_EQ(Events, (std::vector<std::string>{"enter a", "exit a", "enter b"}));
  EXPECT_TRUE(B->Focused());
  EXPECT_EQ(Screen->getActiveControl(), B);
  // Hiding the focused control takes the focus from it at once.
  B->setVisible(false);
  EXPECT_FALSE(B->Focused());
  EXPECT_THROW(B->SetFocus(), EInvalidOperation);
}
