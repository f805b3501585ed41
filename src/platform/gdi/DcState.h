// The inside of a device context; private to the gdi folder.
//
// Invariants:
//   - Attr.Font, Attr.Pen and Attr.Brush are never nullptr (a new DC starts
//     with the stock system font, black pen and white brush); each selection,
//     current or saved, holds one reference on its object;
//   - Attr.Bitmap is the bitmap of a memory DC (never in Saved) and has
//     SelectedInto == this unless it is the stock one-pixel bitmap;
//   - a surface DC draws into Foreign and never has a bitmap;
//   - a vector DC (a printer page) has no surface and no bitmap: its drawing
//     goes through Vector (nullptr for an information context, which only
//     measures); its extent is the printable area of Page, and device pixel
//     (0, 0) lies at (Page.OffsetX, Page.OffsetY) of the sheet, which is the
//     user space of Vector;
//   - the device clip (DeviceClip) is the surface extent, intersected with the
//     creation clip and with Attr.Clip when Attr.HasClip.
#pragma once

#include <vector>

#include "platform/gdi/GdiTypes.h"
#include "platform/gdi/VectorDC.h"

struct TDcAttributes {
  HFONT Font = nullptr;
  HPEN Pen = nullptr;
  HBRUSH Brush = nullptr;
  HBITMAP Bitmap = nullptr;
  COLORREF TextColor = 0x000000;
  COLORREF BkColor = 0xFFFFFF;
  Integer BkMode = OPAQUE;
  Integer Rop2 = R2_COPYPEN;
  Cardinal TextAlign = TA_LEFT | TA_TOP | TA_NOUPDATECP;
  TPoint CurPos;
  TPoint Viewport;
  bool HasClip = false;
  TRect Clip;  // device pixels
  // Justification still to hand out: Extra div count per break, the first
  // Rem breaks one pixel more, for Left more breaks.
  Integer BreakEach = 0;
  Integer BreakRem = 0;
  Integer BreakLeft = 0;
  Integer BreakCount = 0;
  Integer BreakAcc = 0;
};

enum class TDcKind : Byte { dkScreen, dkMemory, dkSurface, dkVector };

struct TDeviceContext {
  TDcKind Kind = TDcKind::dkScreen;
  cairo_surface_t* Foreign = nullptr;  // surface DCs: the surface drawn into (referenced)
  TPoint SurfaceOrigin;                // surface pixel of logical (0, 0) before the viewport
  bool HasCreationClip = false;
  TRect CreationClip;  // surface pixels
  Integer PixelsPerInch = 96;
  cairo_t* Vector = nullptr;  // vector DCs: the drawing target (referenced), or nullptr
  TPageGeometry Page;         // vector DCs: the sheet and its printable area
  TDcAttributes Attr;
  std::vector<TDcAttributes> Saved;

  cairo_surface_t* Surface() const;
  // Logical -> device offset.
  TPoint Offset() const {
    return TPoint(SurfaceOrigin.X + Attr.Viewport.X, SurfaceOrigin.Y + Attr.Viewport.Y);
  }
  // Size of what the DC draws into (0 x 0 for a screen DC; the printable
  // area for a vector DC).
  TSize Extent() const;
  // True when the DC has an extent that bounds drawing (a surface or a page).
  bool Bounded() const { return Kind == TDcKind::dkVector || Surface() != nullptr; }
  // The device pixels that drawing may touch (empty when nothing is drawn into).
  TRect DeviceClip() const;
};

// Reference counting of selected objects (see GdiTypes.h).
void RetainObject(HGDIOBJ Object);
void ReleaseObject(HGDIOBJ Object);
// The stock one-pixel bitmap of new memory DCs.
HBITMAP DefaultBitmap();
// The font a DC measures with.
const TRealisedFont& DcFont(HDC DC);
