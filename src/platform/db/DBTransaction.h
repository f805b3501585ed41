// A scope in which a group of statements either all take effect or none does.
#pragma once
#include "platform/Export.h"
RILO_BEGIN_EXPORTS

#include "platform/db/DBConnection.h"

// Begins a transaction, or a savepoint when the connection is already inside
// one (so a caller's own transaction stays open). Commit makes the work
// permanent (or releases the savepoint); leaving the scope without Commit,
// by an exception for instance, rolls it back.
class TDBTransaction {
 public:
  explicit TDBTransaction(TDBConnection& Connection);
  ~TDBTransaction();
  TDBTransaction(const TDBTransaction&) = delete;
  TDBTransaction& operator=(const TDBTransaction&) = delete;

  void Commit();

 private:
  TDBConnection& FConnection;
  bool FSavepoint = false;
  bool FDone = false;
};

RILO_END_EXPORTS
