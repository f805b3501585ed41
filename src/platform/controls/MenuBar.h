// The bar that shows a main menu's titles at the top of its form.
#pragma once
#include "platform/Export.h"
RILO_BEGIN_EXPORTS

#include <vector>

#include "platform/controls/Controls.h"
#include "platform/controls/Menus.h"

class TMenuBar : public TCustomControl {
 public:
  // Owned by the menu; the form parents it.
  explicit TMenuBar(TMainMenu* AMenu);
  // A title's rectangle in client coordinates (empty when hidden or out of range).
  TRect TitleBounds(Integer Index);
  // The visible, enabled title under a client point, -1 for none.
  Integer TitleAt(TPoint P);
  static constexpr Integer BarHeight = 21;

 protected:
  void Paint() override;
  void MouseDown(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) override;

 private:
  void Measure();
  TMainMenu* FMenu;
  std::vector<TRect> FTitles;
};

RILO_END_EXPORTS
