// Composing a window with its children into one picture; PNG files of windows;
// handing pictures to the backend.
#include "platform/win/Snapshot.h"

#include "platform/win/Window.h"
#include "platform/win/WindowState.h"

namespace {

// Draws W (at Origin, in Target's coordinates) and its visible children, each
// clipped to its parent's client area.
void DrawTree(cairo_t* Cr, const TWindow& W, TPoint Origin) {
  // Surface is nullptr for a window of zero width or height.
  if (W.Surface) {
    cairo_set_source_surface(Cr, W.Surface, Origin.X, Origin.Y);
    cairo_paint(Cr);
  }
  const TRect C = ClientArea(W);
  // Children are drawn in list order, so a later one covers an earlier one.
  for (const TWindow* Child : W.Children) {
    if (!(Child->Style & WS_VISIBLE)) continue;
    // The save and restore confine the clip to this child. Clips intersect as the recursion goes
    // down, so a grandchild is cut by each client area above it.
    cairo_save(Cr);
    cairo_rectangle(Cr, Origin.X + C.Left, Origin.Y + C.Top, C.Width(), C.Height());
    cairo_clip(Cr);
    // Child->Rect counts from the parent's client corner: a parent at 0 with its client area at 2
    // puts a child with Left 10 at 12.
    DrawTree(Cr, *Child, TPoint(Origin.X + C.Left + Child->Rect.Left, Origin.Y + C.Top + Child->Rect.Top));
    cairo_restore(Cr);
  }
}

// Inverts the caret's pixels in the finished picture, so it must run after the whole tree is
// drawn.
void DrawCaret(cairo_surface_t* Target, const TWindow& Root) {
  const TCaretState& Caret = WinSys().Caret;
  TWindow* Owner = LiveWindow(Caret.Owner);
  if (!Owner || Caret.HideCount > 0 || !IsWindowVisible(Owner)) return;
  // The caret belongs in this picture only when its owner is Root or lies below it.
  if (Owner != &Root && !IsChild(const_cast<TWindow*>(&Root), Owner)) return;
  // Owner's client origin relative to Root's window origin.
  const TPoint OwnerScreen = WindowScreenOrigin(*Owner);
  const TPoint RootScreen = WindowScreenOrigin(Root);
  const TRect OC = ClientArea(*Owner);
  const Integer X0 = OwnerScreen.X - RootScreen.X + OC.Left, Y0 = OwnerScreen.Y - RootScreen.Y + OC.Top;
  // Cairo needs a flush before its pixels are accessed directly and a mark_dirty after they are
  // changed.
  cairo_surface_flush(Target);
  unsigned char* Data = cairo_image_surface_get_data(Target);
  const int Stride = cairo_image_surface_get_stride(Target);
  const int Width = cairo_image_surface_get_width(Target), Height = cairo_image_surface_get_height(Target);
  for (Integer Y = Caret.Pos.Y; Y < Caret.Pos.Y + Caret.Height; ++Y) {
    // Y is tested against the owner's client area and Y0 + Y against the picture, which keeps the
    // row pointer within the image; the X test below does the same for columns.
    if (Y < 0 || Y >= OC.Height() || Y0 + Y < 0 || Y0 + Y >= Height) continue;
    auto* Row = reinterpret_cast<uint32_t*>(Data + static_cast<ptrdiff_t>(Y0 + Y) * Stride);
    for (Integer X = Caret.Pos.X; X < Caret.Pos.X + Caret.Width; ++X) {
      if (X < 0 || X >= OC.Width() || X0 + X < 0 || X0 + X >= Width) continue;
      // White 0xFFFFFF turns to black and black to white; the top byte, unused in RGB24, is set to
      // FF.
      Row[X0 + X] = 0xFF000000u | (~Row[X0 + X] & 0x00FFFFFFu);
    }
  }
  cairo_surface_mark_dirty(Target);
}

}  // namespace

cairo_surface_t* ComposeWindow(HWND Wnd, bool WithCaret) {
  TWindow* W = LiveWindow(Wnd);
  if (!W) return nullptr;
  // At least one pixel each way, so a window of no size still gives a valid image.
  cairo_surface_t* Out =
      cairo_image_surface_create(CAIRO_FORMAT_RGB24, std::max(W->Rect.Width(), 1), std::max(W->Rect.Height(), 1));
  cairo_t* Cr = cairo_create(Out);
  cairo_set_source_rgb(Cr, 1, 1, 1);
  cairo_paint(Cr);
  DrawTree(Cr, *W, TPoint(0, 0));
  cairo_destroy(Cr);
  if (WithCaret) DrawCaret(Out, *W);
  cairo_surface_flush(Out);
  return Out;
}

bool SaveWindowToPng(HWND Wnd, const std::string& Path) {
  cairo_surface_t* S = ComposeWindow(Wnd, true);
  if (!S) return false;
  const bool Ok = cairo_surface_write_to_png(S, Path.c_str()) == CAIRO_STATUS_SUCCESS;
  cairo_surface_destroy(S);
  return Ok;
}

COLORREF GetWindowPixel(HWND Wnd, Integer X, Integer Y) {
  TWindow* W = LiveWindow(Wnd);
  // This test also keeps the pixel read below inside the composed picture.
  if (!W || X < 0 || Y < 0 || X >= W->Rect.Width() || Y >= W->Rect.Height()) return CLR_INVALID;
  cairo_surface_t* S = ComposeWindow(Wnd, false);
  const unsigned char* Data = cairo_image_surface_get_data(S);
  const uint32_t P = reinterpret_cast<const uint32_t*>(Data + static_cast<ptrdiff_t>(Y) * cairo_image_surface_get_stride(S))[X];
  cairo_surface_destroy(S);
  // RGB24 holds red in bits 16 to 23, so 0x00FF8000 gives RGB(255, 128, 0).
  return RGB(static_cast<Byte>((P >> 16) & 0xFF), static_cast<Byte>((P >> 8) & 0xFF), static_cast<Byte>(P & 0xFF));
}

// Marks the top-level ancestor, because whole top-level pictures are presented. Dirty is a set, so
// many drawings before the next PresentDirty cost one presentation.
void NoteDrawn(TWindow& W) {
  if (IsHeadless()) return;
  TWindow* Root = &W;
  while (Root->Parent) Root = Root->Parent;
  WinSys().Dirty.insert(Root);
}

void PresentDirty() {
  auto& S = WinSys();
  if (S.Dirty.empty()) return;
  std::unordered_set<TWindow*> Dirty;
  // Emptying the shared set first lets windows marked during the loop wait for the next call.
  Dirty.swap(S.Dirty);
  for (TWindow* W : Dirty) {
    // A window may have been destroyed since it was marked; LiveWindow looks up the address
    // without reading the record.
    if (!LiveWindow(W) || !(W->Style & WS_VISIBLE)) continue;
    cairo_surface_t* C = ComposeWindow(W, !S.Caret.BlinkHidden);
    WindowBackend().Present(W, C, TRect(0, 0, W->Rect.Width(), W->Rect.Height()));
    cairo_surface_destroy(C);
  }
}
