// The palette pictures of the package's components, registered with the
// designer under their resource names (the class names in capitals).
#pragma once
#include "platform/Export.h"
RILO_BEGIN_EXPORTS

// Registers every picture; registering again changes nothing.
void RegisterPaletteBitmaps();

RILO_END_EXPORTS
