// TComboBox: a drop-down list of strings, with (csDropDown) or without
// (csDropDownList) a box to type into.
//
// The list opens on a click on the box (csDropDownList) or its button, on
// F4 and on Alt+Down, and then runs until it closes: a click on an item,
// Enter, Tab or F4 choose the item lit (the mouse and the arrow keys move
// it), Escape or a click outside closes without choosing. Closed, Up, Down,
// Page Up, Page Down, Home and End choose the neighbouring items directly
// and a typed character the next item beginning with it (csDropDownList).
// Choosing an item the user had not chosen fires OnClick, then OnChange;
// typing into the box fires OnChange. Setting ItemIndex or Text fires
// nothing. OnDropDown fires before the list opens, OnCloseUp after it closed.
#pragma once
#include "platform/Export.h"
RILO_BEGIN_EXPORTS

#include "platform/controls/Controls.h"

class TEdit;
class TComboList;

enum TComboBoxStyle : Byte { csDropDown, csDropDownList };

class TComboBox : public TCustomControl {
 public:
  explicit TComboBox(TComponent* AOwner);
  ~TComboBox() override;

  TStrings* getItems() const { return FItems; }
  void setItems(TStrings* Value);
  // -1 for none; ERangeError "List index out of bounds" past the end.
  Integer getItemIndex() const { return FItemIndex; }
  void setItemIndex(Integer Value);
  // The box's text; in csDropDownList the text of the chosen item.
  std::string getText() const;
  // csDropDownList: chooses the item with this text (case ignored), or
  // none; csDropDown: the box shows it (the item with this text, if any,
  // becomes ItemIndex).
  void setText(const std::string& Value);
  TComboBoxStyle getStyle() const { return FStyle; }
  void setStyle(TComboBoxStyle Value);
  // Items shown at once in the open list.
  Integer getDropDownCount() const { return FDropDownCount; }
  void setDropDownCount(Integer Value) { FDropDownCount = std::max(Value, 1); }
  Boolean getSorted() const;
  void setSorted(Boolean Value);
  // csDropDown: at most this many characters can be typed (0: no limit).
  Integer getMaxLength() const { return FMaxLength; }
  void setMaxLength(Integer Value);
  // The box of csDropDown (nullptr for csDropDownList).
  TEdit* getEdit() const { return FEdit; }

  // Opens the list and runs it until it closes (the way F4 does).
  void DropDown();
  Boolean getDroppedDown() const { return FList != nullptr; }
  // While the list is open: its window, the item lit, an item's rectangle in
  // the window's client coordinates; closing it, choosing the lit item or not.
  HWND getListHandle() const;
  Integer ListItemIndex() const;
  TRect ListItemRect(Integer Index) const;
  void CloseUp(Boolean Choose);
  // The button's rectangle in client coordinates.
  TRect ButtonRect() const;
  // True when the combo box or its box has the focus.
  Boolean Focused() const override;
  void SetFocus() override;

  TNotifyEvent OnChange;
  TNotifyEvent OnDropDown;
  TNotifyEvent OnCloseUp;

 protected:
  void CreateParams(TCreateParams& Params) override;
  void CreateHandle() override;
  void Paint() override;
  // OnClick means a choice by the user here, not any click of the mouse.
  void Click() override {}
  void Resize() override;
  void MouseDown(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) override;
  void KeyDown(Word& Key, TShiftState Shift) override;
  void KeyPress(Char& Key) override;
  void WindowFocusIn() override;
  void WindowFocusOut() override;
  void WMGetDlgCode(TMessage& Message);
  void WMSetFocusCombo(TMessage& Message);
  void WMMouseWheel(TMessage& Message);
  void CMFontChanged(TMessage& Message);
  virtual void Change();

 private:
  friend class TComboList;
  void ItemsChanged();
  void PlaceEdit();
  // The user chose Index: the text follows, OnClick and OnChange fire.
  void SelectByUser(Integer Index);
  Boolean HandleListKey(Word Key, TShiftState Shift);
  void EditChanged();

  TStringList* FItems;
  Integer FItemIndex = -1;
  TComboBoxStyle FStyle = csDropDown;
  Integer FDropDownCount = 8;
  Integer FMaxLength = 0;
  TEdit* FEdit = nullptr;
  TComboList* FList = nullptr;
  Boolean FListDone = false;
  Boolean FListChoose = false;
  Boolean FSilent = false;  // the program changes the box's text: no OnChange
};

RILO_END_EXPORTS
