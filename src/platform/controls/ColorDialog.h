// TColorDialog: choosing a colour from swatches or by its red, green and
// blue parts, with a row of custom colours the program can keep.
//
// The basic swatches and the custom ones are grids: a click or the arrow
// keys choose a swatch; typing into the Red, Green and Blue boxes (0 to
// 255) makes the colour; "Add to Custom Colors" puts it in the next custom
// swatch. CustomColors holds lines "ColorA=RRGGBB" .. "ColorP=RRGGBB"
// (hexadecimal, red first). On OK a part that is not a number from 0 to 255
// is refused with a message; otherwise Color is the colour chosen.
//
// Named controls: "BasicColors", "CustomColorGrid", "RedEdit", "GreenEdit",
// "BlueEdit", "Preview", "AddCustomButton", "OkButton", "CancelButton".
#pragma once
#include "platform/Export.h"
RILO_BEGIN_EXPORTS

#include "platform/controls/CommonDialog.h"

enum TColorDialogOption : Byte { cdFullOpen, cdPreventFullOpen, cdShowHelp, cdSolidColor, cdAnyColor };
using TColorDialogOptions = TSet<TColorDialogOption, uint8_t>;

class TColorDialog : public TCommonDialog {
 public:
  explicit TColorDialog(TComponent* AOwner);
  ~TColorDialog() override;

  Boolean Execute() override;
  TColor getColor() const { return FColor; }
  void setColor(TColor Value) { FColor = Value; }
  TStrings* getCustomColors() const { return FCustomColors; }
  void setCustomColors(TStrings* Value);
  TColorDialogOptions getOptions() const { return FOptions; }
  void setOptions(TColorDialogOptions Value) { FOptions = Value; }

  // The 48 basic swatches, row by row.
  static const TColor BasicColors[48];

 private:
  TColor FColor = clBlack;
  TStringList* FCustomColors;
  TColorDialogOptions FOptions;
};

RILO_END_EXPORTS
