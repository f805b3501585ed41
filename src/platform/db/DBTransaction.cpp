#include "platform/db/DBTransaction.h"

namespace {
constexpr const char* kSavepoint = "rilo_write";
}

TDBTransaction::TDBTransaction(TDBConnection& Connection) : FConnection(Connection) {
  FSavepoint = FConnection.InTransaction();
  if (FSavepoint) FConnection.Execute(std::string("SAVEPOINT ") + kSavepoint, {});
  else FConnection.BeginTransaction();
}

TDBTransaction::~TDBTransaction() {
  if (FDone) return;
  // The error that brought us here is the one the caller must see; a failing
  // rollback (a lost connection) adds nothing to it.
  try {
    if (FSavepoint) {
      FConnection.Execute(std::string("ROLLBACK TO SAVEPOINT ") + kSavepoint, {});
      FConnection.Execute(std::string("RELEASE SAVEPOINT ") + kSavepoint, {});
    } else if (FConnection.InTransaction()) {
      FConnection.Rollback();
    }
  } catch (...) {
  }
}

void TDBTransaction::Commit() {
  if (FSavepoint) FConnection.Execute(std::string("RELEASE SAVEPOINT ") + kSavepoint, {});
  else FConnection.Commit();
  FDone = true;
}
