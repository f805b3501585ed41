#include "platform/graphics/Font.h"

#include <cstdlib>
#include <cstring>

#include "platform/gdi/GdiObjects.h"

Integer MulDiv(Integer Number, Integer Numerator, Integer Denominator) {
  if (Denominator == 0) return -1;
  const int64_t P = static_cast<int64_t>(Number) * Numerator;
  int64_t Q = (std::llabs(P) + std::llabs(static_cast<int64_t>(Denominator)) / 2) / std::llabs(static_cast<int64_t>(Denominator));
  if ((P < 0) != (Denominator < 0)) Q = -Q;
  if (Q > MaxInt || Q < MinInt) return -1;
  return static_cast<Integer>(Q);
}

TFont::TFont() = default;

TFont::~TFont() {
  if (FHandle) DeleteObject(FHandle);
}

void TFont::GlyphsChanged() {
  if (FHandle) {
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
    if (Same)
      Changed();
    else
      GlyphsChanged();
    return;
  }
  TPersistent::Assign(Source);
}

void TFont::setName(const std::string& Value) {
  if (Value.empty() || Value == FName) return;
  FName = Value;
  GlyphsChanged();
}

Integer TFont::getSize() const { return -MulDiv(FHeight, 72, FPixelsPerInch); }

void TFont::setSize(Integer Value) { setHeight(-MulDiv(Value, FPixelsPerInch, 72)); }

void TFont::setHeight(Integer Value) {
  if (Value == FHeight) return;
  FHeight = Value;
  GlyphsChanged();
}

void TFont::setPixelsPerInch(Integer Value) {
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
