// TFontDialog: choosing a font's face, style, size, effects and colour.
//
// Execute shows the dialog with Font's settings and, on OK, assigns the
// choice to Font. Typing into the face box selects the first face of the
// list that begins with what is typed; the sample shows the choice as it is
// made. A size that is not a number, or lies outside MinFontSize ..
// MaxFontSize (when either is set), and (fdForceFontExist) a face that is
// not in the list are refused with a message; the dialog stays open.
//
// Named controls: "FaceEdit", "FaceList", "StyleList", "SizeEdit",
// "SizeList", "StrikeOutCheck", "UnderlineCheck", "ColorCombo", "Sample",
// "OkButton", "CancelButton".
#pragma once
#include "platform/Export.h"
RILO_BEGIN_EXPORTS

#include "platform/controls/CommonDialog.h"

class TFont;

enum TFontDialogOption : Byte {
  fdAnsiOnly, fdTrueTypeOnly, fdEffects, fdFixedPitchOnly, fdForceFontExist, fdNoFaceSel, fdNoOEMFonts,
  fdNoSimulations, fdNoSizeSel, fdNoStyleSel, fdNoVectorFonts, fdShowHelp, fdWysiwyg, fdLimitSize, fdScalableOnly,
  fdApplyButton
};
using TFontDialogOptions = TSet<TFontDialogOption, uint32_t>;

class TFontDialog : public TCommonDialog {
 public:
  explicit TFontDialog(TComponent* AOwner);
  ~TFontDialog() override;

  Boolean Execute() override;
  TFont* getFont() const { return FFont; }
  // Copies the font given.
  void setFont(TFont* Value);
  TFontDialogOptions getOptions() const { return FOptions; }
  void setOptions(TFontDialogOptions Value) { FOptions = Value; }
  // 0: no limit.
  Integer getMinFontSize() const { return FMinFontSize; }
  void setMinFontSize(Integer Value) { FMinFontSize = Value; }
  Integer getMaxFontSize() const { return FMaxFontSize; }
  void setMaxFontSize(Integer Value) { FMaxFontSize = Value; }

 private:
  TFont* FFont;
  TFontDialogOptions FOptions{fdEffects};
  Integer FMinFontSize = 0;
  Integer FMaxFontSize = 0;
};

RILO_END_EXPORTS
