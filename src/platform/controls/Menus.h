// Menu items, the pop-up menu and the main menu of a form.
//
// A TMenuItem holds its sub-items (owned: freeing an item frees them). A
// caption of "-" makes a separator; '&' marks the accelerator letter and is
// not drawn ("&&" draws one '&'). A ShortCut (a key with Ctrl, Shift, Alt)
// clicks the item from anywhere in its form.
//
// TPopupMenu::Popup shows the items in a window of their own at a screen
// point and runs a message loop until an item is chosen (by the mouse or by
// the arrow keys and Enter, or by its accelerator letter), Escape is pressed,
// the mouse is pressed outside, or no input can arrive any more (headless,
// nothing queued). The chosen item's OnClick runs after the window has gone.
//
// TMainMenu is the menu bar of the form it is assigned to (TForm::setMenu):
// its items are the bar's titles, their sub-items the drop-down menus. A
// title opens its menu when clicked, by Alt and its accelerator, or by F10
// (the first one); the title's own OnClick runs just before its menu opens,
// so that it can enable and check the items. While a menu is open, Left and
// Right (or the mouse over another title) move to the neighbouring menu.
// Sub-items of the drop-down items are not shown as menus of their own.
#pragma once
#include "platform/Export.h"
RILO_BEGIN_EXPORTS

#include <string>
#include <vector>

#include "platform/Classes.h"
#include "platform/controls/Controls.h"

// A key with its modifiers: the virtual key in the low byte.
using TShortCut = Word;
constexpr TShortCut scShift = 0x2000;
constexpr TShortCut scCtrl = 0x4000;
constexpr TShortCut scAlt = 0x8000;
constexpr TShortCut scNone = 0;

TShortCut ShortCut(Word Key, TShiftState Shift);
// "Ctrl+Shift+Z", "F3", "Del"; "" for scNone.
std::string ShortCutToText(TShortCut Value);
// The reverse; scNone for text that names no key.
TShortCut TextToShortCut(const std::string& Text);

class TMenuItem : public TComponent {
 public:
  explicit TMenuItem(TComponent* AOwner);
  ~TMenuItem() override;

  const std::string& getCaption() const { return FCaption; }
  void setCaption(const std::string& Value) { FCaption = Value; }
  Boolean getEnabled() const { return FEnabled; }
  void setEnabled(Boolean Value) { FEnabled = Value; }
  Boolean getChecked() const { return FChecked; }
  void setChecked(Boolean Value) { FChecked = Value; }
  Boolean getVisible() const { return FVisible; }
  void setVisible(Boolean Value) { FVisible = Value; }
  TShortCut getShortCut() const { return FShortCut; }
  void setShortCut(TShortCut Value) { FShortCut = Value; }
  const std::string& getHint() const { return FHint; }
  void setHint(const std::string& Value) { FHint = Value; }
  Boolean IsLine() const { return FCaption == "-"; }
  // The caption without accelerator marks.
  std::string DisplayCaption() const;

  Integer Count() const { return static_cast<Integer>(FItems.size()); }
  TMenuItem* Items(Integer Index) const;  // ERangeError "List index out of bounds"
  // Takes the item over (it leaves a former parent item).
  void Add(TMenuItem* Item);
  void Insert(Integer Index, TMenuItem* Item);
  // Takes the item out without freeing it.
  void Remove(TMenuItem* Item);
  void Delete(Integer Index);  // frees it
  void Clear();                // frees them all
  Integer IndexOf(const TMenuItem* Item) const;
  TMenuItem* getParent() const { return FParent; }
  // The position among the parent's items, -1 without a parent.
  Integer MenuIndex() const { return FParent ? FParent->IndexOf(this) : -1; }
  // The enabled, visible item (at any depth) with this shortcut, nullptr if none.
  TMenuItem* FindShortCut(TShortCut Value) const;

  // Fires OnClick when enabled.
  virtual void Click();
  TNotifyEvent OnClick;

 private:
  std::string FCaption;
  std::string FHint;
  Boolean FEnabled = true;
  Boolean FChecked = false;
  Boolean FVisible = true;
  TShortCut FShortCut = scNone;
  std::vector<TMenuItem*> FItems;
  TMenuItem* FParent = nullptr;
};

class TPopupMenuWindow;

// What pop-up and main menus share: the tree of items.
class TMenu : public TComponent {
 public:
  explicit TMenu(TComponent* AOwner);
  ~TMenu() override;
  TMenuItem* Items() const { return FItems; }
  // Clicks the item with this key's shortcut; false when there is none.
  Boolean IsShortCut(Word Key, TShiftState Shift);

 protected:
  TMenuItem* FItems;
};

class TPopupMenu : public TMenu {
 public:
  explicit TPopupMenu(TComponent* AOwner);
  ~TPopupMenu() override;

  Boolean getAutoPopup() const { return FAutoPopup; }
  void setAutoPopup(Boolean Value) { FAutoPopup = Value; }
  TComponent* getPopupComponent() const { return FPopupComponent; }
  void setPopupComponent(TComponent* Value) { FPopupComponent = Value; }

  // Fires OnPopup (which may change the items), then shows the menu at the
  // screen point and returns when it has closed; the item chosen (nullptr
  // for none) has been clicked by then.
  TMenuItem* Popup(Integer X, Integer Y);
  // While the menu is up: its window, and an item's rectangle in the
  // window's client coordinates (empty for a hidden item or no menu).
  HWND getWindowHandle() const;
  TRect ItemBounds(Integer Index) const;
  // Closes the menu without choosing.
  void CloseMenu();

  TNotifyEvent OnPopup;

 private:
  Boolean FAutoPopup = true;
  TComponent* FPopupComponent = nullptr;
  TPopupMenuWindow* FWindow = nullptr;
};

class TMenuBar;
class TForm;

class TMainMenu : public TMenu {
 public:
  explicit TMainMenu(TComponent* AOwner);
  ~TMainMenu() override;

  // The form whose bar shows the menu (set by TForm::setMenu).
  TForm* getForm() const { return FForm; }
  // Opens title Index's menu and runs it until it closes (the way a click
  // on the title does); the item chosen, if any, has been clicked by then.
  TMenuItem* OpenMenu(Integer Index);
  // While a menu is open: its index, its window, and an item's rectangle in
  // the window's client coordinates; -1, nullptr, empty otherwise.
  Integer getOpenIndex() const { return FOpenIndex; }
  HWND getWindowHandle() const;
  TRect ItemBounds(Integer Index) const;
  // Closes the open menu without choosing.
  void CloseMenu();
  // A title's rectangle in the bar's client coordinates (empty when hidden).
  TRect TitleBounds(Integer Index) const;
  // The bar control (nullptr while no form shows the menu).
  TMenuBar* getBar() const { return FBar; }

 private:
  friend class TForm;
  friend class TMenuBar;
  TForm* FForm = nullptr;
  TMenuBar* FBar = nullptr;
  Integer FOpenIndex = -1;
  TPopupMenuWindow* FWindow = nullptr;
};
RILO_END_EXPORTS
