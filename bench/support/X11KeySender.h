// Key presses sent to a window through an X server from a connection of its
// own, as another client would. Kept apart from the code that includes the
// framework's headers, whose names (Screen, Status, ...) Xlib also takes.
#pragma once

#include <string>

class TX11KeySender {
 public:
  // Connects to the display; Ok() tells whether it could.
  explicit TX11KeySender(const std::string& DisplayName);
  ~TX11KeySender();
  TX11KeySender(const TX11KeySender&) = delete;
  TX11KeySender& operator=(const TX11KeySender&) = delete;
  bool Ok() const { return Dpy != nullptr; }
  // A press and a release of the key that types the lower-case letter
  // Letter, sent to Window and flushed to the server.
  void Stroke(unsigned long Window, char Letter);

 private:
  void* Dpy = nullptr;
};
