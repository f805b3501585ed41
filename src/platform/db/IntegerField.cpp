/*
 * Stores whole numbers as 64-bit integers and reads them back from whichever kind the value holds.
 * Reads meet in getAsLargeInt; text and floats are checked and converted first, then stored
 * through setAsLargeInt.
 */
#include "platform/db/IntegerField.h"

#include <cmath>

#include "platform/Exceptions.h"
#include "platform/FormatFloat.h"
#include "platform/SysUtils.h"

TIntegerField::TIntegerField(TDataSet* ADataSet, const TFieldDef& Def, Integer Index)
    : TField(ADataSet, Def, Index) {
  FValidChars = NumericValidChars();
}

int64_t TIntegerField::getAsLargeInt() const {
  const TDBValue& v = Value();
  switch (v.Kind) {
    case dvNull: return 0;
    case dvInteger: return v.Int;
    case dvFloat:
      // A stored float must already be whole: 3.0 gives 3, while 3.5 raises, unlike setAsFloat,
      // which rounds. The bound keeps the cast within int64_t, outside which its result is
      // undefined.
      if (std::nearbyint(v.Float) == v.Float && std::fabs(v.Float) < 9.2e18) return static_cast<int64_t>(v.Float);
      ConvertError(FloatToStr(v.Float), "integer");
    case dvText:
    case dvBlob: {
      int64_t r = 0;
      try {
        r = StrToInt64(v.Bytes);
      } catch (const EConvertError&) {
        ConvertError(v.Bytes, "integer");
      }
      return r;
    }
  }
  return 0;
}

std::string TIntegerField::getAsString() const { return IsNull() ? std::string() : IntToStr(getAsLargeInt()); }

void TIntegerField::setAsString(const std::string& Value) {
  const std::string t = Trim(Value);
  if (t.empty()) {
    Clear();
    return;
  }
  int64_t v = 0;
  try {
    v = StrToInt64(t);
  } catch (const EConvertError&) {
    ConvertError(Value, "integer");
  }
  setAsLargeInt(v);
}

void TIntegerField::setAsLargeInt(int64_t Value) { setValue(TDBValue::Integer(Value)); }

void TIntegerField::setAsFloat(double Value) {
  if (!std::isfinite(Value) || std::fabs(Value) >= 9.2e18) ConvertError(FloatToStr(Value), "integer");
  // Halves go away from zero: 2.5 is stored as 3 and -2.5 as -3.
  setAsLargeInt(std::llround(Value));
}

std::string TIntegerField::GetText(bool ForDisplay) const {
  if (IsNull()) return "";
  const std::string& fmt = ForDisplay ? FDisplayFormat : FEditFormat;
  // Without a format the number never passes through a double, so all 64 bits show exactly.
  if (fmt.empty()) return IntToStr(getAsLargeInt());
  return FormatFloat(fmt, static_cast<double>(getAsLargeInt()));
}
