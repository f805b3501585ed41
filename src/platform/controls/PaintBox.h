// TPaintBox: a windowless area that its OnPaint handler draws.
#pragma once
#include "platform/Export.h"
RILO_BEGIN_EXPORTS

#include "platform/controls/Controls.h"

class TPaintBox : public TGraphicControl {
 public:
  explicit TPaintBox(TComponent* AOwner);
  // Drawn on Canvas, in the box's own coordinates, clipped to the box and to
  // the part being repainted (Canvas->ClipRect()); the canvas starts with the
  // box's Font and a brush of its Color.
  TNotifyEvent OnPaint;

 protected:
  void Paint() override;
};

RILO_END_EXPORTS
