// Switching the font of a device context between the effective styles of the
// runs of one display line while it is measured, mapped or drawn.
#pragma once
#include "platform/Export.h"
RILO_BEGIN_EXPORTS

#include "platform/gdi/GdiTypes.h"

class TRiloLayoutMemo;

// Invariants: Kept is the font the DC had before the first switch (nullptr
// until a switch happened); Current is the font this switch created last and
// is the one selected into the DC; Style is Current's effective style with the
// highlight bit cleared, -1 before the first switch. Highlight never changes
// glyphs, so a change of that bit alone creates no font.
class TLayoutFontSwitch {
 public:
  TLayoutFontSwitch(const TRiloLayoutMemo& Memo, HDC DC) : FMemo(Memo), FDC(DC) {}
  ~TLayoutFontSwitch() { Restore(); }
  TLayoutFontSwitch(const TLayoutFontSwitch&) = delete;
  TLayoutFontSwitch& operator=(const TLayoutFontSwitch&) = delete;

  // Selects the font of Styles unless it is selected already; true when a new
  // font was created.
  bool Select(Byte Styles);
  // Selects the kept font back and deletes the last created one.
  void Restore();

 private:
  const TRiloLayoutMemo& FMemo;
  HDC FDC;
  HFONT FKept = nullptr;
  HFONT FCurrent = nullptr;
  Integer FStyle = -1;
};

RILO_END_EXPORTS
