// The vector forms of the drawing calls, used by Drawing.cpp, Blit.cpp and
// TextOutput.cpp when the DC is a vector DC; private to the gdi folder.
//
// All coordinates are logical. Shapes cover the same pixels as their raster
// forms: a rectangle [Left, Right) x [Top, Bottom), a one-pixel line the
// pixels from its start up to, not including, its end point.
#pragma once

#include <cstdint>

#include "platform/gdi/DcState.h"

struct TRealisedFont;

namespace VectorGdi {

void Line(HDC DC, TPoint From, TPoint To);
// Fills with a colour (no raster operation).
void Fill(HDC DC, const TRect& Rect, COLORREF Color);
void Invert(HDC DC, const TRect& Rect);
void EllipseShape(HDC DC, const TRect& Bounds);
// A block transfer onto a vector DC from an image DC (or none, for raster
// operations without a source). False for a raster operation that has no
// vector form or a source that is not an image.
bool Blit(HDC Dest, Integer X, Integer Y, Integer Width, Integer Height, HDC Source, Integer SrcX, Integer SrcY,
          Integer SrcWidth, Integer SrcHeight, Cardinal Rop);

// One ExtTextOut call, placed as the raster path places it.
struct TTextRun {
  const unsigned char* Text = nullptr;
  Integer Count = 0;
  const int64_t* PenX = nullptr;  // logical x of each character's origin
  const Integer* Advance = nullptr;  // each character's own advance (without justification)
  Integer Left = 0;                // logical x where the run starts
  Integer Width = 0;               // the run's width, justification included
  Integer Baseline = 0;            // logical y of the baseline
  Cardinal Options = 0;            // ETO_OPAQUE, ETO_CLIPPED
  const TRect* Rect = nullptr;
};
void Text(HDC DC, const TRealisedFont& Font, const TTextRun& Run);

}  // namespace VectorGdi

// Whether pixel Index (from the line's start) of a one-pixel styled pen is
// drawn; shared by the raster and the vector lines.
bool PenDashOn(int Style, int Index);
// The on and off lengths of a styled pen's dash pattern (Count 0 for solid).
struct TPenDash {
  int Count;
  int Len[6];
  int Period;
};
const TPenDash& PenDash(int Style);
