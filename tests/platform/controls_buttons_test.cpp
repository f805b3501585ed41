// Buttons in forms: clicking by mouse, Space, Enter, Escape and accelerators,
// modal results, the tab order, speed button groups and alignment.
#include "ControlsSupport.h"
#include "platform/controls/Button.h"
#include "platform/controls/Panel.h"
#include "platform/controls/SpeedButton.h"

namespace {

// A dialog with OK (default) and Cancel (cancel) buttons and a third one.
struct DialogFixture {
  TForm Form{nullptr};
  TButton* Ok;
  TButton* Cancel;
  TButton* Other;
  std::vector<std::string> Clicks;
  DialogFixture() {
    Form.SetBounds(100, 100, 300, 120);
    Ok = Make("OK", 20, mrOk);
    Ok->setDefault(true);
    Cancel = Make("Cancel", 110, mrCancel);
    Cancel->setCancel(true);
    Other = Make("&Print", 200, mrNone);
  }
  // The form is both owner, which frees the button, and parent, which shows it. The handler holds
  // this and writes to Clicks, so the fixture must stay where it was built. It logs the caption as
  // stored, including the "&" of "&Print".
  TButton* Make(const char* Caption, Integer Left, TModalResult Result) {
    auto* B = new TButton(&Form);
    B->setCaption(Caption);
    B->SetBounds(Left, 60, 75, 25);
    B->setModalResult(Result);
    B->OnClick = [this, B](TObject*) { Clicks.push_back(B->getCaption()); };
    B->setParent(&Form);
    return B;
  }
};

}  // namespace

TEST_F(ControlsTest, AButtonClicksWhenReleasedOverIt) {
  DialogFixture F;
  F.Form.Show();
  ClickMiddle(F.Other);
  Pump();
  EXPECT_EQ(F.Clicks, std::vector<std::string>{"&Print"});
  EXPECT_TRUE(F.Other->Focused()) << "a click focuses the button";
  // Pressed, dragged off and released outside: no click.
  HWND H = F.Other->getHandle();
  InjectMouseMove(H, 10, 10);
  InjectMouseDown(H, mbLeft, 10, 10);
  // The button is 75 pixels wide, so x = 200 is well outside it although the mouse button is still
  // held.
  InjectMouseMove(H, 200, 10);
  Pump();
  EXPECT_FALSE(F.Other->Pressed()) << "the button comes up while the mouse is off it";
  InjectMouseUp(H, mbLeft, 200, 10);
  Pump();
  EXPECT_EQ(F.Clicks.size(), 1u);
  // A disabled button does nothing.
  F.Other->setEnabled(false);
  ClickMiddle(F.Other);
  Pump();
  EXPECT_EQ(F.Clicks.size(), 1u);
}

TEST_F(ControlsTest, EnterEscapeAndClicksEndAModalDialog) {
  struct Case {
    const char* Name;
    std::function<void(DialogFixture&)> Input;
    TModalResult Expected;
    std::vector<std::string> Clicks;
  };
  const Case Cases[] = {
      {"Enter: the default button", [](DialogFixture&) { InjectKeyStroke(VK_RETURN, 0, '\r'); }, mrOk, {"OK"}},
      {"Escape: the cancel button", [](DialogFixture&) { InjectKeyStroke(VK_ESCAPE, 0, 27); }, mrCancel, {"Cancel"}},
      {"a click on Cancel", [](DialogFixture& F) { ClickMiddle(F.Cancel); }, mrCancel, {"Cancel"}},
      {"Enter on a focused button clicks that one",
       [](DialogFixture& F) {
         // With the focus on the third button Enter clicks that one, not the default. Its result
         // is mrNone, which leaves the dialog open, so Escape has to end it.
         F.Other->SetFocus();
         InjectKeyStroke(VK_RETURN, 0, '\r');
         InjectKeyStroke(VK_ESCAPE, 0, 27);
       },
       mrCancel,
       {"&Print", "Cancel"}},
      {"Space on the focused button",
       [](DialogFixture& F) {
         F.Cancel->SetFocus();
         InjectKeyStroke(VK_SPACE, 0, ' ');
       },
       mrCancel,
       {"Cancel"}},
      {"Alt and the accelerator",
       [](DialogFixture&) {
         InjectKeyStroke('P', ikAlt, 'p');
         InjectKeyStroke(VK_ESCAPE, 0, 27);
       },
       mrCancel,
       {"&Print", "Cancel"}},
  };
  for (const Case& C : Cases) {
    // A new fixture for each case keeps clicks, focus and modal result from carrying over.
    DialogFixture F;
    // The input has to be arranged beforehand, because ShowModal does not return until the dialog
    // has ended.
    TWhenIdle Drive([&] { C.Input(F); });
    EXPECT_EQ(F.Form.ShowModal(), C.Expected) << C.Name;
    EXPECT_EQ(F.Clicks, C.Clicks) << C.Name;
    EXPECT_FALSE(F.Form.getVisible());
  }
}

TEST_F(ControlsTest, OnClickCanKeepTheDialogOpen) {
  DialogFixture F;
  int Tries = 0;
  F.Ok->OnClick = [&](TObject*) {
    // The button's own result is already set on the form when OnClick runs, so putting mrNone back
    // cancels the closing. The second Enter goes through untouched and ends the dialog with mrOk.
    if (++Tries == 1) F.Form.setModalResult(mrNone);  // refuses the first time
  };
  TWhenIdle Drive([&] {
    InjectKeyStroke(VK_RETURN, 0, '\r');
    InjectKeyStroke(VK_RETURN, 0, '\r');
  });
  EXPECT_EQ(F.Form.ShowModal(), mrOk);
  EXPECT_EQ(Tries, 2);
}

TEST_F(ControlsTest, TabMovesThroughTheTabOrderAndTypesNothing) {
  DialogFixture F;
  std::string Typed;
  // The handlers would collect the Tab character if it reached the buttons as typing, so an empty
  // Typed shows that moving the focus used it up.
  for (TButton* B : {F.Ok, F.Cancel, F.Other}) B->OnKeyPress = [&](TObject*, Char& K) { Typed += K; };
  F.Form.Show();
  EXPECT_TRUE(F.Ok->Focused());
  InjectKeyStroke(VK_TAB, 0, '\t');
  Pump();
  EXPECT_TRUE(F.Cancel->Focused());
  // Two more Tabs go from Cancel to the third button and then round to OK.
  InjectKeyStroke(VK_TAB, 0, '\t');
  InjectKeyStroke(VK_TAB, 0, '\t');
  Pump();
  EXPECT_TRUE(F.Ok->Focused()) << "round the end";
  InjectKeyStroke(VK_TAB, ikShift, '\t');
  Pump();
  EXPECT_TRUE(F.Other->Focused());
  EXPECT_EQ(Typed, "");
  // Another order; hidden and disabled controls are passed by.
  F.Other->setTabOrder(0);
  F.Cancel->setEnabled(false);
  F.Ok->SetFocus();
  InjectKeyStroke(VK_TAB, 0, '\t');
  Pump();
  EXPECT_TRUE(F.Other->Focused());
  EXPECT_EQ(F.Other->getTabOrder(), 0);
  EXPECT_EQ(F.Ok->getTabOrder(), 1);
  // Arrows move among the buttons too.
  F.Cancel->setEnabled(true);
  F.Ok->SetFocus();
  // In the new order Cancel follows OK, so once it is enabled again the right arrow reaches it.
  InjectKeyStroke(VK_RIGHT);
  Pump();
  EXPECT_TRUE(F.Cancel->Focused());
  EXPECT_EQ(F.Form.getActiveControl(), F.Cancel) << "the form follows the focus";
}

TEST_F(ControlsTest, SpeedButtonsOfAGroupStayDownOneAtATime) {
  TForm Form(nullptr);
  Form.SetBounds(0, 0, 200, 60);
  std::vector<TSpeedButton*> B;
  int Clicks = 0;
  for (Integer I = 0; I < 3; ++I) {
    auto* S = new TSpeedButton(&Form);
    // The buttons start at 10, 40 and 70 and are 23 wide, so they never overlap and each click
    // hits just one.
    S->SetBounds(10 + 30 * I, 10, 23, 22);
    S->setGroupIndex(1);
    S->OnClick = [&](TObject*) { ++Clicks; };
    S->setParent(&Form);
    B.push_back(S);
  }
  auto* Free = new TSpeedButton(&Form);  // in no group: only clicks
  Free->SetBounds(120, 10, 23, 22);
  Free->setParent(&Form);
  Form.Show();
  ClickMiddle(B[0]);
  Pump();
  EXPECT_TRUE(B[0]->getDown());
  ClickMiddle(B[2]);
  Pump();
  EXPECT_FALSE(B[0]->getDown());
  EXPECT_TRUE(B[2]->getDown());
  ClickMiddle(B[2]);  // stays down: not all may be up
  Pump();
  EXPECT_TRUE(B[2]->getDown());
  // The click that left the button down is counted as well: OnClick follows the click, not a
  // change of state.
  EXPECT_EQ(Clicks, 3);
  // Set on the first button but tested on the third, which shows that the members of a group share
  // the setting.
  B[0]->setAllowAllUp(true);  // the whole group
  ClickMiddle(B[2]);
  Pump();
  EXPECT_FALSE(B[2]->getDown());
  ClickMiddle(Free);
  Pump();
  EXPECT_FALSE(Free->getDown());
  // Without a group there is nothing to hold the button down, so the request is ignored.
  Free->setDown(true);
  EXPECT_FALSE(Free->getDown());
  EXPECT_EQ(GetFocus(), Form.getHandle()) << "speed buttons take no focus";
}

TEST_F(ControlsTest, AlignedPanelsShareTheClientArea) {
  TForm Form(nullptr);
  Form.SetBounds(0, 0, 400, 300);
  auto* Top = new TPanel(&Form);
  Top->setHeight(49);
  Top->setAlign(alTop);
  Top->setParent(&Form);
  auto* Bottom = new TPanel(&Form);
  Bottom->setHeight(30);
  Bottom->setAlign(alBottom);
  Bottom->setParent(&Form);
  auto* Left = new TPanel(&Form);
  Left->setWidth(80);
  Left->setAlign(alLeft);
  Left->setParent(&Form);
  auto* Client = new TPanel(&Form);
  // Takes what the edge panels leave: 400 - 80 = 320 wide, and 300 - 49 - 30 = 221 high.
  Client->setAlign(alClient);
  Client->setBevelInner(bvLowered);
  Client->setBorderWidth(2);
  Client->setParent(&Form);
  auto* Inner = new TPanel(&Form);
  Inner->setAlign(alClient);
  Inner->setParent(Client);
  Form.Show();
  EXPECT_EQ(Top->BoundsRect(), TRect(0, 0, 400, 49));
  EXPECT_EQ(Bottom->BoundsRect(), TRect(0, 270, 400, 300));
  EXPECT_EQ(Left->BoundsRect(), TRect(0, 49, 80, 270));
  EXPECT_EQ(Client->BoundsRect(), TRect(80, 49, 400, 270));
  // The inset of 4 is two pixels of bevels and two of border. It applies on every side, so the 320
  // by 221 panel leaves a right edge of 316 and a bottom edge of 217.
  EXPECT_EQ(Inner->BoundsRect(), TRect(4, 4, 316, 217)) << "inside both bevels and the border";
  // The form grows; a hidden panel gives its strip back.
  Form.SetBounds(0, 0, 500, 400);
  // The edge panels keep their thickness: the bottom one now starts at 400 - 30 = 370, and the
  // client panel takes all the growth.
  EXPECT_EQ(Client->BoundsRect(), TRect(80, 49, 500, 370));
  Top->setVisible(false);
  // With the top panel hidden its 49 pixels go to the panels below, so the left one starts at 0.
  EXPECT_EQ(Left->BoundsRect(), TRect(0, 0, 80, 370));
  Bottom->setHeight(50);
  EXPECT_EQ(Bottom->BoundsRect(), TRect(0, 350, 500, 400));
  // Raising the bottom panel to 50 leaves 400 - 50 = 350.
  EXPECT_EQ(Client->getHeight(), 350);
}
