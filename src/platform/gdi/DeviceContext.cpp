/*
 * Creates and destroys device contexts and keeps their drawing attributes, clip and saved states.
 * Creation goes through NewDC, which selects stock objects, so later code can use the font, pen
 * and brush without testing them. Saved states hold their own references on those objects, and
 * RestoreDC moves them back into the current state; the selected bitmap stays outside this stack.
 * The clip functions turn logical rectangles into device pixels and keep one rectangle, which
 * DeviceClip cuts to the surface or page when the drawable area is asked for.
 */
#include "platform/gdi/DeviceContext.h"

#include <cairo.h>

#include <algorithm>
#include <utility>

#include "platform/gdi/DcState.h"
#include "platform/gdi/Fonts.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/gdi/SurfaceDC.h"

namespace {

// Disjoint rectangles give an empty one, not a negative size: 0..10 and 20..30 give 20..20.
TRect Intersect(const TRect& A, const TRect& B) {
  TRect R(std::max(A.Left, B.Left), std::max(A.Top, B.Top), std::min(A.Right, B.Right), std::min(A.Bottom, B.Bottom));
  if (R.Right < R.Left) R.Right = R.Left;
  if (R.Bottom < R.Top) R.Bottom = R.Top;
  return R;
}

// The bitmap is left out because saved states carry none; NewDC and DeleteDC count its reference
// themselves.
void RetainAll(const TDcAttributes& A) {
  RetainObject(A.Font);
  RetainObject(A.Pen);
  RetainObject(A.Brush);
}

void ReleaseAll(const TDcAttributes& A) {
  ReleaseObject(A.Font);
  ReleaseObject(A.Pen);
  ReleaseObject(A.Brush);
}

HDC NewDC(TDcKind Kind) {
  auto* DC = new TDeviceContext;
  DC->Kind = Kind;
  DC->Attr.Font = static_cast<HFONT>(GetStockObject(SYSTEM_FONT));
  DC->Attr.Pen = static_cast<HPEN>(GetStockObject(BLACK_PEN));
  DC->Attr.Brush = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
  RetainAll(DC->Attr);
  // The default bitmap is shared by memory DCs, so its SelectedInto is not set here.
  if (Kind == TDcKind::dkMemory) {
    DC->Attr.Bitmap = DefaultBitmap();
    RetainObject(DC->Attr.Bitmap);
  }
  return DC;
}

// Accepts only image surfaces with four bytes a pixel, whose rows can be read as uint32_t. The
// status is tested first because cairo reports a failed creation through an error surface, not
// nullptr.
bool IsImage32(cairo_surface_t* S) {
  if (!S || cairo_surface_status(S) != CAIRO_STATUS_SUCCESS) return false;
  if (cairo_surface_get_type(S) != CAIRO_SURFACE_TYPE_IMAGE) return false;
  const cairo_format_t F = cairo_image_surface_get_format(S);
  return F == CAIRO_FORMAT_ARGB32 || F == CAIRO_FORMAT_RGB24;
}

}  // namespace

cairo_surface_t* TDeviceContext::Surface() const {
  if (Kind == TDcKind::dkSurface) return Foreign;
  if (Kind == TDcKind::dkMemory && Attr.Bitmap) return Attr.Bitmap->Surface;
  return nullptr;
}

TSize TDeviceContext::Extent() const {
  if (Kind == TDcKind::dkVector) return {Page.PrintableWidth, Page.PrintableHeight};
  cairo_surface_t* S = Surface();
  if (!S) return {};
  return {cairo_image_surface_get_width(S), cairo_image_surface_get_height(S)};
}

// A screen DC has extent 0 x 0, so its result is empty. The creation clip is applied on each call
// and can't be widened by a later selection: on a 100-pixel surface, a creation clip of 10..50 and
// a selected clip of 0..30 leave 10..30.
TRect TDeviceContext::DeviceClip() const {
  const TSize E = Extent();
  TRect R(0, 0, E.cx, E.cy);
  if (HasCreationClip) R = Intersect(R, CreationClip);
  if (Attr.HasClip) R = Intersect(R, Attr.Clip);
  return R;
}

const TRealisedFont& DcFont(HDC DC) { return *DC->Attr.Font->Realised; }

HDC CreateSurfaceDC(cairo_surface_t* Surface, TPoint Origin, const TRect* Clip, Integer PixelsPerInch) {
  if (!IsImage32(Surface)) return nullptr;
  HDC DC = NewDC(TDcKind::dkSurface);
  // The DC takes its own reference, so the caller may drop its one while the DC lives; DeleteDC
  // gives it back.
  DC->Foreign = cairo_surface_reference(Surface);
  DC->SurfaceOrigin = Origin;
  if (Clip) {
    DC->HasCreationClip = true;
    // Taken as surface pixels: Origin is not added to it.
    DC->CreationClip = *Clip;
  }
  DC->PixelsPerInch = PixelsPerInch > 0 ? PixelsPerInch : 96;
  return DC;
}

HDC CreateScreenDC() { return NewDC(TDcKind::dkScreen); }

HDC CreateVectorDC(cairo_t* Target, const TPageGeometry& Page) {
  // The resolution must be positive because VectorCaps divides by it.
  if (Page.PixelsPerInch <= 0 || Page.PrintableWidth <= 0 || Page.PrintableHeight <= 0 || Page.PhysicalWidth <= 0 ||
      Page.PhysicalHeight <= 0)
    return nullptr;
  HDC DC = NewDC(TDcKind::dkVector);
  DC->Page = Page;
  DC->PixelsPerInch = Page.PixelsPerInch;
  if (Target) DC->Vector = cairo_reference(Target);
  return DC;
}

bool SetVectorTarget(HDC DC, cairo_t* Target) {
  if (!DC || DC->Kind != TDcKind::dkVector) return false;
  // The new target is referenced before the old one is let go, so passing the current target again
  // can't destroy it in between.
  if (Target) cairo_reference(Target);
  if (DC->Vector) cairo_destroy(DC->Vector);
  DC->Vector = Target;
  return true;
}

bool IsVectorDC(HDC DC) { return DC && DC->Kind == TDcKind::dkVector; }

cairo_surface_t* GetBitmapSurface(HBITMAP Bitmap) { return Bitmap ? Bitmap->Surface : nullptr; }

cairo_surface_t* GetDCSurface(HDC DC) { return DC ? DC->Surface() : nullptr; }

// The new DC takes over only the resolution; without a model it keeps the default of 96.
HDC CreateCompatibleDC(HDC DC) {
  HDC M = NewDC(TDcKind::dkMemory);
  if (DC) M->PixelsPerInch = DC->PixelsPerInch;
  return M;
}

bool DeleteDC(HDC DC) {
  if (!DC) return false;
  // Each saved level holds references of its own, so they are released as well as the current
  // ones.
  for (const TDcAttributes& S : DC->Saved) ReleaseAll(S);
  ReleaseAll(DC->Attr);
  if (HBITMAP B = DC->Attr.Bitmap) {
    // The back pointer is cleared while the DC still holds its reference, since the release may be
    // the last one. A stock bitmap has no single owner to clear.
    if (!B->Stock) B->SelectedInto = nullptr;
    ReleaseObject(B);
  }
  if (DC->Foreign) cairo_surface_destroy(DC->Foreign);
  if (DC->Vector) cairo_destroy(DC->Vector);
  delete DC;
  return true;
}

Integer SaveDC(HDC DC) {
  if (!DC) return 0;
  TDcAttributes Copy = DC->Attr;
  // Leaving the bitmap out means that a restore doesn't bring back an earlier one, and that no
  // reference is owed for it.
  Copy.Bitmap = nullptr;
  RetainAll(Copy);
  DC->Saved.push_back(Copy);
  // The new depth serves as the level's number: the first save returns 1, and 0 means failure.
  return static_cast<Integer>(DC->Saved.size());
}

bool RestoreDC(HDC DC, Integer SavedDC) {
  if (!DC) return false;
  const Integer Levels = static_cast<Integer>(DC->Saved.size());
  // Negative values count back from the newest level: with three saved, -1 is level 3 and -3 is
  // level 1. Zero and -4 fall outside the range and change nothing.
  const Integer Target = SavedDC < 0 ? Levels + SavedDC + 1 : SavedDC;
  if (Target < 1 || Target > Levels) return false;
  TDcAttributes Back = DC->Saved[Target - 1];
  // Keeps the bitmap selected now, whose reference simply stays with the current state.
  Back.Bitmap = DC->Attr.Bitmap;
  // The saved references move into the current state; the dropped levels and
  // the current selections let go of theirs.
  ReleaseAll(DC->Attr);
  // Starts above the restored level, whose references now belong to Attr. Restoring level 2 of 3
  // takes Saved[1], releases Saved[2] and leaves one level.
  for (Integer I = Target; I < Levels; ++I) ReleaseAll(DC->Saved[I]);
  DC->Saved.resize(Target - 1);
  DC->Attr = Back;
  return true;
}

COLORREF SetTextColor(HDC DC, COLORREF Color) {
  if (!DC) return CLR_INVALID;
  // Keeps the 24 colour bits and returns the previous colour, so a caller can put it back later.
  return std::exchange(DC->Attr.TextColor, Color & 0xFFFFFF);
}
COLORREF GetTextColor(HDC DC) { return DC ? DC->Attr.TextColor : CLR_INVALID; }
COLORREF SetBkColor(HDC DC, COLORREF Color) {
  if (!DC) return CLR_INVALID;
  return std::exchange(DC->Attr.BkColor, Color & 0xFFFFFF);
}
COLORREF GetBkColor(HDC DC) { return DC ? DC->Attr.BkColor : CLR_INVALID; }

Integer SetBkMode(HDC DC, Integer Mode) {
  // An unknown mode leaves the DC as it was; the 0 returned is not a valid mode, so it can't be
  // mistaken for the previous one.
  if (!DC || (Mode != OPAQUE && Mode != TRANSPARENT)) return 0;
  return std::exchange(DC->Attr.BkMode, Mode);
}
Integer GetBkMode(HDC DC) { return DC ? DC->Attr.BkMode : 0; }

Integer SetROP2(HDC DC, Integer Mode) {
  if (!DC || Mode < R2_BLACK || Mode > R2_WHITE) return 0;
  return std::exchange(DC->Attr.Rop2, Mode);
}
Integer GetROP2(HDC DC) { return DC ? DC->Attr.Rop2 : 0; }

Cardinal SetTextAlign(HDC DC, Cardinal Align) {
  if (!DC) return GDI_ERROR;
  return std::exchange(DC->Attr.TextAlign, Align);
}
Cardinal GetTextAlign(HDC DC) { return DC ? DC->Attr.TextAlign : GDI_ERROR; }

bool MoveToEx(HDC DC, Integer X, Integer Y, POINT* Previous) {
  if (!DC) return false;
  if (Previous) *Previous = DC->Attr.CurPos;
  DC->Attr.CurPos = TPoint(X, Y);
  return true;
}

bool GetCurrentPositionEx(HDC DC, POINT* Position) {
  if (!DC || !Position) return false;
  *Position = DC->Attr.CurPos;
  return true;
}

bool SetViewportOrgEx(HDC DC, Integer X, Integer Y, POINT* Previous) {
  if (!DC) return false;
  if (Previous) *Previous = DC->Attr.Viewport;
  // A clip already set is held in device pixels, so it stays where it is when the origin moves.
  DC->Attr.Viewport = TPoint(X, Y);
  return true;
}

bool GetViewportOrgEx(HDC DC, POINT* Origin) {
  if (!DC || !Origin) return false;
  *Origin = DC->Attr.Viewport;
  return true;
}

namespace {

Integer Complexity(const TRect& R) { return R.IsEmpty() ? NULLREGION : SIMPLEREGION; }

// Clipping of a DC with no surface still keeps the rectangle, so that
// GetClipBox answers what a caller set.
TRect UnboundedClip(HDC DC) {
  // A selected clip is returned as it is, without being cut to the extent; DeviceClip does that
  // for drawing.
  if (DC->Attr.HasClip) return DC->Attr.Clip;
  if (DC->Bounded()) {
    TRect R(0, 0, DC->Extent().cx, DC->Extent().cy);
    return DC->HasCreationClip ? Intersect(R, DC->CreationClip) : R;
  }
  // Stands for "no limit", yet leaves room in 32 bits for adding offsets and taking widths without
  // overflow.
  return TRect(-(1 << 27), -(1 << 27), 1 << 27, 1 << 27);
}

}  // namespace

Integer IntersectClipRect(HDC DC, Integer Left, Integer Top, Integer Right, Integer Bottom) {
  if (!DC) return RGN_ERROR;
  const TPoint O = DC->Offset();
  const TRect R(Left + O.X, Top + O.Y, Right + O.X, Bottom + O.Y);
  // The clip can only shrink here, since the new rectangle is cut against the current one.
  // SelectClipRgn replaces it instead.
  DC->Attr.Clip = Intersect(UnboundedClip(DC), R);
  DC->Attr.HasClip = true;
  return Complexity(DC->Attr.Clip);
}

Integer ExcludeClipRect(HDC DC, Integer Left, Integer Top, Integer Right, Integer Bottom) {
  if (!DC) return RGN_ERROR;
  const TPoint O = DC->Offset();
  TRect C = UnboundedClip(DC);
  const TRect X(Left + O.X, Top + O.Y, Right + O.X, Bottom + O.Y);
  const TRect Overlap = Intersect(C, X);
  // Nothing to cut away: the clip stays as it is, and HasClip isn't turned on.
  if (Overlap.IsEmpty()) return Complexity(C);
  // The rest is a rectangle only if the excluded part spans the clip fully in one direction and
  // reaches an edge in the other. From a clip of 0..100 both ways, excluding rows 0..30 at full
  // width moves Top to 30; excluding rows 40..60 would leave two pieces, so the clip is kept
  // unchanged.
  const bool FullWidth = X.Left <= C.Left && X.Right >= C.Right;
  const bool FullHeight = X.Top <= C.Top && X.Bottom >= C.Bottom;
  if (FullWidth && X.Top <= C.Top) {
    // Limited to the bottom edge, so excluding the whole clip leaves an empty rectangle, not an
    // inverted one.
    C.Top = std::min(X.Bottom, C.Bottom);
  } else if (FullWidth && X.Bottom >= C.Bottom) {
    C.Bottom = std::max(X.Top, C.Top);
  } else if (FullHeight && X.Left <= C.Left) {
    C.Left = std::min(X.Right, C.Right);
  } else if (FullHeight && X.Right >= C.Right) {
    C.Right = std::max(X.Left, C.Left);
  } else {
    return COMPLEXREGION;  // a hole: one rectangle cannot say it
  }
  DC->Attr.Clip = C;
  DC->Attr.HasClip = true;
  return Complexity(C);
}

Integer SelectClipRgn(HDC DC, HRGN Region) {
  if (!DC) return RGN_ERROR;
  if (!Region) {
    // Lifts only the selected clip; the creation clip still holds.
    DC->Attr.HasClip = false;
    return Complexity(UnboundedClip(DC));
  }
  // Region coordinates are device coordinates of the DC, i.e. relative to its
  // surface origin.
  const TRect R(Region->Box.Left + DC->SurfaceOrigin.X, Region->Box.Top + DC->SurfaceOrigin.Y,
                Region->Box.Right + DC->SurfaceOrigin.X, Region->Box.Bottom + DC->SurfaceOrigin.Y);
  DC->Attr.HasClip = true;
  // The viewport origin isn't added, unlike in IntersectClipRect, and the old clip plays no part.
  DC->Attr.Clip = R;
  return Complexity(R);
}

Integer GetClipBox(HDC DC, RECT* Box) {
  if (!DC || !Box) return RGN_ERROR;
  TRect R = DC->Bounded() ? DC->DeviceClip() : UnboundedClip(DC);
  // Callers get logical coordinates: with an offset of 10, device pixels 10..50 are reported as
  // 0..40.
  const TPoint O = DC->Offset();
  *Box = TRect(R.Left - O.X, R.Top - O.Y, R.Right - O.X, R.Bottom - O.Y);
  return Complexity(*Box);
}

namespace {

// A printer page: the sheet, its printable area and its resolution.
Integer VectorCaps(HDC DC, Integer Index) {
  const TPageGeometry& P = DC->Page;
  switch (Index) {
    case LOGPIXELSX:
    case LOGPIXELSY: return P.PixelsPerInch;
    case HORZRES: return P.PrintableWidth;
    case VERTRES: return P.PrintableHeight;
    case PHYSICALWIDTH: return P.PhysicalWidth;
    case PHYSICALHEIGHT: return P.PhysicalHeight;
    case PHYSICALOFFSETX: return P.OffsetX;
    case PHYSICALOFFSETY: return P.OffsetY;
    // Millimetres, with 25.4 to the inch written as 254 / 10: 4800 pixels at 600 per inch give
    // 203, the fraction dropped. The 64-bit product keeps large extents from overflowing.
    case HORZSIZE: return static_cast<Integer>(int64_t(P.PrintableWidth) * 254 / (int64_t(P.PixelsPerInch) * 10));
    case VERTSIZE: return static_cast<Integer>(int64_t(P.PrintableHeight) * 254 / (int64_t(P.PixelsPerInch) * 10));
    case BITSPIXEL: return 24;
    case PLANES: return 1;
    case NUMCOLORS: return -1;
    default: return 0;
  }
}

}  // namespace

Integer GetDeviceCaps(HDC DC, Integer Index) {
  if (!DC) return 0;
  if (DC->Kind == TDcKind::dkVector) return VectorCaps(DC, Index);
  // A screen DC has no surface to measure, so a fixed size stands in for its extent.
  const TSize E = DC->Kind == TDcKind::dkScreen ? TSize{1920, 1080} : DC->Extent();
  switch (Index) {
    case LOGPIXELSX:
    case LOGPIXELSY:
      return DC->PixelsPerInch;
    case HORZRES:
    case PHYSICALWIDTH:
      return E.cx;
    case VERTRES:
    case PHYSICALHEIGHT:
      return E.cy;
    case HORZSIZE:
      // At 96 pixels per inch, 1920 pixels give 1920 * 254 / 960 = 508 millimetres.
      return E.cx * 254 / (DC->PixelsPerInch * 10);
    case VERTSIZE:
      return E.cy * 254 / (DC->PixelsPerInch * 10);
    case BITSPIXEL:
      return 32;
    case PLANES:
      return 1;
    case NUMCOLORS:
      return -1;
    default:
      return 0;
  }
}

// Adds no reference: the object returned is still held by the DC's selection.
HGDIOBJ GetCurrentObject(HDC DC, TGdiKind Kind) {
  if (!DC) return nullptr;
  switch (Kind) {
    case TGdiKind::gkFont:
      return DC->Attr.Font;
    case TGdiKind::gkPen:
      return DC->Attr.Pen;
    case TGdiKind::gkBrush:
      return DC->Attr.Brush;
    case TGdiKind::gkBitmap:
      return DC->Attr.Bitmap;
    // The clip is kept as a plain rectangle, so there is no region object to hand out.
    case TGdiKind::gkRegion:
      return nullptr;
  }
  return nullptr;
}
