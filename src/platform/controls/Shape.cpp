/*
 * Draws one figure with a pen and a brush that the control owns. A change to either object, or to
 * the shape, invalidates the control, and Paint works the figure out afresh from the current size
 * and pen width.
 */
#include "platform/controls/Shape.h"

#include <algorithm>

TShape::TShape(TComponent* AOwner) : TGraphicControl(AOwner), FBrush(new TBrush), FPen(new TPen) {
  FWidth = 65;
  FHeight = 65;
  FBrush->OnChange = [this](TObject*) { Invalidate(); };
  FPen->OnChange = [this](TObject*) { Invalidate(); };
}

TShape::~TShape() {
  delete FBrush;
  delete FPen;
}

void TShape::setShape(TShapeType Value) {
  if (Value == FShape) return;
  FShape = Value;
  Invalidate();
}

void TShape::Paint() {
  TCanvas* C = getCanvas();
  C->setPen(FPen);
  C->setBrush(FBrush);
  // The pen lies inside the bounds.
  const Integer PW = FPen->getStyle() == psClear ? 0 : FPen->getWidth();
  // Half the pen falls outside the path it follows, so the path moves in: 65 pixels with a pen of
  // 3 give X = 1 and W = 63.
  Integer X = PW / 2, Y = PW / 2;
  Integer W = FWidth - PW + 1, H = FHeight - PW + 1;
  if (PW == 0) {
    W = FWidth;
    H = FHeight;
  }
  if (FShape == stSquare || FShape == stRoundSquare || FShape == stCircle) {
    // The equal-sided shapes take the shorter side and are centred on the longer one.
    const Integer S = std::min(W, H);
    X += (W - S) / 2;
    Y += (H - S) / 2;
    W = H = S;
  }
  switch (FShape) {
    case stEllipse:
    case stCircle: C->Ellipse(X, Y, X + W, Y + H); break;
    case stRoundRect:
    case stRoundSquare:
      // Corners cut by a quarter of the shorter side, drawn as an octagon.
      {
        const Integer D = std::min(W, H) / 4;
        // The ninth point repeats the first, because Polyline does not close the figure itself.
        const std::vector<TPoint> P = {{X + D, Y},         {X + W - 1 - D, Y},     {X + W - 1, Y + D},
                                       {X + W - 1, Y + H - 1 - D}, {X + W - 1 - D, Y + H - 1}, {X + D, Y + H - 1},
                                       {X, Y + H - 1 - D}, {X, Y + D},             {X + D, Y}};
        if (FBrush->getStyle() != bsClear) C->FillRect(TRect(X + 1, Y + 1, X + W - 1, Y + H - 1));
        C->Polyline(P);
      }
      break;
    default: C->Rectangle(X, Y, X + W, Y + H); break;
  }
}
