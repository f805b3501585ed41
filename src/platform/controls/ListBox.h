// TListBox: a list of strings of which one can be selected.
//
// Up, Down, Page Up, Page Down, Home and End move the selection; a typed
// character selects the next item beginning with it; a click selects the
// item under the mouse (dragging follows the mouse), a double click fires
// OnDblClick; the wheel and the scroll bar scroll. Every change of the
// selection by the user fires OnClick; setting ItemIndex does not.
#pragma once
#include "platform/Export.h"
RILO_BEGIN_EXPORTS

#include <functional>

#include "platform/controls/Controls.h"

enum TListBoxStyle : Byte { lbStandard, lbOwnerDrawFixed };
enum TOwnerDrawStateItem : Byte { odSelected, odFocused, odDisabled };
using TOwnerDrawState = TSet<TOwnerDrawStateItem, uint8_t>;
using TDrawItemEvent = std::function<void(TWinControl* Control, Integer Index, TRect Rect, TOwnerDrawState State)>;

class TListBox : public TCustomControl {
 public:
  explicit TListBox(TComponent* AOwner);
  ~TListBox() override;

  TStrings* getItems() const { return FItems; }
  void setItems(TStrings* Value);
  Integer Count() const { return FItems->Count(); }
  void Clear();
  // -1: nothing selected. ERangeError "List index out of bounds" past the end.
  Integer getItemIndex() const { return FItemIndex; }
  void setItemIndex(Integer Value);
  Boolean getSelected(Integer Index) const { return Index == FItemIndex && Index >= 0; }
  // The first item shown.
  Integer getTopIndex() const { return FTopIndex; }
  void setTopIndex(Integer Value);
  // 0: from the font.
  Integer getItemHeight() const;
  void setItemHeight(Integer Value);
  Boolean getSorted() const;
  void setSorted(Boolean Value);
  TListBoxStyle getStyle() const { return FStyle; }
  void setStyle(TListBoxStyle Value);
  TBorderStyle getBorderStyle() const { return FBorderStyle; }
  void setBorderStyle(TBorderStyle Value);
  // The item at a client point; -1 (Existing) or the nearest (not Existing)
  // when no item is there.
  Integer ItemAtPos(TPoint Pos, Boolean Existing);
  TRect ItemRect(Integer Index);
  // How many whole items the client area shows.
  Integer VisibleItems();
  // Scrolls so that the selected item is shown.
  void ScrollIntoView();

  // lbOwnerDrawFixed: draws each item (the canvas is the list's).
  TDrawItemEvent OnDrawItem;

 protected:
  void CreateParams(TCreateParams& Params) override;
  void CreateHandle() override;
  void Paint() override;
  // OnClick means a choice by the user here, not any click of the mouse.
  void Click() override {}
  virtual void DrawItem(Integer Index, const TRect& Rect, TOwnerDrawState State);
  void KeyDown(Word& Key, TShiftState Shift) override;
  void KeyPress(Char& Key) override;
  void MouseDown(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) override;
  void MouseMove(TShiftState Shift, Integer X, Integer Y) override;
  void MouseUp(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) override;
  void WindowFocusIn() override;
  void WindowFocusOut() override;
  void Resize() override;
  void WMGetDlgCode(TMessage& Message);
  void WMVScroll(TMessage& Message);
  void WMMouseWheel(TMessage& Message);
  void CMFontChanged(TMessage& Message);
  // The user moved the selection to Index (OnClick when it changed).
  void SelectByUser(Integer Index);
  void UpdateScrollBar();
  Boolean FTracking = false;  // the left button is down over the list

 private:
  void ItemsChanged();
  TStringList* FItems;
  Integer FItemIndex = -1;
  Integer FTopIndex = 0;
  Integer FItemHeight = 0;
  TListBoxStyle FStyle = lbStandard;
  TBorderStyle FBorderStyle = bsSingle;
  Boolean FUpdatingBar = false;
};

RILO_END_EXPORTS
