/*
 * Draws on a device context with a font, a pen and a brush that the canvas owns. A typical drawing
 * method calls Changing, then Require with the bits of the tools it needs, then GDI, then Changed.
 * FState holds one bit per tool that is up to date in the DC; a change to a tool clears its bit,
 * so the next Require selects it again. The objects first found in the DC are kept in the FOld
 * fields, and Deselect puts them back when the DC is swapped or the canvas is destroyed.
 */
#include "platform/graphics/Canvas.h"

#include "platform/Exceptions.h"
#include "platform/gdi/DeviceContext.h"
#include "platform/gdi/Drawing.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/gdi/TextOutput.h"
#include "platform/graphics/Graphic.h"

TCanvas::TCanvas() : FFont(new TFont), FPen(new TPen), FBrush(new TBrush) {
  // The handlers only clear a bit and leave the DC alone, so several changes in a row cost one
  // SelectObject at the next drawing call.
  FFont->OnChange = [this](TObject*) { FState &= static_cast<Byte>(~kFontValid); };
  FPen->OnChange = [this](TObject*) { FState &= static_cast<Byte>(~kPenValid); };
  FBrush->OnChange = [this](TObject*) { FState &= static_cast<Byte>(~kBrushValid); };
}

TCanvas::~TCanvas() {
  // Must come before the deletes: it selects the DC's former objects back, so the DC no longer
  // holds the canvas's tools when they are destroyed.
  setHandle(nullptr);
  delete FFont;
  delete FPen;
  delete FBrush;
}

void TCanvas::Deselect() {
  if (!FHandle) return;
  if (FOldFont) SelectObject(FHandle, FOldFont);
  if (FOldPen) SelectObject(FHandle, FOldPen);
  if (FOldBrush) SelectObject(FHandle, FOldBrush);
  FOldFont = FOldPen = FOldBrush = nullptr;
  FState = 0;
}

void TCanvas::setHandle(HDC Value) {
  if (Value == FHandle) return;
  Deselect();
  FHandle = Value;
  FState = 0;
}

HDC TCanvas::HandleNeeded() {
  if (!FHandle) CreateHandle();
  // CreateHandle returns nothing; an override hands over its DC through setHandle, so FHandle has
  // to be tested a second time.
  if (!FHandle) throw EInvalidOperation("Canvas does not allow drawing");
  return FHandle;
}

HDC TCanvas::Handle() {
  // Whoever draws on the DC directly gets the canvas's font, pen and brush in it.
  Require(kFontValid | kPenValid | kBrushValid);
  return FHandle;
}

void TCanvas::Require(Byte What) {
  HDC DC = HandleNeeded();
  if ((What & kFontValid) && !(FState & kFontValid)) {
    HGDIOBJ Old = SelectObject(DC, FFont->Handle());
    // Only the first object replaced belongs to the DC's owner. After a font change Old comes from
    // the canvas itself and must not take its place.
    if (!FOldFont) FOldFont = Old;
    SetTextColor(DC, ColorToRGB(FFont->getColor()));
    FState |= kFontValid;
  }
  if ((What & kPenValid) && !(FState & kPenValid)) {
    HGDIOBJ Old = SelectObject(DC, FPen->Handle());
    if (!FOldPen) FOldPen = Old;
    SetROP2(DC, FPen->Rop2());
    FState |= kPenValid;
  }
  if ((What & kBrushValid) && !(FState & kBrushValid)) {
    HGDIOBJ Old = SelectObject(DC, FBrush->Handle());
    if (!FOldBrush) FOldBrush = Old;
    SetBkColor(DC, ColorToRGB(FBrush->getColor()));
    // A clear brush also makes the text background transparent, so what lies behind the letters
    // stays visible.
    SetBkMode(DC, FBrush->getStyle() == bsClear ? TRANSPARENT : OPAQUE);
    FState |= kBrushValid;
  }
}

void TCanvas::Changing() {
  if (OnChanging) OnChanging(this);
}

void TCanvas::Changed() {
  if (OnChange) OnChange(this);
}

TSize TCanvas::TextExtent(const std::string& Text) {
  Require(kFontValid);
  SIZE S{};
  GetTextExtentPoint32A(FHandle, Text.data(), static_cast<Integer>(Text.size()), &S);
  return S;
}

Integer TCanvas::TextWidth(const std::string& Text) { return TextExtent(Text).cx; }
Integer TCanvas::TextHeight(const std::string& Text) { return TextExtent(Text).cy; }

void TCanvas::BrushBackground() {
  // Text background follows the brush, whatever the DC was left with.
  SetBkColor(FHandle, ColorToRGB(FBrush->getColor()));
  SetBkMode(FHandle, FBrush->getStyle() == bsClear ? TRANSPARENT : OPAQUE);
}

void TCanvas::TextOut(Integer X, Integer Y, const std::string& Text) {
  Changing();
  Require(kFontValid | kBrushValid);
  BrushBackground();
  ExtTextOutA(FHandle, X, Y, 0, nullptr, Text.data(), static_cast<Cardinal>(Text.size()), nullptr);
  // Text 35 wide drawn at X = 10 leaves the pen at 45, where a following text can start. TextWidth
  // finds the font bit already set and selects nothing again.
  MoveToEx(FHandle, X + TextWidth(Text), Y, nullptr);
  Changed();
}

void TCanvas::TextRect(const TRect& Rect, Integer X, Integer Y, const std::string& Text) {
  Changing();
  Require(kFontValid | kBrushValid);
  BrushBackground();
  Cardinal Options = ETO_CLIPPED;
  // ETO_OPAQUE fills Rect with the background colour that BrushBackground has just set, not with
  // the brush handle.
  if (FBrush->getStyle() != bsClear) Options |= ETO_OPAQUE;
  ExtTextOutA(FHandle, X, Y, Options, &Rect, Text.data(), static_cast<Cardinal>(Text.size()), nullptr);
  Changed();
}

void TCanvas::FillRect(const TRect& Rect) {
  Changing();
  Require(kBrushValid);
  ::FillRect(FHandle, &Rect, FBrush->Handle());
  Changed();
}

void TCanvas::FrameRect(const TRect& Rect) {
  Changing();
  Require(kBrushValid);
  ::FrameRect(FHandle, &Rect, FBrush->Handle());
  Changed();
}

void TCanvas::Rectangle(Integer Left, Integer Top, Integer Right, Integer Bottom) {
  Changing();
  Require(kPenValid | kBrushValid);
  ::Rectangle(FHandle, Left, Top, Right, Bottom);
  Changed();
}

void TCanvas::Ellipse(Integer Left, Integer Top, Integer Right, Integer Bottom) {
  Changing();
  Require(kPenValid | kBrushValid);
  ::Ellipse(FHandle, Left, Top, Right, Bottom);
  Changed();
}

// Moving paints nothing, so it needs a DC but no tools and sends no notifications.
void TCanvas::MoveTo(Integer X, Integer Y) { MoveToEx(HandleNeeded(), X, Y, nullptr); }

void TCanvas::LineTo(Integer X, Integer Y) {
  Changing();
  // Lines need the brush step too: GDI paints the gaps of a dashed pen with the background colour
  // and mode set there.
  Require(kPenValid | kBrushValid);
  ::LineTo(FHandle, X, Y);
  Changed();
}

void TCanvas::Polyline(const std::vector<TPoint>& Points) {
  Changing();
  Require(kPenValid | kBrushValid);
  ::Polyline(FHandle, Points.data(), static_cast<Integer>(Points.size()));
  // GDI's Polyline leaves the current position alone, so it is moved here to the last point, as a
  // series of LineTo calls would do. An empty list has no last point and leaves the pen where it
  // was.
  if (!Points.empty()) MoveToEx(FHandle, Points.back().X, Points.back().Y, nullptr);
  Changed();
}

TPoint TCanvas::PenPos() {
  POINT P;
  GetCurrentPositionEx(HandleNeeded(), &P);
  return P;
}

void TCanvas::Draw(Integer X, Integer Y, TGraphic* Graphic) {
  if (!Graphic || Graphic->Empty()) return;
  // A 32 x 16 graphic at (10, 20) gets the rectangle (10, 20, 42, 36), which is its own size and
  // so is not scaled.
  Graphic->Draw(this, TRect(X, Y, X + Graphic->getWidth(), Y + Graphic->getHeight()));
}

void TCanvas::StretchDraw(const TRect& Rect, TGraphic* Graphic) {
  if (!Graphic || Graphic->Empty()) return;
  Graphic->Draw(this, Rect);
}

void TCanvas::CopyRect(const TRect& Dest, TCanvas* Canvas, const TRect& Source) {
  if (!Canvas) return;
  Changing();
  // Copy modes that combine the source with a pattern take it from the brush selected in the
  // destination DC.
  Require(kBrushValid);
  StretchBlt(FHandle, Dest.Left, Dest.Top, Dest.Width(), Dest.Height(), Canvas->Handle(), Source.Left, Source.Top,
             Source.Width(), Source.Height(), FCopyMode);
  Changed();
}

TColor TCanvas::Pixels(Integer X, Integer Y) {
  const COLORREF C = GetPixel(Handle(), X, Y);
  // GetPixel answers CLR_INVALID for a point it cannot read, such as one outside the clipping
  // region; callers see -1.
  return C == CLR_INVALID ? -1 : static_cast<TColor>(C);
}

void TCanvas::setPixels(Integer X, Integer Y, TColor Value) {
  Changing();
  SetPixel(Handle(), X, Y, ColorToRGB(Value));
  Changed();
}

TRect TCanvas::ClipRect() {
  RECT R;
  GetClipBox(Handle(), &R);
  return R;
}
