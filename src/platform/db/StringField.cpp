/*
 * Checks a text against the field's size before the base class stores it; size 0 sets no limit.
 */
#include "platform/db/StringField.h"

#include "platform/db/DBErrors.h"

void TStringField::setAsString(const std::string& Value) {
  if (Size() > 0 && Value.size() > static_cast<size_t>(Size()))
    throw EDatabaseError(ValueTooLongText(FieldName(), Size()));
  TField::setAsString(Value);
}
