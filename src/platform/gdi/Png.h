// PNG files of bitmaps (through cairo).
//
// Reading checks the image header before decoding: images wider or higher
// than 32767 pixels or with more than 64 M pixels are refused, so a small
// hostile file cannot make the loader allocate gigabytes.
#pragma once
#include "platform/Export.h"
RILO_BEGIN_EXPORTS

#include <functional>
#include <string>

#include "platform/gdi/GdiTypes.h"

// Writes the bitmap as a PNG file; false when the bitmap is nullptr or empty
// or the file cannot be written.
bool WriteBitmapPng(HBITMAP Bitmap, const std::string& Path);
// Reads a PNG file into a new bitmap; nullptr when the file is missing, is not
// a PNG image or is too large.
HBITMAP ReadBitmapPng(const std::string& Path);

// Supplies exactly Length bytes, or returns false when they are not there.
using TPngSource = std::function<bool(unsigned char* Data, unsigned Length)>;
// Reads one PNG image from Source (consuming only its bytes); nullptr as above.
// Exceptions thrown by Source pass through.
HBITMAP ReadBitmapPngFrom(const TPngSource& Source);

inline constexpr Integer kMaxPngSide = 32767;
inline constexpr int64_t kMaxPngPixels = int64_t(1) << 26;

RILO_END_EXPORTS
