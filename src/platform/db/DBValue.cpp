/*
 * Compares two database values by kind first, then by that kind's payload.
 */
#include "platform/db/DBValue.h"

#include <cstring>

bool TDBValue::SameAs(const TDBValue& Other) const {
  if (Kind != Other.Kind) return false;
  switch (Kind) {
    case dvNull: return true;
    case dvInteger: return Int == Other.Int;
    // Bitwise, a NaN equals an identical NaN, while 0.0 and -0.0 differ.
    case dvFloat: return std::memcmp(&Float, &Other.Float, sizeof Float) == 0;
    case dvText:
    case dvBlob: return Bytes == Other.Bytes;
  }
  return false;
}
