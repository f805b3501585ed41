// Hints: the small yellow window that shows a control's Hint while the mouse
// is over it (when its ShowHint and the application's ShowHint are on).
//
// It shows as soon as the mouse comes onto the control, just below the
// pointer, and goes when the mouse moves onto another control, a button is
// pressed or a key is struck. A hint "short|long" shows its short part; the
// long part goes to Application's Hint and OnHint (for a status line), for
// every control with a Hint, whether it shows hints or not.
#pragma once
#include "platform/Export.h"
RILO_BEGIN_EXPORTS

#include <string>

#include "platform/controls/Controls.h"

class THintWindow : public TCustomControl {
 public:
  explicit THintWindow(TComponent* AOwner);
  // Shows Text with its top-left corner at a screen point.
  void ActivateHint(TPoint ScreenPoint, const std::string& Text);
  void ReleaseHint();

 protected:
  void CreateParams(TCreateParams& Params) override;
  void Paint() override;
};

// The part of a hint before '|', and the part after it (the whole hint when
// there is no '|').
std::string GetShortHint(const std::string& Hint);
std::string GetLongHint(const std::string& Hint);

RILO_END_EXPORTS
