// The interface every database driver implements: one open connection that
// runs statements with bound parameters and describes tables from its schema.
#pragma once
#include "platform/Export.h"
RILO_BEGIN_EXPORTS

#include <memory>
#include <string>
#include <vector>

#include "platform/db/DBTypes.h"
#include "platform/db/DBValue.h"

// A column of a table as the schema describes it.
struct TDBColumnInfo {
  TFieldDef Def;             // Name is the column's name exactly as the schema holds it
  std::string TypeName;      // the declared type, for messages and tests
  int PrimaryKeyPosition = 0;  // 1.. within the primary key, 0 outside it
};

// A table found in the schema. QuotedName is ready to be placed in a statement
// (every part a quoted identifier); Name is the table's own name.
struct TDBTableInfo {
  std::string Name;
  std::string QuotedName;
  std::vector<TDBColumnInfo> Columns;
};

// Invariant: a connection is open from construction to destruction; a driver
// that cannot connect throws from its factory instead of handing one out.
// Every failure of the driver is an EDBDriverError with the driver's message.
class TDBConnection {
 public:
  virtual ~TDBConnection() = default;

  virtual std::string DriverName() const = 0;

  // Runs SQL, binding Params to the placeholders 1..n (see Placeholder). SQL
  // without parameters may hold several statements; the result is the last
  // one's. With parameters it must be one statement.
  virtual TDBResult Execute(const std::string& SQL, const std::vector<TDBValue>& Params) = 0;

  // The text of the N-th placeholder (1-based) in this driver's dialect.
  virtual std::string Placeholder(int N) const = 0;

  // Looks the table up in the schema; EDatabaseError "Table 'X' not found".
  virtual TDBTableInfo DescribeTable(const std::string& Name) = 0;

  // A condition true exactly when the column still holds Old, the value read
  // from it; appends the parameters it needs to Params.
  virtual std::string SameValueCondition(const std::string& QuotedColumn, const TDBValue& Old,
                                         std::vector<TDBValue>& Params) const = 0;

  // Transactions. Begin fails inside an open transaction; use savepoints there.
  virtual bool InTransaction() = 0;
  virtual void BeginTransaction() = 0;
  virtual void Commit() = 0;
  virtual void Rollback() = 0;

  // Writes are refused by the store (a read-only file or session).
  virtual bool IsReadOnly() = 0;
};

// Double quotes around the name, inner double quotes doubled: the one way a
// table or column name enters a statement.
std::string QuoteIdentifier(const std::string& Name);

// Names a driver is opened with.
inline constexpr const char* SQLiteDriverName = "SQLite";
inline constexpr const char* PostgresDriverName = "PostgreSQL";

// Whether the driver was built into the library.
bool IsDriverAvailable(const std::string& DriverName);

// Opens a connection. "SQLite": ConnectionString is the database file name
// (created when missing) or a "file:" URI. "PostgreSQL": a libpq connection
// string or URI. Either is handed to the driver as it is and kept nowhere.
// EDatabaseError for an unknown or missing driver, EDBDriverError when the
// driver cannot connect.
std::unique_ptr<TDBConnection> OpenDBConnection(const std::string& DriverName,
                                                const std::string& ConnectionString);

RILO_END_EXPORTS
