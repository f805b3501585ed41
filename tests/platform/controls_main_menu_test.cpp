// The main menu of a form: the bar above the aligned controls, titles opened
// by the mouse, Alt and F10, moving between menus, shortcuts, and a picture.
#include "ControlsSupport.h"
#include "platform/controls/MenuBar.h"
#include "platform/controls/Menus.h"
#include "platform/controls/Panel.h"

namespace {

// "&File" (New, Open..., -, Exit) and "&Edit" (Undo Ctrl+Z, Cut Ctrl+X
// disabled, Find Next F3), the Edit title enabling Undo when it opens.
struct MenuForm {
  TForm Form{nullptr};
  TMainMenu* Menu;
  TPanel* Client;
  std::vector<std::string> Log;
  Boolean CanUndo = false;
  MenuForm() {
    Form.SetBounds(100, 100, 400, 300);
    Menu = new TMainMenu(&Form);
    TMenuItem* File = Title("&File");
    Item(File, "&New");
    Item(File, "&Open...");
    Item(File, "-");
    Item(File, "E&xit");
    TMenuItem* Edit = Title("&Edit");
    Item(Edit, "&Undo", ShortCut('Z', {ssCtrl}));
    Item(Edit, "Cu&t", ShortCut('X', {ssCtrl}))->setEnabled(false);
    Item(Edit, "Find &Next", ShortCut(VK_F3, {}));
    Edit->OnClick = [this, Edit](TObject*) {
      Log.push_back("open Edit");
      Edit->Items(0)->setEnabled(CanUndo);
    };
    Form.setMenu(Menu);
    Client = new TPanel(&Form);
    Client->setAlign(alClient);
    Client->setParent(&Form);
  }
  TMenuItem* Title(const char* Caption) {
    auto* T = new TMenuItem(&Form);
    T->setCaption(Caption);
    Menu->Items()->Add(T);
    return T;
  }
  TMenuItem* Item(TMenuItem* Parent, const char* Caption, TShortCut Keys = scNone) {
    auto* I = new TMenuItem(&Form);
    I->setCaption(Caption);
    I->setShortCut(Keys);
    I->OnClick = [this, I](TObject*) { Log.push_back(I->DisplayCaption()); };
    Parent->Add(I);
    return I;
  }
  // A point in the middle of title Index, in the bar's client coordinates.
  TPoint TitlePoint(Integer Index) {
    const TRect R = Menu->TitleBounds(Index);
    return TPoint((R.Left + R.Right) / 2, (R.Top + R.Bottom) / 2);
  }
  TPoint ItemPoint(Integer Index) {
    const TRect R = Menu->ItemBounds(Index);
    return TPoint((R.Left + R.Right) / 2, (R.Top + R.Bottom) / 2);
  }
  TLater Later;
};

}  // namespace

TEST_F(ControlsTest, TheMenuBarTakesTheTopOfTheForm) {
  MenuForm F;
  F.Form.Show();
  TMenuBar* Bar = F.Menu->getBar();
  ASSERT_NE(Bar, nullptr);
  EXPECT_EQ(Bar->BoundsRect(), TRect(0, 0, 400, TMenuBar::BarHeight));
  EXPECT_EQ(F.Client->BoundsRect(), TRect(0, TMenuBar::BarHeight, 400, 300));
  EXPECT_LT(F.Menu->TitleBounds(0).Right, F.Menu->TitleBounds(1).Left + 1);
  // Without the menu the panel takes the whole client area again.
  F.Form.setMenu(nullptr);
  EXPECT_EQ(F.Client->BoundsRect(), TRect(0, 0, 400, 300));
  F.Form.setMenu(F.Menu);
  EXPECT_EQ(F.Client->getTop(), TMenuBar::BarHeight);
  EXPECT_EQ(ShortCutToText(ShortCut('Z', {ssCtrl, ssShift})), "Shift+Ctrl+Z");
  EXPECT_EQ(TextToShortCut("Ctrl+X"), ShortCut('X', {ssCtrl}));
  EXPECT_EQ(TextToShortCut("F3"), ShortCut(VK_F3, {}));
  EXPECT_EQ(TextToShortCut("Hyper+Q"), scNone);
}

TEST_F(ControlsTest, AClickOnATitleOpensItsMenuAndAnItemChooses) {
  MenuForm F;
  F.Form.Show();
  HWND Bar = F.Menu->getBar()->getHandle();
  const TPoint T = F.TitlePoint(0);
  InjectMouseMove(Bar, T.X, T.Y);
  InjectClick(Bar, mbLeft, T.X, T.Y);
  F.Later.Post([&] {
    EXPECT_EQ(F.Menu->getOpenIndex(), 0);
    const TPoint P = F.ItemPoint(1);
    InjectMouseMove(F.Menu->getWindowHandle(), P.X, P.Y);
    InjectClick(F.Menu->getWindowHandle(), mbLeft, P.X, P.Y);
  });
  Pump();
  EXPECT_EQ(F.Log, (std::vector<std::string>{"Open..."}));
  EXPECT_EQ(F.Menu->getOpenIndex(), -1);
}

TEST_F(ControlsTest, KeysOpenMenusMoveBetweenThemAndChoose) {
  MenuForm F;
  F.Form.Show();
  // Alt+E opens Edit (its OnClick first): Undo is disabled, Down skips it and
  // the disabled Cut, Enter chooses Find Next.
  InjectKeyStroke('E', ikAlt, 'e');
  F.Later.Post([] {
    InjectKeyStroke(VK_DOWN);
    InjectKeyStroke(VK_RETURN, 0, '\r');
  });
  Pump();
  EXPECT_EQ(F.Log, (std::vector<std::string>{"open Edit", "Find Next"}));
  // F10 opens File; Right moves to Edit (enabling Undo this time), 'u' chooses Undo.
  F.Log.clear();
  F.CanUndo = true;
  InjectKeyStroke(VK_F10);
  F.Later.Post([&] {
    EXPECT_EQ(F.Menu->getOpenIndex(), 0);
    InjectKeyStroke(VK_RIGHT);
    F.Later.Post([&] {
      EXPECT_EQ(F.Menu->getOpenIndex(), 1);
      InjectKeyStroke('U', 0, 'u');
    });
  });
  Pump();
  EXPECT_EQ(F.Log, (std::vector<std::string>{"open Edit", "Undo"}));
  // Escape closes without a choice.
  F.Log.clear();
  InjectKeyStroke('F', ikAlt, 'f');
  F.Later.Post([] { InjectKeyStroke(VK_ESCAPE, 0, 27); });
  Pump();
  EXPECT_TRUE(F.Log.empty());
}

TEST_F(ControlsTest, ShortcutsClickTheirItemsFromAnywhereInTheForm) {
  MenuForm F;
  std::string Typed;
  F.Form.OnKeyPress = [&](TObject*, Char& K) { Typed += K; };
  F.Form.Show();
  InjectKeyStroke(VK_F3);
  InjectKeyStroke('Z', ikControl, 26);
  InjectKeyStroke('X', ikControl, 24);  // Cut is disabled: the key goes on
  Pump();
  EXPECT_EQ(F.Log, (std::vector<std::string>{"Find Next", "Undo"}));
  EXPECT_EQ(Typed, std::string(1, static_cast<char>(24))) << "a shortcut types nothing; the key that went on does";
}

TEST_F(ControlsTest, AnOpenMenuPicture) {
  MenuForm F;
  F.Form.Show();
  std::string Path;
  F.Later.Post([&] {
    const TPoint P = F.ItemPoint(0);
    InjectMouseMove(F.Menu->getWindowHandle(), P.X, P.Y);
    F.Later.Post([&] {
      // The bar and its open menu in one picture: the menu window over the form.
      UpdateWindow(F.Menu->getWindowHandle());
      UpdateWindow(F.Form.getHandle());
      Path = SaveForm(&F.Form, "controls_main_menu_bar");
      SaveWindowToPng(F.Menu->getWindowHandle(), std::string(RILO_SOURCE_DIR) + "/out/controls_main_menu_open.png");
      const TRect Title = F.Menu->TitleBounds(1);
      EXPECT_EQ(GetWindowPixel(F.Form.getHandle(), Title.Left + 2, Title.Top + 2), RGB(0, 0, 128)) << "the open title";
      InjectKeyStroke(VK_ESCAPE, 0, 27);
    });
  });
  F.Menu->OpenMenu(1);
  EXPECT_FALSE(Path.empty());
}
