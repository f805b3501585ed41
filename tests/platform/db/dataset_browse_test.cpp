// Opening a table, its fields, moving through its records, and the names a
// table is opened with.
#include <gtest/gtest.h>

#include "DbFixture.h"

namespace {

// Adds nothing to DriverTest; the tables, the connection and the driver parameter come from that
// base, and the class gives the suite a name of its own. The expectations are shared by all
// drivers, and a test asks IsPostgres() where the stores differ.
class Browse : public DriverTest {};

TEST_P(Browse, OpensWithOneFieldOfTheRightKindPerColumnInKeyOrder) {
  CreateNotes();
  TTable* t = Table("notes");
  t->Open();
  EXPECT_EQ(t->State(), dsBrowse);
  EXPECT_EQ(t->FindBrokenInvariant(), "");
  ASSERT_EQ(t->FieldCount(), 6);
  EXPECT_NE(dynamic_cast<TIntegerField*>(t->FieldByName("id")), nullptr);
  auto* title = dynamic_cast<TStringField*>(t->FieldByName("title"));
  // Has to be an ASSERT: title is dereferenced from here to the end of the test, so a failed cast
  // must stop it.
  ASSERT_NE(title, nullptr);
  EXPECT_EQ(title->Size(), 40);
  EXPECT_EQ(t->FieldByName("body")->DataType(), ftMemo);
  EXPECT_NE(dynamic_cast<TMemoField*>(t->FieldByName("body")), nullptr);
  EXPECT_EQ(t->FieldByName("data")->DataType(), ftBlob);
  EXPECT_TRUE(t->FieldByName("data")->IsBlob());
  EXPECT_TRUE(t->FieldByName("body")->IsBlob());
  EXPECT_FALSE(title->IsBlob());
  EXPECT_NE(dynamic_cast<TFloatField*>(t->FieldByName("price")), nullptr);
  EXPECT_NE(dynamic_cast<TIntegerField*>(t->FieldByName("qty")), nullptr);
  EXPECT_EQ(t->FieldByName("TITLE"), title);  // names are found regardless of case
  EXPECT_EQ(t->FindField("nosuch"), nullptr);
  // EXPECT_THROW checks only the type, so the inner catch compares the message and then throws
  // again; without the rethrow the outer check would see no exception and fail.
  EXPECT_THROW(
      {
        try {
          t->FieldByName("nosuch");
        } catch (const EDatabaseError& e) {
          EXPECT_STREQ(e.what(), "Field 'nosuch' not found");
          throw;
        }
      },
      EDatabaseError);

  ASSERT_EQ(t->RecordCount(), 3);
  std::vector<std::string> titles;
  std::vector<int64_t> ids;
  // title was looked up once before the loop and yields a new value after each Next, because a
  // field reads the record the table stands on.
  for (t->First(); !t->Eof(); t->Next()) {
    titles.push_back(title->getAsString());
    ids.push_back(t->FieldByName("id")->getAsLargeInt());
  }
  EXPECT_EQ(titles, (std::vector<std::string>{"first", "second", "third"}));
  EXPECT_EQ(ids, (std::vector<int64_t>{1, 2, 3}));

  t->First();
  EXPECT_EQ(t->FieldByName("body")->getAsString(), "one");
  EXPECT_EQ(t->FieldByName("data")->getAsString(), "\x01");
  EXPECT_DOUBLE_EQ(t->FieldByName("price")->getAsFloat(), 1.25);
  EXPECT_EQ(t->FieldByName("qty")->getAsInteger(), 10);
  // The last record holds nulls. A null reads as an empty string, so getAsString alone can't tell
  // it from empty text; IsNull has to be asked.
  t->Last();
  EXPECT_TRUE(t->FieldByName("body")->IsNull());
  EXPECT_TRUE(t->FieldByName("price")->IsNull());
  EXPECT_EQ(t->FieldByName("price")->getAsString(), "");
}

TEST_P(Browse, MovesWithEofAndBofAtTheEnds) {
  CreateNotes();
  TTable* t = Table("notes");
  t->Open();
  struct Step {
    const char* What;
    std::function<void()> Do;
    int RecNo;
    bool Bof, Eof;
  };
  // The steps run on one table and each starts where the one before it stopped, so rows can't be
  // reordered or dropped alone. Eof comes from trying to pass the last record, or from Last, not
  // from merely standing there: Next from 3 stays on 3 and sets it, while MoveBy(2) from 1 lands
  // on 3 without it. MoveBy returns the distance really moved, so -10 from record 3 gives -2 and
  // sets Bof.
  const std::vector<Step> steps = {
      {"open", [] {}, 1, true, false},
      {"next", [&] { t->Next(); }, 2, false, false},
      {"next", [&] { t->Next(); }, 3, false, false},
      {"next past the end", [&] { t->Next(); }, 3, false, true},
      {"prior", [&] { t->Prior(); }, 2, false, false},
      {"first", [&] { t->First(); }, 1, true, false},
      {"prior before the start", [&] { t->Prior(); }, 1, true, false},
      {"last", [&] { t->Last(); }, 3, false, true},
      {"move back 10", [&] { EXPECT_EQ(t->MoveBy(-10), -2); }, 1, true, false},
      {"move on 2", [&] { EXPECT_EQ(t->MoveBy(2), 2); }, 3, false, false},
      {"record 2", [&] { t->setRecNo(2); }, 2, false, false},
  };
  for (const Step& s : steps) {
    s.Do();
    EXPECT_EQ(t->getRecNo(), s.RecNo) << s.What;
    EXPECT_EQ(t->Bof(), s.Bof) << s.What;
    EXPECT_EQ(t->Eof(), s.Eof) << s.What;
    EXPECT_EQ(t->FindBrokenInvariant(), "") << s.What;
  }
}

TEST_P(Browse, EmptyTableIsAtBothEndsAndEditInsertsInstead) {
  Db().ExecSQL("CREATE TABLE empty (id " + IdType() + ", title VARCHAR(10))");
  TTable* t = Table("empty");
  t->Open();
  EXPECT_TRUE(t->IsEmpty());
  EXPECT_TRUE(t->Bof());
  EXPECT_TRUE(t->Eof());
  // Record numbers start at 1, so 0 means there is no current record; fields can still be read
  // then and are null.
  EXPECT_EQ(t->getRecNo(), 0);
  EXPECT_TRUE(t->FieldByName("title")->IsNull());
  t->Next();
  EXPECT_TRUE(t->Eof());
  EXPECT_THROW(t->Delete(), EDatabaseError);
  // With no record to edit, Edit starts a new one, and the Post below therefore adds a row. Delete
  // has no such fallback and throws.
  t->Edit();
  EXPECT_EQ(t->State(), dsInsert);
  t->FieldByName("title")->setAsString("new");
  t->Post();
  EXPECT_EQ(t->RecordCount(), 1);
  EXPECT_EQ(Scalar("SELECT title FROM empty"), "new");
  EXPECT_EQ(t->FindBrokenInvariant(), "");
}

TEST_P(Browse, ClosingDropsFieldsAndRecords) {
  CreateNotes();
  TTable* t = Table("notes");
  t->setActive(true);
  t->Close();
  EXPECT_FALSE(t->getActive());
  // Close takes the fields away with the records, so a TField pointer got earlier has to be looked
  // up again after the next Open.
  EXPECT_EQ(t->FieldCount(), 0);
  EXPECT_EQ(t->RecordCount(), 0);
  EXPECT_EQ(t->FindBrokenInvariant(), "");
  // On a closed table, moving and editing are errors, not calls that quietly do nothing.
  EXPECT_THROW(t->Next(), EDatabaseError);
  EXPECT_THROW(t->Edit(), EDatabaseError);
  t->Open();
  EXPECT_EQ(t->RecordCount(), 3);
}

TEST_P(Browse, ClosingTheDatabaseClosesItsTables) {
  CreateNotes();
  TTable* t = Table("notes");
  t->Open();
  // The table is closed along with its connection and can't reopen by itself: Open throws while
  // the database is closed.
  Db().Close();
  EXPECT_FALSE(t->getActive());
  EXPECT_THROW(t->Open(), EDatabaseError);
}

// Table and column names come from the schema; anything else is refused
// before a statement is built from it.
TEST_P(Browse, NamesNotInTheSchemaAreRefused) {
  CreateNotes();
  struct Case {
    std::string Table, Keys, Order, Message;
  };
  // The lists are split at semicolons and checked part by part: "id;nosuch" passes id and names
  // nosuch, and "1; DELETE FROM notes" already fails at its first part, "1". An order entry is a
  // bare column name, so "title DESC" is looked up whole and no direction can be given with it.
  const std::vector<Case> cases = {
      {"nosuch", "", "", "Table 'nosuch' not found"},
      {"notes; DROP TABLE notes", "", "", "Table 'notes; DROP TABLE notes' not found"},
      {"notes\" --", "", "", "Table 'notes\" --' not found"},
      {"", "", "", "No table name is given"},
      {"notes", "id;nosuch", "", "Column 'nosuch' not found in table 'notes'"},
      {"notes", "", "title DESC", "Column 'title DESC' not found in table 'notes'"},
      {"notes", "", "1; DELETE FROM notes", "Column '1' not found in table 'notes'"},
  };
  for (const Case& c : cases) {
    TTable* t = Table(c.Table);
    // The setters stand outside the try because they take any text; names are checked in Open,
    // when the table's schema is at hand.
    t->setKeyFields(c.Keys);
    t->setOrderFields(c.Order);
    try {
      t->Open();
      ADD_FAILURE() << c.Table << " opened";
    } catch (const EDatabaseError& e) {
      EXPECT_EQ(std::string(e.what()), c.Message);
    }
    EXPECT_FALSE(t->getActive());
  }
  // All three rows are still there, so none of the SQL inside the names was run.
  EXPECT_EQ(Scalar("SELECT count(*) FROM notes"), "3");
}

TEST_P(Browse, NamesAreMatchedIgnoringCaseAndOrderFieldsApply) {
  CreateNotes();
  TTable* t = Table("NOTES");
  t->setOrderFields("Title");
  t->Open();
  std::vector<std::string> titles;
  for (t->First(); !t->Eof(); t->Next()) titles.push_back(t->FieldByName("title")->getAsString());
  EXPECT_EQ(titles, (std::vector<std::string>{"first", "second", "third"}));
  t->Close();
  // Order fields are changed while the table is closed and take effect at the next Open. The first
  // record has qty 10 and the third has none, which is why the two stores put different records in
  // front.
  t->setOrderFields("qty");
  t->Open();
  t->First();
  // NULL sorts first in SQLite, last in PostgreSQL.
  EXPECT_EQ(t->FieldByName("title")->getAsString(), IsPostgres() ? "first" : "third");
}

// Names that need quoting work throughout: open, post, insert, delete.
TEST_P(Browse, NamesWithQuotesAndKeywordsAreQuoted) {
  // SQL text needs the quotes around a name and a doubled quote inside it; Table and FieldByName
  // take the plain name, here we"ird table. The column name also holds a semicolon, the separator
  // of key and order lists, but FieldByName does not split its argument.
  Db().ExecSQL("CREATE TABLE \"we\"\"ird table\" (\"select\" " + IdType() + ", \"co\"\"l; x\" VARCHAR(20))");
  Db().ExecSQL("INSERT INTO \"we\"\"ird table\" (\"co\"\"l; x\") VALUES ('a')");
  TTable* t = Table("we\"ird table");
  t->Open();
  ASSERT_EQ(t->FieldCount(), 2);
  // The same pointer serves the edit, the append and both posts: a field outlives changes of
  // record and state as long as the table stays open.
  TField* col = t->FieldByName("co\"l; x");
  EXPECT_EQ(col->getAsString(), "a");
  t->Edit();
  col->setAsString("b");
  t->Post();
  t->Append();
  col->setAsString("c");
  t->Post();
  EXPECT_EQ(Scalar("SELECT count(*) FROM \"we\"\"ird table\""), "2");
  t->First();
  // Removes the row edited from a to b, so the one value left must be the appended c.
  t->Delete();
  EXPECT_EQ(Scalar("SELECT \"co\"\"l; x\" FROM \"we\"\"ird table\""), "c");
}

// A TEST_P body is only a pattern; this line makes the runs of it for the drivers.
RILO_INSTANTIATE_FOR_DRIVERS(Browse);

}  // namespace
