// THighlightInfo: one set of display attributes (alternate font, font style,
// background and foreground colour) that a highlighter gives to everything it
// marks of one kind. The owning highlighter sets OnChange to hear of changes.
#pragma once
#include "platform/Export.h"
RILO_BEGIN_EXPORTS

#include <string>
#include <vector>

#include "platform/Classes.h"

// The attribute set of the extended highlighters (the HTML and Object
// Pascal highlighters' published sets are of this class).
class THighlightInfo : public TPersistent {
 public:
  THighlightInfo() = default;
  THighlightInfo(Boolean AltFont, TFontStyles Style, TColor Background, TColor Foreground);

  Boolean getAltFont() const { return FAltFont; }
  void setAltFont(Boolean Value);
  TFontStyles getStyle() const { return FStyle; }
  void setStyle(TFontStyles Value);
  TColor getBackground() const { return FBackground; }
  void setBackground(TColor Value);
  TColor getForeground() const { return FForeground; }
  void setForeground(TColor Value);

  // The style byte of a dynamic record: the font styles, 0x20 with AltFont.
  Byte RecordStyle() const;

  // From another THighlightInfo: the four values, then OnChange once.
  void Assign(TPersistent* Source) override;
  // AltFont, Style, Background and Foreground, always stored.
  void DefineProperties(TFiler* Filer) override;

  // Called after a setter or Assign changed a value.
  TNotifyEvent OnChange;

 private:
  void Changed();

  Boolean FAltFont = false;
  TFontStyles FStyle;
  TColor FBackground = -1;
  TColor FForeground = -1;
};

// Form-file helpers shared by the attribute sets: a font-style set spelled as
// identifiers, "( fsBold fsItalic )".
std::vector<std::string> FontStyleNames(TFontStyles Style);
TFontStyles FontStylesFromNames(const std::vector<std::string>& Names);

RILO_END_EXPORTS
