/*
 * Converts the stored values of binary and long-text fields to strings and back. The stream
 * methods go through the virtual getAsString and setAsString, so a memo's text is converted on its
 * way to or from a stream while a plain blob's bytes pass as they are.
 */
#include "platform/db/BlobField.h"

#include "platform/SysUtils.h"
#include "platform/classes/Streams.h"
#include "platform/db/DBTextEncoding.h"

std::string TBlobField::getAsString() const {
  const TDBValue& v = Value();
  switch (v.Kind) {
    case dvNull: return "";
    case dvInteger: return IntToStr(v.Int);
    case dvFloat: return FloatToStr(v.Float);
    case dvText:
    case dvBlob: return v.Bytes;
  }
  return "";
}

void TBlobField::setAsString(const std::string& Value) { setValue(TDBValue::Blob(Value)); }

void TBlobField::LoadFromStream(TStream* Stream) {
  // A position at or past the end gives n <= 0; the field then receives an empty value, which is
  // not Null.
  const int64_t n = Stream->getSize() - Stream->getPosition();
  std::string bytes(static_cast<size_t>(n > 0 ? n : 0), '\0');
  if (!bytes.empty()) Stream->ReadBuffer(bytes.data(), static_cast<Integer>(bytes.size()));
  setAsString(bytes);
}

void TBlobField::SaveToStream(TStream* Stream) const {
  const std::string bytes = getAsString();
  if (!bytes.empty()) Stream->WriteBuffer(bytes.data(), static_cast<Integer>(bytes.size()));
}

std::string TBlobField::GetText(bool) const { return IsNull() ? "(blob)" : "(BLOB)"; }

std::string TMemoField::getAsString() const {
  const TDBValue& v = Value();
  // Only dvText goes through the text conversion; blob bytes and numbers take the base class's
  // path.
  if (v.Kind == dvText) return FromDatabaseText(v.Bytes);
  return TBlobField::getAsString();
}

void TMemoField::setAsString(const std::string& Value) { setValue(TDBValue::Text(ToDatabaseText(Value))); }

std::string TMemoField::GetText(bool) const { return IsNull() ? "(memo)" : "(MEMO)"; }
