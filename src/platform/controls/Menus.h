// Menu items and the pop-up menu.
//
// A TMenuItem holds its sub-items (owned: freeing an item frees them). A
// caption of "-" makes a separator; '&' marks the accelerator letter and is
// not drawn ("&&" draws one '&').
//
// TPopupMenu::Popup shows the items in a window of their own at a screen
// point and runs a message loop until an item is chosen (by the mouse or by
// the arrow keys and Enter), Escape is pressed, the mouse is pressed outside,
// or no input can arrive any more (headless, nothing queued). The chosen
// item's OnClick runs after the window has gone.
#pragma once
#include "platform/Export.h"
RILO_BEGIN_EXPORTS

#include <string>
#include <vector>

#include "platform/Classes.h"
#include "platform/controls/Controls.h"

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

  // Fires OnClick when enabled.
  virtual void Click();
  TNotifyEvent OnClick;

 private:
  std::string FCaption;
  Boolean FEnabled = true;
  Boolean FChecked = false;
  Boolean FVisible = true;
  std::vector<TMenuItem*> FItems;
  TMenuItem* FParent = nullptr;
};

class TPopupMenuWindow;

class TPopupMenu : public TComponent {
 public:
  explicit TPopupMenu(TComponent* AOwner);
  ~TPopupMenu() override;

  TMenuItem* Items() const { return FItems; }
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
  TMenuItem* FItems;
  Boolean FAutoPopup = true;
  TComponent* FPopupComponent = nullptr;
  TPopupMenuWindow* FWindow = nullptr;
};

RILO_END_EXPORTS
