// The look of the standard controls: edges, button faces, captions, focus
// rectangles, check marks and arrows, drawn on a canvas in the system colours.
#pragma once
#include "platform/Export.h"
RILO_BEGIN_EXPORTS

#include <string>

#include "platform/controls/ControlTypes.h"
#include "platform/graphics/Canvas.h"

// A frame Width pixels wide: top and left in TopColor, bottom and right in
// BottomColor; Rect shrinks by the frame.
void Frame3D(TCanvas* Canvas, TRect& Rect, TColor TopColor, TColor BottomColor, Integer Width);
// A panel's bevel (raised, lowered or a plain space); Rect shrinks by it.
void DrawBevel(TCanvas* Canvas, TRect& Rect, TBevelCut Cut, Integer Width);
// The sunken two-pixel edge around edits, lists and boxes; Rect shrinks by it.
void DrawSunkenEdge(TCanvas* Canvas, TRect& Rect);
// A push button's face: raised, or pressed in; a default button has a dark
// outline. Rect shrinks to the face's inside.
void DrawButtonFace(TCanvas* Canvas, TRect& Rect, Boolean Down, Boolean IsDefault, Boolean Flat = false);
// Caption text with its accelerator underlined (DT_ flags of DrawText);
// greyed and embossed when not Enabled. The canvas font is used as it is.
void DrawCaption(TCanvas* Canvas, const TRect& Rect, const std::string& Caption, Cardinal Format, Boolean Enabled);
// The dotted focus rectangle.
void DrawFocusBox(TCanvas* Canvas, const TRect& Rect);
// A small filled triangle in Box: 0 up, 1 down, 2 left, 3 right.
void DrawArrow(TCanvas* Canvas, const TRect& Box, Integer Direction, Boolean Enabled);
// A tick inside Box in Color.
void DrawTick(TCanvas* Canvas, const TRect& Box, TColor Color);

RILO_END_EXPORTS
