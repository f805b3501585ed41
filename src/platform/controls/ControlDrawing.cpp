/*
 * Draws the edges, faces, captions and marks of controls in system colours. The edge routines
 * build on Frame3D, which draws one-pixel rings and shrinks the caller's rectangle, so successive
 * calls nest inwards and leave the area still to be filled. Pen and brush settings are generally
 * left changed for the next drawing; DrawCaption puts back the brush style and text colour it
 * found.
 */
#include "platform/controls/ControlDrawing.h"

#include <algorithm>

#include "platform/gdi/Gdi.h"
#include "platform/graphics/Colors.h"

void Frame3D(TCanvas* Canvas, TRect& Rect, TColor TopColor, TColor BottomColor, Integer Width) {
  TPen* P = Canvas->getPen();
  P->setWidth(1);
  P->setStyle(psSolid);
  // Stops early when the rectangle is used up, however wide the frame was meant to be.
  for (Integer I = 0; I < Width && !Rect.IsEmpty(); ++I) {
    const Integer L = Rect.Left, T = Rect.Top, R = Rect.Right - 1, B = Rect.Bottom - 1;
    P->setColor(TopColor);
    Canvas->MoveTo(L, B);
    Canvas->LineTo(L, T);
    Canvas->LineTo(R, T);
    P->setColor(BottomColor);
    Canvas->MoveTo(R, T);
    Canvas->LineTo(R, B);
    // LineTo leaves out its end point, so the stroke aims one pixel past the corner. In a 10 by 10
    // rectangle at 0 it runs from 9 to -1 and colours 9 down to 0.
    Canvas->LineTo(L - 1, B);
    Rect = TRect(Rect.Left + 1, Rect.Top + 1, Rect.Right - 1, Rect.Bottom - 1);
  }
}

void DrawBevel(TCanvas* Canvas, TRect& Rect, TBevelCut Cut, Integer Width) {
  switch (Cut) {
    case bvRaised: Frame3D(Canvas, Rect, clBtnHighlight, clBtnShadow, Width); break;
    case bvLowered: Frame3D(Canvas, Rect, clBtnShadow, clBtnHighlight, Width); break;
    case bvSpace: Rect = TRect(Rect.Left + Width, Rect.Top + Width, Rect.Right - Width, Rect.Bottom - Width); break;
    default: break;
  }
}

void DrawSunkenEdge(TCanvas* Canvas, TRect& Rect) {
  Frame3D(Canvas, Rect, clBtnShadow, clBtnHighlight, 1);
  Frame3D(Canvas, Rect, cl3DDkShadow, cl3DLight, 1);
}

// The default outline goes first, so the bevel lies inside it. A raised default button of 75 by 25
// loses three pixels on each side, leaving a face of 69 by 19; Flat saves one ring.
void DrawButtonFace(TCanvas* Canvas, TRect& Rect, Boolean Down, Boolean IsDefault, Boolean Flat) {
  if (IsDefault) Frame3D(Canvas, Rect, clWindowFrame, clWindowFrame, 1);
  if (Down) {
    Frame3D(Canvas, Rect, clBtnShadow, clBtnHighlight, 1);
    if (!Flat) Frame3D(Canvas, Rect, cl3DDkShadow, cl3DLight, 1);
  } else if (Flat) {
    Frame3D(Canvas, Rect, clBtnHighlight, clBtnShadow, 1);
  } else {
    Frame3D(Canvas, Rect, clBtnHighlight, cl3DDkShadow, 1);
    Frame3D(Canvas, Rect, cl3DLight, clBtnShadow, 1);
  }
  Canvas->getBrush()->setStyle(bsSolid);
  Canvas->getBrush()->setColor(clBtnFace);
  Canvas->FillRect(Rect);
}

void DrawCaption(TCanvas* Canvas, const TRect& Rect, const std::string& Caption, Cardinal Format, Boolean Enabled) {
  const TBrushStyle OldStyle = Canvas->getBrush()->getStyle();
  const TColor OldColor = Canvas->getFont()->getColor();
  Canvas->getBrush()->setStyle(bsClear);
  HDC DC = Canvas->getHandle();
  RECT R = Rect;
  if (!Enabled) {
    // Embossed: a white copy one pixel down and right, grey on top.
    RECT Shadow(R.Left + 1, R.Top + 1, R.Right + 1, R.Bottom + 1);
    SetTextColor(DC, ColorToRGB(clBtnHighlight));
    DrawText(DC, Caption.c_str(), -1, &Shadow, Format);
    SetTextColor(DC, ColorToRGB(clGrayText));
  } else {
    SetTextColor(DC, ColorToRGB(OldColor));
  }
  // The length -1 makes DrawText read up to the terminating null.
  DrawText(DC, Caption.c_str(), -1, &R, Format);
  SetTextColor(DC, ColorToRGB(OldColor));
  Canvas->getBrush()->setStyle(OldStyle);
}

void DrawFocusBox(TCanvas* Canvas, const TRect& Rect) {
  RECT R = Rect;
  // DrawFocusRect inverts pixels, so drawing the same rectangle twice removes it.
  DrawFocusRect(Canvas->getHandle(), &R);
}

void DrawArrow(TCanvas* Canvas, const TRect& Box, Integer Direction, Boolean Enabled) {
  const Integer Cx = Box.Left + Box.Width() / 2, Cy = Box.Top + Box.Height() / 2;
  Canvas->getBrush()->setStyle(bsSolid);
  Canvas->getBrush()->setColor(Enabled ? clBtnText : clGrayText);
  for (Integer I = 0; I < 4; ++I) {
    // The arrow is four slices, 7, 5, 3 and 1 pixels long, whatever the size of Box. With Cy = 10,
    // an up arrow has its base on row 11 and its tip on row 8.
    const Integer Half = 3 - I;
    switch (Direction) {
      case 0: Canvas->FillRect(TRect(Cx - Half, Cy + 1 - I, Cx + Half + 1, Cy + 2 - I)); break;
      case 1: Canvas->FillRect(TRect(Cx - Half, Cy - 2 + I, Cx + Half + 1, Cy - 1 + I)); break;
      case 2: Canvas->FillRect(TRect(Cx + 1 - I, Cy - Half, Cx + 2 - I, Cy + Half + 1)); break;
      default: Canvas->FillRect(TRect(Cx - 2 + I, Cy - Half, Cx - 1 + I, Cy + Half + 1)); break;
    }
  }
}

void DrawTick(TCanvas* Canvas, const TRect& Box, TColor Color) {
  // Two strokes, three pixels thick, that fill most of the box.
  const Integer S = std::min(Box.Width(), Box.Height());
  const Integer X = Box.Left + (Box.Width() - S) / 2, Y = Box.Top + (Box.Height() - S) / 2;
  Canvas->getPen()->setColor(Color);
  Canvas->getPen()->setWidth(1);
  // For a 13-pixel box at (0, 0), Mid is 5, Low 11 and Start 5: the first pass goes from (1, 5) to
  // (5, 9) and up towards (12, 1), and the next two repeat it one pixel lower each.
  const Integer Mid = X + S * 2 / 5, Low = Y + S - 2, Start = Y + S / 2 - 1;
  for (Integer D = 0; D < 3; ++D) {
    Canvas->MoveTo(X + 1, Start + D);
    Canvas->LineTo(Mid, Low - 2 + D);
    Canvas->LineTo(X + S - 1, Y + 1 + D);
  }
}
