// TCheckBox and TRadioButton: a box or a circle with a caption to its right.
//
// A check box toggles on a click, on Space and on its accelerator (with
// AllowGrayed it runs unchecked, checked, greyed). A radio button is checked
// by a click, Space, its accelerator or the arrow keys, which move to the
// next radio button of the same parent; checking one unchecks the other
// radio buttons of its parent. Only the checked radio button of a group is
// a tab stop. OnClick fires whenever the state changes, also when the
// program sets it (a radio button's when it becomes checked).
#pragma once
#include "platform/Export.h"
RILO_BEGIN_EXPORTS

#include <algorithm>

#include "platform/controls/Controls.h"

enum TCheckBoxState : Byte { cbUnchecked, cbChecked, cbGrayed };

class TButtonControl : public TCustomControl {
 public:
  explicit TButtonControl(TComponent* AOwner);

 protected:
  void Paint() override;
  virtual void PaintMark(TCanvas* Canvas, const TRect& Box) = 0;
  void MouseDown(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) override;
  void KeyUp(Word& Key, TShiftState Shift) override;
  void WindowFocusIn() override;
  void WindowFocusOut() override;
  void CMDialogChar(TMessage& Message);
  // What a click, Space or the accelerator does.
  virtual void Toggle() = 0;
  // A click of the mouse toggles (the state change fires OnClick).
  void Click() override { Toggle(); }
  static constexpr Integer MarkSize = 13;
};

class TCheckBox : public TButtonControl {
 public:
  explicit TCheckBox(TComponent* AOwner);

  Boolean getChecked() const { return FState == cbChecked; }
  void setChecked(Boolean Value) { setState(Value ? cbChecked : cbUnchecked); }
  TCheckBoxState getState() const { return FState; }
  void setState(TCheckBoxState Value);
  Boolean getAllowGrayed() const { return FAllowGrayed; }
  void setAllowGrayed(Boolean Value) { FAllowGrayed = Value; }
  // As a person's click: the next state, then OnClick.
  void Toggle() override;

 protected:
  void PaintMark(TCanvas* Canvas, const TRect& Box) override;

 private:
  TCheckBoxState FState = cbUnchecked;
  Boolean FAllowGrayed = false;
};

class TRadioButton : public TButtonControl {
 public:
  explicit TRadioButton(TComponent* AOwner);

  Boolean getChecked() const { return FChecked; }
  void setChecked(Boolean Value);
  // As a person's click: checks it (OnClick when that changed anything).
  void Toggle() override;

 protected:
  void PaintMark(TCanvas* Canvas, const TRect& Box) override;
  void KeyDown(Word& Key, TShiftState Shift) override;
  void WMGetDlgCode(TMessage& Message);

 private:
  Boolean FChecked = false;
};

RILO_END_EXPORTS
