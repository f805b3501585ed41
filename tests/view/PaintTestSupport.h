// Shared pieces of the painting tests: a memo on a shown headless form whose
// window has no frame (client pixels are window pixels), and pictures of its
// window read pixel by pixel, stacked, saved or compared with a reference.
#pragma once

#include <cairo.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "view/ViewTestSupport.h"

// Reference pictures live in the sources; pictures to look at go to out/.
inline std::string ReferencePath(const std::string& Name) {
  return std::string(RILO_SOURCE_DIR) + "/tests/view/reference/" + Name + ".png";
}
inline std::string LookPath(const std::string& Name) {
  const std::string Dir = std::string(RILO_SOURCE_DIR) + "/out";
  std::filesystem::create_directories(Dir);
  return Dir + "/" + Name + ".png";
}

// An RGB24 picture (owned).
class TPicturePixels {
 public:
  explicit TPicturePixels(cairo_surface_t* Surface) : S(Surface) {}
  TPicturePixels(Integer W, Integer H) : S(cairo_image_surface_create(CAIRO_FORMAT_RGB24, W, H)) {
    cairo_t* Cr = cairo_create(S);
    cairo_set_source_rgb(Cr, 1, 1, 1);
    cairo_paint(Cr);
    cairo_destroy(Cr);
  }
  ~TPicturePixels() {
    if (S) cairo_surface_destroy(S);
  }
  TPicturePixels(TPicturePixels&& O) noexcept : S(O.S) { O.S = nullptr; }
  TPicturePixels(const TPicturePixels&) = delete;
  TPicturePixels& operator=(const TPicturePixels&) = delete;

  Integer Width() const { return cairo_image_surface_get_width(S); }
  Integer Height() const { return cairo_image_surface_get_height(S); }
  COLORREF Pixel(Integer X, Integer Y) const {
    if (X < 0 || Y < 0 || X >= Width() || Y >= Height()) return CLR_INVALID;
    const unsigned char* Data = cairo_image_surface_get_data(S);
    const uint32_t P =
        reinterpret_cast<const uint32_t*>(Data + static_cast<ptrdiff_t>(Y) * cairo_image_surface_get_stride(S))[X];
    return RGB(static_cast<Byte>((P >> 16) & 0xFF), static_cast<Byte>((P >> 8) & 0xFF), static_cast<Byte>(P & 0xFF));
  }
  Integer Count(COLORREF C, TRect R) const {
    Integer N = 0;
    for (Integer Y = R.Top; Y < R.Bottom; ++Y)
      for (Integer X = R.Left; X < R.Right; ++X) N += Pixel(X, Y) == C;
    return N;
  }
  // Row Y between X0 and X1 as '#' (colour C) and '.' (anything else).
  std::string Row(Integer Y, COLORREF C, Integer X0, Integer X1) const {
    std::string R;
    for (Integer X = X0; X < X1; ++X) R += Pixel(X, Y) == C ? '#' : '.';
    return R;
  }
  // Number of pixels that differ from Other (every pixel when the sizes differ).
  Integer Differences(const TPicturePixels& Other) const {
    if (Other.Width() != Width() || Other.Height() != Height()) return Width() * Height() + 1;
    Integer N = 0;
    for (Integer Y = 0; Y < Height(); ++Y)
      for (Integer X = 0; X < Width(); ++X) N += Pixel(X, Y) != Other.Pixel(X, Y);
    return N;
  }
  bool Save(const std::string& Path) const {
    return cairo_surface_write_to_png(S, Path.c_str()) == CAIRO_STATUS_SUCCESS;
  }
  // Pictures one under the other, a grey rule between them.
  static TPicturePixels Stack(const std::vector<const TPicturePixels*>& Parts) {
    Integer W = 0, H = 0;
    for (const auto* P : Parts) {
      W = std::max(W, P->Width());
      H += P->Height() + 3;
    }
    TPicturePixels Out(W, H - 3);
    cairo_t* Cr = cairo_create(Out.S);
    Integer Y = 0;
    for (const auto* P : Parts) {
      cairo_set_source_surface(Cr, P->S, 0, Y);
      cairo_paint(Cr);
      Y += P->Height();
      cairo_set_source_rgb(Cr, 160 / 255.0, 160 / 255.0, 160 / 255.0);
      cairo_rectangle(Cr, 0, Y + 1, W, 1);
      cairo_fill(Cr);
      Y += 3;
    }
    cairo_destroy(Cr);
    cairo_surface_flush(Out.S);
    return Out;
  }
  static TPicturePixels Load(const std::string& Path) {
    return TPicturePixels(cairo_image_surface_create_from_png(Path.c_str()));
  }
  bool Valid() const { return S && cairo_surface_status(S) == CAIRO_STATUS_SUCCESS; }

 private:
  cairo_surface_t* S;
};

// The pixels of a bitmap drawn into by the memo.
class TTestCanvasPixels {
 public:
  explicit TTestCanvasPixels(TBitmap& Bitmap) : B(Bitmap) {}
  COLORREF Pixel(Integer X, Integer Y) const { return GetPixel(B.DC(), X, Y); }
  std::string Row(Integer Y, COLORREF C, Integer X0, Integer X1) const {
    std::string R;
    for (Integer X = X0; X < X1; ++X) R += Pixel(X, Y) == C ? '#' : '.';
    return R;
  }
  Integer Count(COLORREF C, TRect R) const {
    Integer N = 0;
    for (Integer Y = R.Top; Y < R.Bottom; ++Y)
      for (Integer X = R.Left; X < R.Right; ++X) N += Pixel(X, Y) == C;
    return N;
  }

 private:
  TBitmap& B;
};

// Cells of the synthetic font in a row through small letters: N letters of
// Advance pixels (8, or 9 when bold) as '.', the box, '.'.
inline std::string LetterCells(int N, int Advance = 8) {
  std::string Cell = "." + std::string(static_cast<size_t>(Advance - 2), '#') + ".";
  std::string R;
  for (int I = 0; I < N; ++I) R += Cell;
  return R;
}

// Compares Picture with reference Name; with RILO_UPDATE_REFERENCE=1 writes it instead.
inline void ExpectMatchesReference(const TPicturePixels& Picture, const std::string& Name) {
  const std::string Path = ReferencePath(Name);
  if (std::getenv("RILO_UPDATE_REFERENCE")) {
    ASSERT_TRUE(Picture.Save(Path));
    return;
  }
  Picture.Save(LookPath(Name));  // what this run drew, next to the reference
  const TPicturePixels Reference = TPicturePixels::Load(Path);
  ASSERT_TRUE(Reference.Valid()) << Path;
  EXPECT_EQ(Picture.Differences(Reference), 0) << Name << ": compare " << LookPath(Name) << " with " << Path;
}

// A memo filling a shown headless form, its window without border or scroll
// bars, laying out at once.
struct PaintedMemo {
  explicit PaintedMemo(Integer Width = 240, Integer Height = 100, const std::string& Font = "Rilo Test Fixed",
                       Integer Size = 10) {
    Form = new TForm(nullptr);
    Form->SetBounds(0, 0, Width, Height);
    Memo = new ProbeMemo(Form);
    Memo->setBorderStyle(bsNone);
    Memo->setScrollBars(ssNone);
    Memo->setUpdateMode(umImmediate);
    Memo->getFont()->setName(Font);
    Memo->getFont()->setSize(Size);
    Memo->getAltFont()->setName(Font == "Rilo Test Fixed" ? Font : "DejaVu Serif");
    Memo->getAltFont()->setSize(Size);
    Memo->setParent(Form);
    Memo->SetBounds(0, 0, Width, Height);
    Form->Show();
    PumpUntilIdle();
  }
  ~PaintedMemo() { delete Form; }
  PaintedMemo(const PaintedMemo&) = delete;
  PaintedMemo& operator=(const PaintedMemo&) = delete;

  // Paints what is invalid and returns the window's picture (no caret).
  TPicturePixels Picture() {
    UpdateWindow(Memo->getHandle());
    return TPicturePixels(ComposeWindow(Memo->getHandle(), false));
  }
  // Everything painted again from scratch.
  TPicturePixels FreshPicture() {
    Memo->Invalidate();
    return Picture();
  }

  TForm* Form = nullptr;
  ProbeMemo* Memo = nullptr;
};
