// The exceptions of the data-access classes and their fixed texts.
#pragma once
#include "platform/Export.h"
RILO_BEGIN_EXPORTS

#include <string>

#include "platform/Exceptions.h"

// Misuse of a dataset, field or link, and records the store refused.
class EDatabaseError : public Exception {
 public:
  using Exception::Exception;
};

// An error reported by a database driver. The text is the driver's own message;
// Code is its error code (SQLite's extended result code, PostgreSQL's SQLSTATE).
// Neither ever holds the connection string.
class EDBDriverError : public EDatabaseError {
 public:
  EDBDriverError(std::string DriverName, std::string Code, std::string Msg)
      : EDatabaseError(std::move(Msg)), FDriverName(std::move(DriverName)), FCode(std::move(Code)) {}
  const std::string& DriverName() const { return FDriverName; }
  const std::string& Code() const { return FCode; }

 private:
  std::string FDriverName;
  std::string FCode;
};

// A post or delete found that the row no longer holds the values it was read
// with: someone else changed or deleted it. Nothing was written.
class ERecordChangedError : public EDatabaseError {
 public:
  using EDatabaseError::EDatabaseError;
};

namespace DBMessages {
inline constexpr const char* RecordChanged =
    "The record was changed or deleted by another user since it was read; nothing was written";
inline constexpr const char* RecordNotUnique =
    "More than one row of the table holds this record's values; nothing was written";
inline constexpr const char* NotEditing = "Dataset not in edit or insert mode";
inline constexpr const char* DataSetClosed = "Cannot perform this operation on a closed dataset";
inline constexpr const char* DataSetOpen = "Cannot perform this operation on an open dataset";
inline constexpr const char* DataSetReadOnly = "Cannot modify a read-only dataset";
inline constexpr const char* DataSetEmpty = "Cannot perform this operation on an empty dataset";
inline constexpr const char* NoDatabase = "No database is assigned to the dataset";
inline constexpr const char* NoTableName = "No table name is given";
inline constexpr const char* NotConnected = "The database is not connected";
}  // namespace DBMessages

// Texts that name a field, a table or a column.
std::string FieldNotFoundText(const std::string& FieldName);                  // Field 'X' not found
std::string FieldReadOnlyText(const std::string& FieldName);                  // Field 'X' cannot be modified
std::string FieldRequiredText(const std::string& FieldName);                  // Field 'X' must have a value
std::string ValueTooLongText(const std::string& FieldName, int Size);         // Value too long for field 'X' (at most N characters)
std::string TableNotFoundText(const std::string& TableName);                  // Table 'X' not found
std::string ColumnNotFoundText(const std::string& Column, const std::string& TableName);
std::string DriverNotAvailableText(const std::string& DriverName);

RILO_END_EXPORTS
