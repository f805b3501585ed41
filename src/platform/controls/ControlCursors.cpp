// Cursor numbers of the controls and the screen-wide cursor.
#include <map>

#include "platform/SysUtils.h"
#include "platform/controls/Controls.h"

namespace {

// crDefault here means that no screen-wide cursor is set.
TCursor ScreenCursor = crDefault;

// Built on first use, so it is ready even for callers that run during static initialisation.
std::map<TCursor, HCURSOR>& AppCursors() {
  static std::map<TCursor, HCURSOR> Map;
  return Map;
}

struct TCursorName {
  TCursor Cursor;
  const char* Name;
};

// Serves both directions of the name conversion and sets the order in which GetCursorValues
// reports the names.
constexpr TCursorName kCursorNames[] = {
    {crDefault, "crDefault"},     {crNone, "crNone"},         {crArrow, "crArrow"},       {crCross, "crCross"},
    {crIBeam, "crIBeam"},         {crSizeNESW, "crSizeNESW"}, {crSizeNS, "crSizeNS"},     {crSizeNWSE, "crSizeNWSE"},
    {crSizeWE, "crSizeWE"},       {crUpArrow, "crUpArrow"},   {crHourGlass, "crHourGlass"}, {crDrag, "crDrag"},
    {crNoDrop, "crNoDrop"},       {crHSplit, "crHSplit"},     {crVSplit, "crVSplit"},     {crMultiDrag, "crMultiDrag"},
    {crNo, "crNo"},               {crAppStart, "crAppStart"}, {crHelp, "crHelp"},         {crHandPoint, "crHandPoint"},
    {crSizeAll, "crSizeAll"},
};

}  // namespace

// A number without a name comes back as decimal digits, which StringToCursor can read again.
std::string CursorToString(TCursor Cursor) {
  for (const TCursorName& N : kCursorNames)
    if (N.Cursor == Cursor) return N.Name;
  return IntToStr(Cursor);
}

// Names are matched without regard to case; anything else is handed to StrToInt as a number.
TCursor StringToCursor(const std::string& S) {
  for (const TCursorName& N : kCursorNames)
    if (SameText(N.Name, S)) return N.Cursor;
  return static_cast<TCursor>(StrToInt(S));
}

void GetCursorValues(const std::function<void(const std::string& Name)>& Proc) {
  for (const TCursorName& N : kCursorNames) Proc(N.Name);
}

TCursor GetScreenCursor() { return ScreenCursor; }

void SetScreenCursor(TCursor Cursor) {
  ScreenCursor = Cursor;
  // Going back to crDefault only records the value and leaves the cursor on display as it is.
  if (Cursor != crDefault) SetCursor(CursorHandle(Cursor));
}

// Several numbers share a system cursor: crHSplit looks like crSizeWE and crNoDrop like crNo.
// crNone gives a null handle, with which SetCursor hides the pointer.
HCURSOR CursorHandle(TCursor Cursor) {
  switch (Cursor) {
    case crDefault:
    case crArrow: return LoadCursor(IDC_ARROW);
    case crNone: return nullptr;
    case crCross: return LoadCursor(IDC_CROSS);
    case crIBeam: return LoadCursor(IDC_IBEAM);
    case crSizeNESW: return LoadCursor(IDC_SIZENESW);
    case crSizeNS: return LoadCursor(IDC_SIZENS);
    case crSizeNWSE: return LoadCursor(IDC_SIZENWSE);
    case crSizeWE: return LoadCursor(IDC_SIZEWE);
    case crUpArrow: return LoadCursor(IDC_UPARROW);
    case crHourGlass: return LoadCursor(IDC_WAIT);
    case crDrag: return LoadCursor(IDC_DRAGMOVE);
    case crNoDrop:
    case crNo: return LoadCursor(IDC_NO);
    case crHSplit: return LoadCursor(IDC_SIZEWE);
    case crVSplit: return LoadCursor(IDC_SIZENS);
    case crMultiDrag: return LoadCursor(IDC_DRAGCOPY);
    case crAppStart: return LoadCursor(IDC_APPSTARTING);
    case crHelp: return LoadCursor(IDC_HELP);
    case crHandPoint: return LoadCursor(IDC_HAND);
    case crSizeAll: return LoadCursor(IDC_SIZEALL);
    default: break;
  }
  // Numbers outside the standard set come from SetCursorHandle; one that was never registered
  // shows the arrow.
  auto It = AppCursors().find(Cursor);
  return It == AppCursors().end() ? LoadCursor(IDC_ARROW) : It->second;
}

void SetCursorHandle(TCursor Cursor, HCURSOR Handle) {
  if (Cursor <= 0) return;  // the standard numbers are fixed
  // Registering a number again replaces its handle without destroying the earlier one.
  AppCursors()[Cursor] = Handle;
}
