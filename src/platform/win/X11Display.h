// The X11 backend's inside, shared by its files; private to the win folder
// and the only header that includes Xlib.
//
// Invariants:
//   - every top-level window of the window layer that the backend was told
//     about has one TX11Window in TX11Display::Windows, keyed by its handle,
//     and ByXid maps its X window back while that X window exists (Xid 0:
//     destroyed by somebody else; made again when the window is shown);
//   - Known is the rectangle (root coordinates) the X server last reported or
//     was last asked for, so that a change coming from the server is not sent
//     back to it;
//   - the selection window (SelectionXid) exists as long as the connection and
//     owns every selection the program holds.
#pragma once

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <cairo-xlib.h>

#include <map>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/win/WinTypes.h"

struct TX11Window {
  HWND Wnd = nullptr;
  Window Xid = 0;
  bool Managed = true;        // decorated by the window manager; false: override-redirect pop-up
  bool Mapped = false;        // viewable (MapNotify seen)
  bool Shown = false;         // the window layer wants it visible
  bool WantFocus = false;     // give it the keyboard once it is viewable
  TRect Known;
  cairo_surface_t* Target = nullptr;  // cairo surface over the X window
  XIC Ic = nullptr;
  HWND LastFocus = nullptr;   // the focus inside this window when it lost the keyboard
  bool HasExposed = false;
  TRect Exposed;              // window coordinates, bounding box of pending Expose rectangles
};

struct TX11Atoms {
  Atom WmProtocols, WmDeleteWindow, Clipboard, Targets, Utf8String, Text, Incr, Timestamp, Multiple, Atom_,
      Integer_, NetWmName, TextPlainUtf8, Transfer, TimeProbe;
};

struct TX11Display {
  Display* Dpy = nullptr;
  int ScreenNo = 0;
  Window Root = 0;
  Visual* Vis = nullptr;
  TX11Atoms A{};
  XIM Im = nullptr;
  Window SelectionXid = 0;
  Time LastTime = CurrentTime;  // timestamp of the last user event
  std::unordered_map<HWND, TX11Window> Windows;
  std::unordered_map<Window, HWND> ByXid;
  Window FocusXid = 0;  // our X window that the server says has the keyboard
};

// Key events: the virtual key of a key event (0 when it has none) and the
// code page 1252 characters it types (through the input context when there
// is one). X11Keys.cpp.
Word X11VirtualKey(XKeyEvent& Event);
std::string X11KeyText(XKeyEvent& Event, XIC Ic);
// The Unicode character a keysym stands for, 0 when none.
char32_t X11KeysymToUnicode(KeySym Sym);

// The selections. X11Selection.cpp. Claim / release / read on behalf of the
// clipboard layer; HandleSelectionEvent answers other programs and returns
// true for the events it took.
class TX11Selections {
 public:
  explicit TX11Selections(TX11Display& D) : X(D) {}
  void Claim(Atom Selection);
  void Release(Atom Selection);
  bool IsForeign(Atom Selection);
  std::vector<Cardinal> ForeignFormats(Atom Selection);
  bool ForeignData(Atom Selection, Cardinal Format, std::string& Bytes);
  bool HandleSelectionEvent(XEvent& Event);

 private:
  struct TOutgoing {  // an INCR transfer to another program
    Window Requestor;
    Atom Property;
    Atom Type;
    std::string Data;
    size_t Offset = 0;
    Cardinal LastActivity = 0;  // GetTickCount of the last piece
  };
  void Answer(XSelectionRequestEvent& Request);
  bool Serve(Window Requestor, Atom Property, Atom Selection, Atom Target);
  bool OwnBytes(Atom Selection, Atom Target, std::string& Bytes, Atom& Type);
  std::vector<Atom> OwnTargets(Atom Selection);
  bool Convert(Atom Selection, Atom Target, std::string& Bytes, Atom& Type);
  bool WaitFor(int Type, Atom PropertyOrSelection, XEvent& Out);
  Time ServerTime();
  size_t MaxChunk() const;

  TX11Display& X;
  std::map<Atom, Time> OwnedSince;
  std::vector<TOutgoing> Outgoing;
};
