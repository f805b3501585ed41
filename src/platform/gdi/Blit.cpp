#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "platform/gdi/DcState.h"
#include "platform/gdi/Drawing.h"
#include "platform/gdi/PixelAccess.h"
#include "platform/gdi/VectorDrawing.h"

namespace {

bool UsesSource(Cardinal Rop) {
  const unsigned T = (Rop >> 16) & 0xFF;
  return ((T >> 2) & 0x33) != (T & 0x33);
}

bool UsesPattern(Cardinal Rop) {
  const unsigned T = (Rop >> 16) & 0xFF;
  return ((T >> 4) & 0x0F) != (T & 0x0F);
}

uint32_t PatternOf(HDC DC) {
  const TGdiBrush* B = DC->Attr.Brush;
  return B && B->Style != BS_NULL ? PixelOf(B->Color) : 0xFF000000u;
}

// SRCCOPY at scale 1 from another surface: row by row, pixels outside the
// source surface black, as the general path reads them.
void CopyRows(TPixels& D, const TRect& Target, const TRect& Full, cairo_surface_t* SS, TPoint SO, Integer SrcX,
              Integer SrcY) {
  cairo_surface_flush(SS);
  const unsigned char* Data = cairo_image_surface_get_data(SS);
  const int Stride = cairo_image_surface_get_stride(SS);
  const int SW = cairo_image_surface_get_width(SS), SH = cairo_image_surface_get_height(SS);
  const int64_t DX = int64_t(SrcX) + SO.X - Full.Left;  // source x = target x + DX
  const int64_t DY = int64_t(SrcY) + SO.Y - Full.Top;
  const int64_t From = std::clamp<int64_t>(-DX, Target.Left, Target.Right);  // first target x with a source pixel
  const int64_t To = std::clamp<int64_t>(SW - DX, From, Target.Right);
  const bool Opaque = cairo_image_surface_get_format(D.Surface) != CAIRO_FORMAT_RGB24;
  for (int TY = Target.Top; TY < Target.Bottom; ++TY) {
    uint32_t* Row = D.Row(TY);
    const int64_t SYY = TY + DY;
    if (!Data || SYY < 0 || SYY >= SH || From >= To) {
      std::fill(Row + Target.Left, Row + Target.Right, 0xFF000000u);
      continue;
    }
    std::fill(Row + Target.Left, Row + From, 0xFF000000u);
    const auto* S = reinterpret_cast<const uint32_t*>(Data + SYY * Stride);
    if (Opaque) {
      for (int64_t X = From; X < To; ++X) Row[X] = 0xFF000000u | S[X + DX];
    } else {
      // An RGB24 target never looks at the byte above the colour.
      std::memcpy(Row + From, S + From + DX, static_cast<size_t>(To - From) * 4);
    }
    std::fill(Row + To, Row + Target.Right, 0xFF000000u);
  }
}

// Copies the source pixels of the scaled blit into a buffer first, so that a
// blit within one surface (scrolling) reads what was there before.
bool Blit(HDC Dest, Integer X, Integer Y, Integer Width, Integer Height, HDC Source, Integer SrcX, Integer SrcY,
          Integer SrcWidth, Integer SrcHeight, Cardinal Rop) {
  if (!Dest) return false;
  const bool NeedSrc = UsesSource(Rop);
  if (NeedSrc && !Source) return false;
  if (NeedSrc && Source->Kind == TDcKind::dkVector) return false;  // a page has no pixels to read
  if (Width == 0 || Height == 0) return true;
  if (Dest->Kind == TDcKind::dkVector)
    return VectorGdi::Blit(Dest, X, Y, Width, Height, NeedSrc ? Source : nullptr, SrcX, SrcY, SrcWidth, SrcHeight,
                           Rop);
  TPixels D(Dest);
  if (!D.Valid()) return true;
  // A negative extent runs from the given pixel backwards (X, X - 1, ...,
  // X + Width + 1), so mirroring W pixels in place is (X + W - 1, -W).
  bool FlipX = false, FlipY = false;
  auto Normalise = [](Integer& Pos, Integer& Extent, bool& Flip) {
    if (Extent >= 0) return;
    Pos += Extent + 1;
    Extent = -Extent;
    Flip = !Flip;
  };
  Normalise(X, Width, FlipX);
  Normalise(Y, Height, FlipY);
  Normalise(SrcX, SrcWidth, FlipX);
  Normalise(SrcY, SrcHeight, FlipY);
  const TRect Full(X + D.Offset.X, Y + D.Offset.Y, X + D.Offset.X + Width, Y + D.Offset.Y + Height);
  const TRect Target = D.Clipped(Full);
  if (Target.IsEmpty()) return true;
  const uint32_t Pattern = UsesPattern(Rop) ? PatternOf(Dest) : 0;

  // A plain copy between two surfaces at the same scale (a line bitmap onto a
  // window, a tile of a picture) moves whole rows.
  cairo_surface_t* SS = NeedSrc ? Source->Surface() : nullptr;
  if (Rop == SRCCOPY && SS && SS != D.Surface && !FlipX && !FlipY && SrcWidth == Width && SrcHeight == Height) {
    CopyRows(D, Target, Full, SS, Source->Offset(), SrcX, SrcY);
    return true;
  }

  std::vector<uint32_t> Src;
  if (NeedSrc) {
    Src.assign(static_cast<size_t>(Target.Width()) * Target.Height(), 0xFF000000u);
    // The source is read without its clip rectangle but within its surface,
    // as GDI reads any pixel of the source bitmap.
    if (SS) {
      cairo_surface_flush(SS);
      const unsigned char* Data = cairo_image_surface_get_data(SS);
      const int Stride = cairo_image_surface_get_stride(SS);
      const int SW = cairo_image_surface_get_width(SS), SH = cairo_image_surface_get_height(SS);
      const TPoint SO = Source->Offset();
      for (int TY = Target.Top; TY < Target.Bottom; ++TY) {
        int64_t RY = TY - Full.Top;
        if (FlipY) RY = Height - 1 - RY;
        const int64_t SYY = SrcY + SO.Y + RY * SrcHeight / Height;
        if (SYY < 0 || SYY >= SH || !Data) continue;
        const auto* Row = reinterpret_cast<const uint32_t*>(Data + SYY * Stride);
        uint32_t* Out = &Src[static_cast<size_t>(TY - Target.Top) * Target.Width()];
        for (int TX = Target.Left; TX < Target.Right; ++TX) {
          int64_t RX = TX - Full.Left;
          if (FlipX) RX = Width - 1 - RX;
          const int64_t SXX = SrcX + SO.X + RX * SrcWidth / Width;
          if (SXX >= 0 && SXX < SW) Out[TX - Target.Left] = Row[SXX];
        }
      }
    }
  }
  for (int TY = Target.Top; TY < Target.Bottom; ++TY) {
    uint32_t* Row = D.Row(TY);
    const uint32_t* S = NeedSrc ? &Src[static_cast<size_t>(TY - Target.Top) * Target.Width()] : nullptr;
    for (int TX = Target.Left; TX < Target.Right; ++TX) {
      const uint32_t SP = S ? S[TX - Target.Left] : 0;
      Row[TX] = 0xFF000000u | (Rop3(Rop, Pattern, SP, Row[TX]) & 0xFFFFFF);
    }
  }
  return true;
}

}  // namespace

bool PatBlt(HDC DC, Integer X, Integer Y, Integer Width, Integer Height, Cardinal Rop) {
  if (UsesSource(Rop)) return false;
  return Blit(DC, X, Y, Width, Height, nullptr, 0, 0, Width, Height, Rop);
}

bool BitBlt(HDC Dest, Integer X, Integer Y, Integer Width, Integer Height, HDC Source, Integer SrcX, Integer SrcY,
            Cardinal Rop) {
  return Blit(Dest, X, Y, Width, Height, Source, SrcX, SrcY, Width, Height, Rop);
}

bool StretchBlt(HDC Dest, Integer X, Integer Y, Integer Width, Integer Height, HDC Source, Integer SrcX,
                Integer SrcY, Integer SrcWidth, Integer SrcHeight, Cardinal Rop) {
  if (SrcWidth == 0 || SrcHeight == 0) return UsesSource(Rop) ? false : PatBlt(Dest, X, Y, Width, Height, Rop);
  return Blit(Dest, X, Y, Width, Height, Source, SrcX, SrcY, SrcWidth, SrcHeight, Rop);
}
