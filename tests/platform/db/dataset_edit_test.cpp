// Editing, inserting, posting, cancelling and deleting records, and what the
// store holds afterwards.
#include <gtest/gtest.h>

#include "DbFixture.h"

namespace {

// Each test starts with T open on the first of three records. What T shows and what the store
// holds are checked separately, the latter by SQL through Scalar, so a value that changed only in
// memory is noticed.
class Editing : public DriverTest {
 protected:
  void SetUp() override {
    DriverTest::SetUp();
    if (IsSkipped()) return;
    CreateNotes();
    T = Table("notes");
    T->Open();
  }
  std::string StoredTitle(int Id) { return Scalar("SELECT title FROM notes WHERE id = " + std::to_string(Id)); }
  // Looks the field up on every call, so it also works after a test has closed and reopened T.
  TField* F(const char* Name) { return T->FieldByName(Name); }
  TTable* T = nullptr;
};

TEST_P(Editing, PostWritesTheChangedRecordOnly) {
  T->setRecNo(2);
  T->Edit();
  EXPECT_EQ(T->State(), dsEdit);
  F("title")->setAsString("changed");
  F("qty")->setAsInteger(-7);
  EXPECT_TRUE(T->Modified());
  EXPECT_EQ(F("title")->getAsString(), "changed");
  EXPECT_EQ(T->FindBrokenInvariant(), "");
  T->Post();
  EXPECT_EQ(T->State(), dsBrowse);
  EXPECT_FALSE(T->Modified());
  EXPECT_EQ(F("title")->getAsString(), "changed");
  EXPECT_EQ(T->getRecNo(), 2);
  EXPECT_EQ(StoredTitle(2), "changed");
  EXPECT_EQ(Scalar("SELECT qty FROM notes WHERE id = 2"), "-7");
  // body was not assigned, so it must come through the write as it was.
  EXPECT_EQ(Scalar("SELECT body FROM notes WHERE id = 2"), "two");
  EXPECT_EQ(StoredTitle(1), "first");
  EXPECT_EQ(StoredTitle(3), "third");
  EXPECT_EQ(T->FindBrokenInvariant(), "");
}

TEST_P(Editing, CancelPutsBackTheValuesRead) {
  T->Edit();
  F("title")->setAsString("discarded");
  F("body")->Clear();
  T->Cancel();
  EXPECT_EQ(T->State(), dsBrowse);
  EXPECT_EQ(F("title")->getAsString(), "first");
  EXPECT_EQ(F("body")->getAsString(), "one");
  EXPECT_EQ(StoredTitle(1), "first");
  EXPECT_EQ(T->FindBrokenInvariant(), "");
}

TEST_P(Editing, InsertLeavesUnsetColumnsToTheStoreAndReadsTheRowBack) {
  // Insert puts the new record at the current position: it becomes number 2 and the old second
  // record becomes the third.
  T->setRecNo(2);
  T->Insert();
  EXPECT_EQ(T->State(), dsInsert);
  EXPECT_EQ(T->RecordCount(), 4);
  EXPECT_EQ(T->getRecNo(), 2);
  EXPECT_TRUE(F("id")->IsNull());
  F("title")->setAsString("inserted");
  T->Post();
  // The key the store numbered the row with is in the record now.
  EXPECT_FALSE(F("id")->IsNull());
  const int64_t id = F("id")->getAsLargeInt();
  // The store numbers the row 4, after the three present. The record keeps position 2 all the
  // same; posting does not move it to where its key would sort.
  EXPECT_EQ(id, 4);
  EXPECT_EQ(StoredTitle(4), "inserted");
  EXPECT_EQ(Scalar("SELECT count(*) FROM notes WHERE id = 4 AND body IS NULL"), "1");
  EXPECT_EQ(T->getRecNo(), 2);
  EXPECT_EQ(T->FindBrokenInvariant(), "");

  T->Append();
  // Append goes to the end, so with four records the new one is number 5, and Cancel takes it out
  // of the count again.
  EXPECT_EQ(T->getRecNo(), 5);
  T->Cancel();
  EXPECT_EQ(T->RecordCount(), 4);
  EXPECT_EQ(Scalar("SELECT count(*) FROM notes"), "4");
  EXPECT_EQ(T->FindBrokenInvariant(), "");
}

TEST_P(Editing, InsertWithoutAnyValueUsesTheDefaults) {
  T->Append();
  // An explicit Post writes a new record even when nothing was assigned. Moving away from such a
  // record drops it instead.
  T->Post();
  EXPECT_EQ(Scalar("SELECT count(*) FROM notes WHERE title IS NULL"), "1");
  EXPECT_EQ(F("id")->getAsLargeInt(), 4);
}

TEST_P(Editing, DeleteRemovesOneRow) {
  T->setRecNo(2);
  T->Delete();
  EXPECT_EQ(T->RecordCount(), 2);
  // The record after the deleted one moves up into its place. When the last one is deleted, as
  // below, the one before it becomes current.
  EXPECT_EQ(F("title")->getAsString(), "third");
  EXPECT_EQ(Scalar("SELECT count(*) FROM notes"), "2");
  EXPECT_EQ(Scalar("SELECT count(*) FROM notes WHERE id = 2"), "0");
  T->Last();
  T->Delete();
  EXPECT_EQ(F("title")->getAsString(), "first");
  T->Delete();
  EXPECT_TRUE(T->IsEmpty());
  EXPECT_TRUE(T->Eof() && T->Bof());
  EXPECT_EQ(T->FindBrokenInvariant(), "");
}

TEST_P(Editing, MovingAwayPostsAChangeAndCancelsAnUnchangedEdit) {
  T->Edit();
  F("title")->setAsString("kept");
  // Moving off a changed record posts it, so a plain Next can write to the store.
  T->Next();
  EXPECT_EQ(T->State(), dsBrowse);
  EXPECT_EQ(StoredTitle(1), "kept");

  T->Append();  // nothing given: leaving it drops it
  T->First();
  EXPECT_EQ(T->RecordCount(), 3);
  EXPECT_EQ(Scalar("SELECT count(*) FROM notes"), "3");
}

TEST_P(Editing, ValuesAreTakenOnlyWhileEditing) {
  try {
    F("title")->setAsString("x");
    FAIL();
  } catch (const EDatabaseError& e) {
    EXPECT_STREQ(e.what(), "Dataset not in edit or insert mode");
  }
  EXPECT_THROW(T->Post(), EDatabaseError);
  T->Edit();
  // Editing is allowed now, so the refusal that follows comes from the field itself, and its
  // message names the field.
  F("title")->setReadOnly(true);
  EXPECT_FALSE(F("title")->CanModify());
  try {
    F("title")->setAsString("x");
    FAIL();
  } catch (const EDatabaseError& e) {
    EXPECT_STREQ(e.what(), "Field 'title' cannot be modified");
  }
}

TEST_P(Editing, AReadOnlyTableCannotBeModified) {
  EXPECT_THROW(T->setReadOnly(true), EDatabaseError);  // only while closed
  T->Close();
  T->setReadOnly(true);
  T->Open();
  EXPECT_FALSE(T->CanModify());
  EXPECT_FALSE(F("title")->CanModify());
  // Each call must be refused before it changes the state, or the next one would start from an
  // edit left half open.
  const std::vector<std::function<void()>> ops = {[&] { T->Edit(); }, [&] { T->Append(); }, [&] { T->Delete(); }};
  for (const auto& op : ops) {
    try {
      op();
      ADD_FAILURE();
    } catch (const EDatabaseError& e) {
      EXPECT_STREQ(e.what(), "Cannot modify a read-only dataset");
    }
    EXPECT_EQ(T->State(), dsBrowse);
  }
}

TEST_P(Editing, AValueTheStoreRejectsLeavesTheEditAsItWas) {
  // The index is added after T was opened, so only the store can find the duplicate, and it does
  // so at Post.
  Db().ExecSQL("CREATE UNIQUE INDEX notes_title ON notes (title)");
  T->Edit();
  F("title")->setAsString("second");
  F("body")->setAsString("kept while editing");
  try {
    T->Post();
    FAIL();
  } catch (const EDBDriverError& e) {
    EXPECT_EQ(e.DriverName(), Driver());
    EXPECT_FALSE(e.Code().empty());
    // The driver's own words.
    EXPECT_NE(std::string(e.what()).find(IsPostgres() ? "duplicate key" : "UNIQUE constraint failed"),
              std::string::npos)
        << e.what();
  }
  EXPECT_EQ(T->State(), dsEdit);
  EXPECT_EQ(F("body")->getAsString(), "kept while editing");
  EXPECT_EQ(StoredTitle(1), "first");
  EXPECT_EQ(Scalar("SELECT body FROM notes WHERE id = 1"), "one");
  // The connection is usable again: the failed write was rolled back.
  F("title")->setAsString("unique");
  // The state is still dsEdit, so the corrected value can be posted at once, without a new Edit.
  T->Post();
  EXPECT_EQ(StoredTitle(1), "unique");
  EXPECT_FALSE(Db().InTransaction());
}

TEST_P(Editing, RequiredColumnsMustBeGivenAValue) {
  // Only name is required. note is NOT NULL too but has a default, and id is numbered by the
  // store.
  Db().ExecSQL("CREATE TABLE strict (id " + IdType() + ", name VARCHAR(10) NOT NULL, note VARCHAR(10) NOT NULL DEFAULT 'n')");
  TTable* s = Table("strict");
  s->Open();
  EXPECT_TRUE(s->FieldByName("name")->Required());
  EXPECT_FALSE(s->FieldByName("note")->Required());
  EXPECT_FALSE(s->FieldByName("id")->Required());
  s->Append();
  try {
    s->Post();
    FAIL();
  } catch (const EDatabaseError& e) {
    EXPECT_STREQ(e.what(), "Field 'name' must have a value");
  }
  // The refused Post left the record in insert mode, so the missing value can be filled in and
  // Post called again. note is still unset and gets 'n' from the store, which the record then
  // shows.
  s->FieldByName("name")->setAsString("given");
  s->Post();
  EXPECT_EQ(s->FieldByName("note")->getAsString(), "n");
}

TEST_P(Editing, TooLongAStringIsRefusedNotCut) {
  T->Edit();
  try {
    // The length is checked on assignment, not at Post: 41 characters are one more than the
    // column's 40. The edit stays open, and exactly 40 are accepted.
    F("title")->setAsString(std::string(41, 'x'));
    FAIL();
  } catch (const EDatabaseError& e) {
    EXPECT_STREQ(e.what(), "Value too long for field 'title' (at most 40 characters)");
  }
  F("title")->setAsString(std::string(40, 'x'));
  T->Post();
  EXPECT_EQ(StoredTitle(1), std::string(40, 'x'));
}

TEST_P(Editing, RefreshReadsOthersChangesAndStaysOnTheRecord) {
  T->setRecNo(2);
  Db().ExecSQL("UPDATE notes SET title = 'from elsewhere' WHERE id = 2");
  Db().ExecSQL("DELETE FROM notes WHERE id = 1");
  // The record is found again by what it is, not by its number: with row 1 gone, id 2 moves from
  // position 2 to position 1 and is still current, with its new title.
  T->Refresh();
  EXPECT_EQ(T->RecordCount(), 2);
  EXPECT_EQ(F("id")->getAsInteger(), 2);
  EXPECT_EQ(F("title")->getAsString(), "from elsewhere");
  EXPECT_EQ(T->FindBrokenInvariant(), "");
}

TEST_P(Editing, PostsInsideTheCallersTransactionAreUndoneWithIt) {
  Db().StartTransaction();
  T->Edit();
  F("title")->setAsString("tentative");
  // Post joins a transaction that is already open and leaves it open; the write becomes lasting
  // only if the caller commits.
  T->Post();
  EXPECT_TRUE(Db().InTransaction());
  Db().Rollback();
  EXPECT_EQ(StoredTitle(1), "first");
}

TEST_P(Editing, EventsComeInOrder) {
  std::vector<std::string> log;
  T->BeforeEdit = [&](TDataSet*) { log.push_back("BeforeEdit"); };
  T->AfterEdit = [&](TDataSet*) { log.push_back("AfterEdit"); };
  T->BeforePost = [&](TDataSet*) { log.push_back("BeforePost"); };
  T->AfterPost = [&](TDataSet*) { log.push_back("AfterPost"); };
  T->AfterCancel = [&](TDataSet*) { log.push_back("AfterCancel"); };
  T->AfterScroll = [&](TDataSet*) { log.push_back("AfterScroll"); };
  // Assigning qty here adds no line to the log, since only title has an OnChange handler.
  T->OnNewRecord = [&](TDataSet* D) {
    log.push_back("OnNewRecord");
    D->FieldByName("qty")->setAsInteger(1);
  };
  F("title")->OnChange = [&](TField* Sender) { log.push_back("OnChange " + Sender->getAsString()); };
  T->Edit();
  F("title")->setAsString("x");
  T->Post();
  T->Next();
  T->Append();
  T->Cancel();
  // AfterScroll appears once, for Next; neither Append nor Cancel adds one. OnChange logs "x", so
  // it runs when the new value can already be read.
  EXPECT_EQ(log, (std::vector<std::string>{"BeforeEdit", "AfterEdit", "OnChange x", "BeforePost", "AfterPost",
                                           "AfterScroll", "OnNewRecord", "AfterCancel"}));
}

TEST_P(Editing, DefaultsFromOnNewRecordAreWritten) {
  T->OnNewRecord = [](TDataSet* D) { D->FieldByName("qty")->setAsInteger(99); };
  T->Append();
  // Values set in OnNewRecord don't count as the user's changes, yet they are written once the
  // record is posted.
  EXPECT_FALSE(T->Modified());
  F("title")->setAsString("with default");
  T->Post();
  EXPECT_EQ(Scalar("SELECT qty FROM notes WHERE title = 'with default'"), "99");
}

RILO_INSTANTIATE_FOR_DRIVERS(Editing);

}  // namespace
