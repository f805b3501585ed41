// The layout layer's share of the memo: construction, fonts and measuring,
// and the vertical mapping between window y and display lines.
#include "layout/LayoutMemo.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "layout/FontSwitch.h"

TRiloLayoutMemo::TRiloLayoutMemo(TComponent* AOwner) : TRiloHighlightMemo(AOwner) {
  FAltFont = new TFont();
  // Until the window measures the font, a line is as high as the font asks.
  if (getFont()) FLineHeight = std::abs(getFont()->getHeight()) + 1;
}

TRiloLayoutMemo::~TRiloLayoutMemo() {
  delete FAltFont;
  FAltFont = nullptr;
}

Byte TRiloLayoutMemo::AttrToExtFontStyles(Byte Static, Byte Dyn) const {
  if (Dyn & kDynStyled) {
    // Strike-out together with highlight in a dynamic style asks for the special
    // underline (bit 7) instead of either.
    if ((Dyn & (kStyleStrikeOut | kStyleHighlight)) == (kStyleStrikeOut | kStyleHighlight)) return Dyn & 0xA7;
    return Dyn & 0x3F;
  }
  const Byte fontBits = getFont() ? getFont()->getStyle().Bits_() : 0;
  return static_cast<Byte>(Static ^ fontBits);
}

void TRiloLayoutMemo::SetupLogFontStyle(LOGFONTA& LogFont, Byte Styles) const {
  TFont* font = (Styles & kStyleAltFont) ? FAltFont : getFont();
  LogFont = LOGFONTA();
  if (!font) return;
  LogFont.lfHeight = font->getHeight();
  // A printer or preview canvas has its own resolution: character heights
  // are given in its pixels.
  if (FDrawCanvas && LogFont.lfHeight < 0 && font->getPixelsPerInch() > 0)
    LogFont.lfHeight = LogFont.lfHeight * FDrawCanvas->getFont()->getPixelsPerInch() / font->getPixelsPerInch();
  std::strncpy(LogFont.lfFaceName, font->getName().c_str(), LF_FACESIZE - 1);
  LogFont.lfWidth = 0;
  LogFont.lfEscapement = 0;
  LogFont.lfOrientation = 0;
  LogFont.lfWeight = (Styles & kStyleBold) ? FW_BOLD : FW_NORMAL;
  LogFont.lfItalic = (Styles & kStyleItalic) ? 1 : 0;
  LogFont.lfUnderline = (Styles & kStyleUnderline) ? 1 : 0;
  LogFont.lfStrikeOut = (Styles & kStyleStrikeOut) ? 1 : 0;
  LogFont.lfCharSet = font->getCharset();
  LogFont.lfQuality = DEFAULT_QUALITY;
  LogFont.lfOutPrecision = OUT_DEFAULT_PRECIS;
  LogFont.lfClipPrecision = CLIP_DEFAULT_PRECIS;
  switch (font->getPitch()) {
    case fpVariable: LogFont.lfPitchAndFamily = VARIABLE_PITCH; break;
    case fpFixed: LogFont.lfPitchAndFamily = FIXED_PITCH; break;
    default: LogFont.lfPitchAndFamily = DEFAULT_PITCH; break;
  }
}

Integer TRiloLayoutMemo::RunWidth(HDC DC, PCChar Text, Integer Count) const {
  // One extent call never gets more than the output chunk, so that no single
  // measurement exceeds the 16-bit coordinate range of the device.
  const Integer chunk = FOutputChunk > 0 ? FOutputChunk : 1;
  Integer width = 0;
  while (Count > 0) {
    const Integer n = Count < chunk ? Count : chunk;
    SIZE size;
    if (GetTextExtentPoint32A(DC, Text, n, &size)) width += size.cx;
    Text += n;
    Count -= n;
  }
  return width;
}

void TRiloLayoutMemo::MeasureStyledSpace(HDC DC) {
  SIZE one, two;
  if (GetTextExtentPointA(DC, " ", 1, &one) && GetTextExtentPointA(DC, "  ", 2, &two)) {
    FStyledSpace = two.cx - one.cx;
    FOverhang = 2 * one.cx - two.cx;
  } else {
    FStyledSpace = 1;
    FOverhang = 0;
  }
}

const TRiloLayoutMemo::TStyleMetrics& TRiloLayoutMemo::StyleMetrics(HDC DC, Integer Key) {
  TStyleMetrics& m = FStyleMetrics[Key];
  if (m.Valid) return m;
  const Byte styles = static_cast<Byte>((Key & 0x0F) | ((Key & 0x10) << 1));
  LOGFONTA lf;
  SetupLogFontStyle(lf, styles);
  HFONT font = CreateFontIndirectA(&lf);
  HGDIOBJ old = SelectObject(DC, font);
  MeasureStyledSpace(DC);
  m.Space = FStyledSpace;
  m.Overhang = FOverhang;
  if (!GetCharWidthA(DC, 0, 255, m.Advance))
    for (Integer& a : m.Advance) a = 0;
  SelectObject(DC, old);
  DeleteObject(font);
  for (int c = 0; c < 256; ++c)
    m.Packed[c] = static_cast<uint32_t>(m.Advance[c]) | (uint64_t(c == ' ') << 32) |
                  (uint64_t(IsStyleCode(static_cast<Char>(c))) << 48) | (uint64_t(c == 9) << 56);
  m.Valid = true;
  return m;
}

Integer TRiloLayoutMemo::TabUnit() const {
  const Integer unit = FTabStops * FSpaceWidth;
  // TabStops of 0 or below would make every tab stop coincide: a tab then
  // advances one pixel.
  return unit > 0 ? unit : 1;
}

Integer TRiloLayoutMemo::NextTabStop(Integer X) const {
  const Integer unit = TabUnit();
  const Integer q = X >= 0 ? X / unit : -((-X + unit - 1) / unit);
  return (q + 1) * unit;
}

void TRiloLayoutMemo::MeasureFontMetrics() {
  TFont* font = getFont();
  if (!font) return;
  HDC screen = nullptr;
  TCanvas* canvas = nullptr;
  TCanvas scratch;
  if (HandleAllocated() && FCanvas) {
    canvas = FCanvas;
  } else {
    screen = FMeasureDC ? nullptr : CreateScreenDC();
    scratch.setHandle(FMeasureDC ? FMeasureDC : screen);
    canvas = &scratch;
  }
  canvas->setFont(font);
  // Measuring through the canvas selects its font into the DC first.
  const Integer space = canvas->TextWidth(" ");
  TEXTMETRICA tm;
  const bool ok = GetTextMetricsA(canvas->Handle(), &tm);
  scratch.setHandle(nullptr);
  if (screen) DeleteDC(screen);
  if (!ok) return;

  if (FAutoLineHeight) FLineHeight = tm.tmHeight + 1;
  // The baseline stays inside a line even when a fixed LineHeight is smaller
  // than the font.
  const Integer bound = tm.tmHeight - tm.tmInternalLeading - tm.tmDescent;
  Integer baseline = FLineHeight - tm.tmDescent - 1;
  if (baseline < bound) {
    baseline = FLineHeight - tm.tmInternalLeading;
    if (baseline < bound) baseline = FLineHeight;
  }
  FBaselineOffset = baseline;
  FVisibleLines = FLineHeight > 0 ? getClientHeight() / FLineHeight + 1 : 1;
  FSpaceWidth = space;
  FOutputChunk = 16384 / (tm.tmMaxCharWidth > 0 ? tm.tmMaxCharWidth : 1);
}

void TRiloLayoutMemo::setMeasureDC(HDC DC, Integer Width) {
  FMeasureDC = DC;
  FMeasureWidth = Width;
}

void TRiloLayoutMemo::FormatWithDC(HDC DC, Integer Width) {
  setMeasureDC(DC, Width);
  if (DC) {
    // Tab unit and output chunk of this DC, as a canvas pass measures them.
    TLayoutFontSwitch fonts(*this, DC);
    fonts.Select(AttrToExtFontStyles(0, 0));
    SIZE size;
    if (GetTextExtentPointA(DC, " ", 1, &size)) FSpaceWidth = size.cx;
    TEXTMETRICA tm;
    if (GetTextMetricsA(DC, &tm) && tm.tmMaxCharWidth > 0) FOutputChunk = 16384 / tm.tmMaxCharWidth;
  }
  FWidestWidth = 0;
  FWidestLine = -1;
  HFONT oldFont = nullptr;  // stays nil: layout measures without changing the DC's font
  Integer line = 0;
  const Integer count = GetParCount();
  for (Integer i = 0; i < count; ++i) {
    ParInfo* par = GetParPtr(i);
    if (!par->StartStopParsed) ParseStartStopNow(i);
    Integer first = 0;
    Integer last = par->LineCount - 1;
    ReformatPar(DC, i == 0, Width, par, i, first, last, true, oldFont);
    line += par->LineCount;
  }
  if (DC && oldFont) {
    HGDIOBJ last = SelectObject(DC, oldFont);
    if (last && last != oldFont) DeleteObject(last);
  }
  FLayoutDC = nullptr;
  FLayoutStyle = -1;
  TotalLines = line;
  FBkgNext = count;
  FBkgLast = -1;
  InvalidateNavs(NavList, -1, count - 1);
}

Integer TRiloLayoutMemo::LinePos(Integer Index) {
  if (FLineHeight <= 0) return 0;
  // Far-away lines of a very tall text stay at the edge of the 32-bit range.
  const int64_t Y = int64_t(Index) * FLineHeight - FTopOrigin % FLineHeight;
  return static_cast<Integer>(std::clamp<int64_t>(Y, MinInt, MaxInt));
}

Integer TRiloLayoutMemo::LineNb(Integer Y) {
  if (FLineHeight <= 0) return 0;
  return (FTopOrigin % FLineHeight + Y) / FLineHeight;
}

Integer TRiloLayoutMemo::GetPar(Integer Offset) {
  FColNav->SetPos(Offset);
  return FColNav->GetParNb();
}
