// TDBMemoBinding: what a program needs to show one field of one table in a
// data-aware memo and to move through the records: the connection, the
// table and the data source, made and freed together.
#pragma once
#include "platform/Export.h"
RILO_BEGIN_EXPORTS

#include <memory>
#include <string>

#include "accessories/Rilodb.h"
#include "platform/db/Database.h"
#include "platform/db/Table.h"

// The driver a database address is opened with:
//   postgresql://... or postgres://...          PostgreSQL, a libpq URI
//   keyword=value ... (host=/tmp dbname=notes)  PostgreSQL, a libpq connection string
//   sqlite:PATH                                 SQLite, the file PATH
//   anything else (a path, or a file: URI)      SQLite
// Connection is what the driver is given (the address without "sqlite:").
struct TDatabaseAddress {
  std::string Driver;
  std::string Connection;
};
TDatabaseAddress ParseDatabaseAddress(const std::string& Address);

// Invariant: FTable, FSource and FDatabase exist from Open to Close; the
// memo (the caller's) is bound to FSource in between and unbound after.
class TDBMemoBinding {
 public:
  explicit TDBMemoBinding(TDBRiloMemo* Memo) : FMemo(Memo) {}
  ~TDBMemoBinding();
  TDBMemoBinding(const TDBMemoBinding&) = delete;
  TDBMemoBinding& operator=(const TDBMemoBinding&) = delete;

  // Connects to Address (see above), opens TableName and binds the memo to
  // FieldName, on the first record. KeyFields (';'-separated) name the
  // columns that identify a record when the table has no primary key.
  // Errors: EDatabaseError "No database file 'X'" for a SQLite file that does
  // not exist (it is not created), "Table 'X' not found", "Field 'X' not
  // found", and the driver's own errors (EDBDriverError); nothing stays open.
  void Open(const std::string& Address, const std::string& TableName, const std::string& FieldName,
            const std::string& KeyFields = "");
  // Posts an edit in progress first (CheckBrowseMode); an error there leaves
  // everything open.
  void Close();
  bool Active() const { return FTable != nullptr; }

  // Each move settles an edit in progress first (posting a changed record).
  void First();
  void Prior();
  void Next();
  void Last();
  void Post();    // nothing when the record is not being edited
  void Cancel();  // the same

  // "notes.body: record 2 of 3", with ", editing" while it is edited; an
  // empty table: "notes.body: no records".
  std::string StatusText() const;

  TDBRiloMemo* Memo() const { return FMemo; }
  TDatabase* Database() const { return FDatabase.get(); }
  TTable* Table() const { return FTable.get(); }
  TDataSource* Source() const { return FSource.get(); }

  // The record or the editing state changed.
  TNotifyEvent OnChange;

 private:
  void Release();

  TDBRiloMemo* FMemo;
  std::unique_ptr<TDatabase> FDatabase;
  std::unique_ptr<TTable> FTable;
  std::unique_ptr<TDataSource> FSource;
  std::string FTableName;
  std::string FFieldName;
};

RILO_END_EXPORTS
