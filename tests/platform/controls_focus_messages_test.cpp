// The messages around focus, keys and painting that data-aware controls
// build on: CM_ENTER and CM_EXIT carry OnEnter and OnExit, the shift state of
// a key message, painting a copy of a control, and the warning beep.
#include "ControlsSupport.h"
#include "platform/controls/MessageDialog.h"
#include "platform/graphics/Bitmap.h"

namespace {

// Records the control messages it gets and what its state is while painting.
class TWatchingControl : public TCustomControl {
 public:
  using TCustomControl::TCustomControl;
  // Holds only CM_ENTER and CM_EXIT, in order of arrival, so a test can compare the whole list.
  std::vector<Cardinal> Seen;
  std::vector<bool> PaintCopies;
  void WndProc(TMessage& Message) override {
    // Both records are made before the inherited WndProc runs, so they show the message and the
    // state as they arrive, whatever the handlers do afterwards.
    if (Message.Msg == CM_ENTER || Message.Msg == CM_EXIT) Seen.push_back(Message.Msg);
    if (Message.Msg == WM_PAINT) PaintCopies.push_back(getControlState().Contains(csPaintCopy));
    TCustomControl::WndProc(Message);
  }
};

TEST(FocusMessages, EnterAndExitComeAsMessagesAndStillFireTheEvents) {
  TForm Form(nullptr);
  auto* A = new TWatchingControl(&Form);
  auto* B = new TWatchingControl(&Form);
  A->setParent(&Form);
  B->setParent(&Form);
  std::vector<std::string> Events;
  A->OnEnter = [&](TObject*) { Events.push_back("enter a"); };
  A->OnExit = [&](TObject*) { Events.push_back("exit a"); };
  // The handlers are in place before Show, so a stray enter or exit while the form appears would
  // make the exact lists below fail.
  Form.Show();
  A->SetFocus();
  B->SetFocus();
  EXPECT_EQ(A->Seen, (std::vector<Cardinal>{CM_ENTER, CM_EXIT}));
  EXPECT_EQ(B->Seen, (std::vector<Cardinal>{CM_ENTER}));
  EXPECT_EQ(Events, (std::vector<std::string>{"enter a", "exit a"}));
}

TEST(FocusMessages, AnExitThatFailsAndTakesTheFocusBackKeepsIt) {
  TForm Form(nullptr);
  auto* A = new TCustomControl(&Form);
  auto* B = new TCustomControl(&Form);
  A->setParent(&Form);
  B->setParent(&Form);
  Form.Show();
  A->SetFocus();
  bool Refuse = true;
  // The order matters: A takes the focus back first, then the exception leaves through B's
  // SetFocus call. Once Refuse is false the same handler lets the focus go.
  A->OnExit = [&](TObject*) {
    if (!Refuse) return;
    A->SetFocus();
    throw EConvertError("not a number");
  };
  EXPECT_THROW(B->SetFocus(), EConvertError);
  EXPECT_TRUE(A->Focused());
  EXPECT_EQ(Screen->getActiveControl(), A);
  Refuse = false;
  B->SetFocus();
  EXPECT_TRUE(B->Focused());
}

TEST(FocusMessages, KeyDataToShiftStateReadsAltFromTheMessageAndTheRestFromTheKeyboard) {
  TForm Form(nullptr);
  auto* A = new TCustomControl(&Form);
  A->setParent(&Form);
  Form.Show();
  A->SetFocus();
  std::vector<TShiftState> States;
  // The state is read inside the handler, while the keyboard still stands as the injected stroke
  // left it.
  A->OnKeyDown = [&](TObject*, Word& Key, TShiftState) {
    if (Key == 'Q') States.push_back(KeyDataToShiftState(0));
    // Bit 29 of a key message's LPARAM is the context code, set while Alt is held. W is injected
    // without modifiers, so ssAlt can come from this bit alone.
    if (Key == 'W') States.push_back(KeyDataToShiftState(LPARAM(1) << 29));
  };
  InjectKeyStroke('Q', ikControl | ikShift);
  InjectKeyStroke('W', 0);
  Pump();
  ASSERT_EQ(States.size(), 2u);
  EXPECT_EQ(States[0], (TShiftState{ssShift, ssCtrl}));
  EXPECT_EQ(States[1], (TShiftState{ssAlt}));
}

TEST(FocusMessages, PaintControlCopyMarksOnlyThatPaint) {
  TForm Form(nullptr);
  auto* A = new TWatchingControl(&Form);
  A->setParent(&Form);
  A->SetBounds(0, 0, 20, 20);
  Form.Show();
  Pump();
  // Drops the paints that showing the form caused, leaving one entry for the copy and one for the
  // ordinary repaint.
  A->PaintCopies.clear();
  TBitmap Target(20, 20);
  PaintControlCopy(A, Target.DC());
  A->Invalidate();
  UpdateWindow(A->getHandle());
  EXPECT_EQ(A->PaintCopies, (std::vector<bool>{true, false}));
  EXPECT_FALSE(A->getControlState().Contains(csPaintCopy));
}

TEST(FocusMessages, MessageBeepIsCounted) {
  // The count runs on across calls, so only the difference is tested.
  const Cardinal Before = MessageBeepCount();
  EXPECT_TRUE(MessageBeep(0xFFFF));
  EXPECT_TRUE(MessageBeep(MB_ICONHAND));
  EXPECT_EQ(MessageBeepCount(), Before + 2);
}

}  // namespace
