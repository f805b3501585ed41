// TStringField: a short text column (CHAR(n), VARCHAR(n), and the text form of
// column types that have no field class of their own).
#pragma once
#include "platform/Export.h"
RILO_BEGIN_EXPORTS

#include "platform/db/Field.h"

class TStringField : public TField {
 public:
  using TField::TField;
  // A value longer than Size characters (when Size > 0) raises EDatabaseError
  // "Value too long for field 'X' (at most N characters)" instead of being cut.
  void setAsString(const std::string& Value) override;
};

RILO_END_EXPORTS
