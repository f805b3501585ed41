// TCanvas: drawing with a font, a pen and a brush on a device context.
//
// The canvas selects its font, pen and brush into the DC lazily, before each
// operation that needs them, and again after one of them changed. The objects
// the DC had before are selected back when the canvas lets go of the DC
// (setHandle with another DC or nullptr, or destruction), so the owner of the
// DC must detach the canvas before deleting the DC.
#pragma once
#include "platform/Export.h"
RILO_BEGIN_EXPORTS

#include <string>
#include <vector>

#include "platform/gdi/GdiTypes.h"
#include "platform/graphics/Brush.h"
#include "platform/graphics/Font.h"
#include "platform/graphics/Pen.h"

class TGraphic;

class TCanvas : public TPersistent {
 public:
  TCanvas();
  ~TCanvas() override;

  // The DC, with the canvas's font, pen and brush selected into it; a canvas
  // without one asks CreateHandle for it and raises EInvalidOperation
  // "Canvas does not allow drawing" when there is none.
  HDC Handle();
  HDC getHandle() { return Handle(); }
  void setHandle(HDC Value);
  bool HandleAllocated() const { return FHandle != nullptr; }

  TFont* Font() const { return FFont; }
  TFont* getFont() const { return FFont; }
  void setFont(TFont* Value) { FFont->Assign(Value); }
  TPen* Pen() const { return FPen; }
  TPen* getPen() const { return FPen; }
  void setPen(TPen* Value) { FPen->Assign(Value); }
  TBrush* Brush() const { return FBrush; }
  TBrush* getBrush() const { return FBrush; }
  void setBrush(TBrush* Value) { FBrush->Assign(Value); }
  Cardinal getCopyMode() const { return FCopyMode; }
  void setCopyMode(Cardinal Value) { FCopyMode = Value; }

  Integer TextWidth(const std::string& Text);
  Integer TextHeight(const std::string& Text);
  TSize TextExtent(const std::string& Text);
  // Text at (X, Y), placed by the DC's text alignment (top left of the cell
  // unless someone changed it), with the brush as background unless the
  // brush is clear; the pen position moves to (X + text width, Y).
  void TextOut(Integer X, Integer Y, const std::string& Text);
  // Like TextOut, clipped to Rect, which is filled with the brush first
  // unless the brush is clear.
  void TextRect(const TRect& Rect, Integer X, Integer Y, const std::string& Text);

  void FillRect(const TRect& Rect);
  void FrameRect(const TRect& Rect);  // one-pixel frame in the brush colour
  void Rectangle(Integer Left, Integer Top, Integer Right, Integer Bottom);
  void Rectangle(const TRect& Rect) { Rectangle(Rect.Left, Rect.Top, Rect.Right, Rect.Bottom); }
  void Ellipse(Integer Left, Integer Top, Integer Right, Integer Bottom);
  void MoveTo(Integer X, Integer Y);
  void LineTo(Integer X, Integer Y);
  void Polyline(const std::vector<TPoint>& Points);
  TPoint PenPos();
  TPoint getPenPos() { return PenPos(); }
  void setPenPos(TPoint Value) { MoveTo(Value.X, Value.Y); }

  void Draw(Integer X, Integer Y, TGraphic* Graphic);
  void StretchDraw(const TRect& Rect, TGraphic* Graphic);
  // Copies Source of Canvas onto Dest of this canvas with CopyMode.
  void CopyRect(const TRect& Dest, TCanvas* Canvas, const TRect& Source);

  TColor Pixels(Integer X, Integer Y);
  TColor getPixels(Integer X, Integer Y) { return Pixels(X, Y); }
  void setPixels(Integer X, Integer Y, TColor Value);

  // The visible part of the canvas in its own coordinates.
  TRect ClipRect();

  void Lock() {}
  void Unlock() {}

  TNotifyEvent OnChange;
  TNotifyEvent OnChanging;

 protected:
  // Called when a DC is needed and there is none; the default has none to give.
  virtual void CreateHandle() {}
  void Changing();
  void Changed();

 private:
  enum : Byte { kFontValid = 1, kPenValid = 2, kBrushValid = 4 };
  void Require(Byte What);
  HDC HandleNeeded();
  void Deselect();
  void BrushBackground();

  HDC FHandle = nullptr;
  TFont* FFont;
  TPen* FPen;
  TBrush* FBrush;
  Cardinal FCopyMode = SRCCOPY;
  Byte FState = 0;
  HGDIOBJ FOldFont = nullptr;
  HGDIOBJ FOldPen = nullptr;
  HGDIOBJ FOldBrush = nullptr;
};

RILO_END_EXPORTS
