// Test fixture that runs the same dataset tests against each driver: SQLite on
// a temporary file, PostgreSQL on the process's throw-away server (its schema
// emptied for every test). A backend that cannot run makes its tests skip and
// say why.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/db/DB.h"

class TDbFixture : public ::testing::Test {
 protected:
  // Prepares a fresh, empty store for Driver; false (and a GTEST_SKIP in the
  // caller) when it cannot.
  bool UseDriver(const std::string& Driver, std::string& Why);
  void TearDown() override;

  bool IsPostgres() const { return FDriver == PostgresDriverName; }
  const std::string& Driver() const { return FDriver; }
  // What Connect hands the driver: the SQLite file, or the server's connection string.
  const std::string& ConnectionString() const { return FConnectionString; }
  // A new connection to this test's store; Db() is the first one.
  TDatabase* Connect();
  TDatabase& Db() { return *FDb; }
  // A table on Db() (or the given database), owned by the fixture.
  TTable* Table(const std::string& Name, TDatabase* On = nullptr);
  std::string P(int N) { return Db().Placeholder(N); }

  // Column types of the dialect.
  std::string IdType() const;    // an integer primary key the store numbers itself
  std::string BlobType() const;  // bytes
  std::string RealType() const;  // double precision
  // An expression giving the stored bytes of a text or blob column as
  // upper-case hexadecimal, as the database itself sees them.
  std::string HexOfText(const std::string& Column) const;
  std::string HexOfBlob(const std::string& Column) const;

  // notes(id, title VARCHAR(40), body TEXT, data BLOB, price REAL, qty INTEGER)
  // with the rows (1 "first" "one" ... ), (2 "second" ...), (3 "third" ...).
  void CreateNotes();
  // The first value of the statement's result as text ("NULL" for SQL NULL).
  std::string Scalar(const std::string& SQL, const std::vector<TDBValue>& Params = {});

 private:
  std::string FDriver;
  std::string FConnectionString;
  std::string FFolder;
  std::vector<std::unique_ptr<TDatabase>> FDatabases;
  std::vector<std::unique_ptr<TTable>> FTables;
  TDatabase* FDb = nullptr;
};

// The fixture parameterised by driver name.
class DriverTest : public TDbFixture, public ::testing::WithParamInterface<std::string> {
 protected:
  void SetUp() override {
    std::string why;
    if (!UseDriver(GetParam(), why)) GTEST_SKIP() << GetParam() << " tests skipped: " << why;
  }
};

// Upper-case hexadecimal of bytes.
std::string Hex(const std::string& Bytes);

// Every byte value except 0, in order.
std::string AllNonZeroBytes();

#define RILO_INSTANTIATE_FOR_DRIVERS(Suite)                                                      \
  INSTANTIATE_TEST_SUITE_P(Drivers, Suite, ::testing::Values("SQLite", "PostgreSQL"),            \
                           [](const ::testing::TestParamInfo<std::string>& I) { return I.param; })
