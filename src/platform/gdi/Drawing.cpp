/*
 * Draws lines, rectangles, ellipses and single pixels, either straight into the pixels of a
 * surface through TPixels or, for a dkVector DC, by handing logical coordinates to VectorGdi.
 * LineTo, Polyline and Rectangle go through Line, which chooses between the two and passes
 * shifted, clamped points to DrawLine. Pen, background mode and raster operation are read from
 * DC->Attr at that moment, so they must be set before the call. FrameRect and the inside of
 * Rectangle are built on FillRect. The dash table is also offered to other code through PenDash
 * and PenDashOn.
 */
#include "platform/gdi/Drawing.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "platform/gdi/DcState.h"
#include "platform/gdi/PixelAccess.h"
#include "platform/gdi/VectorDrawing.h"

namespace {

// Dash patterns of one-pixel pens (on, off, ...), in pixels.
constexpr TPenDash kDashes[] = {
    {0, {0}, 0},                          // PS_SOLID
    {2, {18, 6}, 24},                     // PS_DASH
    {2, {3, 3}, 6},                       // PS_DOT
    {4, {9, 6, 3, 6}, 24},                // PS_DASHDOT
    {6, {9, 3, 3, 3, 3, 3}, 24},          // PS_DASHDOTDOT
};

bool DashOn(int Style, int Index) { return PenDashOn(Style, Index); }

// Binary raster operation Rop2 (1..16): bit (2 * pen + dst) of Rop2 - 1 is
// the result for that pair of pen and destination bits.
uint32_t ApplyRop2(Integer Rop2, uint32_t Pen, uint32_t Dst) {
  if (Rop2 == R2_COPYPEN) return Pen;
  // R2_XORPEN is 7, so Table is 6 (binary 0110): the result is set for pen 0 with destination 1
  // and for pen 1 with destination 0, which is exclusive or.
  const unsigned Table = static_cast<unsigned>(Rop2 - 1) & 0xF;
  uint32_t R = 0;
  for (unsigned I = 0; I < 4; ++I)
    if (Table & (1u << I)) R |= ((I & 2) ? Pen : ~Pen) & ((I & 1) ? Dst : ~Dst);
  // The inversions above also touch the top byte; it is forced to 0xFF so that the pixel stays
  // opaque.
  return 0xFF000000u | (R & 0xFFFFFF);
}

// Draws the pen's line from (X0, Y0) to (X1, Y1), device coordinates, without
// the end point. Wide pens stamp a Width x Width square centred on each point.
void DrawLine(HDC DC, TPixels& Px, int X0, int Y0, int X1, int Y1) {
  const TGdiPen& Pen = *DC->Attr.Pen;
  if (Pen.Style == PS_NULL) return;
  const uint32_t Color = PixelOf(Pen.Color);
  const uint32_t Bk = PixelOf(DC->Attr.BkColor);
  const int W = std::max(Pen.Width, 1);
  // Dashes apply to one-pixel pens only; wider pens are drawn solid whatever their style.
  const bool Styled = W == 1 && Pen.Style >= PS_DASH && Pen.Style <= PS_DASHDOTDOT;
  const int Dx = std::abs(X1 - X0), Dy = -std::abs(Y1 - Y0);
  const int Sx = X0 < X1 ? 1 : -1, Sy = Y0 < Y1 ? 1 : -1;
  // Bresenham's algorithm with Dy kept negative, so one error term serves all directions. From (0,
  // 0) to (5, 2) it visits (0, 0), (1, 0), (2, 1), (3, 1) and (4, 2).
  int Err = Dx + Dy, X = X0, Y = Y0, Index = 0;
  // One step per pixel of the longer axis, which leaves out the end point; a line of length zero
  // draws nothing.
  int Steps = std::max(Dx, -Dy);
  // Horizontal and vertical lines (nearly all lines drawn) start at the clip
  // box and end at it; the dash phase still counts from the real start.
  const TRect Reach(Px.Clip.Left - W, Px.Clip.Top - W, Px.Clip.Right + W, Px.Clip.Bottom + W);
  // Starting in the middle is possible because Err does not change along a horizontal or vertical
  // line. Reach is wider than the clip by W, so that wide stamps centred just outside it still
  // show their inner part.
  if (Dy == 0 && Dx > 0) {
    if (Y < Reach.Top || Y >= Reach.Bottom) return;
    // First and Last count steps from the real start. From X0 = -1000 to 500 with the clip at 0 to
    // 200 and W = 1, First is 999 and Last 1201: 202 steps from X = -1, with the dash index at
    // 999.
    const int First = Sx > 0 ? std::max(0, Reach.Left - X0) : std::max(0, X0 - (Reach.Right - 1));
    const int Last = Sx > 0 ? std::min(Steps, Reach.Right - X0) : std::min(Steps, X0 - Reach.Left + 1);
    if (First >= Last) return;
    X = X0 + Sx * First;
    Index = First;
    Steps = Last - First;
  } else if (Dx == 0 && Dy < 0) {
    if (X < Reach.Left || X >= Reach.Right) return;
    const int First = Sy > 0 ? std::max(0, Reach.Top - Y0) : std::max(0, Y0 - (Reach.Bottom - 1));
    const int Last = Sy > 0 ? std::min(Steps, Reach.Bottom - Y0) : std::min(Steps, Y0 - Reach.Top + 1);
    if (First >= Last) return;
    Y = Y0 + Sy * First;
    Index = First;
    Steps = Last - First;
  }
  for (int Step = 0; Step < Steps; ++Step, ++Index) {
    bool On = !Styled || DashOn(Pen.Style, Index);
    // In OPAQUE mode the gaps of a dashed pen are painted in the background colour, through the
    // same raster operation; otherwise they are left untouched.
    if (On || DC->Attr.BkMode == OPAQUE) {
      const uint32_t Src = On ? Color : Bk;
      if (W == 1) {
        if (Px.Inside(X, Y)) {
          uint32_t* P = Px.Row(Y) + X;
          *P = ApplyRop2(DC->Attr.Rop2, Src, *P);
        }
      } else {
        // Centred at 10, a width of 3 covers 9 to 11 and a width of 4 covers 8 to 11.
        const TRect Sq = Px.Clipped(TRect(X - W / 2, Y - W / 2, X - W / 2 + W, Y - W / 2 + W));
        for (int YY = Sq.Top; YY < Sq.Bottom; ++YY)
          for (int XX = Sq.Left; XX < Sq.Right; ++XX) {
            uint32_t* P = Px.Row(YY) + XX;
            *P = ApplyRop2(DC->Attr.Rop2, Src, *P);
          }
      }
    }
    const int E2 = 2 * Err;
    if (E2 >= Dy) {
      Err += Dy;
      X += Sx;
    }
    if (E2 <= Dx) {
      Err += Dx;
      Y += Sy;
    }
  }
}

// Diagonal lines are stepped pixel by pixel; their ends are clamped to a
// range that keeps a runaway coordinate from costing more than a few
// million steps.
int ClampCoord(int64_t V) { return static_cast<int>(std::clamp<int64_t>(V, -(1 << 22), 1 << 22)); }

void Line(HDC DC, TPixels& Px, TPoint A, TPoint B) {
  if (DC->Kind == TDcKind::dkVector) {
    VectorGdi::Line(DC, A, B);
    return;
  }
  if (!Px.Valid()) return;
  // The sum is formed in 64 bits, so a coordinate near the integer limit cannot wrap round before
  // it is clamped.
  DrawLine(DC, Px, ClampCoord(int64_t(A.X) + Px.Offset.X), ClampCoord(int64_t(A.Y) + Px.Offset.Y),
           ClampCoord(int64_t(B.X) + Px.Offset.X), ClampCoord(int64_t(B.Y) + Px.Offset.Y));
}

// Sorts the edges, so corners given in either order work: (10, 8, 2, 3) becomes (2, 3, 10, 8).
TRect Normalised(const RECT& R) {
  return TRect(std::min(R.Left, R.Right), std::min(R.Top, R.Bottom), std::max(R.Left, R.Right),
               std::max(R.Top, R.Bottom));
}

}  // namespace

// Styles outside PS_DASH to PS_DASHDOTDOT get the solid entry, whose Count is 0; this also keeps
// the index inside the table.
const TPenDash& PenDash(int Style) { return kDashes[Style >= PS_DASH && Style <= PS_DASHDOTDOT ? Style : 0]; }

bool PenDashOn(int Style, int Index) {
  // Must come before the remainder below, because the solid entry has a Period of 0.
  if (Style < PS_DASH || Style > PS_DASHDOTDOT) return true;
  const TPenDash& D = kDashes[Style];
  // Walks the runs until the position falls into one; even runs are on. PS_DASHDOT at Index 40: 40
  // % 24 = 16, less 9 and 6 leaves 1, inside run 2, so the pixel is on.
  int I = Index % D.Period;
  for (int K = 0; K < D.Count; ++K) {
    if (I < D.Len[K]) return (K % 2) == 0;
    I -= D.Len[K];
  }
  return true;
}

bool LineTo(HDC DC, Integer X, Integer Y) {
  if (!DC) return false;
  TPixels Px(DC);
  Line(DC, Px, DC->Attr.CurPos, TPoint(X, Y));
  // Kept in logical coordinates and moved even when nothing could be drawn.
  DC->Attr.CurPos = TPoint(X, Y);
  return true;
}

// Since each segment leaves out its end, the next one draws the joint. The dash pattern starts
// afresh with each segment.
bool Polyline(HDC DC, const POINT* Points, Integer Count) {
  if (!DC || !Points || Count < 2) return false;
  TPixels Px(DC);
  // As with LineTo, the last point is not drawn; the current position stays.
  for (Integer I = 1; I < Count; ++I) Line(DC, Px, Points[I - 1], Points[I]);
  return true;
}

Integer FillRect(HDC DC, const RECT* Rect, HBRUSH Brush) {
  if (!DC || !Rect || !Brush) return 0;
  // A null brush counts as success, as does a DC without valid pixels below; 0 is returned only
  // for missing arguments.
  if (Brush->Style == BS_NULL) return 1;
  if (DC->Kind == TDcKind::dkVector) {
    VectorGdi::Fill(DC, *Rect, Brush->Color);
    return 1;
  }
  TPixels Px(DC);
  if (!Px.Valid()) return 1;
  const TRect D = Px.Device(*Rect);
  if (!D.IsEmpty()) Px.Fill(D, PixelOf(Brush->Color));
  return 1;
}

Integer FrameRect(HDC DC, const RECT* Rect, HBRUSH Brush) {
  if (!DC || !Rect || !Brush) return 0;
  const TRect R = *Rect;
  if (R.IsEmpty()) return 1;
  const TRect Edges[4] = {TRect(R.Left, R.Top, R.Right, R.Top + 1), TRect(R.Left, R.Bottom - 1, R.Right, R.Bottom),
                          TRect(R.Left, R.Top, R.Left + 1, R.Bottom), TRect(R.Right - 1, R.Top, R.Right, R.Bottom)};
  for (const TRect& E : Edges) FillRect(DC, &E, Brush);
  return 1;
}

bool InvertRect(HDC DC, const RECT* Rect) {
  if (!DC || !Rect) return false;
  if (DC->Kind == TDcKind::dkVector) {
    VectorGdi::Invert(DC, *Rect);
    return true;
  }
  TPixels Px(DC);
  if (!Px.Valid()) return true;
  const TRect D = Px.Device(*Rect);
  for (int Y = D.Top; Y < D.Bottom; ++Y) {
    uint32_t* Row = Px.Row(Y);
    // Flips the colour bits only and keeps the pixel opaque, so a second call brings the colour
    // back. There is no test per pixel here: the loop relies on Device having limited D to what
    // may be written.
    for (int X = D.Left; X < D.Right; ++X) Row[X] = 0xFF000000u | (~Row[X] & 0xFFFFFF);
  }
  return true;
}

bool Rectangle(HDC DC, Integer Left, Integer Top, Integer Right, Integer Bottom) {
  if (!DC) return false;
  const TRect R = Normalised(TRect(Left, Top, Right, Bottom));
  const TGdiPen& Pen = *DC->Attr.Pen;
  const bool HasPen = Pen.Style != PS_NULL;
  // Without a pen the filled area is one pixel smaller, as in Win32.
  const TRect Inner = HasPen ? TRect(R.Left + 1, R.Top + 1, R.Right - 1, R.Bottom - 1)
                             : TRect(R.Left, R.Top, R.Right - 1, R.Bottom - 1);
  // Filled before the outline, so that the inner half of a wide pen lies on top of the brush.
  // Rectangle(0, 0, 4, 3) fills the 2 x 1 pixels inside its outline, or 3 x 2 pixels with a
  // PS_NULL pen.
  if (!Inner.IsEmpty()) FillRect(DC, &Inner, DC->Attr.Brush);
  if (HasPen && !R.IsEmpty()) {
    TPixels Px(DC);
    // Right and Bottom are exclusive, hence the - 1. The path returns to its first point because
    // every side leaves out its own end, which the next side draws.
    const TPoint P[5] = {{R.Left, R.Top}, {R.Right - 1, R.Top}, {R.Right - 1, R.Bottom - 1}, {R.Left, R.Bottom - 1},
                         {R.Left, R.Top}};
    for (int I = 1; I < 5; ++I) Line(DC, Px, P[I - 1], P[I]);
  }
  return true;
}

bool Ellipse(HDC DC, Integer Left, Integer Top, Integer Right, Integer Bottom) {
  if (!DC) return false;
  const TRect R = Normalised(TRect(Left, Top, Right, Bottom));
  if (R.IsEmpty()) return true;
  if (DC->Kind == TDcKind::dkVector) {
    VectorGdi::EllipseShape(DC, R);
    return true;
  }
  TPixels Px(DC);
  if (!Px.Valid()) return true;
  // Centre and radii are measured between pixel centres: a width of 5 starting at 0 gives centre 2
  // and radius 2.
  const double Cx = (R.Left + R.Right - 1) / 2.0, Cy = (R.Top + R.Bottom - 1) / 2.0;
  const double Rx = (R.Width() - 1) / 2.0, Ry = (R.Height() - 1) / 2.0;
  const bool Fill = DC->Attr.Brush->Style != BS_NULL;
  const bool Outline = DC->Attr.Pen->Style != PS_NULL;
  const uint32_t BrushPx = PixelOf(DC->Attr.Brush->Color), PenPx = PixelOf(DC->Attr.Pen->Color);
  // Tests against the ellipse with both radii reduced by Shrink; a negative value enlarges it.
  // When a radius is used up nothing is inside, so a very thin ellipse consists of edge only.
  auto InsideAt = [&](double X, double Y, double Shrink) {
    const double A = Rx - Shrink, B = Ry - Shrink;
    if (A <= 0 || B <= 0) return false;
    const double U = (X - Cx) / A, V = (Y - Cy) / B;
    return U * U + V * V <= 1.0;
  };
  const TRect Visible = Px.Device(R);
  for (int DYY = Visible.Top; DYY < Visible.Bottom; ++DYY)
    for (int DXX = Visible.Left; DXX < Visible.Right; ++DXX) {
      // Back to logical coordinates, in which centre and radii are given.
      const int X = DXX - Px.Offset.X, Y = DYY - Px.Offset.Y;
      if (!InsideAt(X, Y, -0.5)) continue;
      // The edge is the ring between the radii plus and minus one half. In a 5 x 5 ellipse these
      // are 2.5 and 1.5: on the middle row pixel 4 is edge and pixel 3 is filled, while the corner
      // (4, 4) lies outside.
      const bool Edge = !InsideAt(X, Y, 0.5);
      // With a PS_NULL pen the edge pixels fall through to the brush, so the filled shape keeps
      // its full size.
      if (Edge && Outline)
        Px.Row(DYY)[DXX] = PenPx;
      else if (Fill)
        Px.Row(DYY)[DXX] = BrushPx;
    }
  return true;
}

COLORREF GetPixel(HDC DC, Integer X, Integer Y) {
  TPixels Px(DC);
  if (!Px.Valid()) return CLR_INVALID;
  const int DX = TPixels::Shift(X, Px.Offset.X), DY = TPixels::Shift(Y, Px.Offset.Y);
  if (!Px.Inside(DX, DY)) return CLR_INVALID;
  return ColorOfPixel(Px.ConstRow(DY)[DX]);
}

COLORREF SetPixel(HDC DC, Integer X, Integer Y, COLORREF Color) {
  if (DC && DC->Kind == TDcKind::dkVector) {
    const TRect Box = DC->DeviceClip();
    const TPoint O = DC->Offset();
    // The bounds are tested here so that a point outside the clip can answer CLR_INVALID; the
    // 64-bit sums keep extreme coordinates from wrapping.
    if (!DC->Vector || int64_t(X) + O.X < Box.Left || int64_t(X) + O.X >= Box.Right || int64_t(Y) + O.Y < Box.Top ||
        int64_t(Y) + O.Y >= Box.Bottom)
      return CLR_INVALID;
    VectorGdi::Fill(DC, TRect(X, Y, X + 1, Y + 1), Color);
    return Color & 0xFFFFFF;
  }
  TPixels Px(DC);
  if (!Px.Valid()) return CLR_INVALID;
  const int DX = TPixels::Shift(X, Px.Offset.X), DY = TPixels::Shift(Y, Px.Offset.Y);
  if (!Px.Inside(DX, DY)) return CLR_INVALID;
  Px.Row(DY)[DX] = PixelOf(Color);
  // Only the low 24 bits are returned, so a successful result can't be mistaken for CLR_INVALID.
  return Color & 0xFFFFFF;
}
