// TDatabase: one connection to a database through one of the drivers, shared
// by the tables opened on it.
#pragma once
#include "platform/Export.h"
RILO_BEGIN_EXPORTS

#include <memory>
#include <string>
#include <vector>

#include "platform/classes/Component.h"
#include "platform/db/DBConnection.h"

class TDataSet;

// Invariant: FDataSets are the datasets whose Database is this one; each is
// closed before the connection goes. The connection string is handed to the
// driver and not kept, so no password stays in the component.
class TDatabase : public TComponent {
 public:
  explicit TDatabase(TComponent* AOwner);
  ~TDatabase() override;

  // Connects through DriverName ("SQLite" or "PostgreSQL", see
  // OpenDBConnection), closing an earlier connection first.
  void Open(const std::string& DriverName, const std::string& ConnectionString);
  // Closes the datasets opened on this database, then the connection.
  void Close();
  bool Connected() const { return FConnection != nullptr; }
  // "" while not connected.
  std::string DriverName() const;
  // EDatabaseError "The database is not connected".
  TDBConnection& Connection() const;

  // Statements of the caller's own (table definitions, reports); values go in
  // Params, bound to the placeholders Placeholder(1), Placeholder(2), ...
  TDBResult Execute(const std::string& SQL, const std::vector<TDBValue>& Params = {});
  // The number of rows the statement changed.
  int64_t ExecSQL(const std::string& SQL, const std::vector<TDBValue>& Params = {});
  std::string Placeholder(int N) const { return Connection().Placeholder(N); }

  // A transaction of the caller's; posts inside it become savepoints of it.
  void StartTransaction() { Connection().BeginTransaction(); }
  void Commit() { Connection().Commit(); }
  void Rollback() { Connection().Rollback(); }
  bool InTransaction() const { return FConnection && FConnection->InTransaction(); }

  void Notification(TComponent* AComponent, TOperation Operation) override;

 private:
  friend class TTable;
  void AttachDataSet(TDataSet* DataSet);
  void DetachDataSet(TDataSet* DataSet);

  std::unique_ptr<TDBConnection> FConnection;
  std::vector<TDataSet*> FDataSets;
};

RILO_END_EXPORTS
