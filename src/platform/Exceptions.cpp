/*
 * Keeps the fixed message texts of these three failures in one place.
 */
#include "platform/Exceptions.h"

void RaiseRangeError() { throw ERangeError("List index out of bounds"); }

void RaiseOutOfMemory() { throw EOutOfMemory("Out of memory"); }

void RaiseInvalidCast() { throw EInvalidCast("Invalid class typecast"); }
