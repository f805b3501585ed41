// Menu items, shortcuts and the pop-up menu.
#include "platform/controls/Menus.h"

#include <algorithm>
#include <cctype>

#include "platform/Exceptions.h"
#include "platform/SysUtils.h"
#include "platform/controls/MenuWindow.h"
#include "platform/win/Focus.h"
#include "platform/win/VirtualKeys.h"
#include "platform/win/Window.h"

// ---- shortcuts -------------------------------------------------------------

TShortCut ShortCut(Word Key, TShiftState Shift) {
  // The key takes the low byte, which ShortCutToText masks out again, so larger codes are refused.
  if (Key == 0 || Key > 0xFF) return scNone;
  TShortCut S = Key;
  if (Shift.Contains(ssShift)) S |= scShift;
  if (Shift.Contains(ssCtrl)) S |= scCtrl;
  if (Shift.Contains(ssAlt)) S |= scAlt;
  return S;
}

namespace {

struct TKeyName {
  Word Key;
  const char* Name;
};

// Names are both written and read through KeyName, so an entry added here works in ShortCutToText
// and TextToShortCut alike.
constexpr TKeyName kKeyNames[] = {
    {VK_BACK, "BkSp"}, {VK_TAB, "Tab"},     {VK_RETURN, "Enter"}, {VK_ESCAPE, "Esc"},  {VK_SPACE, "Space"},
    {VK_PRIOR, "PgUp"}, {VK_NEXT, "PgDn"},  {VK_END, "End"},      {VK_HOME, "Home"},   {VK_LEFT, "Left"},
    {VK_UP, "Up"},      {VK_RIGHT, "Right"}, {VK_DOWN, "Down"},   {VK_INSERT, "Ins"},  {VK_DELETE, "Del"},
};

// An empty result means the key has no name; both conversions then treat it as no shortcut.
std::string KeyName(Word Key) {
  if ((Key >= 'A' && Key <= 'Z') || (Key >= '0' && Key <= '9')) return std::string(1, static_cast<char>(Key));
  if (Key >= VK_F1 && Key <= VK_F12) return "F" + IntToStr(Key - VK_F1 + 1);
  for (const TKeyName& K : kKeyNames)
    if (K.Key == Key) return K.Name;
  return "";
}

}  // namespace

// Modifiers come out in a fixed order: S with scCtrl and scShift gives "Shift+Ctrl+S".
std::string ShortCutToText(TShortCut Value) {
  const std::string Name = KeyName(Value & 0xFF);
  if (Name.empty()) return "";
  std::string S;
  if (Value & scShift) S += "Shift+";
  if (Value & scCtrl) S += "Ctrl+";
  if (Value & scAlt) S += "Alt+";
  return S + Name;
}

// Strips modifiers in whatever order and case they come, until a round finds none. "Ctrl+Shift+s"
// loses "Ctrl+" in the first round and "Shift+" in the second, leaving "s" for the key search.
TShortCut TextToShortCut(const std::string& Text) {
  std::string Rest = Text;
  TShortCut Mods = 0;
  for (;;) {
    bool Found = false;
    for (auto [Prefix, Bit] : {std::pair<const char*, TShortCut>{"shift+", scShift}, {"ctrl+", scCtrl}, {"alt+", scAlt}}) {
      const std::string P = Prefix;
      // The strict comparison leaves at least one character for the key. "Ctrl+" alone is
      // therefore not stripped, matches no key name and yields scNone.
      if (Rest.size() > P.size() && LowerCase(Rest.substr(0, P.size())) == P) {
        Mods |= Bit;
        Rest = Rest.substr(P.size());
        Found = true;
      }
    }
    if (!Found) break;
  }
  for (Word K = 1; K <= 0xFF; ++K)
    if (!KeyName(K).empty() && SameText(KeyName(K), Rest)) return static_cast<TShortCut>(K | Mods);
  return scNone;
}

// ---- TMenuItem ----------------------------------------------------------------

TMenuItem::TMenuItem(TComponent* AOwner) : TComponent(AOwner) {}

// Leaves the parent first so that it keeps no dangling pointer, then deletes the children, which
// an item owns.
TMenuItem::~TMenuItem() {
  if (FParent) FParent->Remove(this);
  Clear();
}

std::string TMenuItem::DisplayCaption() const { return StripAccelerator(FCaption); }

TMenuItem* TMenuItem::Items(Integer Index) const {
  if (Index < 0 || Index >= Count()) RaiseRangeError();
  return FItems[static_cast<size_t>(Index)];
}

void TMenuItem::Add(TMenuItem* Item) { Insert(Count(), Item); }

void TMenuItem::Insert(Integer Index, TMenuItem* Item) {
  if (!Item) return;
  if (Item == this) throw EInvalidOperation("A menu item cannot hold itself");
  // Walks up the ancestors, because inserting one of them below itself would close a loop in the
  // tree.
  for (TMenuItem* Up = FParent; Up; Up = Up->FParent)
    if (Up == Item) throw EInvalidOperation("A menu item cannot hold itself");
  // Checked before the item leaves its old parent, so a failed insert changes nothing.
  if (Index < 0 || Index > Count()) RaiseRangeError();
  if (Item->FParent) {
    Item->FParent->Remove(Item);
    // Removing from this same list shortens it: with three items, inserting the first at 3 finds a
    // count of 2, and the index drops to 2.
    Index = std::min(Index, Count());
  }
  FItems.insert(FItems.begin() + Index, Item);
  Item->FParent = this;
}

// Only detaches, so the caller must delete the item or insert it elsewhere. An item that isn't a
// direct child is ignored.
void TMenuItem::Remove(TMenuItem* Item) {
  auto It = std::find(FItems.begin(), FItems.end(), Item);
  if (It == FItems.end()) return;
  FItems.erase(It);
  Item->FParent = nullptr;
}

void TMenuItem::Delete(Integer Index) {
  TMenuItem* Item = Items(Index);
  Remove(Item);
  delete Item;
}

void TMenuItem::Clear() {
  while (!FItems.empty()) {
    TMenuItem* Item = FItems.back();
    // Detached before the delete, so the item's destructor finds no parent to call back into.
    Remove(Item);
    delete Item;
  }
}

Integer TMenuItem::IndexOf(const TMenuItem* Item) const {
  auto It = std::find(FItems.begin(), FItems.end(), Item);
  return It == FItems.end() ? -1 : static_cast<Integer>(It - FItems.begin());
}

// Searches depth first, an item before its children, and the first match wins. A hidden or
// disabled item shuts off its whole submenu. The scNone test keeps items without a shortcut from
// matching.
TMenuItem* TMenuItem::FindShortCut(TShortCut Value) const {
  if (Value == scNone) return nullptr;
  for (TMenuItem* Item : FItems) {
    if (!Item->FVisible || !Item->FEnabled) continue;
    if (Item->FShortCut == Value) return Item;
    if (TMenuItem* Inner = Item->FindShortCut(Value)) return Inner;
  }
  return nullptr;
}

void TMenuItem::Click() {
  if (FEnabled && OnClick) OnClick(this);
}

// ---- TMenu and TPopupMenu ----------------------------------------------------------

TMenu::TMenu(TComponent* AOwner) : TComponent(AOwner), FItems(new TMenuItem(nullptr)) {}

TMenu::~TMenu() { delete FItems; }

// True means an enabled, visible item has this shortcut, even if it has no OnClick. A key that
// ShortCut refuses becomes scNone and finds nothing.
Boolean TMenu::IsShortCut(Word Key, TShiftState Shift) {
  TMenuItem* Item = FItems->FindShortCut(ShortCut(Key, Shift));
  if (!Item) return false;
  Item->Click();
  return true;
}

TPopupMenu::TPopupMenu(TComponent* AOwner) : TMenu(AOwner) {}

TPopupMenu::~TPopupMenu() { delete FWindow; }

HWND TPopupMenu::getWindowHandle() const { return FWindow && FWindow->HandleAllocated() ? FWindow->getHandle() : nullptr; }

TRect TPopupMenu::ItemBounds(Integer Index) const {
  if (!FWindow || Index < 0 || Index >= static_cast<Integer>(FWindow->Rows.size())) return TRect();
  return FWindow->Rows[static_cast<size_t>(Index)];
}

void TPopupMenu::CloseMenu() {
  if (FWindow) FWindow->Closed = true;
}

TMenuItem* TPopupMenu::Popup(Integer X, Integer Y) {
  if (FWindow) return nullptr;  // already up
  // Runs before the window is built, so the handler can still change the items that Build
  // measures.
  if (OnPopup) OnPopup(this);
  TPopupMenuWindow* W = new TPopupMenuWindow(FItems);
  FWindow = W;
  TMenuItem* Chosen = nullptr;
  try {
    W->Build(X, Y);
    Chosen = W->Run();
  } catch (...) {
    FWindow = nullptr;
    // Run gives up the capture on its normal way out, not when an exception leaves it, so this is
    // done here while the window still exists.
    if (GetCapture() == W->getHandle()) ReleaseCapture();
    delete W;
    throw;
  }
  FWindow = nullptr;
  delete W;
  // The window is deleted and FWindow cleared by now, so the handler may call Popup again.
  if (Chosen) Chosen->Click();
  return Chosen;
}
