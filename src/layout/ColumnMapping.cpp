// Column and pixel mapping: from a column of a display line to a window x and
// back, agreeing with layout and painting about widths, tabs, style codes and
// justification.
#include "layout/FontSwitch.h"
#include "layout/LayoutMemo.h"
#include "platform/win/Painting.h"

namespace {

// The dynamic-style walk of one display line: Index = number of records with
// Start <= the position reached, Next = Start of the following record.
struct TDynWalk {
  const ParInfo* Par;
  Integer Index = 0;
  Integer Next = MaxInt;

  TDynWalk(const ParInfo* P, Integer From) : Par(P) { AdvanceTo(From); }
  void AdvanceTo(Integer At) {
    while (Index < Par->DynCount && Par->Dyns[Index].Start <= At) ++Index;
    Next = Index < Par->DynCount ? Par->Dyns[Index].Start : MaxInt;
  }
  Byte Style() const {
    if (Index == 0) return Par->StartDynState ? Par->StartDynState->Style : 0;
    return Par->Dyns[Index - 1].Style;
  }
};

// Spreads the slack of a justified line over its stretched spaces: each gets
// Share, and the remainder is handed out by an accumulator started at half of it.
struct TJustifySpread {
  Integer Share = 0;
  Integer Rem = 0;
  Integer Acc = 0;
  Integer Count = 0;

  TJustifySpread(Boolean Justified, Integer Slack, Integer SpaceCount) {
    if (!Justified || SpaceCount <= 0) return;
    Count = SpaceCount;
    Share = Slack / Count;
    Rem = Slack % Count;
    Acc = Rem / 2;
  }
  // Extra pixels of the next stretched space; Strict: the remainder pixel only
  // once the accumulator exceeds the count (hit testing), else when it reaches it.
  Integer Next(bool Strict) {
    if (Count <= 0) return 0;
    Integer extra = Share;
    Acc += Rem;
    if (Strict ? Acc > Count : Acc >= Count) {
      ++extra;
      Acc -= Count;
    }
    return extra;
  }
};

}  // namespace

Integer TRiloLayoutMemo::MappingClientWidth() const {
  return FMeasureDC ? FMeasureWidth : getClientWidth();
}

Integer TRiloLayoutMemo::LineOrigin(const LineInfo& Line, Boolean& Justified) const {
  const Integer slack = MappingClientWidth() - FLeftMargin - FRightMargin - Line.TextWidth;
  Justified = FJustified && Line.JustifyStart < Line.Stop;
  if (Justified) return FLeftMargin;
  switch (FAlignment) {
    case taRightJustify: return FLeftMargin + slack;
    case taCenter: return FLeftMargin + slack / 2;
    default: return FLeftMargin;
  }
}

HDC TRiloLayoutMemo::AcquireMappingDC(TMappingDCSource& Source) {
  if (FMeasureDC) {
    Source = TMappingDCSource::mdMeasure;
    return FMeasureDC;
  }
  if (HandleAllocated()) {
    Source = TMappingDCSource::mdWindow;
    return GetDC(getHandle());
  }
  Source = TMappingDCSource::mdScreen;
  return CreateScreenDC();
}

void TRiloLayoutMemo::ReleaseMappingDC(HDC DC, TMappingDCSource Source) {
  if (!DC) return;
  if (Source == TMappingDCSource::mdWindow)
    ReleaseDC(getHandle(), DC);
  else if (Source == TMappingDCSource::mdScreen)
    DeleteDC(DC);
}

Integer TRiloLayoutMemo::ColPos(ParInfo* Par, Integer ParIndex, Integer LineIndex, Integer Col) {
  if (!Par) Par = GetParPtr(ParIndex);
  TLinesList lines;
  lines.Par = Par;
  const LineInfo line = *lines.GetLinesPointer(LineIndex);
  const PCChar text = Par->Text;
  const Boolean codes = FStaticFormat;

  TMappingDCSource source;
  HDC DC = AcquireMappingDC(source);
  Integer result = 0;
  {
    TLayoutFontSwitch fonts(*this, DC);
    Byte stat = line.StartStyle;
    TDynWalk dyn(Par, line.Start);
    auto selectFont = [&]() { fonts.Select(AttrToExtFontStyles(stat, dyn.Style())); };
    selectFont();

    Boolean justified;
    const Integer origin = LineOrigin(line, justified);
    TJustifySpread spread(justified,
                          MappingClientWidth() - FLeftMargin - FRightMargin - line.TextWidth, line.SpaceCount);

    const Integer end = Min(line.Stop, line.Start + Max(Col, 0));
    Integer x = 0;
    Integer extra = 0;
    Integer runStart = line.Start;
    Integer j = line.Start;
    auto isBreak = [&](Char c) { return c == 9 || (codes && IsStyleCode(c)); };
    while (j < end) {
      if (j >= dyn.Next) {
        x += RunWidth(DC, text + runStart, j - runStart);
        runStart = j;
        dyn.AdvanceTo(j);
        selectFont();
      }
      const Char c = text[j];
      if (isBreak(c)) {
        x += RunWidth(DC, text + runStart, j - runStart);
        while (j < end && isBreak(text[j])) {
          if (j >= dyn.Next) dyn.AdvanceTo(j);
          if (text[j] == 9)
            x = NextTabStop(x);
          else if (text[j] != kCodeHighlight)  // highlight changes no glyphs
            stat ^= StyleCodeBit(text[j]);
          ++j;
        }
        selectFont();
        runStart = j;
        continue;
      }
      if (justified && c == ' ' && j >= line.JustifyStart) extra += spread.Next(false);
      ++j;
    }
    x += RunWidth(DC, text + runStart, end - runStart);
    result = x - FDisplayLeft + extra + origin;

    // The overwrite caret is as wide as the character after the position.
    if (end < Par->Length && !(codes && IsStyleCode(text[end]))) {
      if (end >= dyn.Next) {
        dyn.AdvanceTo(end);
        selectFont();
      }
      SIZE size;
      if (GetTextExtentPointA(DC, text + end, 1, &size)) FCharWidthAtPos = size.cx;
    }
  }
  ReleaseMappingDC(DC, source);
  return result;
}

Integer TRiloLayoutMemo::ColNb(ParInfo* Par, Integer ParIndex, Integer LineIndex, Integer X, Boolean TabSnap) {
  if (!Par) Par = GetParPtr(ParIndex);
  TLinesList lines;
  lines.Par = Par;
  const LineInfo line = *lines.GetLinesPointer(LineIndex);
  const PCChar text = Par->Text;
  const Boolean codes = FStaticFormat;

  TMappingDCSource source;
  HDC DC = AcquireMappingDC(source);
  Integer column = -1;
  {
    TLayoutFontSwitch fonts(*this, DC);
    Byte stat = line.StartStyle;
    TDynWalk dyn(Par, line.Start);
    auto selectFont = [&]() { fonts.Select(AttrToExtFontStyles(stat, dyn.Style())); };
    selectFont();

    Boolean justified;
    Integer x0 = LineOrigin(line, justified);
    TJustifySpread spread(justified,
                          MappingClientWidth() - FLeftMargin - FRightMargin - line.TextWidth, line.SpaceCount);
    const Integer target = X + FDisplayLeft;
    Integer step = 0;
    Integer pairLength = 1;
    Integer f = line.Start;
    do {
      x0 += step;
      bool codesMet = false;
      while (codes && f < line.Stop && IsStyleCode(text[f])) {
        stat ^= StyleCodeBit(text[f]);
        ++column;
        ++f;
        codesMet = true;
      }
      const bool reached = f >= dyn.Next;
      if (codesMet || reached) {
        // A pair measured across a font change would mix two fonts.
        pairLength = 1;
        if (reached) dyn.AdvanceTo(f);
        selectFont();
      }
      if (f < line.Stop) {
        const Char c = text[f];
        if (c == 9) {
          step = NextTabStop(x0 - FLeftMargin) + FLeftMargin - x0;
        } else {
          // The advance of a character including its kerning with the one before.
          SIZE size;
          if (pairLength == 2) {
            SIZE before;
            GetTextExtentPointA(DC, text + f - 1, 2, &size);
            GetTextExtentPointA(DC, text + f - 1, 1, &before);
            step = size.cx - before.cx;
          } else {
            GetTextExtentPointA(DC, text + f, 1, &size);
            step = size.cx;
          }
          pairLength = 2;
          if (justified && c == ' ' && f >= line.JustifyStart) step += spread.Next(true);
        }
        ++f;
      }
      ++column;
    } while (f < line.Stop && target >= x0 + step / 2);
    // Past the middle of the last character: the boundary after it.
    if (target >= x0 + step / 2) ++column;
    if (TabSnap && column > 0 && target < x0) {
      const Integer before = line.Start + column - 1;
      if (before < Par->Length && text[before] == 9) --column;
    }
  }
  ReleaseMappingDC(DC, source);
  return column;
}
