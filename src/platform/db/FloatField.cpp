/*
 * Converts between the stored value, which may be an integer, a float or database text, and the
 * forms callers ask for. Reads go through getAsFloat whatever the stored kind, and writes from
 * text or integers end in setAsFloat, which stores a real.
 */
#include "platform/db/FloatField.h"

#include <cmath>
#include <cstdlib>
#include <limits>

#include "platform/Exceptions.h"
#include "platform/FormatFloat.h"
#include "platform/SysUtils.h"

namespace {

// The text forms a database gives for floats: digits, or PostgreSQL's NaN and
// (-)Infinity.
bool ParseStoredFloat(const std::string& S, double& V) {
  const std::string t = Trim(S);
  if (SameText(t, "NaN")) { V = std::numeric_limits<double>::quiet_NaN(); return true; }
  if (SameText(t, "Infinity") || SameText(t, "+Infinity")) { V = std::numeric_limits<double>::infinity(); return true; }
  if (SameText(t, "-Infinity")) { V = -std::numeric_limits<double>::infinity(); return true; }
  if (t.empty()) return false;
  char* end = nullptr;
  V = std::strtod(t.c_str(), &end);
  // The whole text must be used up: "1.5x" stops at the x and is refused.
  return end && *end == 0;
}

}  // namespace

TFloatField::TFloatField(TDataSet* ADataSet, const TFieldDef& Def, Integer Index) : TField(ADataSet, Def, Index) {
  FValidChars = NumericValidChars(".Ee");
}

double TFloatField::getAsFloat() const {
  const TDBValue& v = Value();
  switch (v.Kind) {
    // Null reads as 0, so code that must tell the two apart asks IsNull first, as getAsString and
    // GetText do.
    case dvNull: return 0;
    case dvInteger: return static_cast<double>(v.Int);
    case dvFloat: return v.Float;
    case dvText:
    case dvBlob: {
      double d = 0;
      if (!ParseStoredFloat(v.Bytes, d)) ConvertError(v.Bytes, "floating point");
      return d;
    }
  }
  return 0;
}

std::string TFloatField::getAsString() const { return IsNull() ? std::string() : FloatToStr(getAsFloat()); }

void TFloatField::setAsString(const std::string& Value) {
  const std::string t = Trim(Value);
  if (t.empty()) {
    Clear();
    return;
  }
  double d = 0;
  try {
    d = StrToFloat(t);
  } catch (const EConvertError&) {
    ConvertError(Value, "floating point");
  }
  setAsFloat(d);
}

void TFloatField::setAsFloat(double Value) { setValue(TDBValue::Real(Value)); }

int64_t TFloatField::getAsLargeInt() const {
  const double d = getAsFloat();
  // The bound lies just inside the int64_t range (about 9.22e18), so llround cannot overflow; NaN
  // and the infinities fail the first test. Halves round away from zero: 2.5 gives 3, -2.5 gives
  // -3.
  if (!std::isfinite(d) || std::fabs(d) >= 9.2e18) ConvertError(FloatToStr(d), "integer");
  return std::llround(d);
}

void TFloatField::setPrecision(Integer Value) {
  // Out-of-range values are clamped, not refused: 1 becomes 2 and 20 becomes 17, the digits that
  // tell any two doubles apart.
  if (Value < 2) Value = 2;
  if (Value > 17) Value = 17;
  FPrecision = Value;
}

std::string TFloatField::GetText(bool ForDisplay) const {
  if (IsNull()) return "";
  const double d = getAsFloat();
  const std::string& fmt = ForDisplay ? FDisplayFormat : FEditFormat;
  if (!fmt.empty()) return FormatFloat(fmt, d);
  // Edit text without a format keeps the exact value, so editing does not lose digits that the
  // rounded display text hides.
  if (!ForDisplay) return FloatToStr(d);
  return FormatSignificant(d, FPrecision);
}
