/*
 * Holds one connection and the list of datasets that depend on it. Statements reach the driver
 * through Connection(), which throws while there is none. Closing goes through the attached
 * datasets before it drops the connection, and opening starts with such a close. Attaching also
 * asks for a free notification, so that a dataset being destroyed leaves the list through
 * Notification.
 */
#include "platform/db/Database.h"

#include <algorithm>
#include <exception>

#include "platform/db/DBErrors.h"
#include "platform/db/DataSet.h"
#include "platform/db/Table.h"

TDatabase::TDatabase(TComponent* AOwner) : TComponent(AOwner) {}

TDatabase::~TDatabase() {
  try {
    Close();
  } catch (...) {  // a handler's failure cannot leave a destructor
    FConnection.reset();
  }
  // Walks a copy because DetachDataSet erases from FDataSets. Tables are released here so that
  // they do not keep a pointer to a destroyed database.
  for (TDataSet* d : std::vector<TDataSet*>(FDataSets))
    if (auto* t = dynamic_cast<TTable*>(d)) t->setDatabase(nullptr);
}

void TDatabase::Open(const std::string& DriverName, const std::string& ConnectionString) {
  // If closing rethrows a handler's failure, no new connection is attempted; if the driver fails
  // to connect, the database stays unconnected, as the old connection is already gone.
  Close();
  FConnection = OpenDBConnection(DriverName, ConnectionString);
}

void TDatabase::Close() {
  // Every dataset closes, and the connection with them, even when a handler
  // of one fails; the first failure is passed on.
  std::exception_ptr failure;
  // A copy again, as handlers run by the closing may attach or detach datasets.
  for (TDataSet* d : std::vector<TDataSet*>(FDataSets)) {
    try {
      d->Close();
    } catch (...) {
      if (!failure) failure = std::current_exception();
    }
  }
  FConnection.reset();
  if (failure) std::rethrow_exception(failure);
}

std::string TDatabase::DriverName() const { return FConnection ? FConnection->DriverName() : std::string(); }

TDBConnection& TDatabase::Connection() const {
  if (!FConnection) throw EDatabaseError(DBMessages::NotConnected);
  return *FConnection;
}

TDBResult TDatabase::Execute(const std::string& SQL, const std::vector<TDBValue>& Params) {
  return Connection().Execute(SQL, Params);
}

int64_t TDatabase::ExecSQL(const std::string& SQL, const std::vector<TDBValue>& Params) {
  return Execute(SQL, Params).RowsAffected;
}

void TDatabase::Notification(TComponent* AComponent, TOperation Operation) {
  TComponent::Notification(AComponent, Operation);
  if (Operation == opRemove && AComponent)
    FDataSets.erase(std::remove(FDataSets.begin(), FDataSets.end(), AComponent), FDataSets.end());
}

void TDatabase::AttachDataSet(TDataSet* DataSet) {
  // Attaching the same dataset twice keeps a single entry.
  if (std::find(FDataSets.begin(), FDataSets.end(), DataSet) == FDataSets.end()) FDataSets.push_back(DataSet);
  FreeNotification(DataSet);
}

void TDatabase::DetachDataSet(TDataSet* DataSet) {
  FDataSets.erase(std::remove(FDataSets.begin(), FDataSets.end(), DataSet), FDataSets.end());
  RemoveFreeNotification(DataSet);
}
