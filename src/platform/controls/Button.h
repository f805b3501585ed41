// Push buttons: TButton, and TBitBtn with a picture and standard kinds.
//
// A click (mouse released over the button, Space released while it has the
// focus, Enter while it has the focus or is the form's default button,
// Escape when it is the cancel button, its accelerator) sets the form's
// ModalResult to the button's and then fires OnClick, which may set it
// back to mrNone to keep the form open.
#pragma once
#include "platform/Export.h"
RILO_BEGIN_EXPORTS

#include "platform/controls/Controls.h"
#include "platform/forms/Form.h"

class TBitmap;

class TButton : public TCustomControl {
 public:
  explicit TButton(TComponent* AOwner);
  ~TButton() override;

  Boolean getDefault() const { return FDefault; }
  void setDefault(Boolean Value);
  Boolean getCancel() const { return FCancel; }
  void setCancel(Boolean Value) { FCancel = Value; }
  TModalResult getModalResult() const { return FModalResult; }
  void setModalResult(TModalResult Value) { FModalResult = Value; }
  // Clicks the button as a person would (nothing when it is disabled or hidden).
  void Click() override;
  // Down while the mouse or the Space key holds it.
  Boolean Pressed() const { return FPressed; }

 protected:
  void Paint() override;
  // The picture left of the caption (TBitBtn); nothing for a plain button.
  virtual void PaintGlyph(TCanvas* Canvas, TRect& Content);
  virtual Integer GlyphWidth() { return 0; }
  virtual Integer GlyphSpacing() { return 4; }
  void MouseDown(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) override;
  void MouseMove(TShiftState Shift, Integer X, Integer Y) override;
  void MouseUp(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) override;
  void KeyDown(Word& Key, TShiftState Shift) override;
  void KeyUp(Word& Key, TShiftState Shift) override;
  void WindowFocusIn() override;
  void WindowFocusOut() override;
  void CMDialogKey(TMessage& Message);
  void CMDialogChar(TMessage& Message);
  void CMFocusChanged(TMessage& Message);
  // The button the form's Enter goes to: the focused button, else the default one.
  Boolean Active() const;

 private:
  void SetPressed(Boolean Value);
  Boolean FDefault = false;
  Boolean FCancel = false;
  TModalResult FModalResult = mrNone;
  Boolean FPressed = false;
  Boolean FMouseDown = false;
  Boolean FSpaceDown = false;
};

enum TBitBtnKind : Byte { bkCustom, bkHelp, bkOK, bkCancel, bkAbort, bkRetry, bkIgnore, bkYes, bkNo, bkClose, bkAll };

class TBitBtn : public TButton {
 public:
  explicit TBitBtn(TComponent* AOwner);
  ~TBitBtn() override;

  // A standard kind sets the caption, the modal result, Default and Cancel,
  // and draws the kind's picture; bkClose closes the form when clicked.
  TBitBtnKind getKind() const { return FKind; }
  void setKind(TBitBtnKind Value);
  // A picture of the button's own (empty: the kind's picture, if any). Its
  // bottom-left pixel's colour is transparent.
  TBitmap* getGlyph() const { return FGlyph; }
  void setGlyph(TBitmap* Value);
  // Pixels between the picture and the caption.
  Integer getSpacing() const { return FSpacing; }
  void setSpacing(Integer Value);
  void Click() override;

 protected:
  void PaintGlyph(TCanvas* Canvas, TRect& Content) override;
  Integer GlyphWidth() override;
  Integer GlyphSpacing() override { return FSpacing; }

 private:
  TBitBtnKind FKind = bkCustom;
  TBitmap* FGlyph;
  Integer FSpacing = 4;
};

RILO_END_EXPORTS
