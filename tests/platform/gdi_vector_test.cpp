// Vector DCs (printer pages) place everything where a bitmap DC of the same
// resolution does: each drawing script runs once on a bitmap and once on a
// vector DC rendered onto an image, and the two pictures must agree pixel
// for pixel (the test font's boxes included).
#include <gtest/gtest.h>

#include <cairo.h>

#include <functional>
#include <string>

#include "gdi_support.h"
#include "platform/gdi/Gdi.h"

namespace {

// Compares two renderings of the same script, one in a bitmap and one in the cairo image behind a
// vector DC. TVectorPage owns that image and hides the border, so both sides are read with the
// same coordinates. A script gets nothing but an HDC and counts on its initial state, so each test
// builds a new surface and a new page. The last test passes no cairo context and checks what such
// a DC reports and refuses.
constexpr Integer W = 120, H = 60, Border = 7;

// Draw is called twice, once per DC, so it must not carry state from one call to the next.
struct VectorCase {
  const char* Name;
  std::function<void(HDC)> Draw;
};

// The printable area of a sheet rendered at one pixel per device pixel.
struct TVectorPage {
  TPageGeometry Page;
  cairo_surface_t* Image;
  cairo_t* Cr;
  HDC DC;
  TVectorPage() {
    Page.PixelsPerInch = 96;
    // The sheet is 120 + 2 * 7 = 134 by 60 + 2 * 7 = 74 pixels, with the printable area starting
    // at (7, 7).
    Page.PhysicalWidth = W + 2 * Border;
    Page.PhysicalHeight = H + 2 * Border;
    Page.OffsetX = Page.OffsetY = Border;
    Page.PrintableWidth = W;
    Page.PrintableHeight = H;
    Image = cairo_image_surface_create(CAIRO_FORMAT_RGB24, Page.PhysicalWidth, Page.PhysicalHeight);
    Cr = cairo_create(Image);
    cairo_set_source_rgb(Cr, 1, 1, 1);
    cairo_paint(Cr);
    // Antialiasing would blend edge pixels into in-between colours, which an exact comparison
    // cannot accept.
    cairo_set_antialias(Cr, CAIRO_ANTIALIAS_NONE);
    DC = CreateVectorDC(Cr, Page);
  }
  ~TVectorPage() {
    // The DC draws through Cr and Cr draws on Image, so they are released in that order.
    DeleteDC(DC);
    cairo_destroy(Cr);
    cairo_surface_destroy(Image);
  }
  // Coordinates count from the printable area: (-7, -7) is the sheet's first pixel, and X may run
  // to W + Border - 1, Y to H + Border - 1.
  COLORREF Pixel(Integer X, Integer Y) {
    // Cairo requires a flush before the pixel memory is read directly.
    cairo_surface_flush(Image);
    // The stride counts bytes and may include padding, so the row offset is added before the cast
    // to 32-bit pixels.
    const auto* Row = reinterpret_cast<const uint32_t*>(cairo_image_surface_get_data(Image) +
                                                        (Y + Border) * cairo_image_surface_get_stride(Image));
    const uint32_t P = Row[X + Border];
    // RGB24 keeps red in bits 16 to 23 while COLORREF keeps it in the low byte: 0x00FF0000 becomes
    // 0x000000FF. The unused top byte is masked away.
    return RGB((P >> 16) & 0xFF, (P >> 8) & 0xFF, P & 0xFF);
  }
};

// GoogleTest finds this overload through the argument's namespace and prints the name instead of
// the raw bytes of the struct.
void PrintTo(const VectorCase& C, std::ostream* Os) { *Os << C.Name; }

class VectorMatchesRaster : public ::testing::TestWithParam<VectorCase> {};

// Shows shapes rather than hues: white is '.', black is '#', and red and blue alike become '+'.
std::string Picture(const std::function<COLORREF(Integer, Integer)>& At, Integer Y) {
  std::string S;
  for (Integer X = 0; X < W; ++X) {
    const COLORREF C = At(X, Y);
    S += C == 0xFFFFFF ? '.' : C == 0 ? '#' : '+';
  }
  return S;
}

}  // namespace

TEST_P(VectorMatchesRaster, PixelForPixel) {
  const VectorCase& C = GetParam();
  TTestSurface Raster(W, H);
  TVectorPage Vector;
  ASSERT_NE(Vector.DC, nullptr);
  C.Draw(Raster.DC);
  C.Draw(Vector.DC);
  // The bitmap is read back in device pixels.
  SetViewportOrgEx(Raster.DC, 0, 0, nullptr);
  // The viewport script ends with its clip still set, and GDI's GetPixel returns CLR_INVALID
  // outside the clip region.
  SelectClipRgn(Raster.DC, nullptr);
  Integer Differences = 0;
  Integer FirstRow = -1;
  for (Integer Y = 0; Y < H; ++Y)
    for (Integer X = 0; X < W; ++X)
      if (GetPixel(Raster.DC, X, Y) != Vector.Pixel(X, Y)) {
        ++Differences;
        if (FirstRow < 0) FirstRow = Y;
      }
  // The streamed message is evaluated only on failure, so Picture is not called while FirstRow is
  // still -1.
  EXPECT_EQ(Differences, 0) << C.Name << ", first at row " << FirstRow << "\nbitmap: "
                            << Picture([&](Integer X, Integer Y) { return GetPixel(Raster.DC, X, Y); }, FirstRow)
                            << "\nvector: "
                            << Picture([&](Integer X, Integer Y) { return Vector.Pixel(X, Y); }, FirstRow);
  // Nothing reaches the unprintable border.
  cairo_surface_flush(Vector.Image);
  // Walks the first and last rows of the sheet over all 134 columns, X from -7 to 126.
  for (Integer X = -Border; X < W + Border; ++X) {
    EXPECT_EQ(Vector.Pixel(X, -Border), 0xFFFFFFu);
    EXPECT_EQ(Vector.Pixel(X, H + Border - 1), 0xFFFFFFu);
  }
}

namespace {

// Selects a new object that goes when the DC lets go of it.
void Use(HDC DC, HGDIOBJ Object) {
  // Selecting comes first because the DC is what keeps the object alive after DeleteObject;
  // callers must not use the handle afterwards.
  SelectObject(DC, Object);
  DeleteObject(Object);
}

void Pen(HDC DC, Integer Style, Integer Width, COLORREF Color) { Use(DC, CreatePen(Style, Width, Color)); }

void Brush(HDC DC, COLORREF Color) { Use(DC, CreateSolidBrush(Color)); }

// Unlike TSelectedFont this restores nothing: the font stays until the script selects another.
void TestFont(HDC DC, Integer Weight = FW_NORMAL, bool Italic = false, bool Underline = false) {
  LOGFONTA L = MakeLogFont(TestFontFace, -12, Weight, Italic);
  L.lfUnderline = Underline;
  Use(DC, CreateFontIndirectA(&L));
}

// A small picture to copy: a red and blue checker with a black corner.
void Source(HDC Target, const std::function<void(HDC Src)>& Use) {
  TTestSurface S(8, 6);
  HBRUSH Red = CreateSolidBrush(RGB(255, 0, 0)), Blue = CreateSolidBrush(RGB(0, 0, 255));
  for (Integer Y = 0; Y < 6; ++Y)
    for (Integer X = 0; X < 8; ++X) {
      const RECT R(X, Y, X + 1, Y + 1);
      FillRect(S.DC, &R, (X + Y) % 2 ? Red : Blue);
    }
  // A single black pixel at the origin shows which way a mirrored copy was turned.
  SetPixel(S.DC, 0, 0, 0);
  DeleteObject(Red);
  DeleteObject(Blue);
  (void)Target;
  // The parameter hides the free function Use here. The source DC dies with S on return, so the
  // callback must finish its copies and not keep the handle.
  Use(S.DC);
}

const VectorCase kCases[] = {
    {"straight lines of every width and direction",
     [](HDC DC) {
       // LineTo leaves out its end point but moves the current position there, so each following
       // segment supplies the corner pixel.
       MoveToEx(DC, 5, 5, nullptr);
       LineTo(DC, 60, 5);
       LineTo(DC, 60, 40);
       LineTo(DC, 10, 40);
       LineTo(DC, 10, 8);
       Pen(DC, PS_SOLID, 3, RGB(255, 0, 0));
       MoveToEx(DC, 70, 10, nullptr);
       LineTo(DC, 110, 10);
       MoveToEx(DC, 100, 50, nullptr);
       LineTo(DC, 100, 20);
       // An even width has no centre row, so both DCs must put the odd pixel on the same side.
       Pen(DC, PS_SOLID, 4, RGB(0, 0, 255));
       MoveToEx(DC, 70, 55, nullptr);
       LineTo(DC, 115, 55);
     }},
    {"styled pens, transparent and opaque",
     [](HDC DC) {
       // Styles 1 to 4 give rows 10, 16, 22 and 28 and columns 40, 60, 80 and 100, the columns
       // drawn upwards.
       for (Integer S = PS_DASH; S <= PS_DASHDOTDOT; ++S) {
         Pen(DC, S, 1, 0);
         MoveToEx(DC, 2, 4 + 6 * S, nullptr);
         LineTo(DC, 118, 4 + 6 * S);
         MoveToEx(DC, 20 + 20 * S, 59, nullptr);
         LineTo(DC, 20 + 20 * S, 30);
       }
       SetBkMode(DC, TRANSPARENT);
       Pen(DC, PS_DOT, 1, RGB(255, 0, 0));
       MoveToEx(DC, 2, 50, nullptr);
       LineTo(DC, 118, 50);
     }},
    {"fills, frames and rectangles",
     [](HDC DC) {
       RECT A(3, 3, 30, 20);
       HBRUSH G = CreateSolidBrush(RGB(0, 128, 0));
       FillRect(DC, &A, G);
       RECT B(35, 3, 70, 25);
       FrameRect(DC, &B, G);
       DeleteObject(G);
       Brush(DC, RGB(255, 255, 0));
       Pen(DC, PS_SOLID, 1, RGB(255, 0, 0));
       Rectangle(DC, 75, 5, 115, 30);
       SelectObject(DC, GetStockObject(NULL_PEN));
       Rectangle(DC, 5, 35, 40, 55);  // without a pen: one pixel smaller
       // Starts at row 30, directly below the yellow rectangle, whose bottom edge is exclusive, so
       // only white paper is inverted.
       RECT Inv(50, 30, 90, 50);
       InvertRect(DC, &Inv);
       SetPixel(DC, 100, 45, RGB(0, 0, 255));
     }},
    {"test font text: opaque, clear, clipped, baseline and justified",
     [](HDC DC) {
       TestFont(DC);
       SetBkColor(DC, RGB(200, 200, 255));
       TextOutA(DC, 2, 2, "Ab x,", 5);
       SetBkMode(DC, TRANSPARENT);
       SetTextColor(DC, RGB(255, 0, 0));
       // Seven extra pixels over two spaces cannot split evenly; the run is 5 * 8 + 7 = 47 wide.
       SetTextJustification(DC, 7, 2);
       TextOutA(DC, 50, 2, "a b c", 5);
       SetTextJustification(DC, 0, 0);
       SetTextAlign(DC, TA_BASELINE);
       TextOutA(DC, 2, 40, "Base", 4);
       SetTextAlign(DC, TA_TOP);
       // The text cells cover 55 to 110 across and 25 to 40 down, so this rectangle cuts them on
       // all four sides.
       RECT Clip(60, 30, 90, 38);
       SetBkMode(DC, OPAQUE);
       ExtTextOutA(DC, 55, 25, ETO_CLIPPED | ETO_OPAQUE, &Clip, "Clipped", 7, nullptr);
       // The glyphs start at 2, 14, 17 and 27; an advance of 3 makes the D overlap the I.
       const Integer Dx[4] = {12, 3, 10, 8};
       ExtTextOutA(DC, 2, 45, 0, nullptr, "WIDE", 4, Dx);
     }},
    {"test font styles and the current position",
     [](HDC DC) {
       TestFont(DC, FW_BOLD, true, true);
       TextOutA(DC, 3, 5, "Bold It", 7);
       TestFont(DC, FW_NORMAL, false, false);
       // From here the coordinates given to TextOutA are ignored: "one" starts at 10, "Two" at 34
       // and "s" at 58.
       SetTextAlign(DC, TA_UPDATECP);
       MoveToEx(DC, 10, 30, nullptr);
       TextOutA(DC, 0, 0, "one", 3);
       TextOutA(DC, 0, 0, "Two", 3);
       LOGFONTA L = MakeLogFont(TestFontFace, -12);
       L.lfStrikeOut = 1;
       Use(DC, CreateFontIndirectA(&L));
       TextOutA(DC, 0, 0, "s", 1);
     }},
    {"clipping and the viewport",
     [](HDC DC) {
       SetViewportOrgEx(DC, 20, 10, nullptr);
       // The clip is given in logical units and covers device pixels 20 to 69 by 10 to 39, cutting
       // the rectangle below at its left and top.
       IntersectClipRect(DC, 0, 0, 50, 30);
       Brush(DC, RGB(0, 0, 0));
       Pen(DC, PS_SOLID, 1, RGB(255, 0, 0));
       Rectangle(DC, -10, -5, 30, 20);
       MoveToEx(DC, 0, 25, nullptr);
       LineTo(DC, 200, 25);
       // Saves the clip so that the line at 40 can be drawn without it and the line at 45 is cut
       // off again.
       SaveDC(DC);
       SelectClipRgn(DC, nullptr);
       MoveToEx(DC, 0, 40, nullptr);
       LineTo(DC, 90, 40);
       RestoreDC(DC, -1);
       MoveToEx(DC, 0, 45, nullptr);
       LineTo(DC, 90, 45);  // clipped again
     }},
    {"block transfers: copy, stretch, mirror, invert, pattern",
     [](HDC DC) {
       Source(DC, [&](HDC Src) {
         BitBlt(DC, 2, 2, 8, 6, Src, 0, 0, SRCCOPY);
         StretchBlt(DC, 15, 2, 24, 18, Src, 0, 0, 8, 6, SRCCOPY);
         // A negative width runs leftwards from x 60 and mirrors the picture; the next call does
         // the same upwards from y 13.
         StretchBlt(DC, 45 + 15, 2, -16, 12, Src, 0, 0, 8, 6, SRCCOPY);
         StretchBlt(DC, 65, 2 + 11, 16, -12, Src, 0, 0, 8, 6, SRCCOPY);
         BitBlt(DC, 90, 2, 8, 6, Src, 0, 0, NOTSRCCOPY);
         BitBlt(DC, 100, 2, 6, 4, Src, 2, 1, SRCCOPY);
       });
       Brush(DC, RGB(0, 160, 0));
       PatBlt(DC, 2, 30, 20, 10, PATCOPY);
       PatBlt(DC, 30, 30, 20, 10, BLACKNESS);
       // Overlaps the black block in columns 30 to 44 and rows 35 to 39, where black turns white;
       // elsewhere white turns black.
       PatBlt(DC, 25, 35, 20, 10, DSTINVERT);
     }},
};

}  // namespace

INSTANTIATE_TEST_SUITE_P(Scripts, VectorMatchesRaster, ::testing::ValuesIn(kCases));

TEST(VectorDC, ReportsItsPageAndDrawsNothingWithoutATarget) {
  TPageGeometry P;
  P.PixelsPerInch = 600;
  P.PhysicalWidth = 5100;
  P.PhysicalHeight = 6600;
  P.OffsetX = 100;
  P.OffsetY = 120;
  P.PrintableWidth = 4900;
  P.PrintableHeight = 6360;
  HDC Info = CreateVectorDC(nullptr, P);
  ASSERT_TRUE(IsVectorDC(Info));
  EXPECT_EQ(GetDeviceCaps(Info, LOGPIXELSX), 600);
  EXPECT_EQ(GetDeviceCaps(Info, PHYSICALOFFSETY), 120);
  EXPECT_EQ(GetDeviceCaps(Info, VERTRES), 6360);
  // In millimetres: 4900 / 600 * 25.4 = 207.4, reported as 207.
  EXPECT_EQ(GetDeviceCaps(Info, HORZSIZE), 207);
  // Measuring works; drawing and reading pixels do nothing.
  {
    TSelectedFont F(Info, TestFontFace, -20);
    EXPECT_EQ(ExtentOf(Info, "abc"), 24);
    EXPECT_TRUE(TextOutA(Info, 0, 0, "abc", 3));
  }
  EXPECT_EQ(GetPixel(Info, 0, 0), CLR_INVALID);
  EXPECT_EQ(SetPixel(Info, 0, 0, 0), CLR_INVALID);
  // A page cannot be the source of a copy.
  TTestSurface Target(4, 4);
  EXPECT_FALSE(BitBlt(Target.DC, 0, 0, 4, 4, Info, 0, 0, SRCCOPY));
  DeleteDC(Info);
  // A page without printable width yields no DC at all.
  P.PrintableWidth = 0;
  EXPECT_EQ(CreateVectorDC(nullptr, P), nullptr);
  EXPECT_FALSE(IsVectorDC(nullptr));
}
