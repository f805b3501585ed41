/*
 * Builds key events by hand and sends them to one window over a private display connection, which
 * the constructor opens and the destructor closes.
 */
#include "X11KeySender.h"

#include <X11/Xlib.h>

TX11KeySender::TX11KeySender(const std::string& DisplayName) : Dpy(XOpenDisplay(DisplayName.c_str())) {}

TX11KeySender::~TX11KeySender() {
  if (Dpy) XCloseDisplay(static_cast<Display*>(Dpy));
}

// Needs Ok() to be true, since DefaultRootWindow reads through the connection.
void TX11KeySender::Stroke(unsigned long Window, char Letter) {
  auto* D = static_cast<Display*>(Dpy);
  const char Name[2] = {Letter, 0};
  XEvent E{};
  E.xkey.type = KeyPress;
  E.xkey.display = D;
  E.xkey.window = Window;
  E.xkey.root = DefaultRootWindow(D);
  E.xkey.subwindow = 0;
  E.xkey.time = CurrentTime;
  E.xkey.same_screen = True;
  E.xkey.keycode = XKeysymToKeycode(D, XStringToKeysym(Name));
  XSendEvent(D, Window, True, KeyPressMask, &E);
  E.xkey.type = KeyRelease;
  XSendEvent(D, Window, True, KeyReleaseMask, &E);
  // XSendEvent may only queue the events; flushing pushes them out now.
  XFlush(D);
}
