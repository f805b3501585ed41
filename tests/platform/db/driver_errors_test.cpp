// What a caller is told when a driver or a connection fails: the driver's own
// message, never the connection string's secrets.
#include <gtest/gtest.h>

#include "DbFixture.h"
#include "ThrowawayPostgres.h"

namespace {

// Checks what a caller sees when a statement, a dataset or a connection fails: the exception type,
// its text, and the state left behind. The DriverErrors tests run once for each driver the
// instantiation macro supplies and choose the expected text through IsPostgres(). The
// DriverConnect tests build their own TDatabase instead, so a failed Open can be studied without a
// connected fixture, and those that need a particular driver skip when it is absent.
class DriverErrors : public DriverTest {};

TEST_P(DriverErrors, StatementErrorsCarryTheDriversMessageAndCode) {
  struct Case {
    std::string SQL;
    std::string SQLiteText, PostgresText;
  };
  // The third row sends two statements in one Execute: the CREATE must take effect before the
  // INSERT can break the constraint. The whole message is compared, so any prefix or suffix the
  // database layer added would fail the test.
  const std::vector<Case> cases = {
      {"SELEKT 1", "near \"SELEKT\": syntax error", "syntax error at or near \"SELEKT\""},
      {"SELECT * FROM missing_table", "no such table: missing_table", "relation \"missing_table\" does not exist"},
      {"CREATE TABLE t (a INTEGER NOT NULL); INSERT INTO t VALUES (NULL)", "NOT NULL constraint failed: t.a",
       "null value in column \"a\" of relation \"t\" violates not-null constraint"},
  };
  for (const Case& c : cases) {
    try {
      Db().Execute(c.SQL);
      // ADD_FAILURE records the missing exception and lets the remaining rows run; FAIL would
      // leave the test here.
      ADD_FAILURE() << c.SQL;
    } catch (const EDBDriverError& e) {
      EXPECT_EQ(std::string(e.what()), IsPostgres() ? c.PostgresText : c.SQLiteText);
      EXPECT_EQ(e.DriverName(), Driver());
      EXPECT_FALSE(e.Code().empty());
    }
  }
  // The connection goes on working.
  EXPECT_EQ(Scalar("SELECT 1 + 1"), "2");
}

TEST_P(DriverErrors, ParametersMustMatchTheStatement) {
  EXPECT_THROW(Db().Execute("SELECT " + P(1) + ", " + P(2), {TDBValue::Integer(1)}), EDatabaseError);
  // The value count matches here. What is refused is a second statement in a call that carries
  // parameters.
  EXPECT_THROW(Db().Execute("SELECT " + P(1) + "; SELECT 2", {TDBValue::Integer(1)}), EDatabaseError);
  // The quote arrives unchanged because the text is passed as a value, not spliced into the SQL.
  EXPECT_EQ(Scalar("SELECT " + P(1), {TDBValue::Text("it's")}), "it's");
}

TEST_P(DriverErrors, ATableNeedsAConnectedDatabaseAndAName) {
  TTable lone(nullptr);
  lone.setTableName("notes");
  try {
    lone.Open();
    FAIL();
  } catch (const EDatabaseError& e) {
    EXPECT_STREQ(e.what(), "No database is assigned to the dataset");
  }
  // Declared after lone, so it is destroyed first while still assigned to it; the table has to
  // survive losing its database.
  TDatabase closed(nullptr);
  lone.setDatabase(&closed);
  try {
    lone.Open();
    FAIL();
  } catch (const EDatabaseError& e) {
    EXPECT_STREQ(e.what(), "The database is not connected");
  }
  EXPECT_FALSE(lone.getActive());
}

RILO_INSTANTIATE_FOR_DRIVERS(DriverErrors);

TEST(DriverConnect, AnUnknownDriverIsNamed) {
  TDatabase db(nullptr);
  try {
    db.Open("Oracle", "scott/tiger");
    FAIL();
  } catch (const EDatabaseError& e) {
    EXPECT_STREQ(e.what(), "Database driver 'Oracle' is not available in this build");
  }
  EXPECT_FALSE(db.Connected());
}

TEST(DriverConnect, SQLiteReportsAFileItCannotOpen) {
  if (!IsDriverAvailable("SQLite")) GTEST_SKIP() << "built without SQLite";
  TDatabase db(nullptr);
  try {
    db.Open("SQLite", "/nonexistent-folder/sub/notes.db");
    FAIL();
  } catch (const EDBDriverError& e) {
    EXPECT_STREQ(e.what(), "unable to open database file");
  }
  EXPECT_FALSE(db.Connected());
}

TEST(DriverConnect, PostgresFailuresDoNotRevealThePassword) {
  if (!IsDriverAvailable("PostgreSQL")) GTEST_SKIP() << "built without PostgreSQL";
  TDatabase db(nullptr);
  const std::string secret = "s3cr3t-Pa55";
  try {
    // A host that begins with a slash is a Unix socket folder to libpq, so this fails without any
    // network.
    db.Open("PostgreSQL", "host=/nonexistent-rilo-socket-folder user=rilo password=" + secret + " dbname=x");
    FAIL();
  } catch (const EDBDriverError& e) {
    const std::string msg = e.what();
    // The message must still say where the connection was tried; a blanket replacement text would
    // hide the password but fail here.
    EXPECT_NE(msg.find("/nonexistent-rilo-socket-folder"), std::string::npos) << msg;
    EXPECT_EQ(msg.find(secret), std::string::npos) << msg;
    EXPECT_EQ(e.Code(), "08001");
  }
  EXPECT_FALSE(db.Connected());
}

TEST(DriverConnect, PostgresRejectsAnUnknownDatabaseWithItsMessage) {
  if (!IsDriverAvailable("PostgreSQL")) GTEST_SKIP() << "built without PostgreSQL";
  std::string why;
  TThrowawayPostgres* server = TThrowawayPostgres::Get(why);
  // A null server means none could be had, and why then holds the reason shown with the skip.
  if (!server) GTEST_SKIP() << "PostgreSQL tests skipped: " << why;
  TDatabase db(nullptr);
  try {
    db.Open("PostgreSQL", server->ConnectionString() + " dbname=no_such_db");
    FAIL();
  } catch (const EDBDriverError& e) {
    EXPECT_NE(std::string(e.what()).find("database \"no_such_db\" does not exist"), std::string::npos) << e.what();
  }
}

}  // namespace
