// Measuring and drawing text with the font selected into a DC.
//
// Characters are single bytes of code page 1252. A run measures as the sum of
// the font's advances (a table lookup per byte, no kerning), plus the
// justification extra of the break characters (spaces) that SetTextJustification
// set up; drawing places every glyph at exactly those advances, so measuring
// and drawing agree to the pixel.
#pragma once
#include "platform/Export.h"
RILO_BEGIN_EXPORTS

#include "platform/gdi/GdiTypes.h"

// Width and height of Count characters. With no DC, nullptr text or a
// negative count the size is {0, 0} and the result false.
bool GetTextExtentPoint32A(HDC DC, const char* Text, Integer Count, SIZE* Size);
bool GetTextExtentPointA(HDC DC, const char* Text, Integer Count, SIZE* Size);
bool GetTextMetricsA(HDC DC, TEXTMETRICA* Metrics);
inline bool GetTextMetrics(HDC DC, TEXTMETRICA* Metrics) { return GetTextMetricsA(DC, Metrics); }
// Advances of the characters First..Last (inclusive) into Widths.
bool GetCharWidthA(HDC DC, Cardinal First, Cardinal Last, Integer* Widths);
bool GetCharWidth32A(HDC DC, Cardinal First, Cardinal Last, Integer* Widths);

// Justification: BreakExtra pixels are spread over the next BreakCount spaces
// measured or drawn: each gets BreakExtra div BreakCount, and the first
// BreakExtra mod BreakCount of them one pixel more. Drawing consumes the spaces
// (a line drawn in several calls continues the spread); measuring does not.
// (0, 0) or a count <= 0 switches justification off.
bool SetTextJustification(HDC DC, Integer BreakExtra, Integer BreakCount);

// Draws Count characters. Position: (X, Y), or the current position with
// TA_UPDATECP (which then advances by the drawn width); the vertical reference
// is the top, the baseline or the bottom of the cell (TA_TOP, TA_BASELINE,
// TA_BOTTOM). With OPAQUE background mode the cells are filled with the
// background colour first. ETO_OPAQUE fills Rect with the background colour,
// ETO_CLIPPED clips the text to Rect. Dx, when given, holds each character's
// advance and replaces the font's advances and the justification.
bool ExtTextOutA(HDC DC, Integer X, Integer Y, Cardinal Options, const RECT* Rect, const char* Text,
                 Cardinal Count, const Integer* Dx);
bool TextOutA(HDC DC, Integer X, Integer Y, const char* Text, Integer Count);
inline bool ExtTextOut(HDC DC, Integer X, Integer Y, Cardinal Options, const RECT* Rect, const char* Text,
                       Cardinal Count, const Integer* Dx) {
  return ExtTextOutA(DC, X, Y, Options, Rect, Text, Count, Dx);
}
inline bool TextOut(HDC DC, Integer X, Integer Y, const char* Text, Integer Count) {
  return TextOutA(DC, X, Y, Text, Count);
}
inline bool GetTextExtentPoint32(HDC DC, const char* Text, Integer Count, SIZE* Size) {
  return GetTextExtentPoint32A(DC, Text, Count, Size);
}

RILO_END_EXPORTS
