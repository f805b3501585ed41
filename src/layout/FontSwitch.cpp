// Font switching for measuring, column mapping and preview drawing.
#include "layout/FontSwitch.h"

#include "layout/LayoutMemo.h"

bool TLayoutFontSwitch::Select(Byte Styles) {
  const Integer glyphStyle = Styles & ~kStyleHighlight & 0xFF;
  if (!FDC || glyphStyle == FStyle) return false;
  LOGFONTA lf;
  FMemo.SetupLogFontStyle(lf, static_cast<Byte>(glyphStyle));
  HFONT font = CreateFontIndirectA(&lf);
  HGDIOBJ displaced = SelectObject(FDC, font);
  // The first font displaced is the DC's own and is kept for Restore; later ones were created here
  // and, now deselected, can be deleted.
  if (!FCurrent)
    FKept = static_cast<HFONT>(displaced);
  else
    DeleteObject(displaced);
  FCurrent = font;
  FStyle = glyphStyle;
  return true;
}

void TLayoutFontSwitch::Restore() {
  if (!FCurrent) return;
  // The kept font goes back first, because a font must not be deleted while selected.
  SelectObject(FDC, FKept);
  DeleteObject(FCurrent);
  FCurrent = nullptr;
  FKept = nullptr;
  FStyle = -1;
}
