// TGroupBox: a titled frame around a group of controls.
#pragma once
#include "platform/Export.h"
RILO_BEGIN_EXPORTS

#include "platform/controls/Controls.h"

class TGroupBox : public TCustomControl {
 public:
  explicit TGroupBox(TComponent* AOwner);

 protected:
  void Paint() override;
  // Below the title and inside the frame.
  void AdjustClientRect(TRect& Rect) override;
  // Its accelerator focuses the first control inside.
  void CMDialogChar(TMessage& Message);

 private:
  Integer TitleHeight();
};

RILO_END_EXPORTS
