// The palette pictures of the package's components, registered with the
// designer under their resource names (the class names in capitals).
#pragma once

// Registers every picture; registering again changes nothing.
void RegisterPaletteBitmaps();
