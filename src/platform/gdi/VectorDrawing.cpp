// Lines, fills, ellipses and block transfers on vector DCs.
#include "platform/gdi/VectorDrawing.h"

#include <cairo.h>

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "platform/gdi/VectorScope.h"

namespace VectorGdi {

namespace {

// Colour and operator of a pen under a binary raster operation; false when
// nothing is drawn (R2_NOP). Exclusive-or modes become a difference blend,
// which agrees with them on black and white.
bool PenSource(cairo_t* Cr, Integer Rop2, COLORREF Color) {
  // R2_NOT replaces the pen colour by white because a difference with white gives 255 - d per
  // channel: 0x30 becomes 0xCF. Codes without a case here draw the plain pen colour. The operator
  // stays set on Cr, so a caller that goes on to draw something else must restore the state first.
  switch (Rop2) {
    case R2_NOP: return false;
    case R2_BLACK: Color = 0; break;
    case R2_WHITE: Color = 0xFFFFFF; break;
    case R2_NOT:
      Color = 0xFFFFFF;
      cairo_set_operator(Cr, CAIRO_OPERATOR_DIFFERENCE);
      break;
    case R2_XORPEN: cairo_set_operator(Cr, CAIRO_OPERATOR_DIFFERENCE); break;
    case 4:  // R2_NOTCOPYPEN
      Color = ~Color & 0xFFFFFF;
      break;
    default: break;
  }
  SetSourceColor(Cr, Color);
  return true;
}

// Adds to the current path without filling, so several rectangles can share one fill. Both edges
// are clamped before the extent is taken; empty or reversed rectangles add nothing.
void AddRect(cairo_t* Cr, int64_t Left, int64_t Top, int64_t Right, int64_t Bottom) {
  if (Right <= Left || Bottom <= Top) return;
  const double L = ClampCoord(Left), T = ClampCoord(Top), R = ClampCoord(Right), B = ClampCoord(Bottom);
  cairo_rectangle(Cr, L, T, R - L, B - T);
}

// An axis-parallel line: the pixels From, From + Step, ... (Count of them)
// along one axis, each stamped with a Width x Width square as the raster pen does.
void StraightLine(cairo_t* Cr, const TGdiPen& Pen, Integer Rop2, Integer BkMode, COLORREF Bk, bool Horizontal,
                  int64_t From, int64_t Step, int64_t Count, int64_t Across) {
  const int W = std::max(Pen.Width, 1);
  const bool Styled = W == 1 && Pen.Style >= PS_DASH && Pen.Style <= PS_DASHDOTDOT;
  auto Emit = [&](int64_t FirstIndex, int64_t LastIndex) {  // inclusive pixel indexes along the line
    // Step is 1 or -1, so the two ends are sorted before the pen width is added. From 10, Step -1
    // and Count 5 cover pixels 10 down to 6: [6, 11) for W = 1, [5, 12) for W = 3.
    const int64_t A = From + Step * FirstIndex, B = From + Step * LastIndex;
    const int64_t Lo = std::min(A, B) - W / 2, Hi = std::max(A, B) - W / 2 + W;
    // Across the line, an even width puts its extra pixel on the lower side: at Across 10, W = 2
    // covers [9, 11) and W = 3 covers [9, 12).
    const int64_t CrossLo = Across - W / 2, CrossHi = Across - W / 2 + W;
    if (Horizontal)
      AddRect(Cr, Lo, CrossLo, Hi, CrossHi);
    else
      AddRect(Cr, CrossLo, Lo, CrossHi, Hi);
  };
  if (!Styled) {
    if (!PenSource(Cr, Rop2, Pen.Color)) return;
    Emit(0, Count - 1);
    cairo_fill(Cr);
    return;
  }
  // Runs of drawn and skipped pixels, with the phase counted from the start.
  for (int Pass = 0; Pass < 2; ++Pass) {
    // Pass 0 collects the dashes in the pen colour. Pass 1 collects the gaps in the background
    // colour and runs only in OPAQUE mode; otherwise the gaps keep what is already on the page.
    const bool DrawOn = Pass == 0;
    if (!DrawOn && BkMode != OPAQUE) break;
    cairo_save(Cr);
    if (!PenSource(Cr, Rop2, DrawOn ? Pen.Color : Bk)) {
      cairo_restore(Cr);
      return;
    }
    int64_t RunStart = -1;
    // The loop goes one step past the end so that a run reaching the last pixel is closed. With
    // Count 5 and only pixel 3 off, pass 0 emits (0, 2) at I = 3 and (4, 4) at I = 5.
    for (int64_t I = 0; I <= Count; ++I) {
      const bool In = I < Count && PenDashOn(Pen.Style, static_cast<int>(I % 1000000)) == DrawOn;
      if (In && RunStart < 0) RunStart = I;
      if (!In && RunStart >= 0) {
        Emit(RunStart, I - 1);
        RunStart = -1;
      }
    }
    cairo_fill(Cr);
    cairo_restore(Cr);
  }
}

}  // namespace

void Line(HDC DC, TPoint From, TPoint To) {
  const TGdiPen& Pen = *DC->Attr.Pen;
  // From == To has no pixels because the end point is excluded. Returning here also guarantees a
  // Count of at least 1 for StraightLine.
  if (Pen.Style == PS_NULL || From == To) return;
  TVectorScope S(DC);
  if (!S) return;
  cairo_t* Cr = S.Cr;
  const Integer Rop2 = DC->Attr.Rop2;
  // Axis-parallel lines are filled as whole-pixel rectangles instead of stroked, which keeps their
  // edges on pixel boundaries and leaves out the end pixel in either direction.
  if (From.Y == To.Y) {
    const int64_t Count = std::llabs(int64_t(To.X) - From.X);
    StraightLine(Cr, Pen, Rop2, DC->Attr.BkMode, DC->Attr.BkColor, true, From.X, To.X > From.X ? 1 : -1, Count,
                 From.Y);
    return;
  }
  if (From.X == To.X) {
    const int64_t Count = std::llabs(int64_t(To.Y) - From.Y);
    StraightLine(Cr, Pen, Rop2, DC->Attr.BkMode, DC->Attr.BkColor, false, From.Y, To.Y > From.Y ? 1 : -1, Count,
                 From.X);
    return;
  }
  // A slanted line runs through the pixel centres.
  if (!PenSource(Cr, Rop2, Pen.Color)) return;
  const int W = std::max(Pen.Width, 1);
  cairo_set_line_width(Cr, W);
  cairo_set_line_cap(Cr, W == 1 ? CAIRO_LINE_CAP_BUTT : CAIRO_LINE_CAP_SQUARE);
  const TPenDash& D = PenDash(Pen.Style);
  // Dashes apply to one-pixel pens only, the same condition StraightLine uses; a wider styled pen
  // is drawn solid. Lengths has the same six places as TPenDash::Len, so the two must grow
  // together.
  if (W == 1 && D.Count > 0) {
    double Lengths[6];
    for (int I = 0; I < D.Count; ++I) Lengths[I] = D.Len[I];
    cairo_set_dash(Cr, Lengths, D.Count, 0);
  }
  cairo_move_to(Cr, ClampCoord(From.X) + 0.5, ClampCoord(From.Y) + 0.5);
  cairo_line_to(Cr, ClampCoord(To.X) + 0.5, ClampCoord(To.Y) + 0.5);
  cairo_stroke(Cr);
}

void Fill(HDC DC, const TRect& Rect, COLORREF Color) {
  if (Rect.IsEmpty()) return;
  TVectorScope S(DC);
  if (!S) return;
  SetSourceColor(S.Cr, Color);
  AddRect(S.Cr, Rect.Left, Rect.Top, Rect.Right, Rect.Bottom);
  cairo_fill(S.Cr);
}

// Uses the difference with white, so inverting the same rectangle twice gives back the first
// colours.
void Invert(HDC DC, const TRect& Rect) {
  if (Rect.IsEmpty()) return;
  TVectorScope S(DC);
  if (!S) return;
  cairo_set_operator(S.Cr, CAIRO_OPERATOR_DIFFERENCE);
  SetSourceColor(S.Cr, 0xFFFFFF);
  AddRect(S.Cr, Rect.Left, Rect.Top, Rect.Right, Rect.Bottom);
  cairo_fill(S.Cr);
}

void EllipseShape(HDC DC, const TRect& Bounds) {
  TVectorScope S(DC);
  if (!S) return;
  cairo_t* Cr = S.Cr;
  const TGdiPen& Pen = *DC->Attr.Pen;
  const TGdiBrush& Brush = *DC->Attr.Brush;
  const bool HasPen = Pen.Style != PS_NULL;
  // The outline lies inside the bounds, as the raster ellipse's does.
  const double Inset = HasPen ? std::max(Pen.Width, 1) / 2.0 : 0.0;
  // The stroke is centred on the path, hence the inset of half a pen width. Bounds 0 to 10 with a
  // pen of 2 give Inset 1, Rx 4 and centre 5, so the stroke spans radius 3 to 5 and just touches
  // both bounds. Bounds no larger than the pen, or reversed, draw nothing.
  const double L = ClampCoord(Bounds.Left), T = ClampCoord(Bounds.Top);
  const double Rx = (ClampCoord(Bounds.Right) - L) / 2.0 - Inset, Ry = (ClampCoord(Bounds.Bottom) - T) / 2.0 - Inset;
  if (Rx <= 0 || Ry <= 0) return;
  // The unit circle is scaled only while the path is built. Restoring before the stroke keeps the
  // path but drops the scale, which would otherwise stretch the pen width too.
  cairo_save(Cr);
  cairo_translate(Cr, L + Inset + Rx, T + Inset + Ry);
  cairo_scale(Cr, Rx, Ry);
  cairo_arc(Cr, 0, 0, 1, 0, 6.283185307179586);
  cairo_restore(Cr);
  // The interior is filled before PenSource can change the operator, so the raster operation
  // affects the outline alone. The path is preserved for the stroke.
  if (Brush.Style != BS_NULL) {
    SetSourceColor(Cr, Brush.Color);
    cairo_fill_preserve(Cr);
  }
  if (HasPen && PenSource(Cr, DC->Attr.Rop2, Pen.Color)) {
    cairo_set_line_width(Cr, std::max(Pen.Width, 1));
    cairo_stroke(Cr);
  }
  cairo_new_path(Cr);
}

bool Blit(HDC Dest, Integer X, Integer Y, Integer Width, Integer Height, HDC Source, Integer SrcX, Integer SrcY,
          Integer SrcWidth, Integer SrcHeight, Cardinal Rop) {
  // The third byte of a raster operation is its truth table; SRCCOPY, 0x00CC0020, gives 0xCC.
  const unsigned Table = (Rop >> 16) & 0xFF;
  cairo_surface_t* Image = nullptr;
  if (Source) {
    Image = Source->Surface();
    if (!Image) return false;
  }
  // A negative extent runs from the given pixel backwards, as on a bitmap.
  bool FlipX = false, FlipY = false;
  auto Normalise = [](Integer& Pos, Integer& Extent, bool& Flip) {
    if (Extent >= 0) return;
    // X = 10 with Width = -4 becomes X = 7 with Width = 4, the pixels 7 to 10. Flip is toggled
    // rather than set, so negative extents on both source and destination cancel out.
    Pos += Extent + 1;
    Extent = -Extent;
    Flip = !Flip;
  };
  Normalise(X, Width, FlipX);
  Normalise(Y, Height, FlipY);
  Normalise(SrcX, SrcWidth, FlipX);
  Normalise(SrcY, SrcHeight, FlipY);
  TVectorScope S(Dest);
  // With nothing to draw on, the call counts as done, whatever the raster operation; false is kept
  // for transfers that cannot be expressed here.
  if (!S) return true;
  cairo_t* Cr = S.Cr;
  const double DL = ClampCoord(X), DT = ClampCoord(Y);
  const double DW = ClampCoord(int64_t(X) + Width) - DL, DH = ClampCoord(int64_t(Y) + Height) - DT;
  auto DestRect = [&] { cairo_rectangle(Cr, DL, DT, DW, DH); };
  const COLORREF BrushColor = Dest->Attr.Brush->Style != BS_NULL ? Dest->Attr.Brush->Color : 0;
  switch (Table) {
    case 0x00: SetSourceColor(Cr, 0); DestRect(); cairo_fill(Cr); return true;          // BLACKNESS
    case 0xFF: SetSourceColor(Cr, 0xFFFFFF); DestRect(); cairo_fill(Cr); return true;   // WHITENESS
    case 0xAA: return true;                                                              // the destination
    case 0xF0: SetSourceColor(Cr, BrushColor); DestRect(); cairo_fill(Cr); return true;  // PATCOPY
    case 0x55:                                                                           // DSTINVERT
      cairo_set_operator(Cr, CAIRO_OPERATOR_DIFFERENCE);
      SetSourceColor(Cr, 0xFFFFFF);
      DestRect();
      cairo_fill(Cr);
      return true;
    case 0x5A:  // PATINVERT
      cairo_set_operator(Cr, CAIRO_OPERATOR_DIFFERENCE);
      SetSourceColor(Cr, BrushColor);
      DestRect();
      cairo_fill(Cr);
      return true;
    case 0xCC: case 0x33: case 0x66: case 0x88: case 0xEE: break;  // with the source, below
    default: return false;
  }
  // These operations need pixels to read. A zero source extent would also give a pattern matrix
  // that cannot be inverted.
  if (!Image || SrcWidth == 0 || SrcHeight == 0) return false;
  cairo_surface_t* Pixels = Image;
  bool OwnPixels = false;
  if (Table == 0x33) {
    // NOTSRCCOPY: an inverted copy of the source.
    const int IW = cairo_image_surface_get_width(Image), IH = cairo_image_surface_get_height(Image);
    // The source must stay unchanged, so the inversion happens on a temporary surface. It copies
    // the whole image, not just the requested rectangle, so the source coordinates below hold for
    // both surfaces. A return added after this point has to release it.
    Pixels = cairo_image_surface_create(CAIRO_FORMAT_RGB24, IW, IH);
    cairo_t* Inv = cairo_create(Pixels);
    cairo_set_source_surface(Inv, Image, 0, 0);
    cairo_paint(Inv);
    cairo_set_operator(Inv, CAIRO_OPERATOR_DIFFERENCE);
    cairo_set_source_rgb(Inv, 1, 1, 1);
    cairo_paint(Inv);
    cairo_destroy(Inv);
    OwnPixels = true;
  }
  // The blends match the bitwise operations where channels are 0 or 255 and approximate them
  // between: 0x80 AND 0x80 is 0x80 but multiplies to 0x40, and 0x0F OR 0xF0 is 0xFF but lightens
  // to 0xF0.
  if (Table == 0x66) cairo_set_operator(Cr, CAIRO_OPERATOR_DIFFERENCE);  // SRCINVERT
  if (Table == 0x88) cairo_set_operator(Cr, CAIRO_OPERATOR_MULTIPLY);    // SRCAND
  if (Table == 0xEE) cairo_set_operator(Cr, CAIRO_OPERATOR_LIGHTEN);     // SRCPAINT
  // The source rectangle, mirrored where an extent is negative, onto the destination.
  const TPoint SO = Source->Offset();
  cairo_pattern_t* P = cairo_pattern_create_for_surface(Pixels);
  // Nearest filtering keeps enlarged pixels sharp-edged. Without an extend mode, parts of the
  // source rectangle outside the image are transparent and leave the destination as it is.
  cairo_pattern_set_filter(P, CAIRO_FILTER_NEAREST);
  cairo_pattern_set_extend(P, CAIRO_EXTEND_NONE);
  // Pattern space is the source's device pixels, user space the logical destination.
  const double Ax = static_cast<double>(SrcWidth) / Width, Ay = static_cast<double>(SrcHeight) / Height;
  // A cairo pattern matrix maps user space to the pattern, so the scale is source over
  // destination. Source 0 to 10 onto X = 100, Width = 20 gives Ax 0.5 and origin -50: 100 maps to
  // 0, 120 to 10. Flipped, the scale is -0.5 and the origin 60: 100 maps to 10, 120 to 0.
  const double SX0 = double(SrcX) + SO.X, SY0 = double(SrcY) + SO.Y;
  cairo_matrix_t M;
  cairo_matrix_init(&M, FlipX ? -Ax : Ax, 0, 0, FlipY ? -Ay : Ay,
                    FlipX ? SX0 + SrcWidth + X * Ax : SX0 - X * Ax, FlipY ? SY0 + SrcHeight + Y * Ay : SY0 - Y * Ay);
  cairo_pattern_set_matrix(P, &M);
  cairo_set_source(Cr, P);
  DestRect();
  cairo_fill(Cr);
  // cairo counts references, so the context still holds the pattern, and the pattern its surface,
  // until the scope restores the state.
  cairo_pattern_destroy(P);
  if (OwnPixels) cairo_surface_destroy(Pixels);
  return true;
}

}  // namespace VectorGdi
