// The non-client area: border metrics, the client rectangle, and drawing the
// border and the standard scroll bars into the window's surface.
#include <algorithm>

#include "platform/win/WindowState.h"

namespace {

// Fixed in pixels: bar thickness, full arrow length and the thumb length used when no page size is
// set.
constexpr Integer BarSize = 17;  // SM_CXVSCROLL / SM_CYHSCROLL
// Lower limit for a proportional thumb, so that a small page in a huge range still leaves
// something to grab.
constexpr Integer MinThumb = 8;

constexpr COLORREF Face = RGB(240, 240, 240);
constexpr COLORREF Track = RGB(218, 218, 218);
constexpr COLORREF Shadow = RGB(160, 160, 160);
constexpr COLORREF DarkShadow = RGB(105, 105, 105);
constexpr COLORREF Light = RGB(227, 227, 227);
constexpr COLORREF Highlight = RGB(255, 255, 255);
constexpr COLORREF Frame = RGB(0, 0, 0);
constexpr COLORREF Glyph = RGB(0, 0, 0);
constexpr COLORREF GlyphDisabled = RGB(160, 160, 160);

// Empty rectangles are skipped, so callers may pass zero-sized parts of tiny windows. Cairo takes
// colour components from 0 to 1, hence the division by 255.
void Fill(cairo_t* Cr, const TRect& R, COLORREF C) {
  if (R.IsEmpty()) return;
  cairo_set_source_rgb(Cr, GetRValue(C) / 255.0, GetGValue(C) / 255.0, GetBValue(C) / 255.0);
  cairo_rectangle(Cr, R.Left, R.Top, R.Width(), R.Height());
  cairo_fill(Cr);
}

// A one-pixel frame: top and left in TopLeft, bottom and right in BottomRight.
void Edge(cairo_t* Cr, const TRect& R, COLORREF TopLeft, COLORREF BottomRight) {
  if (R.IsEmpty()) return;
  Fill(Cr, TRect(R.Left, R.Top, R.Right, R.Top + 1), TopLeft);
  Fill(Cr, TRect(R.Left, R.Top, R.Left + 1, R.Bottom), TopLeft);
  // Drawn after the top and left sides, so the top right and bottom left corner pixels end up in
  // BottomRight.
  Fill(Cr, TRect(R.Left, R.Bottom - 1, R.Right, R.Bottom), BottomRight);
  Fill(Cr, TRect(R.Right - 1, R.Top, R.Right, R.Bottom), BottomRight);
}

TRect Inset(const TRect& R, Integer D) { return TRect(R.Left + D, R.Top + D, R.Right - D, R.Bottom - D); }

// Two nested one-pixel edges over a Face fill, which stays visible from the third pixel inwards.
void RaisedBox(cairo_t* Cr, const TRect& R) {
  Fill(Cr, R, Face);
  Edge(Cr, R, Light, DarkShadow);
  Edge(Cr, Inset(R, 1), Highlight, Shadow);
}

// Direction 0 up, 1 down, 2 left, 3 right: a triangle of rows 7, 5, 3, 1 pixels.
void Arrow(cairo_t* Cr, const TRect& Box, Integer Direction, bool Enabled) {
  const Integer Cx = Box.Left + Box.Width() / 2, Cy = Box.Top + Box.Height() / 2;
  const COLORREF C = Enabled ? Glyph : GlyphDisabled;
  for (Integer I = 0; I < 4; ++I) {
    // Each row is 2 * Half + 1 pixels wide. For an up arrow with Cy = 8, I = 0 paints 7 pixels at
    // y = 9 and I = 3 paints the one-pixel tip at y = 6.
    const Integer Half = 3 - I;  // widest row first
    switch (Direction) {
      case 0: Fill(Cr, TRect(Cx - Half, Cy + 1 - I, Cx + Half + 1, Cy + 2 - I), C); break;
      case 1: Fill(Cr, TRect(Cx - Half, Cy - 2 + I, Cx + Half + 1, Cy - 1 + I), C); break;
      case 2: Fill(Cr, TRect(Cx + 1 - I, Cy - Half, Cx + 2 - I, Cy + Half + 1), C); break;
      default: Fill(Cr, TRect(Cx - 2 + I, Cy - Half, Cx - 1 + I, Cy + Half + 1), C); break;
    }
  }
}

struct TBarGeometry {
  Integer Length = 0;       // along the bar
  Integer ArrowLen = 0;
  Integer ThumbStart = 0;   // along the bar, from the bar's start
  Integer ThumbLen = 0;     // 0: no thumb
  Integer PosRange = 0;     // positions the thumb can take - 1
  Integer TrackLen = 0;
};

// There is something to scroll only while the page is smaller than the number of positions. With
// 0..99, a page of 99 scrolls and a page of 100 does not. The 64-bit difference cannot overflow
// for extreme limits.
bool Scrolls(const TScrollBarState& B) {
  const SCROLLINFO& I = B.Info;
  return I.nMax > I.nMin && static_cast<int64_t>(I.nPage) <= static_cast<int64_t>(I.nMax) - I.nMin;
}

// Shared by drawing, hit-testing and thumb dragging, so that all three agree on where the parts
// lie. A missing bar gives all zeros; a disabled or unscrollable one keeps its arrows and track
// but has ThumbLen 0.
TBarGeometry Geometry(const TWindow& W, Integer Bar) {
  TBarGeometry G;
  const TRect Area = BarArea(W, Bar);
  if (Area.IsEmpty()) return G;
  G.Length = Bar == SB_VERT ? Area.Height() : Area.Width();
  // A bar too short for two full arrows is split between them: length 20 gives two arrows of 10
  // and no track.
  G.ArrowLen = std::min(BarSize, G.Length / 2);
  G.TrackLen = std::max(G.Length - 2 * G.ArrowLen, 0);
  const TScrollBarState& B = W.Bars[Bar];
  if (B.Disabled || !Scrolls(B)) return G;
  const SCROLLINFO& I = B.Info;
  const int64_t Range = static_cast<int64_t>(I.nMax) - I.nMin + 1;
  // For Length 200 the track is 200 - 2 * 17 = 166. With 0..99 and a page of 10, the thumb is 166
  // * 10 / 100 = 16 pixels.
  int64_t Thumb = I.nPage == 0 ? BarSize : std::max<int64_t>(G.TrackLen * static_cast<int64_t>(I.nPage) / Range, MinThumb);
  if (Thumb > G.TrackLen) return G;
  G.ThumbLen = static_cast<Integer>(Thumb);
  // The last position shows the last full page, so the page less one is taken off the range: 99 -
  // 9 = 90 in the example above. Page sizes 0 and 1 both leave the full range.
  G.PosRange = static_cast<Integer>(Range - 1 - std::max<int64_t>(static_cast<int64_t>(I.nPage) - 1, 0));
  const int64_t Free = G.TrackLen - G.ThumbLen;
  // Position 45 of 90 with 150 free pixels puts the thumb at 17 + 75 = 92. The product is formed
  // in 64 bits before dividing.
  G.ThumbStart = G.ArrowLen + (G.PosRange > 0 ? static_cast<Integer>(Free * (I.nPos - I.nMin) / G.PosRange) : 0);
  return G;
}

void DrawBar(cairo_t* Cr, const TWindow& W, Integer Bar) {
  const TRect A = BarArea(W, Bar);
  if (A.IsEmpty()) return;
  const TBarGeometry G = Geometry(W, Bar);
  // Worked out apart from ThumbLen, because a track too short for a thumb still belongs to a bar
  // whose arrows look enabled.
  const bool Enabled = !W.Bars[Bar].Disabled && Scrolls(W.Bars[Bar]);
  Fill(Cr, A, Track);
  if (Bar == SB_VERT) {
    const TRect Up(A.Left, A.Top, A.Right, A.Top + G.ArrowLen);
    const TRect Down(A.Left, A.Bottom - G.ArrowLen, A.Right, A.Bottom);
    RaisedBox(Cr, Up);
    RaisedBox(Cr, Down);
    Arrow(Cr, Up, 0, Enabled);
    Arrow(Cr, Down, 1, Enabled);
    if (G.ThumbLen > 0) RaisedBox(Cr, TRect(A.Left, A.Top + G.ThumbStart, A.Right, A.Top + G.ThumbStart + G.ThumbLen));
  } else {
    const TRect Left(A.Left, A.Top, A.Left + G.ArrowLen, A.Bottom);
    const TRect Right(A.Right - G.ArrowLen, A.Top, A.Right, A.Bottom);
    RaisedBox(Cr, Left);
    RaisedBox(Cr, Right);
    Arrow(Cr, Left, 2, Enabled);
    Arrow(Cr, Right, 3, Enabled);
    if (G.ThumbLen > 0) RaisedBox(Cr, TRect(A.Left + G.ThumbStart, A.Top, A.Left + G.ThumbStart + G.ThumbLen, A.Bottom));
  }
}

}  // namespace

// Must match the thickness DrawNonClient paints: one pixel for the border and two for the client
// edge, so at most 3 a side.
Integer FrameWidth(const TWindow& W) {
  Integer B = 0;
  if (W.Style & WS_BORDER) B += 1;
  if (W.ExStyle & WS_EX_CLIENTEDGE) B += 2;
  return B;
}

// The result is in window coordinates. A 100 by 80 window with both frame styles and a vertical
// bar gives (3, 3, 80, 77).
TRect ClientArea(const TWindow& W) {
  const Integer B = FrameWidth(W);
  TRect C(B, B, W.Rect.Width() - B, W.Rect.Height() - B);
  if (W.Style & WS_VSCROLL) C.Right -= BarSize;
  if (W.Style & WS_HSCROLL) C.Bottom -= BarSize;
  // A window smaller than its frame and bars gets an empty client area instead of a negative size.
  C.Right = std::max(C.Right, C.Left);
  C.Bottom = std::max(C.Bottom, C.Top);
  return C;
}

// Window coordinates of the strip between client area and frame, empty when the window lacks that
// bar's style. Each bar runs only as long as the client area, which leaves the corner between two
// bars to DrawNonClient.
TRect BarArea(const TWindow& W, Integer Bar) {
  const TRect C = ClientArea(W);
  const Integer B = FrameWidth(W);
  const Integer Right = std::max(W.Rect.Width() - B, C.Right);
  const Integer Bottom = std::max(W.Rect.Height() - B, C.Bottom);
  if (Bar == SB_VERT && (W.Style & WS_VSCROLL)) return TRect(C.Right, C.Top, Right, C.Bottom);
  if (Bar == SB_HORZ && (W.Style & WS_HSCROLL)) return TRect(C.Left, C.Bottom, C.Right, Bottom);
  return TRect();
}

// Pt is in window coordinates; -1 means no part was hit. The vertical codes serve for both bars,
// since their horizontal twins have the same values.
Integer ScrollBarPartAt(const TWindow& W, Integer Bar, TPoint Pt) {
  const TRect A = BarArea(W, Bar);
  if (A.IsEmpty() || Pt.X < A.Left || Pt.Y < A.Top || Pt.X >= A.Right || Pt.Y >= A.Bottom) return -1;
  const TBarGeometry G = Geometry(W, Bar);
  const Integer At = Bar == SB_VERT ? Pt.Y - A.Top : Pt.X - A.Left;
  if (At < G.ArrowLen) return SB_LINEUP;
  if (At >= G.Length - G.ArrowLen) return SB_LINEDOWN;
  // Without a thumb there is no before or after, so a hit on the bare track is no part.
  if (G.ThumbLen == 0) return -1;
  if (At < G.ThumbStart) return SB_PAGEUP;
  if (At >= G.ThumbStart + G.ThumbLen) return SB_PAGEDOWN;
  return SB_THUMBTRACK;
}

TRect ScrollThumbRect(const TWindow& W, Integer Bar) {
  const TRect A = BarArea(W, Bar);
  const TBarGeometry G = Geometry(W, Bar);
  if (A.IsEmpty() || G.ThumbLen == 0) return TRect();
  if (Bar == SB_VERT) return TRect(A.Left, A.Top + G.ThumbStart, A.Right, A.Top + G.ThumbStart + G.ThumbLen);
  return TRect(A.Left + G.ThumbStart, A.Top, A.Left + G.ThumbStart + G.ThumbLen, A.Bottom);
}

// The inverse of the ThumbStart calculation in Geometry; ThumbOffset counts from the bar's start,
// arrow included. Offset 92 in the example there gives (75 * 90 + 75) / 150 = 45.
Integer ScrollPosFromThumb(const TWindow& W, Integer Bar, Integer ThumbOffset) {
  const TBarGeometry G = Geometry(W, Bar);
  const SCROLLINFO& I = W.Bars[Bar].Info;
  const Integer Free = G.TrackLen - G.ThumbLen;
  // Nothing can be dragged here, and returning early also keeps Free from being a zero divisor.
  if (G.ThumbLen == 0 || Free <= 0 || G.PosRange <= 0) return I.nMin;
  // Dragging past either end stays at the first or last position.
  const Integer Offset = std::clamp(ThumbOffset - G.ArrowLen, 0, Free);
  return I.nMin + static_cast<Integer>((static_cast<int64_t>(Offset) * G.PosRange + Free / 2) / Free);
}

// Draws in window coordinates straight into the surface; a window without one is left alone.
void DrawNonClient(TWindow& W) {
  if (!W.Surface) return;
  cairo_t* Cr = cairo_create(W.Surface);
  cairo_set_antialias(Cr, CAIRO_ANTIALIAS_NONE);
  const TRect All(0, 0, W.Rect.Width(), W.Rect.Height());
  TRect R = All;
  if (W.Style & WS_BORDER) {
    Edge(Cr, R, Frame, Frame);
    // The client edge goes inside the border, so the second frame starts one pixel further in.
    R = Inset(R, 1);
  }
  if (W.ExStyle & WS_EX_CLIENTEDGE) {
    // Sunken: dark above and to the left, light below and to the right.
    Edge(Cr, R, Shadow, Highlight);
    Edge(Cr, Inset(R, 1), DarkShadow, Light);
  }
  DrawBar(Cr, W, SB_VERT);
  DrawBar(Cr, W, SB_HORZ);
  // Neither bar covers the square where they meet; it takes its columns from the vertical bar and
  // its rows from the horizontal one.
  if ((W.Style & WS_VSCROLL) && (W.Style & WS_HSCROLL)) {
    const TRect V = BarArea(W, SB_VERT), H = BarArea(W, SB_HORZ);
    Fill(Cr, TRect(V.Left, H.Top, V.Right, H.Bottom), Face);
  }
  cairo_destroy(Cr);
  // Completes pending cairo drawing, so that code reading the surface's memory directly sees it.
  cairo_surface_flush(W.Surface);
  NoteDrawn(W);
}
