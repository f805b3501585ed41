// TShape: a rectangle, square, rounded box, ellipse or circle drawn with a
// pen and a brush (colour swatches, frames).
#pragma once
#include "platform/Export.h"
RILO_BEGIN_EXPORTS

#include "platform/controls/Controls.h"

enum TShapeType : Byte { stRectangle, stSquare, stRoundRect, stRoundSquare, stEllipse, stCircle };

class TShape : public TGraphicControl {
 public:
  explicit TShape(TComponent* AOwner);
  ~TShape() override;

  TShapeType getShape() const { return FShape; }
  void setShape(TShapeType Value);
  // Owned; changing them redraws the shape.
  TBrush* getBrush() const { return FBrush; }
  void setBrush(TBrush* Value) { FBrush->Assign(Value); }
  TPen* getPen() const { return FPen; }
  void setPen(TPen* Value) { FPen->Assign(Value); }

 protected:
  void Paint() override;

 private:
  TShapeType FShape = stRectangle;
  TBrush* FBrush;
  TPen* FPen;
};

RILO_END_EXPORTS
