// Text read from a database and number pictures: arbitrary bytes must never
// crash the conversions, and text written to a database reads back unchanged.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/FormatFloat.h"
#include "platform/db/DBTextEncoding.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
  const std::string bytes(reinterpret_cast<const char*>(Data), Size);

  // Whatever a database hands over is shown as some text ...
  (void)FromDatabaseText(bytes);
  // ... and whatever the library stores is UTF-8 that reads back exactly.
  const std::string stored = ToDatabaseText(bytes);
  if (!IsWellFormedUtf8(stored)) std::abort();
  if (FromDatabaseText(stored) != bytes) std::abort();

  // The bytes as a picture, for a few values.
  const std::string picture = bytes.substr(0, 64);
  for (double v : {0.0, -1.5, 1234567.891, 1e-300, 1e300, 0.5}) (void)FormatFloat(picture, v);
  if (Size >= 8) {
    double v;
    std::memcpy(&v, Data, sizeof v);
    (void)FormatFloat(bytes.substr(8, 64), v);
  }
  return 0;
}
