#include "platform/gdi/Png.h"

#include <cairo.h>

#include "platform/gdi/GdiObjects.h"

bool WriteBitmapPng(HBITMAP Bitmap, const std::string& Path) {
  if (!Bitmap || !Bitmap->Surface) return false;
  cairo_surface_flush(Bitmap->Surface);
  return cairo_surface_write_to_png(Bitmap->Surface, Path.c_str()) == CAIRO_STATUS_SUCCESS;
}

HBITMAP ReadBitmapPng(const std::string& Path) {
  cairo_surface_t* S = cairo_image_surface_create_from_png(Path.c_str());
  if (cairo_surface_status(S) != CAIRO_STATUS_SUCCESS) {
    cairo_surface_destroy(S);
    return nullptr;
  }
  const int W = cairo_image_surface_get_width(S), H = cairo_image_surface_get_height(S);
  // Drawing works on opaque 32-bit pixels: flatten whatever PNG format onto
  // white so that transparent areas read as background.
  HBITMAP B = CreateBitmap(W, H, 1, 32, nullptr);
  if (!B) {
    cairo_surface_destroy(S);
    return nullptr;
  }
  cairo_t* Cr = cairo_create(B->Surface);
  cairo_set_source_rgb(Cr, 1, 1, 1);
  cairo_paint(Cr);
  cairo_set_source_surface(Cr, S, 0, 0);
  cairo_paint(Cr);
  cairo_destroy(Cr);
  cairo_surface_destroy(S);
  cairo_surface_flush(B->Surface);
  return B;
}
