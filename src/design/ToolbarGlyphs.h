// The pictures of the lines editor's tool-bar buttons, 16 x 16 pixels whose
// bottom-left pixel's colour is transparent.
#pragma once

#include <string>

class TBitmap;

// The glyph of one button ("Open", "Save", "Search", "Cut", "Copy", "Paste",
// "Undo", "Redo", "Start", "End"), owned by the caller; nullptr for another name.
TBitmap* MakeToolbarGlyph(const std::string& Name);
