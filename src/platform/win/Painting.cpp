// Update regions, BeginPaint/EndPaint, window DCs and ScrollWindow.
#include "platform/win/Painting.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "platform/gdi/Gdi.h"
#include "platform/win/Caret.h"
#include "platform/win/MessageQueue.h"
#include "platform/win/Window.h"
#include "platform/win/WindowState.h"

namespace {

// Rectangles that do not overlap give the plain zero rectangle, never an inverted one.
TRect Intersect(const TRect& A, const TRect& B) {
  TRect R(std::max(A.Left, B.Left), std::max(A.Top, B.Top), std::min(A.Right, B.Right), std::min(A.Bottom, B.Bottom));
  if (R.IsEmpty()) return TRect();
  return R;
}

// The bounding box of both. Empty inputs are ignored, as a zero rectangle would otherwise stretch
// the result to the origin.
TRect Union(const TRect& A, const TRect& B) {
  if (A.IsEmpty()) return B;
  if (B.IsEmpty()) return A;
  return TRect(std::min(A.Left, B.Left), std::min(A.Top, B.Top), std::max(A.Right, B.Right), std::max(A.Bottom, B.Bottom));
}

TRect Offset(const TRect& R, Integer DX, Integer DY) { return TRect(R.Left + DX, R.Top + DY, R.Right + DX, R.Bottom + DY); }

// The client area in client coordinates.
TRect ClientBox(const TWindow& W) {
  const TRect C = ClientArea(W);
  return TRect(0, 0, C.Width(), C.Height());
}

// R is in client coordinates. The update region is a single bounding rectangle, so two small areas
// in opposite corners make everything between them repaint.
void AddUpdate(TWindow& W, const TRect& R, bool Erase) {
  const TRect Clipped = Intersect(R, ClientBox(W));
  // Keeps HasUpdate from being set for an area with nothing visible in it.
  if (Clipped.IsEmpty()) return;
  W.Update = W.HasUpdate ? Union(W.Update, Clipped) : Clipped;
  W.HasUpdate = true;
  // Only ever switched on here: a later request without erasing does not cancel an earlier one
  // that asked for it.
  if (Erase) W.UpdateErase = true;
}

// Gives a DC whose origin is the client area's corner. ClipClient is in client coordinates and is
// shifted to the window coordinates of the surface; nullptr clips to the whole client area. The
// caller has to delete the DC.
HDC ClientDC(TWindow& W, const TRect* ClipClient) {
  const Integer Ppi = WindowBackend().PixelsPerInch();
  if (!W.Surface) return CreateScreenDC();
  const TRect C = ClientArea(W);
  TRect Clip = C;
  if (ClipClient) Clip = Intersect(Offset(*ClipClient, C.Left, C.Top), C);
  return CreateSurfaceDC(W.Surface, TPoint(C.Left, C.Top), &Clip, Ppi);
}

// Moves the pixels of Src (window coordinates) by (DX, DY); only destination
// pixels inside Clip change. Rows move in place, in the order that reads each
// source row before it is overwritten.
void MovePixels(TWindow& W, const TRect& Src, Integer DX, Integer DY, const TRect& Clip) {
  if (!W.Surface) return;
  const TRect Dest = Intersect(Offset(Src, DX, DY), Clip);
  if (Dest.IsEmpty()) return;
  // Worked back from the clipped destination, so source and destination have the same size. Moving
  // rows 0..100 up by 10 within a clip of 0..100 writes rows 0..90 and reads rows 10..100.
  const TRect From = Offset(Dest, -DX, -DY);
  // Cairo requires a flush before its pixels are touched directly, and the mark_dirty call below
  // afterwards.
  cairo_surface_flush(W.Surface);
  unsigned char* Data = cairo_image_surface_get_data(W.Surface);
  const int Stride = cairo_image_surface_get_stride(W.Surface);
  if (!Data) return;
  // Four bytes for each pixel of the image surface.
  const size_t RowBytes = static_cast<size_t>(Dest.Width()) * 4;
  auto MoveRow = [&](Integer Y) {
    // memmove, because in a purely horizontal scroll a row overlaps itself.
    std::memmove(Data + static_cast<ptrdiff_t>(Dest.Top + Y) * Stride + Dest.Left * 4,
                 Data + static_cast<ptrdiff_t>(From.Top + Y) * Stride + From.Left * 4, RowBytes);
  };
  // Moving down starts at the bottom row; from the top, the first rows would overwrite sources
  // still to be read.
  if (DY > 0)
    for (Integer Y = Dest.Height() - 1; Y >= 0; --Y) MoveRow(Y);
  else
    for (Integer Y = 0; Y < Dest.Height(); ++Y) MoveRow(Y);
  cairo_surface_mark_dirty(W.Surface);
}

}  // namespace

// Only records the area. Painting follows when PeekMessage finds no other message or when
// UpdateWindow is called.
bool InvalidateRect(HWND Wnd, const RECT* Rect, bool Erase) {
  TWindow* W = LiveWindow(Wnd);
  if (!W) return false;
  AddUpdate(*W, Rect ? *Rect : ClientBox(*W), Erase);
  return true;
}

bool ValidateRect(HWND Wnd, const RECT* Rect) {
  TWindow* W = LiveWindow(Wnd);
  if (!W) return false;
  // Counted even when nothing is pending: DispatchMessage and UpdateWindow compare this number to
  // see whether a paint handler validated at all.
  ++W->Validations;
  if (!W->HasUpdate) return true;
  if (!Rect) {
    W->HasUpdate = false;
    W->UpdateErase = false;
    return true;
  }
  // With one bounding rectangle, only a rectangle covering a whole side can be
  // taken away exactly.
  const TRect U = W->Update, V = *Rect;
  // With an update of (0, 0, 100, 50), validating (0, 0, 100, 20) leaves (0, 20, 100, 50).
  // Validating (10, 10, 20, 20) changes nothing, as the rest would not be a rectangle.
  if (V.Left <= U.Left && V.Right >= U.Right) {
    if (V.Top <= U.Top && V.Bottom >= U.Bottom) {
      W->HasUpdate = false;
      W->UpdateErase = false;
    } else if (V.Top <= U.Top && V.Bottom > U.Top) {
      W->Update.Top = V.Bottom;
    } else if (V.Bottom >= U.Bottom && V.Top < U.Bottom) {
      W->Update.Bottom = V.Top;
    }
  } else if (V.Top <= U.Top && V.Bottom >= U.Bottom) {
    if (V.Left <= U.Left && V.Right > U.Left)
      W->Update.Left = V.Right;
    else if (V.Right >= U.Right && V.Left < U.Right)
      W->Update.Right = V.Left;
  }
  if (W->HasUpdate && W->Update.IsEmpty()) W->HasUpdate = false;
  return true;
}

// Reports the pending area without taking it away; the result tells whether there is one.
bool GetUpdateRect(HWND Wnd, RECT* Rect, bool Erase) {
  TWindow* W = LiveWindow(Wnd);
  if (!W) return false;
  if (Rect) *Rect = W->HasUpdate ? W->Update : TRect();
  if (W->HasUpdate && Erase && W->UpdateErase) {
    HDC DC = ClientDC(*W, &W->Update);
    // A nonzero answer means the background is done, so a following BeginPaint does not erase it
    // again.
    if (SendMessage(Wnd, WM_ERASEBKGND, reinterpret_cast<WPARAM>(DC), 0)) W->UpdateErase = false;
    DeleteDC(DC);
    NoteDrawn(*W);
  }
  return W->HasUpdate;
}

// Paints at once, bypassing the queue, and does nothing for a window that is hidden or has no
// pending update.
bool UpdateWindow(HWND Wnd) {
  TWindow* W = LiveWindow(Wnd);
  if (!W) return false;
  if (!W->HasUpdate || !IsWindowVisible(Wnd)) return true;
  const Cardinal Before = W->Validations;
  SendMessage(Wnd, WM_PAINT, 0, 0);
  // The same rule as in DispatchMessage: an update the handler never validated is dropped. The
  // window is looked up again because the handler may have destroyed it.
  if (LiveWindow(Wnd) && W->Validations == Before) W->HasUpdate = false;
  return true;
}

bool RedrawWindow(HWND Wnd, const RECT* Rect, HRGN Region, Cardinal Flags) {
  TWindow* W = LiveWindow(Wnd);
  if (!W) return false;
  const RECT* Area = Rect;
  TRect RegionBox;
  // Rect wins over Region, which counts only by its box. With neither, Area stays nullptr and the
  // whole client area is invalidated.
  if (!Area && Region) {
    RegionBox = Region->Box;
    Area = &RegionBox;
  }
  if (Flags & RDW_FRAME) DrawNonClient(*W);
  if (Flags & RDW_INVALIDATE) InvalidateRect(Wnd, Area, (Flags & RDW_ERASE) != 0);
  if (Flags & RDW_ALLCHILDREN) {
    // A copy, as the recursive calls can run window procedures that change the list; each child is
    // then checked for being alive.
    std::vector<TWindow*> Children = W->Children;
    for (TWindow* C : Children)
      if (LiveWindow(C)) RedrawWindow(C, nullptr, nullptr, Flags);
  }
  if ((Flags & RDW_UPDATENOW) && LiveWindow(Wnd)) UpdateWindow(Wnd);
  return true;
}

HDC BeginPaint(HWND Wnd, PAINTSTRUCT* Paint) {
  TWindow* W = LiveWindow(Wnd);
  if (!W || !Paint) return nullptr;
  ++W->Validations;
  if (WinSys().Caret.Owner == Wnd) HideCaret(Wnd);
  *Paint = PAINTSTRUCT();
  // Area and flag are saved and cleared before any drawing, so an invalidation made while painting
  // starts a new update instead of being wiped out.
  const TRect Area = W->HasUpdate ? W->Update : TRect();
  const bool Erase = W->HasUpdate && W->UpdateErase;
  W->HasUpdate = false;
  W->UpdateErase = false;
  Paint->rcPaint = Area;
  Paint->hdc = ClientDC(*W, &Area);
  // fErase tells the painter that the background is still to be erased, hence true for a zero
  // answer.
  if (Erase) Paint->fErase = SendMessage(Wnd, WM_ERASEBKGND, reinterpret_cast<WPARAM>(Paint->hdc), 0) == 0;
  return Paint->hdc;
}

bool EndPaint(HWND Wnd, const PAINTSTRUCT* Paint) {
  if (!Paint) return false;
  // Comes before the window check, so the DC is released even if the window was destroyed during
  // painting.
  if (Paint->hdc) DeleteDC(Paint->hdc);
  TWindow* W = LiveWindow(Wnd);
  if (!W) return false;
  // Balances the HideCaret in BeginPaint.
  if (WinSys().Caret.Owner == Wnd) ShowCaret(Wnd);
  NoteDrawn(*W);
  return true;
}

// The DC has to go back through ReleaseDC, which deletes it and notes the window as drawn.
HDC GetDC(HWND Wnd) {
  TWindow* W = LiveWindow(Wnd);
  if (!W) return nullptr;
  return ClientDC(*W, nullptr);
}

// The origin is the window's own corner and there is no clip, so the frame and bars can be drawn
// too.
HDC GetWindowDC(HWND Wnd) {
  TWindow* W = LiveWindow(Wnd);
  if (!W) return nullptr;
  if (!W->Surface) return CreateScreenDC();
  return CreateSurfaceDC(W->Surface, TPoint(0, 0), nullptr, WindowBackend().PixelsPerInch());
}

Integer ReleaseDC(HWND Wnd, HDC DC) {
  if (!DC) return 0;
  DeleteDC(DC);
  if (TWindow* W = LiveWindow(Wnd)) NoteDrawn(*W);
  return 1;
}

Integer ScrollWindowEx(HWND Wnd, Integer DX, Integer DY, const RECT* ScrollRect, const RECT* ClipRect,
                       HRGN UpdateRegion, RECT* Update, Cardinal Flags) {
  TWindow* W = LiveWindow(Wnd);
  if (Update) *Update = TRect();
  if (!W) return RGN_ERROR;
  const TRect Client = ClientBox(*W);
  const TRect Src = ScrollRect ? Intersect(*ScrollRect, Client) : Client;
  const TRect Clip = ClipRect ? Intersect(*ClipRect, Client) : Client;
  // Leaves before the caret is hidden, so nothing needs undoing.
  if (DX == 0 && DY == 0) return NULLREGION;
  const bool CaretHere = WinSys().Caret.Owner == Wnd;
  // Otherwise the caret's pixels would be moved along with the contents.
  if (CaretHere) HideCaret(Wnd);

  const TRect C = ClientArea(*W);
  MovePixels(*W, Offset(Src, C.Left, C.Top), DX, DY, Offset(Clip, C.Left, C.Top));

  // The uncovered strip: the part of the scrolled area (inside the clip) that
  // no moved pixel reached.
  const TRect Area = Intersect(Src, Clip);
  TRect Strip;
  if (!Area.IsEmpty()) {
    // Scrolling a 100 by 50 client area up by 10 covers (0, 0, 100, 40) and leaves the strip (0,
    // 40, 100, 50). A diagonal scroll uncovers two sides, whose bounding box is the whole area.
    const TRect Covered = Intersect(Offset(Src, DX, DY), Area);
    if (Covered.IsEmpty()) {
      Strip = Area;
    } else {
      if (Covered.Top > Area.Top) Strip = Union(Strip, TRect(Area.Left, Area.Top, Area.Right, Covered.Top));
      if (Covered.Bottom < Area.Bottom) Strip = Union(Strip, TRect(Area.Left, Covered.Bottom, Area.Right, Area.Bottom));
      if (Covered.Left > Area.Left) Strip = Union(Strip, TRect(Area.Left, Area.Top, Covered.Left, Area.Bottom));
      if (Covered.Right < Area.Right) Strip = Union(Strip, TRect(Covered.Right, Area.Top, Area.Right, Area.Bottom));
    }
  }
  // A pending update moves with the pixels it belongs to.
  if (W->HasUpdate) {
    const TRect Old = W->Update;
    const TRect Inside = Intersect(Old, Src);
    if (!Inside.IsEmpty()) {
      const TRect Moved = Intersect(Offset(Inside, DX, DY), Clip);
      const bool Whole = Inside == Old;
      // Cleared first, since AddUpdate would otherwise merge with the old rectangle. An update
      // wholly inside the scrolled area is replaced by its moved place; one only partly inside is
      // kept and the moved part added.
      W->HasUpdate = false;
      if (!Whole) AddUpdate(*W, Old, W->UpdateErase);
      if (!Moved.IsEmpty()) AddUpdate(*W, Moved, W->UpdateErase);
    }
  }
  AddUpdate(*W, Strip, (Flags & SW_ERASE) != 0);
  if (Update) *Update = Strip;
  if (UpdateRegion) UpdateRegion->Box = Strip;
  // Children shift only when the whole client area scrolls; with a ScrollRect they stay where they
  // are.
  if (!ScrollRect) {
    for (TWindow* Child : W->Children) Child->Rect = Offset(Child->Rect, DX, DY);
  }
  if (CaretHere) ShowCaret(Wnd);
  NoteDrawn(*W);
  return Strip.IsEmpty() ? NULLREGION : SIMPLEREGION;
}

// Fails only when Wnd is not a live window; a scroll by nothing still succeeds.
bool ScrollWindow(HWND Wnd, Integer DX, Integer DY, const RECT* ScrollRect, const RECT* ClipRect) {
  return ScrollWindowEx(Wnd, DX, DY, ScrollRect, ClipRect, nullptr, nullptr, SW_INVALIDATE | SW_ERASE) != RGN_ERROR;
}
