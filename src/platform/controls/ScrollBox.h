// TScrollBox: a container whose children can be larger than it, with
// scroll bars that move them.
//
// Invariant: a child's Left and Top are where it shows in the box's client
// area, so they change as the box scrolls; the position of a bar is how far
// the children have moved. With AutoScroll the ranges follow the children:
// the rightmost and lowest edge of any visible child, plus the bar's Margin,
// measured at position 0. The wheel scrolls vertically (Shift: horizontally).
#pragma once
#include "platform/Export.h"
RILO_BEGIN_EXPORTS

#include "platform/controls/Controls.h"

class TScrollBox;

class TControlScrollBar : public TPersistent {
 public:
  TControlScrollBar(TScrollBox* AControl, Integer ABar) : FControl(AControl), FBar(ABar) {}

  // 0 .. Range - the client size.
  Integer getPosition() const { return FPosition; }
  void setPosition(Integer Value);
  // The size of what is scrolled through; with AutoScroll set by the box.
  Integer getRange() const { return FRange; }
  void setRange(Integer Value);
  // Room kept after the last child when the range is computed.
  Integer getMargin() const { return FMargin; }
  void setMargin(Integer Value);
  // Pixels per arrow click.
  Integer getIncrement() const { return FIncrement; }
  void setIncrement(Integer Value) { FIncrement = std::max(Value, 1); }
  // The children follow the thumb while it is dragged (else when it is let go).
  Boolean getTracking() const { return FTracking; }
  void setTracking(Boolean Value) { FTracking = Value; }
  Boolean getVisible() const { return FVisible; }
  void setVisible(Boolean Value);
  // Whether the bar shows (the range exceeds the client size).
  Boolean IsScrollBarVisible() const;

 private:
  friend class TScrollBox;
  void Scroll(Integer Code, Integer Pos);
  Integer MaxPosition() const;
  TScrollBox* FControl;
  Integer FBar;
  Integer FPosition = 0;
  Integer FRange = 0;
  Integer FMargin = 0;
  Integer FIncrement = 8;
  Boolean FTracking = false;
  Boolean FVisible = true;
};

class TScrollBox : public TCustomControl {
 public:
  explicit TScrollBox(TComponent* AOwner);
  ~TScrollBox() override;

  TControlScrollBar* getHorzScrollBar() const { return FHorz; }
  TControlScrollBar* getVertScrollBar() const { return FVert; }
  Boolean getAutoScroll() const { return FAutoScroll; }
  void setAutoScroll(Boolean Value);
  TBorderStyle getBorderStyle() const { return FBorderStyle; }
  void setBorderStyle(TBorderStyle Value);
  // Moves every child by (DeltaX, DeltaY) pixels.
  void ScrollBy(Integer DeltaX, Integer DeltaY);
  // Scrolls as little as needed for the control to show whole (when it fits).
  void ScrollInView(TControl* AControl);
  // Computes the ranges again (AutoScroll) and updates the bars.
  void UpdateScrollBars();

 protected:
  void CreateParams(TCreateParams& Params) override;
  void CreateHandle() override;
  void Paint() override;
  void Resize() override;
  void AlignControls() override;
  void ChildBoundsChanged(TControl* Child) override;
  void WMHScroll(TMessage& Message);
  void WMVScroll(TMessage& Message);
  void WMMouseWheel(TMessage& Message);

 private:
  friend class TControlScrollBar;
  void ChildrenChanged();
  TControlScrollBar* FHorz;
  TControlScrollBar* FVert;
  Boolean FAutoScroll = true;
  TBorderStyle FBorderStyle = bsSingle;
  Boolean FUpdating = false;
};

RILO_END_EXPORTS
