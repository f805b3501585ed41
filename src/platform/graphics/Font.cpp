/*
 * Holds the description of a font and realises it as a GDI font when Handle() is first called.
 * Setters ignore an unchanged value; changes to the glyphs go through GlyphsChanged, which drops
 * the GDI font and then notifies, while colour and resolution changes only notify. Height is the
 * stored value and Size is computed from it with MulDiv. DefineProperties connects the same
 * setters to form files, so loading a font follows the same rules as setting it in code.
 */
#include "platform/graphics/Font.h"

#include <cstdlib>
#include <cstring>

#include "platform/Exceptions.h"
#include "platform/SysUtils.h"
#include "platform/classes/Filer.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/graphics/ColorProperty.h"

Integer MulDiv(Integer Number, Integer Numerator, Integer Denominator) {
  if (Denominator == 0) return -1;
  // The product is formed in 64 bits, where two 32-bit factors cannot overflow. Rounding works on
  // absolute values and the sign is put back afterwards: for -11 * 72 / 96, (792 + 48) / 96 gives
  // 8, hence -8.
  const int64_t P = static_cast<int64_t>(Number) * Numerator;
  int64_t Q = (std::llabs(P) + std::llabs(static_cast<int64_t>(Denominator)) / 2) / std::llabs(static_cast<int64_t>(Denominator));
  if ((P < 0) != (Denominator < 0)) Q = -Q;
  // A result that does not fit also returns -1, so callers cannot tell it from a zero denominator
  // or a true -1.
  if (Q > MaxInt || Q < MinInt) return -1;
  return static_cast<Integer>(Q);
}

TFont::TFont() = default;

TFont::~TFont() {
  if (FHandle) DeleteObject(FHandle);
}

void TFont::GlyphsChanged() {
  if (FHandle) {
    // The handle is cleared before Changed so that a listener asking for Handle() gets a font with
    // the new settings.
    DeleteObject(FHandle);
    FHandle = nullptr;
  }
  Changed();
}

void TFont::Assign(TPersistent* Source) {
  if (auto* F = dynamic_cast<TFont*>(Source)) {
    if (F == this) return;
    // A font keeps its own resolution: a screen font assigned to a printer
    // canvas's font keeps its point size and gets the printer's pixels.
    const Integer NewHeight =
        F->FPixelsPerInch == FPixelsPerInch ? F->FHeight : -MulDiv(F->getSize(), FPixelsPerInch, 72);
    // The comparison uses the converted height. An 8 point font of height -11 at 96 per inch
    // becomes -67 for a destination at 600.
    const bool Same = FName == F->FName && FHeight == NewHeight && FStyle == F->FStyle && FPitch == F->FPitch &&
                      FCharset == F->FCharset;
    const bool SameColor = FColor == F->FColor;
    if (Same && SameColor) return;
    FName = F->FName;
    FHeight = NewHeight;
    FStyle = F->FStyle;
    FPitch = F->FPitch;
    FCharset = F->FCharset;
    FColor = F->FColor;
    // A difference in colour alone keeps the GDI font. Either way all fields are set first and one
    // notification follows.
    if (Same)
      Changed();
    else
      GlyphsChanged();
    return;
  }
  TPersistent::Assign(Source);
}

void TFont::setName(const std::string& Value) {
  // An empty name is ignored, so the font keeps the face it had.
  if (Value.empty() || Value == FName) return;
  FName = Value;
  GlyphsChanged();
}

Integer TFont::getSize() const { return -MulDiv(FHeight, 72, FPixelsPerInch); }

// Sizes are positive and character heights negative, hence the minus: size 8 at 96 per inch gives
// -11, which getSize reads back as 8.
void TFont::setSize(Integer Value) { setHeight(-MulDiv(Value, FPixelsPerInch, 72)); }

void TFont::setHeight(Integer Value) {
  if (Value == FHeight) return;
  FHeight = Value;
  GlyphsChanged();
}

void TFont::setPixelsPerInch(Integer Value) {
  // The resolution is the divisor in getSize, so zero and negative values are refused. Height
  // stays as it is: -11 reads as size 8 at 96 per inch but as 11 at 72.
  if (Value <= 0 || Value == FPixelsPerInch) return;
  FPixelsPerInch = Value;
  Changed();
}

void TFont::setStyle(TFontStyles Value) {
  if (Value == FStyle) return;
  FStyle = Value;
  GlyphsChanged();
}

void TFont::setColor(TColor Value) {
  if (Value == FColor) return;
  FColor = Value;
  // The colour is not part of the LOGFONT; a canvas applies it with SetTextColor when it next
  // selects the font.
  Changed();
}

void TFont::setPitch(TFontPitch Value) {
  if (Value == FPitch) return;
  FPitch = Value;
  GlyphsChanged();
}

void TFont::setCharset(TFontCharset Value) {
  if (Value == FCharset) return;
  FCharset = Value;
  GlyphsChanged();
}

LOGFONTA TFont::LogFont() const {
  LOGFONTA L;
  L.lfHeight = FHeight;
  L.lfWeight = FStyle.Contains(TFontStyle::fsBold) ? FW_BOLD : FW_NORMAL;
  L.lfItalic = FStyle.Contains(TFontStyle::fsItalic) ? 1 : 0;
  L.lfUnderline = FStyle.Contains(TFontStyle::fsUnderline) ? 1 : 0;
  L.lfStrikeOut = FStyle.Contains(TFontStyle::fsStrikeOut) ? 1 : 0;
  L.lfCharSet = FCharset;
  L.lfOutPrecision = OUT_DEFAULT_PRECIS;
  L.lfClipPrecision = CLIP_DEFAULT_PRECIS;
  L.lfQuality = DEFAULT_QUALITY;
  L.lfPitchAndFamily = FPitch == fpFixed ? FIXED_PITCH : FPitch == fpVariable ? VARIABLE_PITCH : DEFAULT_PITCH;
  std::strncpy(L.lfFaceName, FName.c_str(), LF_FACESIZE - 1);
  return L;
}

HFONT TFont::Handle() {
  if (!FHandle) {
    const LOGFONTA L = LogFont();
    FHandle = CreateFontIndirectA(&L);
  }
  return FHandle;
}

namespace {

// The position of a name is cast to TFontStyle, and in the next table to TFontPitch, so the order
// must follow the enums. The texts are stored in form files, so changing one makes older files
// unreadable.
const char* const kStyleNames[] = {"fsBold", "fsItalic", "fsUnderline", "fsStrikeOut"};
const char* const kPitchNames[] = {"fpDefault", "fpVariable", "fpFixed"};

}  // namespace

void TFont::DefineProperties(TFiler* Filer) {
  // A new font supplies the defaults to compare with, so changing a field's initial value in the
  // class also changes how files that omit it are read.
  const TFont Fresh;
  Filer->DefineString(
      "Name", [this] { return FName; }, [this](const std::string& V) { setName(V); }, Fresh.FName);
  Filer->DefineInteger(
      "Height", [this] { return FHeight; }, [this](Integer V) { setHeight(V); }, Fresh.FHeight);
  Filer->DefineProperty(
      "Style",
      [this](TReader* R) {
        // The names are collected into a local set first, so an unknown one throws with the style
        // untouched and a valid list causes at most one notification.
        TFontStyles S;
        for (const std::string& Name : R->ReadSet()) {
          bool Known = false;
          for (uint8_t I = 0; I < 4; ++I)
            if (SameText(Name, kStyleNames[I])) {
              S.Include(static_cast<TFontStyle>(I));
              Known = true;
            }
          if (!Known) throw EReadError("Invalid property value: \"" + Name + "\" is not a font style");
        }
        setStyle(S);
      },
      [this](TWriter* W) {
        std::vector<std::string> Names;
        for (uint8_t I = 0; I < 4; ++I)
          if (FStyle.Contains(static_cast<TFontStyle>(I))) Names.push_back(kStyleNames[I]);
        W->WriteSet(Names);
      },
      FStyle != Fresh.FStyle);
  DefineColorProperty(
      Filer, "Color", [this] { return FColor; }, [this](TColor V) { setColor(V); }, Fresh.FColor);
  // A pitch outside the table is written as fpDefault instead of indexing past its end.
  Filer->DefineIdent(
      "Pitch", [this] { return std::string(kPitchNames[FPitch > 2 ? 0 : FPitch]); },
      [this](const std::string& V) {
        for (Byte I = 0; I < 3; ++I)
          if (SameText(V, kPitchNames[I])) return setPitch(static_cast<TFontPitch>(I));
        throw EReadError("Invalid property value: \"" + V + "\" is not a font pitch");
      },
      kPitchNames[Fresh.FPitch]);
  Filer->DefineInteger(
      "Charset", [this] { return Integer(FCharset); },
      [this](Integer V) {
        // The range is checked before the cast, because 256 would otherwise wrap to 0 in a Byte.
        if (V < 0 || V > 255) throw EReadError("Invalid property value: a character set lies in 0..255");
        setCharset(static_cast<TFontCharset>(V));
      },
      Fresh.FCharset);
}
