// TScreen: the size and resolution of the display, the forms, the cursor.
#include "platform/forms/Screen.h"

#include "platform/Exceptions.h"
#include "platform/SysUtils.h"
#include "platform/gdi/Fonts.h"
#include "platform/forms/Form.h"
#include "platform/win/Backend.h"
#include "platform/win/Focus.h"

TScreen::TScreen(TComponent* AOwner) : TComponent(AOwner) {}

Integer TScreen::getPixelsPerInch() const { return WindowBackend().PixelsPerInch(); }
Integer TScreen::getWidth() const { return WindowBackend().ScreenSize().cx; }
Integer TScreen::getHeight() const { return WindowBackend().ScreenSize().cy; }

// Valid indexes run from 0 to FormCount() - 1; others raise a range error.
TForm* TScreen::Forms(Integer Index) const {
  if (Index < 0 || Index >= FormCount()) RaiseRangeError();
  return FForms[static_cast<size_t>(Index)];
}

TForm* TScreen::getActiveForm() const {
  HWND Active = GetActiveWindow();
  // HandleAllocated comes first, so a form without a window is skipped before its handle is asked
  // for.
  for (TForm* F : FForms)
    if (F->HandleAllocated() && const_cast<TForm*>(F)->getHandle() == Active) return F;
  return nullptr;
}

TWinControl* TScreen::getActiveControl() const { return FindControl(GetFocus()); }

TStrings* TScreen::getFonts() {
  // The list is built on the first call and kept, so fonts installed later don't appear in it.
  if (FFonts) return FFonts;
  FFonts = new TStringList;
  // Sorting goes with dupIgnore, which works on sorted lists: a face that is itself installed is
  // added twice below but listed once.
  FFonts->setSorted(true);
  FFonts->setDuplicates(dupIgnore);
  const std::vector<std::string> Installed = InstalledFontFamilies();
  for (const std::string& F : Installed) FFonts->Add(F);
  // A usual face name is listed only if the family it maps to is installed, compared without
  // regard to case.
  for (const char* Face : {"Arial", "Courier New", "Times New Roman", "Tahoma", "Verdana", "MS Sans Serif"}) {
    const std::string Family = MapFaceName(Face, 0);
    for (const std::string& F : Installed)
      if (SameText(F, Family)) {
        FFonts->Add(Face);
        break;
      }
  }
  return FFonts;
}
