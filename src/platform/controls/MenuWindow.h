// The window of an open menu (a pop-up menu or a menu bar's drop-down) and
// its message loop; private to the controls folder.
//
// Invariant: Rows has one rectangle per item of the menu (empty for a hidden
// one), in client coordinates, stacked from the top; Hover is -1 or the index
// of an enabled, visible item that is not a separator.
#pragma once
#include "platform/Export.h"
RILO_BEGIN_EXPORTS

#include <functional>
#include <vector>

#include "platform/controls/Controls.h"
#include "platform/controls/Menus.h"

class TPopupMenuWindow : public TCustomControl {
 public:
  explicit TPopupMenuWindow(TMenuItem* AItems);

  // Makes the (hidden) window, measures the rows and places it at the
  // screen point (moved to stay on the screen).
  void Build(Integer X, Integer Y);
  // Shows it and runs its loop: keys go to the menu, everything else is
  // dispatched as usual. Returns the item chosen (not clicked yet), nullptr
  // when the menu closed without a choice.
  TMenuItem* Run();
  void Key(Word Vk);

  std::vector<TRect> Rows;
  Integer Hover = -1;
  Boolean Closed = false;
  TMenuItem* Chosen = nullptr;

  // A menu bar's drop-down: the title under a screen point (-1 for none) and
  // the title this menu belongs to. When the menu closes for another title,
  // SwitchTo is that title (Left and Right: Step is -1 or 1).
  std::function<Integer(TPoint)> TitleAt;
  Integer Title = -1;
  Integer SwitchTo = -1;
  Integer Step = 0;

 protected:
  void CreateParams(TCreateParams& Params) override;
  void Paint() override;

 private:
  static constexpr Integer Margin = 20;
  static constexpr Integer Gap = 24;  // between the caption and the shortcut
  bool Selectable(Integer I) const;
  Integer RowAt(TPoint P) const;
  void SetHover(Integer I);
  void MoveHover(Integer Step);
  void Choose(Integer I);
  void WMMenuMouse(TMessage& M);
  void SetMenuFont(TCanvas* C) const;

  TMenuItem* FItems;
  Integer FShortCutLeft = 0;
};

RILO_END_EXPORTS
