/*
 * Keeps one set of display attributes, packs its font part into a record's style byte and streams
 * it property by property. The setters skip equal values and otherwise store first and notify
 * after, so an OnChange handler reads the new state. Streaming in runs through those setters, so
 * one load can notify up to four times.
 */
#include "highlighters/HighlightInfo.h"

#include "platform/Exceptions.h"
#include "platform/SysUtils.h"
#include "platform/classes/Filer.h"
#include "text/Records.h"

namespace {

// Indexed by the TFontStyle ordinal, so the order here must follow that enumeration; both
// conversions cast the index straight to a style.
const char* const kStyleNames[] = {"fsBold", "fsItalic", "fsUnderline", "fsStrikeOut"};

}  // namespace

std::vector<std::string> FontStyleNames(TFontStyles Style) {
  std::vector<std::string> names;
  for (int i = 0; i < 4; ++i)
    if (Style.Contains(static_cast<TFontStyle>(i))) names.push_back(kStyleNames[i]);
  return names;
}

TFontStyles FontStylesFromNames(const std::vector<std::string>& Names) {
  TFontStyles s;
  for (const std::string& n : Names) {
    bool known = false;
    for (int i = 0; i < 4 && !known; ++i)
      if (SameText(n, kStyleNames[i])) {
        s.Include(static_cast<TFontStyle>(i));
        known = true;
      }
    // An unknown name aborts the whole conversion, so setStyle is not reached during streaming and
    // the former style stays.
    if (!known) throw EReadError("Invalid property value: \"" + n + "\" is not a font style");
  }
  return s;
}

THighlightInfo::THighlightInfo(Boolean AltFont, TFontStyles Style, TColor Background, TColor Foreground)
    : FAltFont(AltFont), FStyle(Style), FBackground(Background), FForeground(Foreground) {}

void THighlightInfo::Changed() {
  if (OnChange) OnChange(this);
}

void THighlightInfo::setAltFont(Boolean Value) {
  if (Value == FAltFont) return;
  FAltFont = Value;
  Changed();
}

void THighlightInfo::setStyle(TFontStyles Value) {
  if (Value == FStyle) return;
  FStyle = Value;
  Changed();
}

void THighlightInfo::setBackground(TColor Value) {
  if (Value == FBackground) return;
  FBackground = Value;
  Changed();
}

void THighlightInfo::setForeground(TColor Value) {
  if (Value == FForeground) return;
  FForeground = Value;
  Changed();
}

Byte THighlightInfo::RecordStyle() const {
  // An empty font style with AltFont gives 0x20, and without it 0.
  return static_cast<Byte>(FStyle.Bits_() | (FAltFont ? kStyleAltFont : 0));
}

void THighlightInfo::Assign(TPersistent* Source) {
  auto* src = dynamic_cast<THighlightInfo*>(Source);
  // A null Source also lands here, because dynamic_cast yields null for it.
  if (!src) return TPersistent::Assign(Source);
  if (src == this) return;
  // The fields are written directly, not through the setters, so the handler runs once and sees
  // all four values together.
  FAltFont = src->FAltFont;
  FStyle = src->FStyle;
  FBackground = src->FBackground;
  FForeground = src->FForeground;
  Changed();
}

void THighlightInfo::DefineProperties(TFiler* Filer) {
  Filer->DefineProperty(
      "AltFont", [this](TReader* R) { setAltFont(R->ReadBoolean()); },
      [this](TWriter* W) { W->WriteBoolean(FAltFont); }, true);
  Filer->DefineProperty(
      "Style", [this](TReader* R) { setStyle(FontStylesFromNames(R->ReadSet())); },
      [this](TWriter* W) { W->WriteSet(FontStyleNames(FStyle)); }, true);
  Filer->DefineProperty(
      "Background", [this](TReader* R) { setBackground(R->ReadInteger()); },
      [this](TWriter* W) { W->WriteInteger(FBackground); }, true);
  Filer->DefineProperty(
      "Foreground", [this](TReader* R) { setForeground(R->ReadInteger()); },
      [this](TWriter* W) { W->WriteInteger(FForeground); }, true);
}
