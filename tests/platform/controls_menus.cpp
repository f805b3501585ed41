// Menu items and the pop-up menu: the item tree, choosing by mouse and keys,
// dismissing, and a picture of an open menu.
#include <filesystem>

#include "platform/Exceptions.h"
#include "platform/controls/Menus.h"
#include "win_support.h"

namespace {

// A menu like a context menu: Undo, separator, Copy (disabled), Select all.
struct MenuFixture {
  TPopupMenu Menu{nullptr};
  std::vector<std::string> Clicked;
  MenuFixture() {
    for (const char* Caption : {"&Undo", "-", "&Copy", "&Select all"}) {
      auto* Item = new TMenuItem(nullptr);
      Item->setCaption(Caption);
      Item->OnClick = [this, Item](TObject*) { Clicked.push_back(Item->DisplayCaption()); };
      Menu.Items()->Add(Item);
    }
    Menu.Items()->Items(2)->setEnabled(false);
  }
  // Client point in the middle of item Index of the open menu.
  TPoint Middle(Integer Index) const {
    const TRect R = Menu.ItemBounds(Index);
    return TPoint((R.Left + R.Right) / 2, (R.Top + R.Bottom) / 2);
  }
};

}  // namespace

using MenuTest = WinTest;

TEST_F(MenuTest, ItemsFormATreeThatOwnsItsItems) {
  TMenuItem Root(nullptr);
  auto* A = new TMenuItem(nullptr);
  auto* B = new TMenuItem(nullptr);
  Root.Add(A);
  Root.Insert(0, B);
  EXPECT_EQ(Root.IndexOf(A), 1);
  EXPECT_EQ(B->MenuIndex(), 0);
  EXPECT_EQ(A->getParent(), &Root);
  EXPECT_THROW(Root.Items(2), ERangeError);
  Root.Remove(A);
  EXPECT_EQ(A->getParent(), nullptr);
  delete A;
  Root.Delete(0);
  EXPECT_EQ(Root.Count(), 0);
  TMenuItem Amp(nullptr);
  Amp.setCaption("Fish && &Chips");
  EXPECT_EQ(Amp.DisplayCaption(), "Fish & Chips");
}

TEST_F(MenuTest, AClickOnAnItemChoosesItAfterOnPopup) {
  MenuFixture F;
  int Popups = 0;
  TMenuItem* Chosen = nullptr;
  // The clicks arrive once the menu is up, as from a person: a helper window
  // posted to from OnPopup injects them then.
  TMessageLog Driver;
  HWND D = Make(Driver, WS_POPUP, 0, 0, 10, 10);
  Driver.OnMessage = [&](HWND, Cardinal M, WPARAM WP, LPARAM, LRESULT&) {
    if (M != WM_USER + 77) return false;
    const TPoint P = F.Middle(static_cast<Integer>(WP));
    InjectMouseMove(F.Menu.getWindowHandle(), P.X, P.Y);
    InjectClick(F.Menu.getWindowHandle(), mbLeft, P.X, P.Y);
    return true;
  };
  F.Menu.OnPopup = [&](TObject*) {
    ++Popups;
    PostMessage(D, WM_USER + 77, 3, 0);
  };
  Chosen = F.Menu.Popup(100, 100);
  EXPECT_EQ(Popups, 1);
  ASSERT_EQ(Chosen, F.Menu.Items()->Items(3));
  EXPECT_EQ(F.Clicked, (std::vector<std::string>{"Select all"}));
  EXPECT_EQ(F.Menu.getWindowHandle(), nullptr);  // gone again
  // A disabled item or a separator is not chosen; the menu stays until dismissed.
  F.Menu.OnPopup = [&](TObject*) {
    PostMessage(D, WM_USER + 77, 2, 0);
    PostMessage(D, WM_USER + 77, 1, 0);
  };
  EXPECT_EQ(F.Menu.Popup(100, 100), nullptr);  // headless: ends when input runs out
  EXPECT_EQ(F.Clicked.size(), 1u);
}

TEST_F(MenuTest, KeysMoveChooseAndDismiss) {
  MenuFixture F;
  TMessageLog Focus;
  HWND W = Make(Focus, WS_POPUP | WS_VISIBLE, 0, 0, 10, 10);
  SetFocus(W);
  // Down skips the separator and the disabled item; Enter chooses.
  F.Menu.OnPopup = [](TObject*) {
    InjectKeyStroke(VK_DOWN);
    InjectKeyStroke(VK_DOWN);
    InjectKeyStroke(VK_RETURN, 0, '\r');
  };
  EXPECT_EQ(F.Menu.Popup(0, 0), F.Menu.Items()->Items(3));
  EXPECT_EQ(Focus.Count(WM_KEYDOWN), 0u);  // the menu took the keys
  F.Menu.OnPopup = [](TObject*) { InjectKeyStroke('U'); };  // the accelerator
  EXPECT_EQ(F.Menu.Popup(0, 0), F.Menu.Items()->Items(0));
  F.Menu.OnPopup = [](TObject*) { InjectKeyStroke(VK_ESCAPE, 0, '\x1b'); InjectKeyStroke('U'); };
  EXPECT_EQ(F.Menu.Popup(0, 0), nullptr);
  EXPECT_EQ(F.Clicked, (std::vector<std::string>{"Select all", "Undo"}));
  DrainQueue();  // the 'U' after Escape goes to the focus window
  EXPECT_EQ(Focus.Count(WM_KEYDOWN), 1u);
  EXPECT_EQ(Focus.Count(WM_CHAR), 0u) << "the Escape that closed the menu typed nothing below it";
}

TEST_F(MenuTest, APressOutsideDismissesAndAnOpenMenuIsDrawn) {
  MenuFixture F;
  F.Menu.Items()->Items(3)->setChecked(true);
  TMessageLog Driver;
  HWND D = Make(Driver, WS_POPUP, 0, 0, 10, 10);
  bool Saved = false;
  Driver.OnMessage = [&](HWND, Cardinal M, WPARAM, LPARAM, LRESULT&) {
    if (M != WM_USER + 78) return false;
    HWND Menu = F.Menu.getWindowHandle();
    const TPoint P = F.Middle(0);
    InjectMouseMove(Menu, P.X, P.Y);  // lights the first item
    PostMessage(D, WM_USER + 79, 0, 0);
    return true;
  };
  TMessageLog Saver;
  Driver.OnMessage = [&, Inner = Driver.OnMessage](HWND W, Cardinal M, WPARAM WP, LPARAM LP, LRESULT& R) {
    if (M == WM_USER + 79) {
      UpdateWindow(F.Menu.getWindowHandle());
      const std::string Dir = std::string(RILO_SOURCE_DIR) + "/out";
      std::filesystem::create_directories(Dir);
      Saved = SaveWindowToPng(F.Menu.getWindowHandle(), Dir + "/controls_popup_menu.png");
      EXPECT_EQ(GetWindowPixel(F.Menu.getWindowHandle(), 5, 1 + F.Middle(0).Y), RGB(0, 0, 128));  // lit row
      InjectClick(F.Menu.getWindowHandle(), mbLeft, -50, -50);  // outside
      return true;
    }
    return Inner(W, M, WP, LP, R);
  };
  F.Menu.OnPopup = [&](TObject*) { PostMessage(D, WM_USER + 78, 0, 0); };
  EXPECT_EQ(F.Menu.Popup(300, 200), nullptr);
  EXPECT_TRUE(Saved);
  EXPECT_TRUE(F.Clicked.empty());
}
