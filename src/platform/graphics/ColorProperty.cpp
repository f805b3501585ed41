/*
 * Translates colours to and from their names and uses this to store colour properties through a
 * TFiler. Both directions search the one table kColorNames, by value when writing and by name when
 * reading. The DefineColorProperty overload with a default only works out whether there is
 * something to store, then hands over to the one that registers the reader and writer callbacks.
 */
#include "platform/graphics/ColorProperty.h"

#include "platform/Exceptions.h"
#include "platform/SysUtils.h"
#include "platform/classes/Filer.h"
#include "platform/graphics/Colors.h"

namespace {

struct TColorName {
  TColor Color;
  const char* Name;
};

// Plain colours first: where two names share a value (clSilver and clLtGray,
// clGray and clDkGray) the first one is written.
constexpr TColorName kColorNames[] = {
    {clBlack, "clBlack"}, {clMaroon, "clMaroon"}, {clGreen, "clGreen"}, {clOlive, "clOlive"},
    {clNavy, "clNavy"}, {clPurple, "clPurple"}, {clTeal, "clTeal"}, {clGray, "clGray"},
    {clSilver, "clSilver"}, {clRed, "clRed"}, {clLime, "clLime"}, {clYellow, "clYellow"},
    {clBlue, "clBlue"}, {clFuchsia, "clFuchsia"}, {clAqua, "clAqua"}, {clLtGray, "clLtGray"},
    {clDkGray, "clDkGray"}, {clWhite, "clWhite"}, {clMoneyGreen, "clMoneyGreen"}, {clSkyBlue, "clSkyBlue"},
    {clCream, "clCream"}, {clMedGray, "clMedGray"}, {clNone, "clNone"}, {clDefault, "clDefault"},
    {clScrollBar, "clScrollBar"}, {clBackground, "clBackground"}, {clActiveCaption, "clActiveCaption"},
    {clInactiveCaption, "clInactiveCaption"}, {clMenu, "clMenu"}, {clWindow, "clWindow"},
    {clWindowFrame, "clWindowFrame"}, {clMenuText, "clMenuText"}, {clWindowText, "clWindowText"},
    {clCaptionText, "clCaptionText"}, {clActiveBorder, "clActiveBorder"}, {clInactiveBorder, "clInactiveBorder"},
    {clAppWorkSpace, "clAppWorkSpace"}, {clHighlight, "clHighlight"}, {clHighlightText, "clHighlightText"},
    {clBtnFace, "clBtnFace"}, {clBtnShadow, "clBtnShadow"}, {clGrayText, "clGrayText"}, {clBtnText, "clBtnText"},
    {clInactiveCaptionText, "clInactiveCaptionText"}, {clBtnHighlight, "clBtnHighlight"},
    {cl3DDkShadow, "cl3DDkShadow"}, {cl3DLight, "cl3DLight"}, {clInfoText, "clInfoText"}, {clInfoBk, "clInfoBk"},
    {clHotLight, "clHotLight"}, {clGradientActiveCaption, "clGradientActiveCaption"},
    {clGradientInactiveCaption, "clGradientInactiveCaption"}, {clMenuHighlight, "clMenuHighlight"},
    {clMenuBar, "clMenuBar"},
};

}  // namespace

bool ColorToIdent(TColor Color, std::string& Ident) {
  // The first match wins, so 0xC0C0C0 gives clSilver although clLtGray has the same value. Ident
  // is left untouched when nothing matches.
  for (const TColorName& N : kColorNames)
    if (N.Color == Color) {
      Ident = N.Name;
      return true;
    }
  return false;
}

bool IdentToColor(const std::string& Ident, TColor& Color) {
  for (const TColorName& N : kColorNames)
    if (SameText(Ident, N.Name)) {
      // Aliases are accepted here: clLtGray is read as 0xC0C0C0 and would be written back as
      // clSilver.
      Color = N.Color;
      return true;
    }
  return false;
}

void DefineColorProperty(TFiler* Filer, const std::string& Name, std::function<TColor()> Get,
                         std::function<void(TColor)> Set, TColor Default) {
  // Get has to be called before it is moved from in the next statement. The result must stay a
  // bool, since the argument type picks the other overload; a TColor would call this one again.
  const bool HasData = Get() != Default;
  DefineColorProperty(Filer, Name, std::move(Get), std::move(Set), HasData);
}

void DefineColorProperty(TFiler* Filer, const std::string& Name, std::function<TColor()> Get,
                         std::function<void(TColor)> Set, bool HasData) {
  // The callbacks capture copies of Get and Set, so they do not depend on the lifetime of this
  // function's parameters.
  Filer->DefineProperty(
      Name,
      [Set](TReader* R) {
        // The kind of the next value tells the two stored forms apart before anything is consumed
        // as the wrong type.
        if (R->NextValue() == vaIdent) {
          const std::string Ident = R->ReadIdent();
          TColor Color = 0;
          // An unknown name throws before Set is called, so the property keeps its former value.
          if (!IdentToColor(Ident, Color))
            throw EReadError("Invalid property value: \"" + Ident + "\" is not a colour");
          Set(Color);
        } else {
          Set(R->ReadInteger());
        }
      },
      [Get](TWriter* W) {
        // The colour is fetched when the writer runs, not when the property is defined. Red is
        // written as clRed; 0x123456 has no name and goes out as the integer 1193046.
        std::string Ident;
        if (ColorToIdent(Get(), Ident))
          W->WriteIdent(Ident);
        else
          W->WriteInteger(Get());
      },
      HasData);
}
