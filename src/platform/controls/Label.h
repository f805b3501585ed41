// TLabel: text on its parent, with an accelerator that focuses another control.
#pragma once
#include "platform/Export.h"
RILO_BEGIN_EXPORTS

#include "platform/controls/Controls.h"

class TLabel : public TGraphicControl {
 public:
  explicit TLabel(TComponent* AOwner);

  TAlignment getAlignment() const { return FAlignment; }
  void setAlignment(TAlignment Value);
  TTextLayout getLayout() const { return FLayout; }
  void setLayout(TTextLayout Value);
  // AutoSize: the label takes the size of its text (the width stays when
  // WordWrap is on).
  Boolean getAutoSize() const { return FAutoSize; }
  void setAutoSize(Boolean Value);
  Boolean getWordWrap() const { return FWordWrap; }
  void setWordWrap(Boolean Value);
  // Transparent: the parent shows through instead of the label's colour.
  Boolean getTransparent() const { return FTransparent; }
  void setTransparent(Boolean Value);
  // '&' marks the accelerator unless false.
  Boolean getShowAccelChar() const { return FShowAccelChar; }
  void setShowAccelChar(Boolean Value);
  // The control that Alt and the accelerator focuses.
  TWinControl* getFocusControl() const { return FFocusControl; }
  void setFocusControl(TWinControl* Value);

  void Notification(TComponent* AComponent, TOperation Operation) override;
  // Sizes the label to its text when AutoSize (after caption or font changes).
  void AdjustBounds();
  // With AutoSize the text decides the size (the width too, unless WordWrap).
  void SetBounds(Integer ALeft, Integer ATop, Integer AWidth, Integer AHeight) override;

 protected:
  void Paint() override;
  void CMDialogChar(TMessage& Message);
  void CMFontChanged(TMessage& Message);
  void CMTextChanged(TMessage& Message);

 private:
  Cardinal Format() const;
  TAlignment FAlignment = taLeftJustify;
  TTextLayout FLayout = tlTop;
  Boolean FAutoSize = true;
  Boolean FWordWrap = false;
  Boolean FTransparent = false;
  Boolean FShowAccelChar = true;
  Boolean FAdjusting = false;
  TWinControl* FFocusControl = nullptr;
};

RILO_END_EXPORTS
