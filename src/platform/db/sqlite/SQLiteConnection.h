// The SQLite driver: a database file opened through SQLite's C library.
#pragma once
#include "platform/Export.h"
RILO_BEGIN_EXPORTS

#include <memory>
#include <string>

#include "platform/db/DBConnection.h"

// FileName: a path (the file is created when missing) or a "file:" URI such as
// "file:notes.db?mode=ro". Waits up to five seconds for a lock held by another
// connection before reporting the database busy.
std::unique_ptr<TDBConnection> OpenSQLiteConnection(const std::string& FileName);

// Column kind of a declared SQLite column type, by SQLite's affinity rules:
// INT -> ftInteger; CHAR(n)/VARCHAR(n) -> ftString of n; other CHAR, CLOB, TEXT
// -> ftMemo; BLOB or no type -> ftBlob; REAL, FLOA, DOUB -> ftFloat; BOOL ->
// ftInteger; DATE, TIME -> ftString; other numeric types -> ftFloat.
TFieldDef SQLiteFieldDefOf(const std::string& DeclaredType);

RILO_END_EXPORTS
