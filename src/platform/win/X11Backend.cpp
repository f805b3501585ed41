// The X11 backend: top-level windows of the window layer as X windows, their
// pictures put on the display, X input turned into the window layer's input,
// X cursors, focus, pointer grabs for captures and the selections.
//
// Kinds of top-level windows: a window with WS_SYSMENU or WS_CAPTION (a form)
// is managed by the window manager, which decorates it and asks it to close
// through WM_DELETE_WINDOW (posted as WM_CLOSE); any other top-level window
// (a pop-up menu, a hint) is override-redirect and placed exactly.
//
// Painting: the window layer keeps every window's pixels; Present copies the
// composed picture to the X window. An Expose makes the exposed part of the
// window and of its children invalid (WM_PAINT with that update region) and
// presents the picture again once painted. The caret blinks every 530 ms.
#include <poll.h>

#include <X11/XKBlib.h>
#include <X11/Xatom.h>
#include <X11/cursorfont.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <map>

#include "platform/Cp1252.h"
#include "platform/SysUtils.h"
#include "platform/win/Backend.h"
#include "platform/win/Focus.h"
#include "platform/win/InputInjection.h"
#include "platform/win/MessageQueue.h"
#include "platform/win/Painting.h"
#include "platform/win/VirtualKeys.h"
#include "platform/win/Window.h"
#include "platform/win/WindowState.h"
#include "platform/win/X11Display.h"

namespace {

constexpr Cardinal CaretBlinkMs = 530;

// Errors of requests on windows that went away meanwhile (another program's
// window during a transfer, focus on a window being unmapped) are expected;
// the program goes on.
int IgnoreXError(Display*, XErrorEvent*) { return 0; }

Atom Intern(Display* D, const char* Name) { return XInternAtom(D, Name, False); }

// The X font cursor of a cursor shape.
unsigned int FontCursorOf(Integer Id) {
  switch (Id) {
    case IDC_IBEAM: return XC_xterm;
    case IDC_WAIT: return XC_watch;
    case IDC_CROSS: return XC_crosshair;
    case IDC_UPARROW: return XC_sb_up_arrow;
    case IDC_SIZENWSE: return XC_bottom_right_corner;
    case IDC_SIZENESW: return XC_bottom_left_corner;
    case IDC_SIZEWE: return XC_sb_h_double_arrow;
    case IDC_SIZENS: return XC_sb_v_double_arrow;
    case IDC_SIZEALL: return XC_fleur;
    case IDC_NO: return XC_X_cursor;
    case IDC_HAND: return XC_hand2;
    case IDC_APPSTARTING: return XC_watch;
    case IDC_HELP: return XC_question_arrow;
    case IDC_RIGHTARROW: return XC_right_ptr;
    case IDC_DRAGMOVE: return XC_dotbox;
    case IDC_DRAGCOPY: return XC_plus;
    default: return XC_left_ptr;
  }
}

class TX11Backend : public TWindowBackend {
 public:
  explicit TX11Backend(Display* Dpy) : Sel(X) {
    X.Dpy = Dpy;
    X.ScreenNo = DefaultScreen(Dpy);
    X.Root = RootWindow(Dpy, X.ScreenNo);
    X.Vis = DefaultVisual(Dpy, X.ScreenNo);
    XSetErrorHandler(IgnoreXError);
    TX11Atoms& A = X.A;
    A.WmProtocols = Intern(Dpy, "WM_PROTOCOLS");
    A.WmDeleteWindow = Intern(Dpy, "WM_DELETE_WINDOW");
    A.Clipboard = Intern(Dpy, "CLIPBOARD");
    A.Targets = Intern(Dpy, "TARGETS");
    A.Utf8String = Intern(Dpy, "UTF8_STRING");
    A.Text = Intern(Dpy, "TEXT");
    A.Incr = Intern(Dpy, "INCR");
    A.Timestamp = Intern(Dpy, "TIMESTAMP");
    A.Multiple = Intern(Dpy, "MULTIPLE");
    A.Atom_ = XA_ATOM;
    A.Integer_ = XA_INTEGER;
    A.NetWmName = Intern(Dpy, "_NET_WM_NAME");
    A.TextPlainUtf8 = Intern(Dpy, "text/plain;charset=utf-8");
    A.Transfer = Intern(Dpy, "RILO_SELECTION");
    A.TimeProbe = Intern(Dpy, "RILO_TIME");
    XSetWindowAttributes Attr{};
    Attr.event_mask = PropertyChangeMask;
    X.SelectionXid = XCreateWindow(Dpy, X.Root, -10, -10, 1, 1, 0, 0, InputOnly, CopyFromParent, CWEventMask, &Attr);
    // Auto-repeat sends presses only, each one marked as a repeat by the key state.
    Bool Supported = False;
    XkbSetDetectableAutoRepeat(Dpy, True, &Supported);
    XSetLocaleModifiers("");
    X.Im = XOpenIM(Dpy, nullptr, nullptr, nullptr);
    if (!X.Im) {
      XSetLocaleModifiers("@im=none");
      X.Im = XOpenIM(Dpy, nullptr, nullptr, nullptr);
    }
    XFlush(Dpy);
  }

  ~TX11Backend() override {
    for (auto& [Wnd, W] : X.Windows) DropXWindow(W);
    for (auto& [Id, C] : Cursors) XFreeCursor(X.Dpy, C);
    if (Blank) XFreeCursor(X.Dpy, Blank);
    if (X.Im) XCloseIM(X.Im);
    XDestroyWindow(X.Dpy, X.SelectionXid);
    XCloseDisplay(X.Dpy);
  }

  std::string Name() const override { return "x11"; }

  TSize ScreenSize() const override {
    return TSize{DisplayWidth(X.Dpy, X.ScreenNo), DisplayHeight(X.Dpy, X.ScreenNo)};
  }

  Integer PixelsPerInch() const override {
    // The desktop's font resolution when one is set, else the usual 96.
    if (const char* Dpi = XGetDefault(X.Dpy, "Xft", "dpi")) {
      const int V = std::atoi(Dpi);
      if (V >= 48 && V <= 480) return V;
    }
    return 96;
  }

  uintptr_t NativeWindow(HWND Wnd) const override {
    auto It = X.Windows.find(Wnd);
    return It == X.Windows.end() ? 0 : static_cast<uintptr_t>(It->second.Xid);
  }

  void WindowCreated(HWND Wnd) override {
    TX11Window& W = X.Windows[Wnd];
    W.Wnd = Wnd;
    const Cardinal Style = static_cast<Cardinal>(GetWindowLong(Wnd, GWL_STYLE));
    W.Managed = (Style & WS_SYSMENU) != 0 || (Style & WS_CAPTION) == WS_CAPTION;
    MakeXWindow(W);
  }

  void WindowDestroyed(HWND Wnd) override {
    auto It = X.Windows.find(Wnd);
    if (It == X.Windows.end()) return;
    DropXWindow(It->second);
    X.Windows.erase(It);
    XFlush(X.Dpy);
  }

  void WindowMoved(HWND Wnd, const TRect& R) override {
    TX11Window* W = Find(Wnd);
    if (!W || !W->Xid || R == W->Known) return;
    W->Known = R;
    XMoveResizeWindow(X.Dpy, W->Xid, R.Left, R.Top, static_cast<unsigned>(std::max(R.Width(), 1)),
                      static_cast<unsigned>(std::max(R.Height(), 1)));
    SetSizeHints(*W);
    if (W->Target) cairo_xlib_surface_set_size(W->Target, std::max(R.Width(), 1), std::max(R.Height(), 1));
    XFlush(X.Dpy);
  }

  void WindowShown(HWND Wnd, bool Visible) override {
    TX11Window* W = Find(Wnd);
    if (!W) return;
    W->Shown = Visible;
    if (Visible && !W->Xid) MakeXWindow(*W);
    if (!W->Xid) return;
    if (Visible) {
      XMapRaised(X.Dpy, W->Xid);
    } else {
      // A managed window is withdrawn, so that the window manager lets go of it too.
      if (W->Managed)
        XWithdrawWindow(X.Dpy, W->Xid, X.ScreenNo);
      else
        XUnmapWindow(X.Dpy, W->Xid);
      W->Mapped = false;
    }
    XFlush(X.Dpy);
  }

  void WindowTextChanged(HWND Wnd, const std::string& Text) override {
    if (TX11Window* W = Find(Wnd); W && W->Xid) SetTitle(*W, Text);
  }

  void Present(HWND Wnd, cairo_surface_t* Composite, const TRect& Dirty) override {
    TX11Window* W = Find(Wnd);
    if (!W || !W->Target || !W->Mapped) return;
    cairo_t* Cr = cairo_create(W->Target);
    cairo_rectangle(Cr, Dirty.Left, Dirty.Top, Dirty.Width(), Dirty.Height());
    cairo_clip(Cr);
    cairo_set_operator(Cr, CAIRO_OPERATOR_SOURCE);
    cairo_set_source_surface(Cr, Composite, 0, 0);
    cairo_paint(Cr);
    cairo_destroy(Cr);
    cairo_surface_flush(W->Target);
    // The picture is on the screen when the program goes on (and a program
    // that looks at the screen then sees it); it also keeps drawing from
    // running ahead of the server.
    XSync(X.Dpy, False);
  }

  void CursorChanged(HCURSOR Cursor) override {
    const ::Cursor C = XCursorOf(Cursor);
    for (auto& [Wnd, W] : X.Windows)
      if (W.Xid) XDefineCursor(X.Dpy, W.Xid, C);
    XFlush(X.Dpy);
  }

  void Beep() override {
    XBell(X.Dpy, 0);
    XFlush(X.Dpy);
  }

  void CaptureChanged(HWND Capture) override {
    HWND Top = Capture ? GetTopLevelWindow(Capture) : nullptr;
    TX11Window* W = Top ? Find(Top) : nullptr;
    GrabPending = nullptr;
    // A pop-up is viewable as soon as the server has its map request, which
    // went out before; a managed window waits for the window manager.
    if (W && W->Xid && !W->Mapped && W->Shown && W->Managed) {
      GrabPending = Top;
      return;
    }
    if (W && W->Xid && (W->Mapped || W->Shown)) {
      XGrabPointer(X.Dpy, W->Xid, True, ButtonPressMask | ButtonReleaseMask | PointerMotionMask, GrabModeAsync,
                   GrabModeAsync, None, None, X.LastTime);
      // A pop-up takes the keys too, wherever the keyboard was.
      if (!W->Managed) XGrabKeyboard(X.Dpy, W->Xid, True, GrabModeAsync, GrabModeAsync, X.LastTime);
      KeyboardGrabbed = !W->Managed;
    } else {
      XUngrabPointer(X.Dpy, X.LastTime);
      if (KeyboardGrabbed) XUngrabKeyboard(X.Dpy, X.LastTime);
      KeyboardGrabbed = false;
    }
    XFlush(X.Dpy);
  }

  void WindowActivated(HWND Wnd) override {
    TX11Window* W = Find(Wnd);
    if (!W || !W->Managed || !W->Xid) return;
    if (!W->Mapped) {
      W->WantFocus = true;
      return;
    }
    GiveKeyboard(*W);
  }

  void SelectionClaimed(TSystemSelection Which) override { Sel.Claim(AtomOf(Which)); }
  void SelectionReleased(TSystemSelection Which) override { Sel.Release(AtomOf(Which)); }
  bool SelectionIsForeign(TSystemSelection Which) override { return Sel.IsForeign(AtomOf(Which)); }
  std::vector<Cardinal> ForeignFormats(TSystemSelection Which) override { return Sel.ForeignFormats(AtomOf(Which)); }
  bool ForeignData(TSystemSelection Which, Cardinal Format, std::string& Bytes) override {
    return Sel.ForeignData(AtomOf(Which), Format, Bytes);
  }

  bool PollEvents(bool Wait) override {
    // Handling an event may run a message loop of its own (a handler that
    // pumps messages); the events go on in the outer call.
    if (Polling) return true;
    Polling = true;
    struct TReset {
      bool& Flag;
      ~TReset() { Flag = false; }
    } Reset{Polling};
    XFlush(X.Dpy);
    if (Wait && XPending(X.Dpy) == 0) {
      pollfd P{ConnectionNumber(X.Dpy), POLLIN, 0};
      const int Timeout = BlinkTimeout();
      if (poll(&P, 1, Timeout) == 0) {
        Blink();
        return true;
      }
    }
    if (BlinkTimeout() == 0) Blink();
    while (XPending(X.Dpy) > 0) {
      XEvent E;
      XNextEvent(X.Dpy, &E);
      if (XFilterEvent(&E, None)) continue;
      Handle(E);
    }
    FlushExposures();
    return true;
  }

 private:
  TX11Window* Find(HWND Wnd) {
    auto It = X.Windows.find(Wnd);
    return It == X.Windows.end() ? nullptr : &It->second;
  }

  TX11Window* FindX(Window Xid) {
    auto It = X.ByXid.find(Xid);
    return It == X.ByXid.end() ? nullptr : Find(It->second);
  }

  Atom AtomOf(TSystemSelection Which) const { return Which == TSystemSelection::ssPrimary ? XA_PRIMARY : X.A.Clipboard; }

  void MakeXWindow(TX11Window& W) {
    RECT R;
    GetWindowRect(W.Wnd, &R);
    W.Known = R;
    XSetWindowAttributes Attr{};
    Attr.background_pixmap = None;  // no clearing before our picture arrives
    Attr.bit_gravity = NorthWestGravity;
    Attr.override_redirect = W.Managed ? False : True;
    Attr.save_under = W.Managed ? False : True;
    Attr.event_mask = ExposureMask | KeyPressMask | KeyReleaseMask | ButtonPressMask | ButtonReleaseMask |
                      PointerMotionMask | EnterWindowMask | FocusChangeMask | StructureNotifyMask;
    W.Xid = XCreateWindow(X.Dpy, X.Root, R.Left, R.Top, static_cast<unsigned>(std::max(R.Width(), 1)),
                          static_cast<unsigned>(std::max(R.Height(), 1)), 0, CopyFromParent, InputOutput, CopyFromParent,
                          CWBackPixmap | CWBitGravity | CWOverrideRedirect | CWSaveUnder | CWEventMask, &Attr);
    X.ByXid[W.Xid] = W.Wnd;
    if (W.Managed) {
      Atom Protocols[] = {X.A.WmDeleteWindow};
      XSetWMProtocols(X.Dpy, W.Xid, Protocols, 1);
      XClassHint Class;
      char Name[] = "rilo", ClassName[] = "Rilo";
      Class.res_name = Name;
      Class.res_class = ClassName;
      XSetClassHint(X.Dpy, W.Xid, &Class);
      XWMHints Hints{};
      Hints.flags = InputHint | StateHint;
      Hints.input = True;
      Hints.initial_state = NormalState;
      XSetWMHints(X.Dpy, W.Xid, &Hints);
      SetSizeHints(W);
    }
    SetTitle(W, GetWindowText(W.Wnd));
    if (X.Im) {
      W.Ic = XCreateIC(X.Im, XNInputStyle, XIMPreeditNothing | XIMStatusNothing, XNClientWindow, W.Xid,
                       XNFocusWindow, W.Xid, nullptr);
      if (W.Ic) {
        long Extra = 0;
        XGetICValues(W.Ic, XNFilterEvents, &Extra, nullptr);
        XSelectInput(X.Dpy, W.Xid, Attr.event_mask | Extra);
      }
    }
    W.Target = cairo_xlib_surface_create(X.Dpy, W.Xid, X.Vis, std::max(R.Width(), 1), std::max(R.Height(), 1));
    XDefineCursor(X.Dpy, W.Xid, XCursorOf(GetCursor()));
    if (W.Shown) XMapRaised(X.Dpy, W.Xid);
    XFlush(X.Dpy);
  }

  void DropXWindow(TX11Window& W) {
    if (W.Target) cairo_surface_destroy(W.Target);
    W.Target = nullptr;
    if (W.Ic) XDestroyIC(W.Ic);
    W.Ic = nullptr;
    if (W.Xid) {
      X.ByXid.erase(W.Xid);
      if (X.FocusXid == W.Xid) X.FocusXid = 0;
      XDestroyWindow(X.Dpy, W.Xid);
    }
    W.Xid = 0;
    W.Mapped = false;
  }

  void SetSizeHints(TX11Window& W) {
    if (!W.Managed) return;
    XSizeHints Size{};
    Size.flags = USPosition | USSize;
    Size.x = W.Known.Left;
    Size.y = W.Known.Top;
    Size.width = W.Known.Width();
    Size.height = W.Known.Height();
    XSetWMNormalHints(X.Dpy, W.Xid, &Size);
  }

  void SetTitle(TX11Window& W, const std::string& Text) {
    const std::string Utf8 = Cp1252ToUtf8(Text);
    XChangeProperty(X.Dpy, W.Xid, X.A.NetWmName, X.A.Utf8String, 8, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(Utf8.data()), static_cast<int>(Utf8.size()));
    // WM_NAME in Latin-1 for window managers that know no other.
    const std::string Latin1 = Cp1252ToLatin1(Text);
    XChangeProperty(X.Dpy, W.Xid, XA_WM_NAME, XA_STRING, 8, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(Latin1.data()), static_cast<int>(Latin1.size()));
    XFlush(X.Dpy);
  }

  ::Cursor XCursorOf(HCURSOR Shape) {
    if (!Shape) {
      if (!Blank) {
        // An invisible cursor: a one-pixel pixmap with an empty mask.
        char Bits[1] = {0};
        Pixmap P = XCreateBitmapFromData(X.Dpy, X.Root, Bits, 1, 1);
        XColor Black{};
        Blank = XCreatePixmapCursor(X.Dpy, P, P, &Black, &Black, 0, 0);
        XFreePixmap(X.Dpy, P);
      }
      return Blank;
    }
    auto It = Cursors.find(Shape->Id);
    if (It != Cursors.end()) return It->second;
    const ::Cursor C = XCreateFontCursor(X.Dpy, FontCursorOf(Shape->Id));
    Cursors[Shape->Id] = C;
    return C;
  }

  void GiveKeyboard(TX11Window& W) {
    if (X.FocusXid == W.Xid) return;
    XSetInputFocus(X.Dpy, W.Xid, RevertToParent, X.LastTime);
    XFlush(X.Dpy);
  }

  // The GetTickCount of a server time stamp: the server's clock runs at the
  // same pace from another start; the first event fixes the difference, and
  // no event is ever dated after its arrival.
  Cardinal TickOf(Time T) {
    const Cardinal Now = GetTickCount();
    if (T == CurrentTime) return Now;
    if (!HaveClockOffset) {
      ClockOffset = Now - static_cast<Cardinal>(T);
      HaveClockOffset = true;
    }
    const Cardinal Tick = static_cast<Cardinal>(T) + ClockOffset;
    if (static_cast<int32_t>(Tick - Now) > 0) {
      ClockOffset -= Tick - Now;
      return Now;
    }
    return Tick == 0 ? 1 : Tick;
  }

  // ---- the caret --------------------------------------------------------------

  // Milliseconds until the caret blinks (-1: no blinking caret).
  int BlinkTimeout() {
    const TCaretState& C = WinSys().Caret;
    TWindow* Owner = LiveWindow(C.Owner);
    if (!Owner || C.HideCount > 0 || !IsWindowVisible(Owner)) return -1;
    TX11Window* W = Find(GetTopLevelWindow(Owner));
    if (!W || !W->Mapped) return -1;
    const Cardinal Elapsed = GetTickCount() - C.BlinkSince;
    return Elapsed >= CaretBlinkMs ? 0 : static_cast<int>(CaretBlinkMs - Elapsed);
  }

  void Blink() {
    TCaretState& C = WinSys().Caret;
    TWindow* Owner = LiveWindow(C.Owner);
    if (!Owner) return;
    C.BlinkHidden = !C.BlinkHidden;
    C.BlinkSince = GetTickCount();
    NoteDrawn(*Owner);
  }

  // ---- events ------------------------------------------------------------------

  void Handle(XEvent& E) {
    if (Sel.HandleSelectionEvent(E)) return;
    if (E.type == MappingNotify) {
      // Another program (xmodmap, a test driver) changed the keyboard map.
      XRefreshKeyboardMapping(&E.xmapping);
      return;
    }
    TX11Window* W = FindX(E.xany.window);
    if (!W || !IsWindow(W->Wnd)) return;
    switch (E.type) {
      case Expose: AddExposure(*W, TRect(E.xexpose.x, E.xexpose.y, E.xexpose.x + E.xexpose.width,
                                         E.xexpose.y + E.xexpose.height)); break;
      case ConfigureNotify: Configured(*W, E.xconfigure); break;
      case MapNotify:
        W->Mapped = true;
        if (GrabPending == W->Wnd && GetCapture() && GetTopLevelWindow(GetCapture()) == W->Wnd)
          CaptureChanged(GetCapture());
        if (W->WantFocus) {
          W->WantFocus = false;
          GiveKeyboard(*W);
        }
        NoteDrawn(*W->Wnd);
        break;
      case UnmapNotify: W->Mapped = false; break;
      case DestroyNotify:
        // Destroyed by somebody else: the program hears a close request.
        X.ByXid.erase(W->Xid);
        if (W->Target) cairo_surface_destroy(W->Target);
        W->Target = nullptr;
        W->Xid = 0;
        W->Mapped = false;
        PostMessage(W->Wnd, WM_CLOSE, 0, 0);
        break;
      case FocusIn: FocusGained(*W, E.xfocus); break;
      case FocusOut: FocusLost(*W, E.xfocus); break;
      case KeyPress:
      case KeyRelease: Key(*W, E.xkey); break;
      case ButtonPress:
      case ButtonRelease: Button(*W, E.xbutton); break;
      case MotionNotify: {
        // Only the latest position of a run of moves matters.
        while (XCheckTypedWindowEvent(X.Dpy, E.xany.window, MotionNotify, &E)) {
        }
        X.LastTime = E.xmotion.time;
        const TPoint P = ClientPoint(*W, E.xmotion.x, E.xmotion.y);
        InjectMouseMove(W->Wnd, P.X, P.Y, TickOf(E.xmotion.time));
        break;
      }
      case EnterNotify: {
        if (E.xcrossing.mode != NotifyNormal) break;
        const TPoint P = ClientPoint(*W, E.xcrossing.x, E.xcrossing.y);
        InjectMouseMove(W->Wnd, P.X, P.Y);
        break;
      }
      case ClientMessage:
        if (E.xclient.message_type == X.A.WmProtocols &&
            static_cast<Atom>(E.xclient.data.l[0]) == X.A.WmDeleteWindow && IsWindowEnabled(W->Wnd))
          PostMessage(W->Wnd, WM_CLOSE, 0, 0);
        break;
      default: break;
    }
  }

  // A point of the X window (its whole rectangle) in the client coordinates
  // of its top-level window.
  TPoint ClientPoint(const TX11Window& W, int Xp, int Yp) {
    RECT R;
    GetWindowRect(W.Wnd, &R);
    POINT P(R.Left + Xp, R.Top + Yp);
    ScreenToClient(W.Wnd, &P);
    return P;
  }

  void AddExposure(TX11Window& W, const TRect& R) {
    if (!W.HasExposed) {
      W.Exposed = R;
    } else {
      W.Exposed = TRect(std::min(W.Exposed.Left, R.Left), std::min(W.Exposed.Top, R.Top),
                        std::max(W.Exposed.Right, R.Right), std::max(W.Exposed.Bottom, R.Bottom));
    }
    W.HasExposed = true;
  }

  // The exposed part of every window of the tree becomes invalid.
  static void InvalidateTree(TWindow* Wnd, TPoint TopOrigin, const TRect& Exposed) {
    const TPoint O = WindowScreenOrigin(*Wnd);
    const TRect C = ClientArea(*Wnd);
    const Integer Dx = O.X - TopOrigin.X + C.Left, Dy = O.Y - TopOrigin.Y + C.Top;
    const TRect Local(Exposed.Left - Dx, Exposed.Top - Dy, Exposed.Right - Dx, Exposed.Bottom - Dy);
    const TRect Inside(std::max(Local.Left, 0), std::max(Local.Top, 0), std::min(Local.Right, C.Width()),
                       std::min(Local.Bottom, C.Height()));
    if (Inside.IsEmpty()) return;
    InvalidateRect(Wnd, &Inside, true);
    for (TWindow* Child : Wnd->Children)
      if (Child->Style & WS_VISIBLE) InvalidateTree(Child, TopOrigin, Exposed);
  }

  void FlushExposures() {
    for (auto& [Wnd, W] : X.Windows) {
      if (!W.HasExposed) continue;
      W.HasExposed = false;
      if (!IsWindow(Wnd)) continue;
      InvalidateTree(Wnd, WindowScreenOrigin(*Wnd), W.Exposed);
      // The border and scroll bars are kept, not painted: the picture goes out again.
      NoteDrawn(*Wnd);
    }
  }

  void Configured(TX11Window& W, const XConfigureEvent& C) {
    TRect R;
    if (C.send_event) {
      // From the window manager: root coordinates.
      R = TRect(C.x, C.y, C.x + C.width, C.y + C.height);
    } else {
      int Rx = 0, Ry = 0;
      Window Child = 0;
      XTranslateCoordinates(X.Dpy, W.Xid, X.Root, 0, 0, &Rx, &Ry, &Child);
      R = TRect(Rx, Ry, Rx + C.width, Ry + C.height);
    }
    if (W.Target && (R.Width() != W.Known.Width() || R.Height() != W.Known.Height()))
      cairo_xlib_surface_set_size(W.Target, std::max(R.Width(), 1), std::max(R.Height(), 1));
    W.Known = R;
    RECT Now;
    GetWindowRect(W.Wnd, &Now);
    if (Now == R) return;
    // The window layer follows; WindowMoved sees the rectangle known already.
    SetWindowPos(W.Wnd, nullptr, R.Left, R.Top, R.Width(), R.Height(), SWP_NOZORDER | SWP_NOACTIVATE);
  }

  void FocusGained(TX11Window& W, const XFocusChangeEvent& F) {
    if (F.mode == NotifyGrab || F.mode == NotifyUngrab || F.detail == NotifyInferior || F.detail == NotifyPointer)
      return;
    X.FocusXid = W.Xid;
    if (W.Ic) XSetICFocus(W.Ic);
    if (!IsWindowEnabled(W.Wnd)) {
      // A modal form is up: the keyboard goes to it.
      for (auto& [Wnd, Other] : X.Windows)
        if (&Other != &W && Other.Managed && Other.Mapped && IsWindowEnabled(Wnd) && Wnd == GetActiveWindow()) {
          XRaiseWindow(X.Dpy, Other.Xid);
          GiveKeyboard(Other);
          return;
        }
      return;
    }
    HWND Focus = GetFocus();
    if (Focus && (Focus == W.Wnd || IsChild(W.Wnd, Focus))) return;
    HWND Target = W.LastFocus && IsChild(W.Wnd, W.LastFocus) ? W.LastFocus : W.Wnd;
    ::SetFocus(Target);
    if (GetFocus() != Target && Target != W.Wnd) ::SetFocus(W.Wnd);
  }

  void FocusLost(TX11Window& W, const XFocusChangeEvent& F) {
    if (F.mode == NotifyGrab || F.mode == NotifyUngrab || F.detail == NotifyInferior || F.detail == NotifyPointer)
      return;
    if (X.FocusXid == W.Xid) X.FocusXid = 0;
    if (W.Ic) XUnsetICFocus(W.Ic);
    // Keys held now are released somewhere else.
    for (auto& [Code, Vk] : Held) InjectKeyUp(Vk);
    Held.clear();
    HWND Focus = GetFocus();
    if (Focus && (Focus == W.Wnd || IsChild(W.Wnd, Focus))) {
      W.LastFocus = Focus;
      ::SetFocus(nullptr);
    }
  }

  void Key(TX11Window& W, XKeyEvent& K) {
    X.LastTime = K.time;
    if (K.type == KeyRelease) {
      // The key as it was pressed: the keyboard map may have changed since.
      auto It = Held.find(K.keycode);
      if (It == Held.end()) return;
      const Word Vk = It->second;
      Held.erase(It);
      InjectKeyUp(Vk, TickOf(K.time));
      return;
    }
    const Word Vk = X11VirtualKey(K);
    const std::string Text = X11KeyText(K, W.Ic);
    if (Vk) {
      Held[K.keycode] = Vk;
      InjectKeyDown(Vk, TickOf(K.time));  // a repeat is a press of a key that is down already
    }
    for (char C : Text) InjectChar(C, TickOf(K.time));
  }

  void Button(TX11Window& W, const XButtonEvent& B) {
    X.LastTime = B.time;
    const TPoint P = ClientPoint(W, B.x, B.y);
    const bool Down = B.type == ButtonPress;
    const Cardinal T = TickOf(B.time);
    auto Press = [&](TMouseButton Which) {
      if (Down)
        InjectMouseDown(W.Wnd, Which, P.X, P.Y, T);
      else
        InjectMouseUp(W.Wnd, Which, P.X, P.Y, T);
    };
    switch (B.button) {
      case Button1: Press(mbLeft); break;
      case Button2: Press(mbMiddle); break;
      case Button3: Press(mbRight); break;
      case Button4:
        if (Down) InjectMouseWheel(W.Wnd, WHEEL_DELTA, P.X, P.Y, T);
        break;
      case Button5:
        if (Down) InjectMouseWheel(W.Wnd, -WHEEL_DELTA, P.X, P.Y, T);
        break;
      default: break;  // sideways wheel and extra buttons have no message here
    }
  }

  TX11Display X;
  TX11Selections Sel;
  std::unordered_map<Integer, ::Cursor> Cursors;
  ::Cursor Blank = 0;
  std::map<unsigned int, Word> Held;  // key code -> virtual key of the keys down
  bool Polling = false;
  bool KeyboardGrabbed = false;
  HWND GrabPending = nullptr;  // the capture's window, to be grabbed once mapped
  Cardinal ClockOffset = 0;    // GetTickCount - server time
  bool HaveClockOffset = false;
};

}  // namespace

std::unique_ptr<TWindowBackend> CreateX11Backend(const std::string& DisplayName) {
  Display* Dpy = XOpenDisplay(DisplayName.empty() ? nullptr : DisplayName.c_str());
  if (!Dpy) return nullptr;
  return std::make_unique<TX11Backend>(Dpy);
}

bool X11BackendBuilt() { return true; }
