// Base of the font, pen and brush: a persistent object that announces its
// changes so that a canvas using it can re-select it.
#pragma once
#include "platform/Export.h"
RILO_BEGIN_EXPORTS

#include "platform/Types.h"
#include "platform/classes/Object.h"

class TGraphicsObject : public TPersistent {
 public:
  TNotifyEvent OnChange;

 protected:
  virtual void Changed() {
    if (OnChange) OnChange(this);
  }
};

RILO_END_EXPORTS
