/*
 * Builds the error texts that carry a name, placing it between single quotes exactly as the caller
 * passed it.
 */
#include "platform/db/DBErrors.h"

std::string FieldNotFoundText(const std::string& FieldName) { return "Field '" + FieldName + "' not found"; }

std::string FieldReadOnlyText(const std::string& FieldName) {
  return "Field '" + FieldName + "' cannot be modified";
}

std::string FieldRequiredText(const std::string& FieldName) {
  return "Field '" + FieldName + "' must have a value";
}

// The limit is printed as given: field Code with Size 20 yields "Value too long for field 'Code'
// (at most 20 characters)".
std::string ValueTooLongText(const std::string& FieldName, int Size) {
  return "Value too long for field '" + FieldName + "' (at most " + std::to_string(Size) + " characters)";
}

std::string TableNotFoundText(const std::string& TableName) { return "Table '" + TableName + "' not found"; }

std::string ColumnNotFoundText(const std::string& Column, const std::string& TableName) {
  return "Column '" + Column + "' not found in table '" + TableName + "'";
}

std::string DriverNotAvailableText(const std::string& DriverName) {
  return "Database driver '" + DriverName + "' is not available in this build";
}
