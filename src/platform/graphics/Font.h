// TFont: the logical font of a control or canvas.
//
// Height and Size describe one value: Height = -Size * PixelsPerInch / 72
// (rounded), negative = character height in pixels, positive = cell height.
// Setting either updates the other; PixelsPerInch keeps Height and changes
// what Size reads. Assign keeps the destination's PixelsPerInch: between
// fonts of different resolutions it carries the Size over. Handle() realises the font lazily and is re-created after
// any change that affects the glyphs (Color is not one of them).
#pragma once
#include "platform/Export.h"
RILO_BEGIN_EXPORTS

#include <string>

#include "platform/gdi/GdiTypes.h"
#include "platform/graphics/Colors.h"
#include "platform/graphics/GraphicsObject.h"

enum TFontPitch : Byte { fpDefault = 0, fpVariable = 1, fpFixed = 2 };
using TFontCharset = Byte;

class TFont : public TGraphicsObject {
 public:
  TFont();
  ~TFont() override;

  void Assign(TPersistent* Source) override;
  // Form files keep Name, Height, Style, Color, Pitch and Charset, each when it
  // differs from a new font's.
  void DefineProperties(TFiler* Filer) override;

  const std::string& getName() const { return FName; }
  void setName(const std::string& Value);
  Integer getSize() const;
  void setSize(Integer Value);
  Integer getHeight() const { return FHeight; }
  void setHeight(Integer Value);
  Integer getPixelsPerInch() const { return FPixelsPerInch; }
  void setPixelsPerInch(Integer Value);
  TFontStyles getStyle() const { return FStyle; }
  void setStyle(TFontStyles Value);
  TColor getColor() const { return FColor; }
  void setColor(TColor Value);
  TFontPitch getPitch() const { return FPitch; }
  void setPitch(TFontPitch Value);
  TFontCharset getCharset() const { return FCharset; }
  void setCharset(TFontCharset Value);

  // The GDI font; owned by this object (do not delete it).
  HFONT Handle();
  HFONT getHandle() { return Handle(); }
  // The LOGFONT the handle is made from.
  LOGFONTA LogFont() const;

 private:
  void GlyphsChanged();

  std::string FName = "Arial";
  Integer FHeight = -11;
  Integer FPixelsPerInch = 96;
  TFontStyles FStyle;
  TColor FColor = clWindowText;
  TFontPitch FPitch = fpDefault;
  TFontCharset FCharset = DEFAULT_CHARSET;
  HFONT FHandle = nullptr;
};

// Win32 MulDiv: Number * Numerator / Denominator rounded half away from zero,
// -1 when Denominator is 0.
Integer MulDiv(Integer Number, Integer Numerator, Integer Denominator);

RILO_END_EXPORTS
