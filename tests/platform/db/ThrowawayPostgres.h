// A PostgreSQL server of the test process's own: a fresh cluster in a
// temporary folder, reached through a Unix socket in that folder with trust
// authentication, no TCP port. It is stopped and its folder removed when the
// process ends, also when the process dies: a watchdog process waits for the
// end of a pipe that only this process holds open.
#pragma once

#include <string>

class TThrowawayPostgres {
 public:
  // The server of this process, started on the first call (about two seconds);
  // nil when it cannot be started, with the reason in Why.
  static TThrowawayPostgres* Get(std::string& Why);

  // "host=<folder> port=<port> user=rilo dbname=postgres"
  const std::string& ConnectionString() const { return FConnectionString; }
  const std::string& Folder() const { return FFolder; }

  ~TThrowawayPostgres();

 private:
  TThrowawayPostgres() = default;
  bool Start(std::string& Why);

  std::string FFolder;
  std::string FConnectionString;
  int FWatchdogPipe = -1;
  int FWatchdogPid = -1;
};
