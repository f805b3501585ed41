// Column types particular to each store: the field each becomes, and that a
// record holding them posts without a false report of someone else's change.
#include <gtest/gtest.h>

#include "DbFixture.h"
#if RILO_WITH_POSTGRES
#include "platform/db/postgres/PostgresConnection.h"
#endif
#if RILO_WITH_SQLITE
#include "platform/db/sqlite/SQLiteConnection.h"
#endif

namespace {

// Built on TDbFixture, not DriverTest, because these tests suit one driver only and take no
// parameter. A skip raised in SetUp keeps the test body from running, so the bodies can use Db()
// without asking whether a server was reached.
class PostgresTypes : public TDbFixture {
 protected:
  void SetUp() override {
    std::string why;
    if (!UseDriver("PostgreSQL", why)) GTEST_SKIP() << "PostgreSQL tests skipped: " << why;
  }
};

TEST_F(PostgresTypes, EveryColumnTypeReadsEditsAndPosts) {
  Db().ExecSQL(
      "CREATE DOMAIN short_name AS varchar(8);"
      "CREATE TABLE kinds (id serial PRIMARY KEY, fixed char(5), amount numeric(10,2), doc json, "
      "tags jsonb, at timestamp, flag boolean, f4 real, big bigint, nick short_name, "
      "twice integer GENERATED ALWAYS AS (big * 2) STORED, label text)");
  Db().ExecSQL(
      "INSERT INTO kinds (fixed, amount, doc, tags, at, flag, f4, big, nick, label) VALUES "
      "('ab', 12.30, '{\"a\": [1, 2]}', '{\"b\": 1}', '2024-02-29 13:45:00', true, 0.1, 21, 'kit', 'x')");
  TTable* t = Table("kinds");
  t->Open();
  struct Expect {
    const char* Field;
    TFieldType Type;
    Integer Size;
    const char* Text;
  };
  // Text is expected as the field gives it, not as it was inserted. char(5) pads 'ab' to five
  // characters, numeric 12.30 passes through a float and loses its last zero, and true reads as
  // "t". A size is known only for char(5) here: nick is a domain over varchar(8) and reports 0.
  // twice is worked out by the server, 21 * 2 = 42.
  const std::vector<Expect> expected = {
      {"id", ftInteger, 0, "1"},
      {"fixed", ftString, 5, "ab   "},
      {"amount", ftFloat, 0, "12.3"},
      {"doc", ftMemo, 0, "{\"a\": [1, 2]}"},
      {"tags", ftMemo, 0, "{\"b\": 1}"},
      {"at", ftString, 0, "2024-02-29 13:45:00"},
      {"flag", ftString, 0, "t"},
      {"f4", ftFloat, 0, "0.1"},
      {"big", ftInteger, 0, "21"},
      {"nick", ftString, 0, "kit"},
      {"twice", ftInteger, 0, "42"},
      {"label", ftMemo, 0, "x"},
  };
  for (const Expect& e : expected) {
    TField* f = t->FieldByName(e.Field);
    EXPECT_EQ(f->DataType(), e.Type) << e.Field;
    EXPECT_EQ(f->Size(), e.Size) << e.Field;
    EXPECT_EQ(f->getAsString(), e.Text) << e.Field;
  }
  EXPECT_TRUE(t->FieldByName("twice")->getReadOnly());
  EXPECT_FALSE(t->FieldByName("twice")->CanModify());
  // A serial column is NOT NULL but has a default, so a new record may leave it empty.
  EXPECT_FALSE(t->FieldByName("id")->Required());

  // json has no equality operator and char(5) pads: neither may make an
  // unchanged row look changed.
  t->Edit();
  t->FieldByName("label")->setAsString("y");
  // Changes the source of the generated column: after Post, twice must read 50 * 2 = 100, which
  // can only come from reading the row back.
  t->FieldByName("big")->setAsInteger(50);
  t->FieldByName("tags")->setAsString("{\"c\": 2}");
  t->Post();
  EXPECT_EQ(t->FieldByName("twice")->getAsInteger(), 100);  // the row as stored now
  // A second edit without a Refresh works only if the values kept for comparison are those stored
  // by the first Post, the new twice included.
  t->Edit();
  t->FieldByName("amount")->setAsFloat(7.5);
  t->FieldByName("flag")->setAsString("false");
  t->Post();
  // The casts show the stored form: 7.5 becomes 7.50 at scale 2, the text "false" was taken as a
  // boolean, and y is still there from the first Post.
  EXPECT_EQ(Scalar("SELECT amount::text || ' ' || flag::text || ' ' || label FROM kinds"), "7.50 false y");
}

TEST_F(PostgresTypes, SchemaQualifiedAndCaseFoldedNamesAreFound) {
  Db().ExecSQL("CREATE SCHEMA other; CREATE TABLE other.\"Mixed\" (id serial PRIMARY KEY, v text);"
               "INSERT INTO other.\"Mixed\" (v) VALUES ('there')");
  // A dot parts schema from table. The SQL above quotes "Mixed" to keep its capital, since
  // PostgreSQL folds unquoted names to lower case; the name given here carries no quotes.
  TTable* t = Table("other.Mixed");
  t->Open();
  EXPECT_EQ(t->FieldByName("v")->getAsString(), "there");
  Db().ExecSQL("CREATE TABLE lower_case (id serial PRIMARY KEY)");
  TTable* u = Table("LOWER_CASE");
  EXPECT_NO_THROW(u->Open());
}

#if RILO_WITH_POSTGRES
// Calls the mapping function directly, so it needs the PostgreSQL code built in but no server.
TEST(PostgresFieldDefs, TypesMapToFieldKinds) {
  struct Case {
    const char* Type;
    int Modifier;
    TFieldType Kind;
    Integer Size;
  };
  // For varchar and bpchar the size is the modifier less 4: 24 gives 20 and 9 gives 5. A modifier
  // of -1 means no length was declared and gives 0. numeric has a modifier too, but a float field
  // reports no size.
  const std::vector<Case> cases = {
      {"int4", -1, ftInteger, 0},  {"int8", -1, ftInteger, 0}, {"float8", -1, ftFloat, 0},
      {"numeric", 655366, ftFloat, 0}, {"varchar", 24, ftString, 20}, {"varchar", -1, ftString, 0},
      {"bpchar", 9, ftString, 5},  {"text", -1, ftMemo, 0},    {"jsonb", -1, ftMemo, 0},
      {"bytea", -1, ftBlob, 0},    {"uuid", -1, ftString, 0},
  };
  for (const Case& c : cases) {
    const TFieldDef d = PostgresFieldDefOf(c.Type, c.Modifier);
    EXPECT_EQ(d.DataType, c.Kind) << c.Type;
    EXPECT_EQ(d.Size, c.Size) << c.Type;
  }
}

#endif

#if RILO_WITH_SQLITE
TEST(SQLiteFieldDefs, DeclaredTypesMapByAffinity) {
  struct Case {
    const char* Type;
    TFieldType Kind;
    Integer Size;
  };
  // Type names match in either case. Only a character type with a length becomes a sized string:
  // VARCHAR(40) gives 40, while plain varchar becomes a memo, unlike in PostgreSQL, where it stays
  // a string of size 0. The numbers in DECIMAL(10,2) are not taken as a size, and a column
  // declared without a type is a blob.
  const std::vector<Case> cases = {
      {"INTEGER", ftInteger, 0},      {"bigint", ftInteger, 0},     {"VARCHAR(40)", ftString, 40},
      {"NCHAR(3)", ftString, 3},      {"TEXT", ftMemo, 0},          {"CLOB", ftMemo, 0},
      {"varchar", ftMemo, 0},         {"BLOB", ftBlob, 0},          {"", ftBlob, 0},
      {"REAL", ftFloat, 0},           {"DOUBLE PRECISION", ftFloat, 0}, {"DECIMAL(10,2)", ftFloat, 0},
      {"BOOLEAN", ftInteger, 0},      {"DATETIME", ftString, 0},
  };
  for (const Case& c : cases) {
    const TFieldDef d = SQLiteFieldDefOf(c.Type);
    EXPECT_EQ(d.DataType, c.Kind) << c.Type;
    EXPECT_EQ(d.Size, c.Size) << c.Type;
  }
}

#endif

class SQLiteTypes : public TDbFixture {
 protected:
  void SetUp() override {
    std::string why;
    if (!UseDriver("SQLite", why)) GTEST_SKIP() << why;
  }
};

// The name column ignores case, so SQL comparing it by its own collation would find 'abc' equal to
// 'ABC' and miss the other user's change. The Post of a has to report it all the same.
TEST_F(SQLiteTypes, GeneratedColumnsAreReadOnlyAndCaseChangesAreChanges) {
  Db().ExecSQL(
      "CREATE TABLE t (id INTEGER PRIMARY KEY, name TEXT COLLATE NOCASE, n INTEGER, "
      "twice INTEGER GENERATED ALWAYS AS (n * 2) VIRTUAL)");
  Db().ExecSQL("INSERT INTO t (name, n) VALUES ('abc', 1)");
  TTable* a = Table("t");
  // On a connection of its own and opened before either one writes, so a still holds 'abc' when b
  // posts.
  TTable* b = Table("t", Connect());
  a->Open();
  b->Open();
  EXPECT_FALSE(a->FieldByName("twice")->CanModify());
  EXPECT_EQ(a->FieldByName("twice")->getAsInteger(), 2);
  b->Edit();
  b->FieldByName("name")->setAsString("ABC");
  b->Post();
  a->Edit();
  a->FieldByName("n")->setAsInteger(5);
  EXPECT_THROW(a->Post(), ERecordChangedError);
  // Both calls are needed: Cancel drops the refused edit and Refresh reads 'ABC', which the next
  // Post then compares with.
  a->Cancel();
  a->Refresh();
  a->Edit();
  a->FieldByName("n")->setAsInteger(5);
  a->Post();
  EXPECT_EQ(a->FieldByName("twice")->getAsInteger(), 10);
}

TEST_F(SQLiteTypes, AFileOpenedReadOnlyCannotBeModified) {
  Db().ExecSQL("CREATE TABLE t (id INTEGER PRIMARY KEY, v TEXT); INSERT INTO t (v) VALUES ('x')");
  const std::string file = Db().Execute("PRAGMA database_list").Rows[0][2].Bytes;
  // Declared before the table that uses it, so that it is destroyed after it.
  TDatabase ro(nullptr);
  ro.Open("SQLite", "file:" + file + "?mode=ro");
  TTable t(nullptr);
  t.setDatabase(&ro);
  t.setTableName("t");
  t.Open();
  EXPECT_FALSE(t.CanModify());
  EXPECT_THROW(t.Edit(), EDatabaseError);
}

}  // namespace
