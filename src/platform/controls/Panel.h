// TPanel: a container with bevelled edges and an optional caption.
#pragma once
#include "platform/Export.h"
RILO_BEGIN_EXPORTS

#include "platform/controls/Controls.h"

class TPanel : public TCustomControl {
 public:
  explicit TPanel(TComponent* AOwner);

  TBevelCut getBevelOuter() const { return FBevelOuter; }
  void setBevelOuter(TBevelCut Value);
  TBevelCut getBevelInner() const { return FBevelInner; }
  void setBevelInner(TBevelCut Value);
  Integer getBevelWidth() const { return FBevelWidth; }
  void setBevelWidth(Integer Value);
  // Space between the outer and the inner bevel.
  Integer getBorderWidth() const { return FBorderWidth; }
  void setBorderWidth(Integer Value);
  // bsSingle adds a one-pixel dark frame outside the bevels.
  TBorderStyle getBorderStyle() const { return FBorderStyle; }
  void setBorderStyle(TBorderStyle Value);
  TAlignment getAlignment() const { return FAlignment; }
  void setAlignment(TAlignment Value);

 protected:
  void Paint() override;
  void AdjustClientRect(TRect& Rect) override;

 private:
  void Changed();
  TBevelCut FBevelOuter = bvRaised;
  TBevelCut FBevelInner = bvNone;
  Integer FBevelWidth = 1;
  Integer FBorderWidth = 0;
  TBorderStyle FBorderStyle = bsNone;
  TAlignment FAlignment = taCenter;
};

RILO_END_EXPORTS
