// The warning sound of the system: what a control gives when it refuses a
// key. The backend sounds it (the X11 backend rings the display's bell); the
// headless backend has no sound, so the count below is how a program or a
// test sees that it was given.
#pragma once
#include "platform/Export.h"
RILO_BEGIN_EXPORTS

#include "platform/Types.h"

// Type is the sound's kind (MB_OK, MB_ICONHAND, ..., or 0xFFFFFFFF for the
// plain beep); every kind sounds the one bell here.
bool MessageBeep(Cardinal Type);
// How many beeps the program has sounded since it started.
Cardinal MessageBeepCount();

RILO_END_EXPORTS
