// The edit box: typing, moving, selecting with keys and mouse, the
// clipboard, undo, limits, events, and labels that focus it.
#include "ControlsSupport.h"
#include "platform/controls/Clipbrd.h"
#include "platform/controls/Edit.h"
#include "platform/controls/Label.h"
#include "platform/controls/MessageDialog.h"
#include "platform/Exceptions.h"
#include "platform/SysUtils.h"

namespace {

struct EditFixture {
  TForm Form{nullptr};
  TEdit* Edit;
  Integer Changes = 0;
  EditFixture() {
    Form.SetBounds(50, 50, 300, 100);
    Edit = new TEdit(&Form);
    Edit->SetBounds(10, 10, 200, 22);
    Edit->getFont()->setName(TestFontFace);  // 8 pixels a character
    Edit->OnChange = [this](TObject*) { ++Changes; };
    Edit->setParent(&Form);
    Form.Show();
    Edit->SetFocus();
  }
  std::string Type(const std::string& Keys) {
    InjectText(Keys);
    Pump();
    return Edit->getText();
  }
  void Key(Word Vk, Cardinal Mods = 0, Char Ch = 0) {
    InjectKeyStroke(Vk, Mods, Ch);
    Pump();
  }
};

}  // namespace

TEST_F(ControlsTest, TypingMovingAndDeletingInAnEdit) {
  EditFixture F;
  EXPECT_EQ(F.Type("Hello world"), "Hello world");
  EXPECT_EQ(F.Changes, 11);
  EXPECT_TRUE(F.Edit->getModified());
  struct Step {
    Word Vk;
    Cardinal Mods;
    Char Ch;
    const char* Text;
    Integer Caret;
  };
  const Step Steps[] = {
      {VK_LEFT, ikControl, 0, "Hello world", 6},   // word left
      {VK_BACK, 0, 8, "Helloworld", 5},            // backspace
      {VK_HOME, 0, 0, "Helloworld", 0},
      {VK_DELETE, 0, 0, "elloworld", 0},
      {VK_END, ikShift, 0, "elloworld", 9},        // select to the end
      {'X', ikShift, 'X', "X", 1},                 // typing replaces the selection
      {VK_LEFT, 0, 0, "X", 0},
      {VK_RIGHT, ikShift, 0, "X", 1},
      {VK_DELETE, 0, 0, "", 0},
  };
  for (const Step& S : Steps) {
    F.Key(S.Vk, S.Mods, S.Ch);
    EXPECT_EQ(F.Edit->getText(), S.Text) << "after key " << S.Vk;
    EXPECT_EQ(F.Edit->CaretPos(), S.Caret) << "after key " << S.Vk;
  }
  // Undo brings the last text back, a second undo redoes.
  F.Key('Z', ikControl, 26);
  EXPECT_EQ(F.Edit->getText(), "X");
  F.Key('Z', ikControl, 26);
  EXPECT_EQ(F.Edit->getText(), "");
}

TEST_F(ControlsTest, TheEditClipboardAndItsLimits) {
  EditFixture F;
  F.Type("copy me");
  F.Key('A', ikControl, 1);
  EXPECT_EQ(F.Edit->getSelLength(), 7);
  F.Key('C', ikControl, 3);
  EXPECT_EQ(Clipboard()->getAsText(), "copy me");
  F.Key(VK_END);
  F.Key('V', ikControl, 22);
  EXPECT_EQ(F.Edit->getText(), "copy mecopy me");
  F.Key(VK_HOME, ikShift);
  F.Key('X', ikControl, 24);
  EXPECT_EQ(F.Edit->getText(), "");
  // A paste of several lines keeps the first; MaxLength cuts typing and pasting.
  Clipboard()->setAsText("one\r\ntwo");
  F.Key('V', ikControl, 22);
  EXPECT_EQ(F.Edit->getText(), "one");
  F.Edit->setMaxLength(5);
  F.Type("abcdef");
  EXPECT_EQ(F.Edit->getText(), "oneab");
  // Read-only: no typing, but copying still works; a password copies nothing.
  F.Edit->setReadOnly(true);
  F.Type("zz");
  F.Key(VK_BACK, 0, 8);
  EXPECT_EQ(F.Edit->getText(), "oneab");
  F.Edit->setReadOnly(false);
  F.Edit->setPasswordChar('*');
  Clipboard()->setAsText("untouched");
  F.Key('A', ikControl, 1);
  F.Key('C', ikControl, 3);
  EXPECT_EQ(Clipboard()->getAsText(), "untouched");
}

TEST_F(ControlsTest, SettingTheTextIsNotAUserChange) {
  EditFixture F;
  F.Edit->setText("preset");
  EXPECT_EQ(F.Changes, 1);
  EXPECT_FALSE(F.Edit->getModified());
  EXPECT_FALSE(F.Edit->CanUndo());
  F.Edit->setText("preset");
  EXPECT_EQ(F.Changes, 1) << "the same text fires nothing";
  F.Edit->setCharCase(ecUpperCase);
  EXPECT_EQ(F.Edit->getText(), "PRESET");
  EXPECT_EQ(F.Edit->CaretPos(), 0) << "a new text puts the caret at its start";
  F.Key(VK_END);
  F.Type("x");
  EXPECT_EQ(F.Edit->getText().back(), 'X');
}

TEST_F(ControlsTest, TheMousePlacesTheCaretAndSelects) {
  EditFixture F;
  F.Edit->setText("alpha beta gamma");
  // Client x = 2 (margin) + 8 per character; the edge between characters 6 and 7 lies at 2 + 52.
  ClickAt(F.Edit, 2 + 6 * 8 + 2, 8);
  Pump();
  EXPECT_EQ(F.Edit->CaretPos(), 6);
  EXPECT_EQ(F.Edit->getSelLength(), 0);
  HWND H = F.Edit->getHandle();
  InjectMouseDown(H, mbLeft, 2 + 8 * 0, 8);
  InjectMouseMove(H, 2 + 8 * 5, 8);
  InjectMouseUp(H, mbLeft, 2 + 8 * 5, 8);
  Pump();
  EXPECT_EQ(F.Edit->getSelText(), "alpha");
  ResetClickHistory();
  // A double click selects the word.
  InjectClick(H, mbLeft, 2 + 8 * 13, 8);
  InjectClick(H, mbLeft, 2 + 8 * 13, 8);
  Pump();
  EXPECT_EQ(F.Edit->getSelText(), "gamma");
  // The caret is shown at the caret position.
  const TCaretInfo Caret = GetCaretInfo();
  EXPECT_EQ(Caret.Owner, H);
  EXPECT_EQ(Caret.Rect.Left, 2 + 16 * 8);
}

TEST_F(ControlsTest, AutoSelectOnTabAndALabelThatFocuses) {
  TForm Form(nullptr);
  Form.SetBounds(0, 0, 300, 120);
  auto* First = new TEdit(&Form);
  First->SetBounds(80, 10, 100, 22);
  First->setParent(&Form);
  auto* Second = new TEdit(&Form);
  Second->SetBounds(80, 40, 100, 22);
  Second->setText("keep");
  Second->setParent(&Form);
  auto* Caption = new TLabel(&Form);
  Caption->setCaption("&Name:");
  Caption->SetBounds(10, 40, 60, 17);
  Caption->setFocusControl(Second);
  Caption->setParent(&Form);
  Form.Show();
  EXPECT_TRUE(First->Focused());
  InjectKeyStroke(VK_TAB, 0, '\t');
  Pump();
  EXPECT_TRUE(Second->Focused());
  EXPECT_EQ(Second->getSelText(), "keep") << "the focus came by Tab: all is selected";
  First->SetFocus();
  InjectKeyStroke('N', ikAlt, 'n');
  Pump();
  EXPECT_TRUE(Second->Focused()) << "Alt+N: the label's accelerator";
  EXPECT_EQ(First->getText(), "") << "nothing typed";
  // The label sized itself to its text.
  EXPECT_GT(Caption->getWidth(), 20);
  EXPECT_LT(Caption->getWidth(), 60);
  // Freeing the focus control leaves the label working.
  delete Second;
  EXPECT_EQ(Caption->getFocusControl(), nullptr);
  InjectKeyStroke('N', ikAlt, 'n');
  Pump();
}

// A number box that checks itself when left: a message, and the focus back.
TEST_F(ControlsTest, AnEditCanRefuseToBeLeft) {
  TForm Form(nullptr);
  Form.SetBounds(0, 0, 300, 120);
  auto* Number = new TEdit(&Form);
  Number->SetBounds(10, 10, 100, 22);
  Number->setParent(&Form);
  auto* Next = new TEdit(&Form);
  Next->SetBounds(10, 40, 100, 22);
  Next->setParent(&Form);
  std::vector<std::string> Events;
  std::string Shown;
  Number->OnEnter = [&](TObject*) { Events.push_back("enter number"); };
  Next->OnEnter = [&](TObject*) { Events.push_back("enter next"); };
  Number->OnExit = [&](TObject*) {
    Events.push_back("exit number");
    try {
      StrToInt(Number->getText());
    } catch (const EConvertError& E) {
      MessageDlg(E.what(), mtError, TMsgDlgButtons{mbOK});
      Number->SetFocus();
    }
  };
  Form.Show();
  Events.clear();
  Number->setText("x1");
  InjectKeyStroke(VK_TAB, 0, '\t');
  TLater Later;
  Later.Post([&] {
    TForm* Box = Screen->getActiveForm();
    Shown = Box ? static_cast<TLabel*>(Box->FindComponent("Message"))->getCaption() : "";
    InjectKeyStroke(VK_RETURN, 0, '\r');
  });
  Pump();
  EXPECT_EQ(Shown, "'x1' is not a valid integer value");
  EXPECT_TRUE(Number->Focused());
  EXPECT_EQ(Events, (std::vector<std::string>{"exit number", "enter number"}));
  // A good number lets the focus go; a message box on its own does not count as leaving.
  Number->setText("12");
  InjectKeyStroke(VK_TAB, 0, '\t');
  Pump();
  EXPECT_TRUE(Next->Focused());
  Events.clear();
  TWhenIdle Answer([] { InjectKeyStroke(VK_RETURN, 0, '\r'); });
  MessageDlg("Elsewhere", mtInformation, TMsgDlgButtons{mbOK});
  Next->SetFocus();
  EXPECT_TRUE(Events.empty());
}
