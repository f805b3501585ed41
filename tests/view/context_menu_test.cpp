// The built-in context menu a right click opens, and an assigned PopupMenu
// in its place. The open menu takes the keys and clicks queued behind the
// right click, as it would from a person.
#include <cctype>
#include <memory>

#include "platform/controls/Clipbrd.h"
#include "platform/controls/Menus.h"
#include "view/UserSupport.h"

namespace {

std::string TextOf(TRiloMemo* M) { return M->GetTextPart(0, M->TextLength); }

// The enabled state of each item, as "UR-tcp-S" with a capital for an
// enabled item and a lower-case letter for a disabled one ('-' a line).
std::string States(TRiloMemo* M) {
  std::string S;
  TMenuItem* Items = M->getBuiltinMenu()->Items();
  for (Integer I = 0; I < Items->Count(); ++I) {
    TMenuItem* Item = Items->Items(I);
    if (Item->IsLine()) {
      S += '-';
      continue;
    }
    const char Letter = AcceleratorOf(Item->getCaption());
    S += Item->getEnabled() ? static_cast<char>(std::toupper(Letter)) : static_cast<char>(std::tolower(Letter));
  }
  return S;
}

constexpr Cardinal kSnapshot = WM_USER + 90;

// Saves the open menu's window as a picture when the memo gets kSnapshot.
class TPictureListener : public TComponent {
 public:
  TPictureListener(TRiloMemo* AMemo, TPopupMenu* AMenu) : TComponent(nullptr), Memo(AMemo), Menu(AMenu) {}
  void Notification(TComponent* AComponent, TOperation Operation) override {
    if (Operation == TRiloMemo::kListenerNotification) {
      if (Memo->getLastMessage().Msg != kSnapshot) return;
      HWND W = Menu->getWindowHandle();
      if (W == nullptr) return;
      UpdateWindow(W);
      Picture = std::make_unique<TPicturePixels>(ComposeWindow(W, false));
      Saved = Picture->Save(LookPath("context_menu_open"));
      for (Integer I = 0; I < 8; ++I) Rows.push_back(Menu->ItemBounds(I));
      Menu->CloseMenu();
      return;
    }
    TComponent::Notification(AComponent, Operation);
  }
  TRiloMemo* Memo;
  TPopupMenu* Menu;
  std::unique_ptr<TPicturePixels> Picture;
  std::vector<TRect> Rows;
  bool Saved = false;
};

// A right click at P with the keys the open menu is to read queued behind it.
void RightClickThen(TUserMemo& U, TPoint P, const std::vector<TStroke>& MenuKeys) {
  ResetClickHistory();
  InjectMouseMove(U.Handle(), P.X, P.Y);
  InjectClick(U.Handle(), TMouseButton::mbRight, P.X, P.Y);
  for (const TStroke& S : MenuKeys) InjectKeyStroke(S.Vk, S.Mods, S.Ch);
  PumpUntilIdle();
}

}  // namespace

TEST(ContextMenu, TheBuiltInMenuHasItsItemsAndTheirStates) {
  TUserMemo U;
  U.Set("ab|cd");
  Clipboard()->setAsText("XY");
  RightClickThen(U, U.At(3, 0), {K(VK_ESCAPE, 0, 27)});
  ASSERT_NE(U.Memo->getBuiltinMenu(), nullptr);
  std::vector<std::string> Captions;
  TMenuItem* Items = U.Memo->getBuiltinMenu()->Items();
  for (Integer I = 0; I < Items->Count(); ++I) Captions.push_back(Items->Items(I)->getCaption());
  EXPECT_EQ(Captions,
            (std::vector<std::string>{"&Undo", "&Redo", "-", "Cu&t", "&Copy", "&Paste", "-", "&Select all"}));
  EXPECT_EQ(States(U.Memo), "ur-tcP-S") << "nothing to undo, nothing selected";
  EXPECT_EQ(TextOf(U.Memo), "abcd") << "Escape chose nothing";

  U.Set("a^bc|d");
  U.Type("x");
  U.Memo->setSelStart(0);
  U.Memo->setSelLength(2);
  RightClickThen(U, U.At(3, 0), {K(VK_ESCAPE, 0, 27)});
  EXPECT_EQ(States(U.Memo), "Ur-TCP-S");
  Clipboard()->Clear();
  U.Memo->setReadOnly(true);
  RightClickThen(U, U.At(3, 0), {K(VK_ESCAPE, 0, 27)});
  EXPECT_EQ(States(U.Memo), "ur-tCp-S") << "a read-only memo offers only Copy and Select all";
}

TEST(ContextMenu, ItemsDoWhatTheySay) {
  struct Case {
    const char* Name;
    const char* From;
    Char Accelerator;
    const char* To;
  };
  const Case Cases[] = {
      {"select all", "ab|cd", 'S', "^abcd|"},
      {"cut", "a^bc|d", 'T', "a|d"},
      {"paste", "a|d", 'P', "aXY|d"},
      {"undo and redo", "a|d", 'U', "a|d"},
  };
  for (const Case& C : Cases) {
    SCOPED_TRACE(C.Name);
    TUserMemo U;
    U.Set(C.From);
    Clipboard()->setAsText("XY");
    if (C.Accelerator == 'U') {
      U.Type("q");
      RightClickThen(U, U.At(5, 0), {K('U')});
      EXPECT_EQ(U.Marked(), C.To);
      RightClickThen(U, U.At(5, 0), {K('R')});
      EXPECT_EQ(TextOf(U.Memo), "aqd");
      continue;
    }
    RightClickThen(U, U.At(5, 0), {K(static_cast<Word>(C.Accelerator))});
    EXPECT_EQ(U.Marked(), C.To);
  }
  // Copy, chosen with the arrow keys and Enter.
  TUserMemo U;
  U.Set("a^bc|d");
  Clipboard()->Clear();
  RightClickThen(U, U.At(5, 0), {K(VK_DOWN), K(VK_DOWN), K(VK_RETURN, 0, '\r')});
  EXPECT_EQ(Clipboard()->getAsText(), "bc");
  EXPECT_EQ(U.Marked(), "a^bc|d") << "the Enter that chose Copy typed nothing";
}

TEST(ContextMenu, APictureOfTheOpenMenu) {
  TUserMemo U;
  U.Set("a^bc|d");
  Clipboard()->Clear();  // Paste disabled
  U.Memo->CreatePopupMenu();
  TPopupMenu* Menu = U.Memo->getBuiltinMenu();
  // Once the menu is up, a message posted to the memo reaches its listener,
  // which saves the menu's picture and closes it.
  TPictureListener L(U.Memo, Menu);
  U.Memo->getListeners()->Add(&L);
  auto Inherited = Menu->OnPopup;
  Menu->OnPopup = [&](TObject* Sender) {
    Inherited(Sender);
    PostMessage(U.Handle(), kSnapshot, 0, 0);
  };
  RightClickThen(U, U.At(2, 0), {});
  U.Memo->getListeners()->Remove(&L);
  ASSERT_TRUE(L.Saved);
  const TPicturePixels& Pic = *L.Picture;
  // The captions of the enabled Cut and the disabled Paste are drawn
  // differently (the rows are client rectangles; the picture has the frame).
  auto Caption = [](TRect R) { return TRect(R.Left + 6, R.Top + 1, R.Right - 4, R.Bottom); };
  const TRect Cut = Caption(L.Rows[3]), Paste = Caption(L.Rows[5]);
  EXPECT_GT(Pic.Count(RGB(0, 0, 0), Cut), 0) << "an enabled caption in black";
  EXPECT_EQ(Pic.Count(RGB(0, 0, 0), Paste), 0) << "a disabled one greyed";
}

TEST(ContextMenu, AnAssignedPopupMenuShowsInsteadOfTheBuiltInOne) {
  TUserMemo U;
  U.Set("ab|cd");
  auto* Menu = new TPopupMenu(U.Form);
  auto* Item = new TMenuItem(nullptr);
  Item->setCaption("&Hello");
  int Clicked = 0;
  Item->OnClick = [&](TObject*) { ++Clicked; };
  Menu->Items()->Add(Item);
  TComponent* PoppedFor = nullptr;
  Menu->OnPopup = [&](TObject*) { PoppedFor = Menu->getPopupComponent(); };
  U.Memo->setPopupMenu(Menu);
  RightClickThen(U, U.At(1, 0), {K('H')});
  EXPECT_EQ(Clicked, 1);
  EXPECT_EQ(PoppedFor, U.Memo);
  EXPECT_EQ(U.Memo->getBuiltinMenu(), nullptr);
  // The memo lets go of a menu that is freed.
  delete Menu;
  EXPECT_EQ(U.Memo->getPopupMenu(), nullptr);
  RightClickThen(U, U.At(1, 0), {K(VK_ESCAPE, 0, 27)});
  EXPECT_NE(U.Memo->getBuiltinMenu(), nullptr);
}

TEST(ContextMenu, TheEditMessagesLeaveAReadOnlyMemoAlone) {
  TUserMemo U;
  U.Set("a^bc|d");
  U.Type("x");
  U.Set("a^bc|d");
  U.Memo->setReadOnly(true);
  Clipboard()->setAsText("XY");
  SendMessage(U.Handle(), WM_CUT, 0, 0);
  SendMessage(U.Handle(), WM_PASTE, 0, 0);
  EXPECT_EQ(U.Marked(), "a^bc|d");
  EXPECT_EQ(Clipboard()->getAsText(), "XY");
  SendMessage(U.Handle(), WM_COPY, 0, 0);
  EXPECT_EQ(Clipboard()->getAsText(), "bc");
}
