// Feeds arbitrary bytes to the bitmap loader and, when they decode, draws and
// saves the picture again. Only EInvalidGraphic and stream errors may come
// out; anything else (a crash, a sanitizer report, a huge allocation) is a
// finding.
#include <cstddef>
#include <cstdint>

#include "platform/Classes.h"
#include "platform/graphics/Graphics.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
  TMemoryStream In;
  In.SetPointer(const_cast<uint8_t*>(Data), static_cast<int64_t>(Size));
  TBitmap B;
  try {
    B.LoadFromStream(&In);
  } catch (const EInvalidGraphic&) {
    return 0;
  } catch (const EStreamError&) {
    return 0;
  }
  TBitmap Copy(8, 8);
  Copy.Canvas()->StretchDraw(TRect(0, 0, 8, 8), &B);
  TMemoryStream Out;
  B.SaveToStream(&Out);
  return 0;
}
