// Small helpers of the drawing tests: a white memory DC of a given size and
// logical fonts by name.
#pragma once

#include <cstring>
#include <string>

#include "platform/gdi/Gdi.h"

// A memory DC with a white W x H bitmap selected; frees both.
class TTestSurface {
 public:
  TTestSurface(Integer W, Integer H) : Width(W), Height(H) {
    DC = CreateCompatibleDC(nullptr);
    Bitmap = CreateCompatibleBitmap(DC, W, H);
    SelectObject(DC, Bitmap);
    PatBlt(DC, 0, 0, W, H, WHITENESS);
  }
  ~TTestSurface() {
    DeleteDC(DC);
    DeleteObject(Bitmap);
  }
  TTestSurface(const TTestSurface&) = delete;
  TTestSurface& operator=(const TTestSurface&) = delete;

  // Pixels of colour C in row Y, as a string of '#' (C) and '.' (anything else).
  std::string Row(Integer Y, COLORREF C = RGB(0, 0, 0), Integer X0 = 0, Integer X1 = -1) const {
    if (X1 < 0) X1 = Width;
    std::string S;
    for (Integer X = X0; X < X1; ++X) S += GetPixel(DC, X, Y) == C ? '#' : '.';
    return S;
  }
  // Number of pixels of colour C in the rectangle.
  Integer Count(COLORREF C, TRect R) const {
    Integer N = 0;
    for (Integer Y = R.Top; Y < R.Bottom; ++Y)
      for (Integer X = R.Left; X < R.Right; ++X) N += GetPixel(DC, X, Y) == C;
    return N;
  }
  Integer Count(COLORREF C) const { return Count(C, TRect(0, 0, Width, Height)); }

  Integer Width, Height;
  HDC DC = nullptr;
  HBITMAP Bitmap = nullptr;
};

inline LOGFONTA MakeLogFont(const char* Face, Integer Height, Integer Weight = FW_NORMAL, bool Italic = false) {
  LOGFONTA L;
  L.lfHeight = Height;
  L.lfWeight = Weight;
  L.lfItalic = Italic ? 1 : 0;
  std::strncpy(L.lfFaceName, Face, LF_FACESIZE - 1);
  return L;
}

// Selects a new font into DC for the lifetime of the object.
class TSelectedFont {
 public:
  TSelectedFont(HDC DC, const LOGFONTA& L) : FDC(DC), FFont(CreateFontIndirectA(&L)) {
    FOld = SelectObject(DC, FFont);
  }
  TSelectedFont(HDC DC, const char* Face, Integer Height, Integer Weight = FW_NORMAL, bool Italic = false)
      : TSelectedFont(DC, MakeLogFont(Face, Height, Weight, Italic)) {}
  ~TSelectedFont() {
    SelectObject(FDC, FOld);
    DeleteObject(FFont);
  }
  TSelectedFont(const TSelectedFont&) = delete;
  TSelectedFont& operator=(const TSelectedFont&) = delete;
  HFONT Font() const { return FFont; }

 private:
  HDC FDC;
  HFONT FFont;
  HGDIOBJ FOld;
};

inline Integer ExtentOf(HDC DC, const std::string& S) {
  SIZE Sz{};
  GetTextExtentPoint32A(DC, S.data(), static_cast<Integer>(S.size()), &Sz);
  return Sz.cx;
}
