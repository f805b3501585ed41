/*
 * Builds a modal font dialog anew at each Execute, lets it edit a private copy of the component's
 * font, and copies the result back only on OK. Faces come from the screen's font list; sizes,
 * styles and colours come from fixed tables, and the order of the style and colour tables gives
 * list indexes their meaning. The controls are filled first and their handlers attached
 * afterwards. The handlers write into the shared copy and invalidate the sample, which paints from
 * it. The OK handler validates last and can keep the dialog open.
 */
#include "platform/controls/FontDialog.h"

#include <algorithm>
#include <cstring>
#include <memory>

#include "platform/Forms.h"
#include "platform/SysUtils.h"
#include "platform/controls/Button.h"
#include "platform/controls/CheckBox.h"
#include "platform/controls/ComboBox.h"
#include "platform/controls/Edit.h"
#include "platform/controls/GroupBox.h"
#include "platform/controls/Label.h"
#include "platform/controls/ListBox.h"
#include "platform/controls/MessageDialog.h"
#include "platform/controls/PaintBox.h"
#include "platform/gdi/Fonts.h"
#include "platform/gdi/Gdi.h"
#include "platform/graphics/Font.h"

namespace {

struct TNamedColor {
  TColor Color;
  const char* Name;
};

// The colour combo is filled in this order, so an index there is an index here. The loop in
// Execute that looks up the current colour counts 16 entries, so a change in length must be made
// there too.
const TNamedColor kColors[] = {
    {clBlack, "Black"},   {clMaroon, "Maroon"}, {clGreen, "Green"},   {clOlive, "Olive"},     {clNavy, "Navy"},
    {clPurple, "Purple"}, {clTeal, "Teal"},     {clGray, "Gray"},     {clSilver, "Silver"},   {clRed, "Red"},
    {clLime, "Lime"},     {clYellow, "Yellow"}, {clBlue, "Blue"},     {clFuchsia, "Fuchsia"}, {clAqua, "Aqua"},
    {clWhite, "White"},
};

const Integer kSizes[] = {8, 9, 10, 11, 12, 14, 16, 18, 20, 22, 24, 26, 28, 36, 48, 72};
// The index is a bit pattern: 2 for bold plus 1 for italic, so 3 is "Bold Italic". StyleIndex and
// UpdateStyle in Execute both depend on this order.
const char* const kStyles[] = {"Regular", "Italic", "Bold", "Bold Italic"};

}  // namespace

TFontDialog::TFontDialog(TComponent* AOwner) : TCommonDialog(AOwner), FFont(new TFont) {}

TFontDialog::~TFontDialog() { delete FFont; }

// Copies into the font this dialog owns, so the caller keeps its own object; null leaves the
// current font as it is.
void TFontDialog::setFont(TFont* Value) {
  if (Value) FFont->Assign(Value);
}

Boolean TFontDialog::Execute() {
  using namespace DialogParts;
  std::unique_ptr<TForm> Form(NewForm(getTitle().empty() ? "Font" : getTitle(), 430, 300));
  TForm* F = Form.get();
  // What the dialog edits, shown in the sample as it changes.
  auto Choice = std::make_shared<TFont>();
  // Edits go to this copy, so Cancel leaves FFont as it was. The handlers share it through the
  // captured pointer.
  Choice->Assign(FFont);

  auto* FaceLabel = Add<TLabel>(F, "FaceLabel", "&Font:", 8, 8, 100, 13);
  auto* FaceEdit = Add<TEdit>(F, "FaceEdit", "", 8, 24, 170, 21);
  auto* FaceList = Add<TListBox>(F, "FaceList", "", 8, 46, 170, 106);
  FaceLabel->setFocusControl(FaceEdit);
  auto* StyleLabel = Add<TLabel>(F, "StyleLabel", "Font st&yle:", 186, 8, 100, 13);
  auto* StyleEdit = Add<TEdit>(F, "StyleEdit", "", 186, 24, 110, 21);
  // This box only mirrors the list, so it is read-only and out of the tab order; the style label
  // focuses the list instead.
  StyleEdit->setReadOnly(true);
  StyleEdit->setTabStop(false);
  auto* StyleList = Add<TListBox>(F, "StyleList", "", 186, 46, 110, 106);
  StyleLabel->setFocusControl(StyleList);
  auto* SizeLabel = Add<TLabel>(F, "SizeLabel", "&Size:", 304, 8, 50, 13);
  auto* SizeEdit = Add<TEdit>(F, "SizeEdit", "", 304, 24, 50, 21);
  auto* SizeList = Add<TListBox>(F, "SizeList", "", 304, 46, 50, 106);
  SizeLabel->setFocusControl(SizeEdit);
  auto* Ok = Add<TButton>(F, "OkButton", "OK", 362, 24, 60, 25);
  Ok->setDefault(true);
  Ok->setModalResult(mrOk);
  auto* Cancel = Add<TButton>(F, "CancelButton", "Cancel", 362, 54, 60, 25);
  Cancel->setCancel(true);
  Cancel->setModalResult(mrCancel);
  auto* Effects = Add<TGroupBox>(F, "EffectsGroup", "Effects", 8, 160, 170, 124);
  auto* Strike = Add<TCheckBox>(Effects, "StrikeOutCheck", "Stri&keout", 10, 22, 140, 17);
  auto* Under = Add<TCheckBox>(Effects, "UnderlineCheck", "&Underline", 10, 44, 140, 17);
  auto* ColorLabel = Add<TLabel>(Effects, "ColorLabel", "&Color:", 10, 70, 60, 13);
  auto* Colors = Add<TComboBox>(Effects, "ColorCombo", "", 10, 88, 150, 21);
  Colors->setStyle(csDropDownList);
  ColorLabel->setFocusControl(Colors);
  // Even when hidden, the boxes hold the font's strikeout and underline and UpdateStyle goes on
  // reading them, so picking another style keeps both.
  Effects->setVisible(FOptions.Contains(fdEffects));
  auto* SampleGroup = Add<TGroupBox>(F, "SampleGroup", "Sample", 186, 160, 236, 124);
  auto* Sample = Add<TPaintBox>(SampleGroup, "Sample", "", 8, 20, 220, 96);

  // The lists.
  TStrings* Faces = Screen->getFonts();
  for (Integer I = 0; I < Faces->Count(); ++I) {
    if (FOptions.Contains(fdFixedPitchOnly)) {
      LOGFONTA L;
      std::strncpy(L.lfFaceName, Faces->Strings(I).c_str(), LF_FACESIZE - 1);
      L.lfHeight = -12;
      if (RealiseFont(L)->Metrics.tmPitchAndFamily & TMPF_FIXED_PITCH) continue;  // set: variable pitch
    }
    FaceList->getItems()->Add(Faces->Strings(I));
  }
  for (const char* S : kStyles) StyleList->getItems()->Add(S);
  for (Integer S : kSizes) {
    // A limit of 0 is off. With a minimum of 10 and no maximum, 8 and 9 are left out and the list
    // starts at 10.
    if ((FMinFontSize > 0 && S < FMinFontSize) || (FMaxFontSize > 0 && S > FMaxFontSize)) continue;
    SizeList->getItems()->Add(IntToStr(S));
  }
  for (const TNamedColor& C : kColors) Colors->getItems()->Add(C.Name);

  // Setting the controls from a font; a flag keeps their events out meanwhile.
  auto Filling = std::make_shared<bool>(false);
  auto StyleIndex = [](TFontStyles S) {
    return (S.Contains(TFontStyle::fsBold) ? 2 : 0) + (S.Contains(TFontStyle::fsItalic) ? 1 : 0);
  };
  *Filling = true;
  FaceEdit->setText(Choice->getName());
  for (Integer I = 0; I < FaceList->Count(); ++I)
    if (SameText(FaceList->getItems()->Strings(I), Choice->getName())) FaceList->setItemIndex(I);
  StyleList->setItemIndex(StyleIndex(Choice->getStyle()));
  StyleEdit->setText(kStyles[StyleIndex(Choice->getStyle())]);
  SizeEdit->setText(IntToStr(Choice->getSize()));
  // A size that is not listed, such as 13, stays in the edit box with no row selected.
  const Integer SizeAt = SizeList->getItems()->IndexOf(IntToStr(Choice->getSize()));
  if (SizeAt >= 0) SizeList->setItemIndex(SizeAt);
  Strike->setChecked(Choice->getStyle().Contains(TFontStyle::fsStrikeOut));
  Under->setChecked(Choice->getStyle().Contains(TFontStyle::fsUnderline));
  Integer ColorAt = -1;
  // Compared as RGB, so a system colour matches a table entry of the same value. Without a match
  // the index stays -1 and the font keeps its colour until the user picks one.
  for (Integer I = 0; I < 16; ++I)
    if (ColorToRGB(kColors[I].Color) == ColorToRGB(Choice->getColor())) ColorAt = I;
  Colors->setItemIndex(ColorAt);
  *Filling = false;

  // Rebuilds the whole style set from the list and both boxes instead of toggling one flag. No
  // selected row counts as Regular; row 3 has both bits set and gives bold and italic.
  auto UpdateStyle = [=](TObject*) {
    if (*Filling) return;
    TFontStyles S;
    const Integer I = std::max(StyleList->getItemIndex(), 0);
    if (I & 2) S.Include(TFontStyle::fsBold);
    if (I & 1) S.Include(TFontStyle::fsItalic);
    if (Strike->getChecked()) S.Include(TFontStyle::fsStrikeOut);
    if (Under->getChecked()) S.Include(TFontStyle::fsUnderline);
    Choice->setStyle(S);
    StyleEdit->setText(kStyles[I]);
    Sample->Invalidate();
  };
  StyleList->OnClick = UpdateStyle;
  Strike->OnClick = UpdateStyle;
  Under->OnClick = UpdateStyle;
  // The flag is up around setText so that FaceEdit's OnChange does not search the list and move
  // the selection to another face with the same beginning. As that handler is skipped, the name is
  // set here.
  FaceList->OnClick = [=](TObject*) {
    if (*Filling || FaceList->getItemIndex() < 0) return;
    *Filling = true;
    FaceEdit->setText(FaceList->getItems()->Strings(FaceList->getItemIndex()));
    *Filling = false;
    Choice->setName(FaceEdit->getText());
    Sample->Invalidate();
  };
  FaceEdit->OnChange = [=](TObject*) {
    if (*Filling) return;
    // The first face that begins with what is typed.
    const std::string Typed = FaceEdit->getText();
    for (Integer I = 0; I < FaceList->Count(); ++I) {
      const std::string& S = FaceList->getItems()->Strings(I);
      // Only as many characters as were typed are compared. Empty text therefore matches the first
      // row, but the check below keeps the font's name in that case.
      if (S.size() >= Typed.size() && AnsiCompareText(S.substr(0, Typed.size()), Typed) == 0) {
        FaceList->setItemIndex(I);
        break;
      }
    }
    // A name that matches no row is still taken; only OK with fdForceFontExist refuses it.
    if (!Typed.empty()) Choice->setName(Typed);
    Sample->Invalidate();
  };
  // Writes only the edit box; its OnChange passes the size on to Choice.
  SizeList->OnClick = [=](TObject*) {
    if (*Filling || SizeList->getItemIndex() < 0) return;
    SizeEdit->setText(SizeList->getItems()->Strings(SizeList->getItemIndex()));
  };
  // Half-typed text or a size outside 1 to 1638 is ignored, so the sample keeps the last valid
  // size while the user types. Refusing it is left to OK.
  SizeEdit->OnChange = [=](TObject*) {
    Integer Size = 0;
    if (TryStrToInt(Trim(SizeEdit->getText()), Size) && Size > 0 && Size <= 1638) {
      Choice->setSize(Size);
      const Integer At = SizeList->getItems()->IndexOf(IntToStr(Size));
      if (At >= 0 && !*Filling) SizeList->setItemIndex(At);
      Sample->Invalidate();
    }
  };
  Colors->OnChange = [=](TObject*) {
    if (Colors->getItemIndex() >= 0) Choice->setColor(kColors[Colors->getItemIndex()].Color);
    Sample->Invalidate();
  };
  Sample->OnPaint = [=](TObject*) {
    TCanvas* C = Sample->getCanvas();
    C->getBrush()->setColor(clWindow);
    C->FillRect(TRect(0, 0, Sample->getWidth(), Sample->getHeight()));
    C->setFont(Choice.get());
    // The text is drawn with a clear brush over the fill above; the solid style is put back for
    // the next paint.
    C->getBrush()->setStyle(bsClear);
    RECT R(0, 0, Sample->getWidth(), Sample->getHeight());
    DrawText(C->getHandle(), "AaBbYyZz", -1, &R, DT_SINGLELINE | DT_CENTER | DT_VCENTER | DT_NOPREFIX);
    C->getBrush()->setStyle(bsSolid);
  };
  Ok->OnClick = [=, this](TObject*) {
    Integer Size = 0;
    const std::string Typed = Trim(SizeEdit->getText());
    // The button carries mrOk, which would close the dialog, so the form's result is set back to
    // mrNone before focus goes to the box to correct.
    auto Refuse = [&](const std::string& Message, TWinControl* Where) {
      MessageDlg(Message, mtWarning, TMsgDlgButtons{mbOK});
      F->setModalResult(mrNone);
      Where->SetFocus();
    };
    if (!TryStrToInt(Typed, Size) || Size <= 0 || Size > 1638) {
      Refuse("Size must be a number.", SizeEdit);
      return;
    }
    // The message fills in a limit that is not set: with a minimum of 10 and no maximum, a size of
    // 8 is answered with "between 10 and 1638".
    if ((FMinFontSize > 0 && Size < FMinFontSize) || (FMaxFontSize > 0 && Size > FMaxFontSize)) {
      Refuse(Format("Size must be between %d and %d points.", FMinFontSize > 0 ? FMinFontSize : 1,
                    FMaxFontSize > 0 ? FMaxFontSize : 1638),
             SizeEdit);
      return;
    }
    if (FOptions.Contains(fdForceFontExist) && FaceList->getItems()->IndexOf(FaceEdit->getText()) < 0) {
      Refuse("There is no font with that name.\nChoose a font from the list of fonts.", FaceEdit);
      return;
    }
    // Name, style and colour are already in Choice from the handlers; the checked size completes
    // it.
    Choice->setSize(Size);
  };
  F->setActiveControl(FaceEdit);

  // Every return destroys the form through its unique_ptr, so the choice is taken from Choice and
  // not from the controls.
  if (RunModal(F) != mrOk) return false;
  FFont->Assign(Choice.get());
  return true;
}
