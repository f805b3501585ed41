// Value types, handles and constants of the Win32-like drawing layer.
//
// Handles are plain pointers to the objects below; 0 / nullptr means "none".
// Every object carries its kind so that SelectObject can tell a font from a
// pen, and a selection count so that deleting an object that is still selected
// into a device context is deferred until the last context lets go of it.
#pragma once
#include "platform/Export.h"
RILO_BEGIN_EXPORTS

#include <cstdint>
#include <memory>

#include "platform/Types.h"

typedef struct _cairo_surface cairo_surface_t;

using COLORREF = uint32_t;  // 0x00BBGGRR
using POINT = TPoint;
using RECT = TRect;
using SIZE = TSize;

constexpr COLORREF RGB(Byte R, Byte G, Byte B) {
  return static_cast<COLORREF>(R) | (static_cast<COLORREF>(G) << 8) | (static_cast<COLORREF>(B) << 16);
}
constexpr Byte GetRValue(COLORREF C) { return static_cast<Byte>(C & 0xFF); }
constexpr Byte GetGValue(COLORREF C) { return static_cast<Byte>((C >> 8) & 0xFF); }
constexpr Byte GetBValue(COLORREF C) { return static_cast<Byte>((C >> 16) & 0xFF); }
constexpr COLORREF CLR_INVALID = 0xFFFFFFFF;

// ---- fonts -----------------------------------------------------------------

constexpr int LF_FACESIZE = 32;

// Face name of the built-in synthetic test font: every character advances 8
// pixels (9 when bold), cells are 16 pixels (ascent 13, descent 3) whatever
// the size, and glyphs are drawn as boxes. Needs no font file.
inline constexpr const char* TestFontFace = "Rilo Test Fixed";

struct LOGFONTA {
  Integer lfHeight = 0;  // < 0: character (em) height in pixels; > 0: cell height; 0: default
  Integer lfWidth = 0;
  Integer lfEscapement = 0;
  Integer lfOrientation = 0;
  Integer lfWeight = 0;
  Byte lfItalic = 0;
  Byte lfUnderline = 0;
  Byte lfStrikeOut = 0;
  Byte lfCharSet = 0;
  Byte lfOutPrecision = 0;
  Byte lfClipPrecision = 0;
  Byte lfQuality = 0;
  Byte lfPitchAndFamily = 0;
  char lfFaceName[LF_FACESIZE] = {};
};
using LOGFONT = LOGFONTA;

constexpr Integer FW_DONTCARE = 0;
constexpr Integer FW_THIN = 100;
constexpr Integer FW_LIGHT = 300;
constexpr Integer FW_NORMAL = 400;
constexpr Integer FW_REGULAR = 400;
constexpr Integer FW_MEDIUM = 500;
constexpr Integer FW_SEMIBOLD = 600;
constexpr Integer FW_BOLD = 700;
constexpr Integer FW_HEAVY = 900;

constexpr Byte ANSI_CHARSET = 0;
constexpr Byte DEFAULT_CHARSET = 1;
constexpr Byte SYMBOL_CHARSET = 2;
constexpr Byte OEM_CHARSET = 255;

constexpr Byte OUT_DEFAULT_PRECIS = 0;
constexpr Byte OUT_TT_PRECIS = 4;
constexpr Byte CLIP_DEFAULT_PRECIS = 0;
constexpr Byte DEFAULT_QUALITY = 0;
constexpr Byte DRAFT_QUALITY = 1;
constexpr Byte PROOF_QUALITY = 2;
constexpr Byte NONANTIALIASED_QUALITY = 3;
constexpr Byte ANTIALIASED_QUALITY = 4;

constexpr Byte DEFAULT_PITCH = 0;
constexpr Byte FIXED_PITCH = 1;
constexpr Byte VARIABLE_PITCH = 2;
constexpr Byte FF_DONTCARE = 0x00;
constexpr Byte FF_ROMAN = 0x10;
constexpr Byte FF_SWISS = 0x20;
constexpr Byte FF_MODERN = 0x30;

// tmPitchAndFamily bits; as in Win32, TMPF_FIXED_PITCH set means VARIABLE pitch.
constexpr Byte TMPF_FIXED_PITCH = 0x01;
constexpr Byte TMPF_VECTOR = 0x02;
constexpr Byte TMPF_TRUETYPE = 0x04;

struct TEXTMETRICA {
  Integer tmHeight = 0;  // tmAscent + tmDescent
  Integer tmAscent = 0;
  Integer tmDescent = 0;
  Integer tmInternalLeading = 0;  // tmHeight - em height, never negative
  Integer tmExternalLeading = 0;
  Integer tmAveCharWidth = 0;  // advance of 'x'
  Integer tmMaxCharWidth = 0;  // widest of the 256 advances, at least 1
  Integer tmWeight = 0;
  Integer tmOverhang = 0;
  Integer tmDigitizedAspectX = 96;
  Integer tmDigitizedAspectY = 96;
  Byte tmFirstChar = 0;
  Byte tmLastChar = 255;
  Byte tmDefaultChar = '?';
  Byte tmBreakChar = ' ';
  Byte tmItalic = 0;
  Byte tmUnderlined = 0;
  Byte tmStruckOut = 0;
  Byte tmPitchAndFamily = 0;
  Byte tmCharSet = 0;
};
using TEXTMETRIC = TEXTMETRICA;

// ---- pens, brushes, modes, raster operations -------------------------------

constexpr Integer PS_SOLID = 0;
constexpr Integer PS_DASH = 1;
constexpr Integer PS_DOT = 2;
constexpr Integer PS_DASHDOT = 3;
constexpr Integer PS_DASHDOTDOT = 4;
constexpr Integer PS_NULL = 5;
constexpr Integer PS_INSIDEFRAME = 6;

constexpr Cardinal BS_SOLID = 0;
constexpr Cardinal BS_NULL = 1;
constexpr Cardinal BS_HOLLOW = BS_NULL;

constexpr Integer TRANSPARENT = 1;
constexpr Integer OPAQUE = 2;

// Binary raster operations for lines (SetROP2).
constexpr Integer R2_BLACK = 1;
constexpr Integer R2_NOT = 6;
constexpr Integer R2_XORPEN = 7;
constexpr Integer R2_NOP = 11;
constexpr Integer R2_COPYPEN = 13;
constexpr Integer R2_WHITE = 16;

// Ternary raster operations: bits 16..23 hold the truth table over
// (pattern, source, destination), as in Win32.
constexpr Cardinal SRCCOPY = 0x00CC0020;
constexpr Cardinal SRCPAINT = 0x00EE0086;
constexpr Cardinal SRCAND = 0x008800C6;
constexpr Cardinal SRCINVERT = 0x00660046;
constexpr Cardinal SRCERASE = 0x00440328;
constexpr Cardinal NOTSRCCOPY = 0x00330008;
constexpr Cardinal NOTSRCERASE = 0x001100A6;
constexpr Cardinal MERGECOPY = 0x00C000CA;
constexpr Cardinal MERGEPAINT = 0x00BB0226;
constexpr Cardinal PATCOPY = 0x00F00021;
constexpr Cardinal PATPAINT = 0x00FB0A09;
constexpr Cardinal PATINVERT = 0x005A0049;
constexpr Cardinal DSTINVERT = 0x00550009;
constexpr Cardinal BLACKNESS = 0x00000042;
constexpr Cardinal WHITENESS = 0x00FF0062;

// ---- text ------------------------------------------------------------------

constexpr Cardinal TA_NOUPDATECP = 0;
constexpr Cardinal TA_UPDATECP = 1;
constexpr Cardinal TA_LEFT = 0;
constexpr Cardinal TA_RIGHT = 2;
constexpr Cardinal TA_CENTER = 6;
constexpr Cardinal TA_TOP = 0;
constexpr Cardinal TA_BOTTOM = 8;
constexpr Cardinal TA_BASELINE = 24;
constexpr Cardinal GDI_ERROR = 0xFFFFFFFF;

constexpr Cardinal ETO_OPAQUE = 0x0002;
constexpr Cardinal ETO_CLIPPED = 0x0004;

// ---- device capabilities, stock objects, regions ---------------------------

constexpr Integer HORZSIZE = 4;
constexpr Integer VERTSIZE = 6;
constexpr Integer HORZRES = 8;
constexpr Integer VERTRES = 10;
constexpr Integer BITSPIXEL = 12;
constexpr Integer PLANES = 14;
constexpr Integer NUMCOLORS = 24;
constexpr Integer RASTERCAPS = 38;
constexpr Integer LOGPIXELSX = 88;
constexpr Integer LOGPIXELSY = 90;
constexpr Integer PHYSICALWIDTH = 110;
constexpr Integer PHYSICALHEIGHT = 111;
constexpr Integer PHYSICALOFFSETX = 112;
constexpr Integer PHYSICALOFFSETY = 113;

constexpr Integer WHITE_BRUSH = 0;
constexpr Integer LTGRAY_BRUSH = 1;
constexpr Integer GRAY_BRUSH = 2;
constexpr Integer DKGRAY_BRUSH = 3;
constexpr Integer BLACK_BRUSH = 4;
constexpr Integer NULL_BRUSH = 5;
constexpr Integer HOLLOW_BRUSH = NULL_BRUSH;
constexpr Integer WHITE_PEN = 6;
constexpr Integer BLACK_PEN = 7;
constexpr Integer NULL_PEN = 8;
constexpr Integer OEM_FIXED_FONT = 10;
constexpr Integer ANSI_FIXED_FONT = 11;
constexpr Integer ANSI_VAR_FONT = 12;
constexpr Integer SYSTEM_FONT = 13;
constexpr Integer DEVICE_DEFAULT_FONT = 14;
constexpr Integer SYSTEM_FIXED_FONT = 16;
constexpr Integer DEFAULT_GUI_FONT = 17;

// Region complexity results of the clipping calls.
constexpr Integer RGN_ERROR = 0;
constexpr Integer NULLREGION = 1;
constexpr Integer SIMPLEREGION = 2;
constexpr Integer COMPLEXREGION = 3;

// ---- objects and handles ---------------------------------------------------

struct TRealisedFont;
struct TDeviceContext;

enum class TGdiKind : Byte { gkFont, gkPen, gkBrush, gkBitmap, gkRegion };

struct TGdiObject {
  explicit TGdiObject(TGdiKind K) : Kind(K) {}
  virtual ~TGdiObject() = default;
  TGdiObject(const TGdiObject&) = delete;
  TGdiObject& operator=(const TGdiObject&) = delete;

  const TGdiKind Kind;
  bool Stock = false;          // stock objects are never freed
  Integer References = 0;      // selections in device contexts and their saved states
  bool DeletePending = false;  // DeleteObject came while still selected
};

struct TGdiFont : TGdiObject {
  TGdiFont() : TGdiObject(TGdiKind::gkFont) {}
  LOGFONTA Log;
  std::shared_ptr<const TRealisedFont> Realised;  // shared through the process-wide cache
};

struct TGdiPen : TGdiObject {
  TGdiPen() : TGdiObject(TGdiKind::gkPen) {}
  Integer Style = PS_SOLID;
  Integer Width = 1;
  COLORREF Color = 0;
};

struct TGdiBrush : TGdiObject {
  TGdiBrush() : TGdiObject(TGdiKind::gkBrush) {}
  Cardinal Style = BS_SOLID;
  COLORREF Color = 0;
};

// A bitmap is a 32-bit cairo image surface (RGB24 unless loaded with alpha).
struct TGdiBitmap : TGdiObject {
  TGdiBitmap() : TGdiObject(TGdiKind::gkBitmap) {}
  ~TGdiBitmap() override;
  cairo_surface_t* Surface = nullptr;
  TDeviceContext* SelectedInto = nullptr;  // a bitmap lives in at most one memory DC
};

// Regions are rectangles; that is all the components clip to.
struct TGdiRegion : TGdiObject {
  TGdiRegion() : TGdiObject(TGdiKind::gkRegion) {}
  TRect Box;
};

using HGDIOBJ = TGdiObject*;
using HFONT = TGdiFont*;
using HPEN = TGdiPen*;
using HBRUSH = TGdiBrush*;
using HBITMAP = TGdiBitmap*;
using HRGN = TGdiRegion*;
using HDC = TDeviceContext*;

RILO_END_EXPORTS
