// Two users on one store: a record changed or deleted by someone else since it
// was read is reported, never overwritten.
#include <gtest/gtest.h>

#include "DbFixture.h"

namespace {

// Two tables on separate connections read the same three records before a test starts. Whatever
// Theirs then writes leaves Mine holding old values, which is the situation each test needs;
// nothing rereads Mine until a test calls Refresh.
class Concurrency : public DriverTest {
 protected:
  void SetUp() override {
    DriverTest::SetUp();
    // A skip in the base SetUp returns only from that function, so this one has to stop by itself
    // before it touches a database.
    if (IsSkipped()) return;
    CreateNotes();
    Mine = Table("notes");
    Theirs = Table("notes", Connect());
    Mine->Open();
    Theirs->Open();
  }
  // Writes to the record Theirs stands on, which is the first one unless a test moves it.
  void TheyChange(const char* Field, const std::string& Value) {
    Theirs->Edit();
    Theirs->FieldByName(Field)->setAsString(Value);
    Theirs->Post();
  }
  // Passes only for ERecordChangedError with this text; an error of another type goes through and
  // fails the test.
  void ExpectConflict(const std::function<void()>& Op) {
    try {
      Op();
      ADD_FAILURE() << "no conflict reported";
    } catch (const ERecordChangedError& e) {
      EXPECT_STREQ(e.what(),
                   "The record was changed or deleted by another user since it was read; nothing was written");
    }
  }
  TTable* Mine = nullptr;
  TTable* Theirs = nullptr;
};

TEST_P(Concurrency, AChangeByAnotherConnectionIsReportedNotOverwritten) {
  TheyChange("title", "theirs");
  Mine->Edit();
  Mine->FieldByName("title")->setAsString("mine");
  ExpectConflict([&] { Mine->Post(); });
  EXPECT_EQ(Scalar("SELECT title FROM notes WHERE id = 1"), "theirs");
  // My edit is still there to keep or drop.
  EXPECT_EQ(Mine->State(), dsEdit);
  EXPECT_EQ(Mine->FieldByName("title")->getAsString(), "mine");
  EXPECT_FALSE(Db().InTransaction());
  // Cancel alone brings back the values read at first, which are out of date by now. Refresh
  // fetches the row as it is, and the second Post then succeeds against it.
  Mine->Cancel();
  Mine->Refresh();
  EXPECT_EQ(Mine->FieldByName("title")->getAsString(), "theirs");
  Mine->Edit();
  Mine->FieldByName("title")->setAsString("mine after all");
  Mine->Post();
  EXPECT_EQ(Scalar("SELECT title FROM notes WHERE id = 1"), "mine after all");
}

TEST_P(Concurrency, AChangeOfAnotherColumnCountsToo) {
  TheyChange("body", "their body");
  Mine->Edit();
  Mine->FieldByName("title")->setAsString("mine");
  // The two edits touch different columns, title and body, yet they conflict: the whole record as
  // read is compared, not just the columns being written.
  ExpectConflict([&] { Mine->Post(); });
  EXPECT_EQ(Scalar("SELECT title FROM notes WHERE id = 1"), "first");
  EXPECT_EQ(Scalar("SELECT body FROM notes WHERE id = 1"), "their body");
}

TEST_P(Concurrency, ARowDeletedByAnotherConnectionIsReported) {
  Theirs->Delete();
  Mine->Edit();
  Mine->FieldByName("title")->setAsString("mine");
  ExpectConflict([&] { Mine->Post(); });
  Mine->Cancel();
  ExpectConflict([&] { Mine->Delete(); });
  // A refused delete leaves the record in the table's own list, so Mine still counts 3 where the
  // store has 2.
  EXPECT_EQ(Mine->RecordCount(), 3);
  EXPECT_EQ(Scalar("SELECT count(*) FROM notes"), "2");
}

TEST_P(Concurrency, MyDeleteOfARowTheyChangedIsRefused) {
  TheyChange("qty", "11");
  ExpectConflict([&] { Mine->Delete(); });
  EXPECT_EQ(Scalar("SELECT count(*) FROM notes"), "3");
}

TEST_P(Concurrency, RecordsWithoutChangesOfOthersPostOneAfterTheOther) {
  // Theirs stays on record 1, so the stores' rows differ between the two users: the check goes by
  // record, and a change elsewhere in the table does not block a Post.
  Mine->setRecNo(2);
  TheyChange("title", "theirs");  // record 1
  Mine->Edit();
  Mine->FieldByName("title")->setAsString("mine");
  Mine->Post();
  EXPECT_EQ(Scalar("SELECT title FROM notes WHERE id = 1"), "theirs");
  EXPECT_EQ(Scalar("SELECT title FROM notes WHERE id = 2"), "mine");
}

TEST_P(Concurrency, ARecordThatIsNotUniqueIsNotWritten) {
  // Without a key a row can be found only by its values, and these two rows share them all.
  // Writing would change both, so Post and Delete refuse, with an error distinct from a conflict.
  Db().ExecSQL("CREATE TABLE twins (name VARCHAR(10), n INTEGER)");
  Db().ExecSQL("INSERT INTO twins VALUES ('same', 1), ('same', 1)");
  TTable* t = Table("twins");
  t->Open();
  t->Edit();
  t->FieldByName("n")->setAsInteger(2);
  try {
    t->Post();
    FAIL();
  } catch (const ERecordChangedError&) {
    FAIL() << "reported as a conflict";
  } catch (const EDatabaseError& e) {
    EXPECT_STREQ(e.what(), "More than one row of the table holds this record's values; nothing was written");
  }
  EXPECT_EQ(Scalar("SELECT count(*) FROM twins WHERE n = 1"), "2");
  t->Cancel();
  EXPECT_THROW(t->Delete(), EDatabaseError);
  EXPECT_EQ(Scalar("SELECT count(*) FROM twins"), "2");
}

RILO_INSTANTIATE_FOR_DRIVERS(Concurrency);

}  // namespace
