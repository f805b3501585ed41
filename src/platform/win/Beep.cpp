/*
 * Counts each beep before passing it to the backend, so silent backends still register.
 */
#include "platform/win/Beep.h"

#include "platform/win/Backend.h"

namespace {
Cardinal& Count() {
  static Cardinal N = 0;
  return N;
}
}  // namespace

bool MessageBeep(Cardinal Type) {
  (void)Type;
  ++Count();
  WindowBackend().Beep();
  return true;
}

Cardinal MessageBeepCount() { return Count(); }
