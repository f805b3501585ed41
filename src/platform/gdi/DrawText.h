// Formatted text in a rectangle: alignment, word wrapping, tabs, accelerator
// prefixes and ellipses, with the font, colours and background mode of the DC.
#pragma once
#include "platform/Export.h"
RILO_BEGIN_EXPORTS

#include "platform/gdi/GdiTypes.h"

constexpr Cardinal DT_TOP = 0x0000;
constexpr Cardinal DT_LEFT = 0x0000;
constexpr Cardinal DT_CENTER = 0x0001;
constexpr Cardinal DT_RIGHT = 0x0002;
constexpr Cardinal DT_VCENTER = 0x0004;
constexpr Cardinal DT_BOTTOM = 0x0008;
constexpr Cardinal DT_WORDBREAK = 0x0010;
constexpr Cardinal DT_SINGLELINE = 0x0020;
constexpr Cardinal DT_EXPANDTABS = 0x0040;
constexpr Cardinal DT_NOCLIP = 0x0100;
constexpr Cardinal DT_EXTERNALLEADING = 0x0200;
constexpr Cardinal DT_CALCRECT = 0x0400;
constexpr Cardinal DT_NOPREFIX = 0x0800;
constexpr Cardinal DT_END_ELLIPSIS = 0x8000;
constexpr Cardinal DT_HIDEPREFIX = 0x00100000;

// Draws Count characters (-1: up to the terminating zero) into Rect and
// returns the height of the text drawn (0 on failure).
//   - Lines break at CR, LF and CR LF unless DT_SINGLELINE; with DT_WORDBREAK
//     they also break between words that would pass the right edge (a word
//     longer than the whole width stays on a line of its own).
//   - DT_LEFT, DT_CENTER, DT_RIGHT place each line; DT_VCENTER and DT_BOTTOM
//     place a single line (DT_SINGLELINE) vertically.
//   - '&' underlines the next character and is not drawn ("&&" draws one
//     '&'), unless DT_NOPREFIX; DT_HIDEPREFIX drops the underline.
//   - DT_EXPANDTABS expands tabs to every eighth average character width.
//   - DT_END_ELLIPSIS ends a line that does not fit with "...".
//   - DT_CALCRECT draws nothing: Rect's right and bottom become the extent of
//     the text (the width stays with DT_WORDBREAK unless a word is wider).
//   - Unless DT_NOCLIP, nothing is drawn outside Rect.
Integer DrawTextA(HDC DC, const char* Text, Integer Count, RECT* Rect, Cardinal Format);
inline Integer DrawText(HDC DC, const char* Text, Integer Count, RECT* Rect, Cardinal Format) {
  return DrawTextA(DC, Text, Count, Rect, Format);
}

// The dotted rectangle that shows the keyboard focus (drawn by inverting, so
// drawing it twice removes it).
bool DrawFocusRect(HDC DC, const RECT* Rect);

RILO_END_EXPORTS
