/*
 * Creates fonts, pens, brushes, bitmaps and regions and manages their lifetime by counting
 * selections. SelectObject retains the object it puts into a device context and releases the one
 * it replaces. DeleteObject frees an unselected object at once and only marks a selected one,
 * which the last ReleaseObject then frees. Stock objects are exempt from deletion. Fonts are
 * realised on creation, and bitmaps own a cairo image surface.
 */
#include "platform/gdi/GdiObjects.h"

#include <cairo.h>

#include <algorithm>
#include <cstring>
#include <mutex>

#include "platform/gdi/DcState.h"
#include "platform/gdi/Fonts.h"

TGdiBitmap::~TGdiBitmap() {
  if (Surface) cairo_surface_destroy(Surface);
}

void RetainObject(HGDIOBJ Object) {
  if (Object) ++Object->References;
}

void ReleaseObject(HGDIOBJ Object) {
  // A count already at zero is left alone, so it cannot go negative.
  if (!Object || Object->References <= 0) return;
  // Reaching zero is not enough to free the object: without a pending deletion it still belongs to
  // its creator and can be selected again.
  if (--Object->References == 0 && Object->DeletePending && !Object->Stock) delete Object;
}

HFONT CreateFontIndirectA(const LOGFONTA* LogFont) {
  if (!LogFont) return nullptr;
  auto* F = new TGdiFont;
  F->Log = *LogFont;
  // The caller's name may fill the whole field, so the copy is cut to a terminated string.
  F->Log.lfFaceName[LF_FACESIZE - 1] = 0;
  F->Realised = RealiseFont(F->Log);
  return F;
}

HFONT CreateFontA(Integer Height, Integer Width, Integer Escapement, Integer Orientation, Integer Weight,
                  Cardinal Italic, Cardinal Underline, Cardinal StrikeOut, Cardinal CharSet, Cardinal OutPrecision,
                  Cardinal ClipPrecision, Cardinal Quality, Cardinal PitchAndFamily, const char* FaceName) {
  LOGFONTA L;
  L.lfHeight = Height;
  L.lfWidth = Width;
  L.lfEscapement = Escapement;
  L.lfOrientation = Orientation;
  L.lfWeight = Weight;
  L.lfItalic = static_cast<Byte>(Italic != 0);
  L.lfUnderline = static_cast<Byte>(Underline != 0);
  L.lfStrikeOut = static_cast<Byte>(StrikeOut != 0);
  L.lfCharSet = static_cast<Byte>(CharSet);
  L.lfOutPrecision = static_cast<Byte>(OutPrecision);
  L.lfClipPrecision = static_cast<Byte>(ClipPrecision);
  L.lfQuality = static_cast<Byte>(Quality);
  L.lfPitchAndFamily = static_cast<Byte>(PitchAndFamily);
  // Copies at most LF_FACESIZE - 1 characters; CreateFontIndirectA sets the last byte to zero.
  if (FaceName) std::strncpy(L.lfFaceName, FaceName, LF_FACESIZE - 1);
  return CreateFontIndirectA(&L);
}

HPEN CreatePen(Integer Style, Integer Width, COLORREF Color) {
  auto* P = new TGdiPen;
  // An unknown style becomes a solid pen, and a width of 0 or less becomes one pixel.
  P->Style = (Style >= PS_SOLID && Style <= PS_INSIDEFRAME) ? Style : PS_SOLID;
  P->Width = std::max<Integer>(Width, 1);
  P->Color = Color & 0xFFFFFF;
  return P;
}

HBRUSH CreateSolidBrush(COLORREF Color) {
  auto* B = new TGdiBrush;
  B->Color = Color & 0xFFFFFF;
  return B;
}

namespace {

// Bitmaps larger than this in either direction are refused rather than risking
// an allocation that cannot succeed.
constexpr Integer kMaxBitmapSide = 32767;

// A side of 0 is allowed and gives an empty surface; negative or oversized sides give nullptr.
HBITMAP NewBitmap(Integer Width, Integer Height) {
  if (Width < 0 || Height < 0 || Width > kMaxBitmapSide || Height > kMaxBitmapSide) return nullptr;
  cairo_surface_t* S = cairo_image_surface_create(CAIRO_FORMAT_RGB24, std::max(Width, 0), std::max(Height, 0));
  // cairo reports failure through the status of the surface it returns, not through a null
  // pointer, and that surface still has to be destroyed.
  if (cairo_surface_status(S) != CAIRO_STATUS_SUCCESS) {
    cairo_surface_destroy(S);
    return nullptr;
  }
  auto* B = new TGdiBitmap;
  B->Surface = S;
  return B;
}

}  // namespace

HBITMAP CreateBitmap(Integer Width, Integer Height, Cardinal Planes, Cardinal BitsPerPixel, const void* Bits) {
  if (Planes > 1) return nullptr;
  HBITMAP B = NewBitmap(Width, Height);
  // Without bits the bitmap stays black, as cairo clears new image surfaces.
  if (!B || !Bits || Width == 0 || Height == 0) return B;
  // Direct pixel access must sit between this flush and the mark_dirty below, or cairo may work
  // with stale contents.
  cairo_surface_flush(B->Surface);
  auto* Data = cairo_image_surface_get_data(B->Surface);
  const int Stride = cairo_image_surface_get_stride(B->Surface);
  const auto* Src = static_cast<const Byte*>(Bits);
  for (Integer Y = 0; Y < Height; ++Y) {
    auto* Row = reinterpret_cast<uint32_t*>(Data + static_cast<ptrdiff_t>(Y) * Stride);
    if (BitsPerPixel == 32) {
      const auto* S = reinterpret_cast<const Byte*>(Src) + static_cast<ptrdiff_t>(Y) * Width * 4;
      for (Integer X = 0; X < Width; ++X) {
        // memcpy because Bits need not be aligned for 32-bit reads.
        uint32_t V;
        std::memcpy(&V, S + X * 4, 4);
        Row[X] = 0xFF000000u | (V & 0xFFFFFF);
      }
    } else if (BitsPerPixel == 1) {
      // Rows are padded to 16 bits: width 16 takes 2 bytes, width 17 takes (32 / 16) * 2 = 4. The
      // leftmost pixel is the highest bit, so X = 10 is tested in byte 1 with mask 0x20.
      const Integer RowBytes = ((Width + 15) / 16) * 2;
      const Byte* S = Src + static_cast<ptrdiff_t>(Y) * RowBytes;
      for (Integer X = 0; X < Width; ++X)
        Row[X] = (S[X / 8] & (0x80 >> (X % 8))) ? 0xFFFFFFFFu : 0xFF000000u;
    }
  }
  cairo_surface_mark_dirty(B->Surface);
  return B;
}

// The device context is ignored because every bitmap here has the same pixel format.
HBITMAP CreateCompatibleBitmap(HDC, Integer Width, Integer Height) { return NewBitmap(Width, Height); }

TSize GetBitmapDimension(HBITMAP Bitmap) {
  if (!Bitmap || !Bitmap->Surface) return {};
  return {cairo_image_surface_get_width(Bitmap->Surface), cairo_image_surface_get_height(Bitmap->Surface)};
}

HRGN CreateRectRgn(Integer Left, Integer Top, Integer Right, Integer Bottom) {
  auto* R = new TGdiRegion;
  // Corners may come in any order: (10, 20, 5, 2) is stored as (5, 2, 10, 20).
  R->Box = TRect(std::min(Left, Right), std::min(Top, Bottom), std::max(Left, Right), std::max(Top, Bottom));
  return R;
}

HRGN CreateRectRgnIndirect(const RECT* Rect) {
  return Rect ? CreateRectRgn(Rect->Left, Rect->Top, Rect->Right, Rect->Bottom) : nullptr;
}

// One shared 1 x 1 bitmap. Being stock, it is skipped by DeleteObject and by the SelectedInto
// bookkeeping, so many device contexts can hold it at once.
HBITMAP DefaultBitmap() {
  static HBITMAP B = [] {
    HBITMAP Bm = NewBitmap(1, 1);
    Bm->Stock = true;
    return Bm;
  }();
  return B;
}

namespace {

// The cast relies on SelectObject having matched Object's kind to the slot.
template <typename T>
HGDIOBJ Swap(T*& Slot, HGDIOBJ Object) {
  T* Old = Slot;
  Slot = static_cast<T*>(Object);
  // Retained before the old object is released, so selecting the same object again cannot drop its
  // count to zero and free it.
  RetainObject(Slot);
  // The previous object stays alive for the caller while it is returned,
  // unless it was deleted meanwhile; then the handle is returned for
  // identification only, as Win32 would.
  ReleaseObject(Old);
  return Old;
}

}  // namespace

Integer SelectClipRgn(HDC DC, HRGN Region);

HGDIOBJ SelectObject(HDC DC, HGDIOBJ Object) {
  if (!DC || !Object) return nullptr;
  switch (Object->Kind) {
    case TGdiKind::gkFont:
      return Swap(DC->Attr.Font, Object);
    case TGdiKind::gkPen:
      return Swap(DC->Attr.Pen, Object);
    case TGdiKind::gkBrush:
      return Swap(DC->Attr.Brush, Object);
    case TGdiKind::gkBitmap: {
      auto* B = static_cast<HBITMAP>(Object);
      // Bitmaps go only into memory device contexts, and a non-stock one into a single context at
      // a time.
      if (DC->Kind != TDcKind::dkMemory) return nullptr;
      if (B == DC->Attr.Bitmap) return B;
      if (!B->Stock && B->SelectedInto && B->SelectedInto != DC) return nullptr;
      HBITMAP Old = DC->Attr.Bitmap;
      // Must precede Swap, which may free the old bitmap if its deletion is pending.
      if (Old && !Old->Stock) Old->SelectedInto = nullptr;
      if (!B->Stock) B->SelectedInto = DC;
      return Swap(DC->Attr.Bitmap, Object);
    }
    case TGdiKind::gkRegion:
      return reinterpret_cast<HGDIOBJ>(static_cast<intptr_t>(SelectClipRgn(DC, static_cast<HRGN>(Object))));
  }
  return nullptr;
}

bool DeleteObject(HGDIOBJ Object) {
  if (!Object) return false;
  if (Object->Stock) return true;
  if (Object->References > 0) {
    Object->DeletePending = true;
    return true;
  }
  delete Object;
  return true;
}

namespace {

HGDIOBJ MakeStockFont(const char* Face, Integer Height, Integer Weight, Byte Pitch) {
  LOGFONTA L;
  L.lfHeight = Height;
  L.lfWeight = Weight;
  L.lfPitchAndFamily = Pitch;
  std::strncpy(L.lfFaceName, Face, LF_FACESIZE - 1);
  HFONT F = CreateFontIndirectA(&L);
  F->Stock = true;
  return F;
}

template <typename T>
T* MarkStock(T* Object) {
  Object->Stock = true;
  return Object;
}

}  // namespace

HGDIOBJ GetStockObject(Integer Index) {
  // Slots not filled below stay null, and so does the result for their indexes.
  static HGDIOBJ Objects[18] = {};
  static std::once_flag Once;
  // The whole set is built on the first call, once even when threads race, and is then only read.
  std::call_once(Once, [] {
    Objects[WHITE_BRUSH] = MarkStock(CreateSolidBrush(RGB(255, 255, 255)));
    Objects[LTGRAY_BRUSH] = MarkStock(CreateSolidBrush(RGB(192, 192, 192)));
    Objects[GRAY_BRUSH] = MarkStock(CreateSolidBrush(RGB(128, 128, 128)));
    Objects[DKGRAY_BRUSH] = MarkStock(CreateSolidBrush(RGB(64, 64, 64)));
    Objects[BLACK_BRUSH] = MarkStock(CreateSolidBrush(RGB(0, 0, 0)));
    HBRUSH Null = CreateSolidBrush(0);
    Null->Style = BS_NULL;
    Objects[NULL_BRUSH] = MarkStock(Null);
    Objects[WHITE_PEN] = MarkStock(CreatePen(PS_SOLID, 1, RGB(255, 255, 255)));
    Objects[BLACK_PEN] = MarkStock(CreatePen(PS_SOLID, 1, RGB(0, 0, 0)));
    Objects[NULL_PEN] = MarkStock(CreatePen(PS_NULL, 1, 0));
    Objects[OEM_FIXED_FONT] = MakeStockFont("Courier New", 12, FW_NORMAL, FIXED_PITCH);
    Objects[ANSI_FIXED_FONT] = MakeStockFont("Courier New", 13, FW_NORMAL, FIXED_PITCH);
    Objects[ANSI_VAR_FONT] = MakeStockFont("Arial", 13, FW_NORMAL, VARIABLE_PITCH);
    Objects[SYSTEM_FONT] = MakeStockFont("Arial", 16, FW_BOLD, VARIABLE_PITCH);
    Objects[DEVICE_DEFAULT_FONT] = Objects[SYSTEM_FONT];
    Objects[SYSTEM_FIXED_FONT] = MakeStockFont("Courier New", 15, FW_NORMAL, FIXED_PITCH);
    // The negative height asks for an em of 11 pixels; the positive heights above are cell
    // heights.
    Objects[DEFAULT_GUI_FONT] = MakeStockFont("MS Sans Serif", -11, FW_NORMAL, DEFAULT_PITCH);
  });
  if (Index < 0 || Index >= 18) return nullptr;
  return Objects[Index];
}

// Returns the request as stored, not the resolved face: a font created as "Arial" still reports
// "Arial".
bool GetLogFont(HFONT Font, LOGFONTA* Out) {
  if (!Font || !Out) return false;
  *Out = Font->Log;
  return true;
}
