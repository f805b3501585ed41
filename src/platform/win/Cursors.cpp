// System cursor shapes and the cursor shown.
#include "platform/win/Cursors.h"

#include <cstring>

#include "platform/win/WindowState.h"

namespace {

// Serves cursors from one constant table: a handle is the address of an entry, so the same shape
// gives the same pointer each time. Names are mapped to ids and looked up in that table too. The
// current cursor and the pointer position live in the shared window state.
const TCursorShape Shapes[] = {
    {IDC_ARROW},   {IDC_IBEAM},   {IDC_WAIT},   {IDC_CROSS},  {IDC_UPARROW},     {IDC_SIZENWSE},
    {IDC_SIZENESW}, {IDC_SIZEWE}, {IDC_SIZENS}, {IDC_SIZEALL}, {IDC_NO},         {IDC_HAND},
    {IDC_APPSTARTING}, {IDC_HELP}, {IDC_RIGHTARROW}, {IDC_DRAGMOVE}, {IDC_DRAGCOPY},
};

}  // namespace

HCURSOR LoadCursor(Integer Id) {
  for (const TCursorShape& S : Shapes)
    if (S.Id == Id) return &S;
  return nullptr;
}

HCURSOR LoadCursorByName(const char* Name) {
  if (!Name) return nullptr;
  if (std::strcmp(Name, "RMRIGHTARROW") == 0) return LoadCursor(IDC_RIGHTARROW);
  if (std::strcmp(Name, "DRAGCOPY") == 0) return LoadCursor(IDC_DRAGCOPY);
  if (std::strcmp(Name, "DRAGMOVE") == 0) return LoadCursor(IDC_DRAGMOVE);
  return nullptr;
}

HCURSOR SetCursor(HCURSOR Cursor) {
  auto& S = WinSys();
  HCURSOR Old = S.Cursor;
  // The backend hears of real changes only, and by then GetCursor already returns the new one.
  if (Old != Cursor) {
    S.Cursor = Cursor;
    WindowBackend().CursorChanged(Cursor);
  }
  return Old;
}

HCURSOR GetCursor() { return WinSys().Cursor; }

bool GetCursorPos(TPoint* Point) {
  if (!Point) return false;
  *Point = WinSys().CursorPos;
  return true;
}
