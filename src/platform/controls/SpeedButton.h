// TSpeedButton: a windowless tool-bar button that can stay down.
//
// With GroupIndex 0 it only clicks. With a GroupIndex it stays down when
// clicked, and pressing it raises the other speed buttons of its parent in
// the same group; a down button comes up again when clicked only if
// AllowAllUp. Speed buttons never take the focus.
#pragma once
#include "platform/Export.h"
RILO_BEGIN_EXPORTS

#include "platform/controls/Controls.h"

class TBitmap;

class TSpeedButton : public TGraphicControl {
 public:
  explicit TSpeedButton(TComponent* AOwner);
  ~TSpeedButton() override;

  Integer getGroupIndex() const { return FGroupIndex; }
  void setGroupIndex(Integer Value);
  Boolean getDown() const { return FDown; }
  void setDown(Boolean Value);
  Boolean getAllowAllUp() const { return FAllowAllUp; }
  void setAllowAllUp(Boolean Value);
  // Flat: no edge until the mouse is over it.
  Boolean getFlat() const { return FFlat; }
  void setFlat(Boolean Value);
  // Its bottom-left pixel's colour is transparent.
  TBitmap* getGlyph() const { return FGlyph; }
  void setGlyph(TBitmap* Value);
  Integer getSpacing() const { return FSpacing; }
  void setSpacing(Integer Value);
  // As a click of the mouse: toggles within the group, then fires OnClick.
  void Click() override;
  // Down while the mouse holds it (whatever Down says).
  Boolean Pressed() const { return FPressed; }
  Boolean MouseInControl() const { return FMouseIn; }

 protected:
  void Paint() override;
  void MouseDown(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) override;
  void MouseMove(TShiftState Shift, Integer X, Integer Y) override;
  void MouseUp(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) override;
  void CMDialogChar(TMessage& Message);
  void CMMouseEnter(TMessage& Message);
  void CMMouseLeave(TMessage& Message);

 private:
  void RaiseOthers();
  Integer FGroupIndex = 0;
  Boolean FDown = false;
  Boolean FAllowAllUp = false;
  Boolean FFlat = false;
  Boolean FPressed = false;
  Boolean FDragging = false;
  Boolean FMouseIn = false;
  TBitmap* FGlyph;
  Integer FSpacing = 4;
};

RILO_END_EXPORTS
