// The binding a program uses to show one field of a table: which driver an
// address names, moving through the records with the status line, and
// nothing left open when something cannot be opened.
#include "accessories/DBMemoBinding.h"
#include "accessories/DBMemoFixture.h"

#include <unistd.h>

#include <filesystem>

namespace {

// Each case pairs an address with the driver it must select and the connection text handed on. A
// "sqlite:" prefix is dropped, so "sqlite:dbname=odd.db" yields "dbname=odd.db", while "file:" and
// "postgres:" addresses pass through whole. An equals sign alone does not mean PostgreSQL:
// "./a=b.db" stays a file.
TEST(DatabaseAddress, NamesTheDriverAndWhatItIsGiven) {
  struct Case {
    const char* Address;
    const char* Driver;
    const char* Connection;
  };
  const Case Cases[] = {
      {"notes.db", "SQLite", "notes.db"},
      {"/var/lib/notes/store.sqlite", "SQLite", "/var/lib/notes/store.sqlite"},
      {"file:notes.db?mode=ro", "SQLite", "file:notes.db?mode=ro"},
      {"sqlite:dbname=odd.db", "SQLite", "dbname=odd.db"},
      {"./a=b.db", "SQLite", "./a=b.db"},
      {"postgresql://rilo@localhost/notes", "PostgreSQL", "postgresql://rilo@localhost/notes"},
      {"postgres:///notes?host=/tmp", "PostgreSQL", "postgres:///notes?host=/tmp"},
      {"host=/tmp dbname=notes", "PostgreSQL", "host=/tmp dbname=notes"},
      {"dbname = notes", "PostgreSQL", "dbname = notes"},
  };
  for (const Case& C : Cases) {
    const TDatabaseAddress A = ParseDatabaseAddress(C.Address);
    EXPECT_EQ(A.Driver, C.Driver) << C.Address;
    EXPECT_EQ(A.Connection, C.Connection) << C.Address;
  }
}

class Binding : public DBMemoTest {};
RILO_INSTANTIATE_FOR_DRIVERS(Binding);

TEST_P(Binding, MovesThroughTheRecordsAndSaysWhereItIs) {
  TDBMemoBinding B(Memo);
  Integer Changes = 0;
  B.OnChange = [&](TObject*) { ++Changes; };
  B.Open(ConnectionString(), "notes", "body");
  EXPECT_TRUE(B.Active());
  EXPECT_EQ(B.StatusText(), "notes.body: record 1 of 3");
  EXPECT_EQ(Text(), "one");
  B.Next();
  EXPECT_EQ(B.StatusText(), "notes.body: record 2 of 3");
  Memo->setSelStart(0);
  // Replacing the selection from code is enough to put the record into editing, which the status
  // line shows at once.
  Memo->setSelText("edited ");
  EXPECT_EQ(B.StatusText(), "notes.body: record 2 of 3, editing");
  B.Cancel();
  EXPECT_EQ(Text(), "two");
  B.Last();
  EXPECT_EQ(B.StatusText(), "notes.body: record 3 of 3");
  // Only a lower bound, at least five: one for each step so far, namely open, next, edit, cancel
  // and last.
  EXPECT_GT(Changes, 4);
  // Closing posts what was typed.
  Memo->setSelText("third body");
  B.Close();
  EXPECT_FALSE(B.Active());
  // Read back with a query, so the text must have reached the store and not just the memo.
  EXPECT_EQ(Stored(3), "third body");
  EXPECT_EQ(Memo->GetDataSource(), nullptr);
  EXPECT_EQ(B.StatusText(), "");
}

TEST_P(Binding, WhatCannotBeOpenedLeavesNothingOpen) {
  TDBMemoBinding B(Memo);
  EXPECT_THROW(B.Open(ConnectionString(), "nosuch", "body"), EDatabaseError);
  EXPECT_FALSE(B.Active());
  // The table exists this time, so only the field name can fail. The same binding is reused after
  // each failure and must still open a good table below.
  EXPECT_THROW(B.Open(ConnectionString(), "notes", "nosuch"), EDatabaseError);
  EXPECT_FALSE(B.Active());
  EXPECT_EQ(Memo->GetDataSource(), nullptr);
  // A table with no records.
  Db().ExecSQL("CREATE TABLE empty_notes (id INTEGER PRIMARY KEY, body TEXT)");
  B.Open(ConnectionString(), "empty_notes", "body");
  EXPECT_EQ(B.StatusText(), "empty_notes.body: no records");
  // These pass simply by not throwing when there is no record to act on.
  B.Next();
  B.Post();
  B.Cancel();
}

TEST(BindingAddress, AMissingSqliteFileIsNotCreated) {
  TDBRiloMemo Memo(nullptr);
  TDBMemoBinding B(&Memo);
  // The process id keeps test runs going on at the same time from sharing a name.
  const std::string Missing = "/tmp/rilo-binding-missing-" + std::to_string(getpid()) + ".db";
  try {
    B.Open(Missing, "notes", "body");
    FAIL() << "opened a file that is not there";
  } catch (const EDatabaseError& E) {
    EXPECT_EQ(std::string(E.what()), "No database file '" + Missing + "'");
  }
  // SQLite by default creates a missing database when it opens one, so the error alone would not
  // prove that the disk was left untouched.
  EXPECT_FALSE(std::filesystem::exists(Missing));
}

}  // namespace
