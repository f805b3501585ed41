// Choosing: check boxes, radio buttons, list boxes and combo boxes, by mouse
// and keyboard, and the events they fire.
#include "ControlsSupport.h"
#include "platform/controls/CheckBox.h"
#include "platform/controls/ComboBox.h"
#include "platform/controls/Edit.h"
#include "platform/controls/GroupBox.h"
#include "platform/controls/ListBox.h"

TEST_F(ControlsTest, CheckBoxesToggleAndFireOnClick) {
  TForm Form(nullptr);
  Form.SetBounds(0, 0, 300, 100);
  auto* Box = new TCheckBox(&Form);
  Box->setCaption(" &Match case");
  Box->SetBounds(10, 10, 150, 17);
  Box->setParent(&Form);
  std::vector<TCheckBoxState> Seen;
  // Reads the state inside the handler, so the log also proves that the new state is in place
  // before the event fires.
  Box->OnClick = [&](TObject*) { Seen.push_back(Box->getState()); };
  Form.Show();
  ClickMiddle(Box);
  Pump();
  EXPECT_TRUE(Box->getChecked());
  EXPECT_TRUE(Box->Focused());
  InjectKeyStroke(VK_SPACE, 0, ' ');
  Pump();
  EXPECT_FALSE(Box->getChecked());
  InjectKeyStroke('M', ikAlt, 'm');
  Pump();
  EXPECT_TRUE(Box->getChecked());
  // The program's changes fire OnClick too; the same state fires nothing.
  Box->setChecked(false);
  Box->setChecked(false);
  Box->setAllowGrayed(true);
  Box->setState(cbGrayed);
  ClickMiddle(Box);
  Pump();
  // In order: the click, Space, Alt+M, the first setChecked(false), setState(cbGrayed), and the
  // click that takes a grayed box to unchecked. The repeated setChecked(false) adds nothing.
  EXPECT_EQ(Seen, (std::vector<TCheckBoxState>{cbChecked, cbUnchecked, cbChecked, cbUnchecked, cbGrayed, cbUnchecked}));
  Box->setEnabled(false);
  ClickMiddle(Box);
  Pump();
  EXPECT_EQ(Seen.size(), 6u);
}

TEST_F(ControlsTest, RadioButtonsOfAParentAreExclusive) {
  TForm Form(nullptr);
  Form.SetBounds(0, 0, 300, 200);
  auto* Group = new TGroupBox(&Form);
  Group->setCaption("&Range");
  Group->SetBounds(10, 10, 200, 100);
  Group->setParent(&Form);
  std::vector<TRadioButton*> R;
  std::string Clicked;
  for (const char* Caption : {"&All", "&Selection", "&Pages"}) {
    auto* B = new TRadioButton(&Form);
    B->setCaption(Caption);
    // R.size() is read before the button is added, so the tops are 20, 42 and 64.
    B->SetBounds(10, 20 + 22 * static_cast<Integer>(R.size()), 150, 17);
    // Logs the letter after the "&". B is captured by value because it belongs to a single turn of
    // the loop, while Clicked is shared by reference.
    B->OnClick = [&, B](TObject*) { Clicked += B->getCaption()[1]; };
    B->setParent(Group);
    R.push_back(B);
  }
  auto* After = new TEdit(&Form);
  After->SetBounds(10, 130, 100, 22);
  After->setParent(&Form);
  // Checking it from the program fires OnClick as well, which puts the first "A" into Clicked.
  R[0]->setChecked(true);
  Form.Show();
  EXPECT_TRUE(R[0]->Focused()) << "the checked radio button is the group's tab stop";
  InjectKeyStroke(VK_DOWN);
  Pump();
  EXPECT_TRUE(R[1]->Focused());
  EXPECT_TRUE(R[1]->getChecked());
  EXPECT_FALSE(R[0]->getChecked());
  ClickMiddle(R[2]);
  Pump();
  EXPECT_TRUE(R[2]->getChecked());
  EXPECT_FALSE(R[1]->getChecked());
  // Tab leaves the group for the next control; Shift+Tab comes back to the checked one.
  InjectKeyStroke(VK_TAB, 0, '\t');
  Pump();
  EXPECT_TRUE(After->Focused());
  InjectKeyStroke(VK_TAB, ikShift, '\t');
  Pump();
  EXPECT_TRUE(R[2]->Focused());
  // The group's accelerator focuses its first tab stop; a radio's accelerator checks it.
  After->SetFocus();
  InjectKeyStroke('S', ikAlt, 's');
  Pump();
  EXPECT_TRUE(R[1]->getChecked());
  After->SetFocus();
  InjectKeyStroke('R', ikAlt, 'r');
  Pump();
  EXPECT_TRUE(R[1]->Focused());
  // "A" comes from the setChecked before showing, "S" from the down arrow, "P" from the mouse and
  // the last "S" from Alt+S. Alt+R adds nothing, because it only moves the focus to the button
  // already checked.
  EXPECT_EQ(Clicked, "ASPS");
}

namespace {

// Eight items in a list with room for five whole rows: 100 pixels inside the edge at 18 a row
// leave 10 over. The font is fixed because the row height, and with it every expected scroll
// position, depends on it.
struct ListFixture {
  TForm Form{nullptr};
  TListBox* List;
  Integer Clicks = 0, DblClicks = 0;
  ListFixture() {
    Form.SetBounds(0, 0, 300, 200);
    List = new TListBox(&Form);
    List->SetBounds(10, 10, 150, 104);  // 100 pixels inside the edge
    List->getFont()->setName(TestFontFace);  // rows of 16 + 2 pixels
    for (const char* S : {"Arial", "Courier New", "Liberation Mono", "Liberation Sans", "Liberation Serif", "Times",
                          "Verdana", "DejaVu Sans"})
      List->getItems()->Add(S);
    List->OnClick = [this](TObject*) { ++Clicks; };
    List->OnDblClick = [this](TObject*) { ++DblClicks; };
    List->setParent(&Form);
    Form.Show();
  }
};

}  // namespace

TEST_F(ControlsTest, AListBoxSelectsByKeysTypingAndTheMouse) {
  ListFixture F;
  TListBox* L = F.List;
  EXPECT_EQ(L->getItemIndex(), -1);
  EXPECT_EQ(L->getItemHeight(), 18);
  EXPECT_EQ(L->VisibleItems(), 5);
  L->SetFocus();
  struct Step {
    Word Vk;
    // Used when Vk is 0, so a step is either a key or a typed character.
    Char Ch;
    Integer Index;
    Integer Top;
  };
  const Step Steps[] = {
      {VK_DOWN, 0, 0, 0}, {VK_DOWN, 0, 1, 0},  {VK_END, 0, 7, 3},  {VK_HOME, 0, 0, 0},
      {VK_NEXT, 0, 4, 0}, {VK_NEXT, 0, 7, 3},   {0, 'l', 2, 2},    {0, 'L', 3, 2},
      {0, 'x', 3, 2},     {VK_PRIOR, 0, 0, 0},
  };
  // The steps build on each other. End selects 7 and scrolls to 8 - 5 = 3. Page Down moves by four
  // rows, from 0 to 4, then stops at the last item. Typing "l" at 7 searches onward and wraps to
  // 2, a second "L" goes on to 3, and "x" matches nothing.
  for (const Step& S : Steps) {
    if (S.Vk)
      InjectKeyStroke(S.Vk);
    else
      InjectChar(S.Ch);
    Pump();
    EXPECT_EQ(L->getItemIndex(), S.Index) << "key " << S.Vk << " char " << S.Ch;
    EXPECT_EQ(L->getTopIndex(), S.Top) << "key " << S.Vk << " char " << S.Ch;
  }
  EXPECT_EQ(F.Clicks, 9) << "each change by the user, not the one that changed nothing";
  // A click on the third row shown, a double click fires OnDblClick.
  ClickAt(L, 20, 2 * 18 + 5);
  Pump();
  EXPECT_EQ(L->getItemIndex(), 2);
  ClickAt(L, 20, 2 * 18 + 5);
  Pump();
  EXPECT_EQ(F.DblClicks, 1);
  // The wheel scrolls; setting ItemIndex shows the item and fires nothing.
  InjectMouseWheel(L->getHandle(), -WHEEL_DELTA, 10, 10);
  Pump();
  // One notch scrolls three rows, which is also the furthest this list can go: eight items less
  // five visible.
  EXPECT_EQ(L->getTopIndex(), 3);
  // Saved here so that the check covers the program's own selection and not the clicks before it.
  const Integer Clicks = F.Clicks;
  L->setItemIndex(0);
  EXPECT_EQ(L->getTopIndex(), 0);
  EXPECT_EQ(F.Clicks, Clicks);
  EXPECT_THROW(L->setItemIndex(8), ERangeError);
  // Removing items keeps the selection valid.
  L->setItemIndex(7);
  L->getItems()->Delete(7);
  EXPECT_EQ(L->getItemIndex(), -1);
  L->setSorted(true);
  EXPECT_EQ(L->getItems()->Strings(1), "Courier New");
}

namespace {

struct ComboFixture {
  TForm Form{nullptr};
  TComboBox* Combo;
  std::vector<std::string> Events;
  // The box gets the focus after the form is shown, so the keys injected by the tests go to it.
  // Both handlers log the text they see, which makes the order of click and change visible.
  explicit ComboFixture(TComboBoxStyle Style) {
    Form.SetBounds(0, 0, 300, 250);
    Combo = new TComboBox(&Form);
    Combo->setStyle(Style);
    Combo->SetBounds(10, 10, 150, 21);
    Combo->getFont()->setName(TestFontFace);
    for (const char* S : {"500%", "200%", "150%", "100%", "75%", "50%", "Page width", "Whole page"})
      Combo->getItems()->Add(S);
    Combo->OnChange = [this](TObject*) { Events.push_back("change " + Combo->getText()); };
    Combo->OnClick = [this](TObject*) { Events.push_back("click " + Combo->getText()); };
    Combo->setParent(&Form);
    Form.Show();
    Combo->SetFocus();
  }
  // Runs Body when the list has opened.
  TLater Later;
  void WhenOpen(std::function<void()> Body) {
    // Posts Body instead of running it, because OnDropDown fires while the list is still opening.
    // It has to be set before the input that opens the list, and each call replaces the previous
    // Body.
    Combo->OnDropDown = [this, Body](TObject*) { Later.Post(Body); };
  }
};

}  // namespace

TEST_F(ControlsTest, ADropDownListChoosesByKeysAndByItsList) {
  ComboFixture F(csDropDownList);
  TComboBox* C = F.Combo;
  C->setItemIndex(3);
  EXPECT_EQ(C->getText(), "100%");
  EXPECT_TRUE(F.Events.empty()) << "the program's choice fires nothing";
  InjectKeyStroke(VK_DOWN);
  Pump();
  EXPECT_EQ(C->getItemIndex(), 4);
  // A typed letter selects the item that begins with it, ignoring case. "Page width" contains a
  // "w" but does not start with one.
  InjectChar('w');
  Pump();
  EXPECT_EQ(C->getText(), "Whole page");
  EXPECT_EQ(F.Events, (std::vector<std::string>{"click 75%", "change 75%", "click Whole page", "change Whole page"}));
  F.Events.clear();

  // Open with F4, up twice from the chosen item, and Enter.
  F.WhenOpen([] {
    // The list starts on the chosen "Whole page" at 7, so two steps up reach 5, "50%", and Enter
    // accepts it.
    InjectKeyStroke(VK_UP);
    InjectKeyStroke(VK_UP);
    InjectKeyStroke(VK_RETURN, 0, '\r');
  });
  InjectKeyStroke(VK_F4);
  Pump();
  EXPECT_FALSE(C->getDroppedDown());
  EXPECT_EQ(C->getText(), "50%");
  // A click on the box opens it; a click on the second item chooses it.
  F.WhenOpen([&] {
    // The item's rectangle is asked for inside the body, when the list is open, and R.Top + 3
    // lands just inside the second row.
    const TRect R = C->ListItemRect(1);
    InjectMouseMove(C->getListHandle(), 10, R.Top + 3);
    InjectClick(C->getListHandle(), mbLeft, 10, R.Top + 3);
  });
  ClickAt(C, 20, 10);
  Pump();
  EXPECT_EQ(C->getItemIndex(), 1);
  // Escape and a click elsewhere close it without a choice.
  F.WhenOpen([] {
    // Moving in the open list only marks an item. Escape drops the mark, so the choice stays at 1
    // and no event is logged.
    InjectKeyStroke(VK_DOWN);
    InjectKeyStroke(VK_ESCAPE, 0, 27);
  });
  C->DropDown();
  EXPECT_EQ(C->getItemIndex(), 1);
  F.WhenOpen([&] {
    InjectKeyStroke(VK_DOWN);
    // The point (250, 200) is on the form but outside the box, which covers 10 to 160 across.
    InjectClick(F.Form.getHandle(), mbLeft, 250, 200);
  });
  C->DropDown();
  EXPECT_EQ(C->getItemIndex(), 1);
  EXPECT_EQ(F.Events, (std::vector<std::string>{"click 50%", "change 50%", "click 200%", "change 200%"}));
  EXPECT_THROW(C->setItemIndex(8), ERangeError);
}

TEST_F(ControlsTest, AComboBoxWithABoxToTypeInto) {
  ComboFixture F(csDropDown);
  TComboBox* C = F.Combo;
  ASSERT_NE(C->getEdit(), nullptr);
  EXPECT_TRUE(C->Focused()) << "its box holds the focus";
  InjectText("150%");
  Pump();
  EXPECT_EQ(C->getText(), "150%");
  EXPECT_EQ(C->getItemIndex(), 2) << "the typed text is an item";
  EXPECT_EQ(F.Events.back(), "change 150%");
  InjectKeyStroke(VK_DOWN);
  Pump();
  EXPECT_EQ(C->getText(), "100%");
  // Choosing an item with the arrow selects its whole text, so one Backspace empties the box and
  // no item matches any more.
  InjectKeyStroke(VK_BACK, 0, 8);
  Pump();
  EXPECT_EQ(C->getText(), "") << "the chosen item's text was selected";
  EXPECT_EQ(C->getItemIndex(), -1);
  // Alt+Down opens the list.
  F.WhenOpen([] {
    // Home marks the first item and the second Alt+Down closes the list keeping it, unlike Escape.
    InjectKeyStroke(VK_HOME);
    InjectKeyStroke(VK_DOWN, ikAlt);
  });
  InjectKeyStroke(VK_DOWN, ikAlt);
  Pump();
  EXPECT_EQ(C->getText(), "500%");
  C->setText("33%");
  EXPECT_EQ(C->getItemIndex(), -1);
  EXPECT_EQ(C->getText(), "33%");
  // Setting text looks for a matching item without regard to case, so this selects "Page width" at
  // 6, while "33%" matched none and gave -1.
  C->setText("page WIDTH");
  EXPECT_EQ(C->getItemIndex(), 6);
}
