/*
 * Quotes names for use in SQL and selects a database driver by its name. The build switches decide
 * which drivers are compared at all, and the comparison ignores case.
 */
#include "platform/db/DBConnection.h"

#include "platform/SysUtils.h"
#include "platform/db/DBErrors.h"

#if RILO_WITH_SQLITE
#include "platform/db/sqlite/SQLiteConnection.h"
#endif
#if RILO_WITH_POSTGRES
#include "platform/db/postgres/PostgresConnection.h"
#endif

std::string QuoteIdentifier(const std::string& Name) {
  std::string Out = "\"";
  for (char c : Name) {
    // An inner quote is written twice so that it cannot end the identifier: a"b becomes "a""b".
    if (c == '"') Out += '"';
    Out += c;
  }
  Out += '"';
  return Out;
}

bool IsDriverAvailable(const std::string& DriverName) {
  (void)DriverName;
#if RILO_WITH_SQLITE
  if (SameText(DriverName, SQLiteDriverName)) return true;
#endif
#if RILO_WITH_POSTGRES
  if (SameText(DriverName, PostgresDriverName)) return true;
#endif
  return false;
}

std::unique_ptr<TDBConnection> OpenDBConnection(const std::string& DriverName,
                                                const std::string& ConnectionString) {
#if RILO_WITH_SQLITE
  if (SameText(DriverName, SQLiteDriverName)) return OpenSQLiteConnection(ConnectionString);
#endif
#if RILO_WITH_POSTGRES
  if (SameText(DriverName, PostgresDriverName)) return OpenPostgresConnection(ConnectionString);
#endif
  (void)ConnectionString;
  // Reached both for an unknown name and for a known driver that was left out of the build.
  throw EDatabaseError(DriverNotAvailableText(DriverName));
}
