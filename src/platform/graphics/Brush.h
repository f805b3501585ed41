// TBrush: the fill of rectangles, shapes and opaque text backgrounds.
#pragma once
#include "platform/Export.h"
RILO_BEGIN_EXPORTS

#include "platform/gdi/GdiTypes.h"
#include "platform/graphics/Colors.h"
#include "platform/graphics/GraphicsObject.h"

enum TBrushStyle : Byte { bsSolid, bsClear };

class TBrush : public TGraphicsObject {
 public:
  TBrush() = default;
  ~TBrush() override;

  void Assign(TPersistent* Source) override;

  TColor getColor() const { return FColor; }
  void setColor(TColor Value);
  TBrushStyle getStyle() const { return FStyle; }
  void setStyle(TBrushStyle Value);

  // The GDI brush; owned by this object. bsClear gives a hollow brush.
  HBRUSH Handle();
  HBRUSH getHandle() { return Handle(); }

 private:
  void HandleChanged();

  TColor FColor = clWhite;
  TBrushStyle FStyle = bsSolid;
  HBRUSH FHandle = nullptr;
};

RILO_END_EXPORTS
