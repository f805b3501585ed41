/*
 * Reads and writes one column by way of its dataset, which holds the values; the field itself
 * stores none. Text is the common form: the number getters parse what getAsString returns, and the
 * number setters format their argument and pass it to setAsString, so a subclass overriding the
 * text pair also affects the numeric ones.
 */
#include "platform/db/Field.h"

#include <cstring>

#include "platform/Exceptions.h"
#include "platform/SysUtils.h"
#include "platform/db/DBTextEncoding.h"
#include "platform/db/DataSet.h"

TField::TField(TDataSet* ADataSet, const TFieldDef& Def, Integer Index)
    : TComponent(nullptr), FDataSet(ADataSet), FDef(Def), FIndex(Index), FReadOnly(Def.ReadOnly) {
  // Every character is accepted until a narrower set is assigned.
  FValidChars.set();
}

bool TField::CanModify() const { return !FReadOnly && FDataSet && FDataSet->CanModify(); }

const TDBValue& TField::Value() const { return FDataSet->FieldValue(FIndex); }

void TField::setValue(const TDBValue& Value) { FDataSet->SetFieldValue(this, Value); }

std::string TField::getAsString() const {
  const TDBValue& v = Value();
  switch (v.Kind) {
    case dvNull: return "";
    case dvInteger: return IntToStr(v.Int);
    case dvFloat: return FloatToStr(v.Float);
    // Text is converted from the database's encoding, while blob bytes are returned untouched.
    case dvText: return FromDatabaseText(v.Bytes);
    case dvBlob: return v.Bytes;
  }
  return "";
}

void TField::setAsString(const std::string& Value) { setValue(TDBValue::Text(ToDatabaseText(Value))); }

int64_t TField::getAsLargeInt() const {
  // Null reads as 0, so only IsNull tells it from a stored zero.
  if (IsNull()) return 0;
  const std::string s = getAsString();
  int64_t v = 0;
  try {
    v = StrToInt64(s);
  } catch (const EConvertError&) {
    // Replaces the general conversion error with one naming the field and the offending text.
    ConvertError(s, "integer");
  }
  return v;
}

void TField::setAsLargeInt(int64_t Value) { setAsString(IntToStr(Value)); }

Integer TField::getAsInteger() const {
  const int64_t v = getAsLargeInt();
  // 3000000000 fits in 64 bits but not in Integer, so it raises an error instead of wrapping to a
  // negative number.
  if (v < MinInt || v > MaxInt) throw ERangeError("'" + IntToStr(v) + "' is out of the range of a 32-bit integer");
  return static_cast<Integer>(v);
}

double TField::getAsFloat() const {
  if (IsNull()) return 0;
  const std::string s = getAsString();
  double v = 0;
  try {
    v = StrToFloat(s);
  } catch (const EConvertError&) {
    ConvertError(s, "floating point");
  }
  return v;
}

void TField::setAsFloat(double Value) { setAsString(FloatToStr(Value)); }

// Display and edit text are the same unless a subclass tells them apart.
std::string TField::GetText(bool) const { return getAsString(); }

void TField::ConvertError(const std::string& Text, const char* TypeName) const {
  throw EConvertError("'" + Text + "' is not a valid " + TypeName + " value for field '" + FieldName() + "'");
}

std::bitset<256> NumericValidChars(const char* Extra) {
  std::bitset<256> b;
  // Without the cast, a character above 127 could be negative where char is signed and turn into
  // an index far outside the 256 bits.
  for (const char* p = "0123456789+-"; *p; ++p) b.set(static_cast<unsigned char>(*p));
  for (const char* p = Extra; *p; ++p) b.set(static_cast<unsigned char>(*p));
  return b;
}
