// TPen: colour, width, style and drawing mode of lines and outlines.
#pragma once
#include "platform/Export.h"
RILO_BEGIN_EXPORTS

#include "platform/gdi/GdiTypes.h"
#include "platform/graphics/Colors.h"
#include "platform/graphics/GraphicsObject.h"

enum TPenStyle : Byte { psSolid, psDash, psDot, psDashDot, psDashDotDot, psClear, psInsideFrame };
enum TPenMode : Byte {
  pmBlack, pmWhite, pmNop, pmNot, pmCopy, pmNotCopy, pmMergePenNot, pmMaskPenNot,
  pmMergeNotPen, pmMaskNotPen, pmMerge, pmNotMerge, pmMask, pmNotMask, pmXor, pmNotXor
};

class TPen : public TGraphicsObject {
 public:
  TPen() = default;
  ~TPen() override;

  void Assign(TPersistent* Source) override;
  // Form files keep Color, Width, Style and Mode, each when it differs from a
  // new pen's.
  void DefineProperties(TFiler* Filer) override;

  TColor getColor() const { return FColor; }
  void setColor(TColor Value);
  Integer getWidth() const { return FWidth; }
  void setWidth(Integer Value);
  TPenStyle getStyle() const { return FStyle; }
  void setStyle(TPenStyle Value);
  TPenMode getMode() const { return FMode; }
  void setMode(TPenMode Value);

  // The GDI pen; owned by this object. A colour of -1 (none) draws black.
  HPEN Handle();
  HPEN getHandle() { return Handle(); }
  // The SetROP2 mode of Mode.
  Integer Rop2() const;

 private:
  void HandleChanged();

  TColor FColor = clBlack;
  Integer FWidth = 1;
  TPenStyle FStyle = psSolid;
  TPenMode FMode = pmCopy;
  HPEN FHandle = nullptr;
};

RILO_END_EXPORTS
