// Mouse cursors: system shapes by number and the current cursor.
#pragma once
#include "platform/Export.h"
RILO_BEGIN_EXPORTS

#include "platform/Types.h"

// A cursor handle points at one of the shapes below; shapes live as long as
// the process (LoadCursor never fails for a known id and never allocates).
struct TCursorShape {
  Integer Id = 0;  // one of the IDC_* values
};
using HCURSOR = const TCursorShape*;

constexpr Integer IDC_ARROW = 32512;
constexpr Integer IDC_IBEAM = 32513;
constexpr Integer IDC_WAIT = 32514;
constexpr Integer IDC_CROSS = 32515;
constexpr Integer IDC_UPARROW = 32516;
constexpr Integer IDC_SIZENWSE = 32642;
constexpr Integer IDC_SIZENESW = 32643;
constexpr Integer IDC_SIZEWE = 32644;
constexpr Integer IDC_SIZENS = 32645;
constexpr Integer IDC_SIZEALL = 32646;
constexpr Integer IDC_NO = 32648;
constexpr Integer IDC_HAND = 32649;
constexpr Integer IDC_APPSTARTING = 32650;
constexpr Integer IDC_HELP = 32651;
// Shapes of the components, loaded by name in their resources.
constexpr Integer IDC_RIGHTARROW = 33001;  // arrow pointing right, for line selection
constexpr Integer IDC_DRAGMOVE = 33002;
constexpr Integer IDC_DRAGCOPY = 33003;

// nullptr for an unknown id.
HCURSOR LoadCursor(Integer Id);
// Named shapes of the components ("RMRIGHTARROW", "DRAGCOPY", ...); nullptr when unknown.
HCURSOR LoadCursorByName(const char* Name);
// Makes Cursor the one shown (nullptr hides it); returns the previous one.
HCURSOR SetCursor(HCURSOR Cursor);
HCURSOR GetCursor();
bool GetCursorPos(TPoint* Point);

RILO_END_EXPORTS
