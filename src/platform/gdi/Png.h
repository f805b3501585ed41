// PNG files of bitmaps (through cairo).
#pragma once

#include <string>

#include "platform/gdi/GdiTypes.h"

// Writes the bitmap as a PNG file; false when the bitmap is nullptr or the
// file cannot be written.
bool WriteBitmapPng(HBITMAP Bitmap, const std::string& Path);
// Reads a PNG file into a new bitmap; nullptr when the file is missing or not
// a PNG image.
HBITMAP ReadBitmapPng(const std::string& Path);
