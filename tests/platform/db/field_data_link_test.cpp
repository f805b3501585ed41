// A control's view of a field through a data source and a field data link:
// which events it gets, when, and what it may do.
#include <gtest/gtest.h>

#include <filesystem>

#include "DbFixture.h"

namespace {

// Stands for a control bound to one field: it logs what the link tells it and
// writes Text into the field when asked to.
struct TFakeControl {
  TFieldDataLink Link;
  std::vector<std::string> Log;
  std::string Text;
  std::string Shown;
  int UpdateCalls = 0;

  TFakeControl() {
    Link.OnDataChange = [this](TObject* Sender) {
      EXPECT_EQ(Sender, &Link);
      Shown = Link.Field() ? Link.Field()->getAsString() : "<no field>";
      Log.push_back("data " + Shown);
    };
    Link.OnEditingChange = [this](TObject*) { Log.push_back(Link.Editing() ? "editing" : "not editing"); };
    Link.OnActiveChange = [this](TObject*) { Log.push_back(Link.Active() ? "active" : "inactive"); };
    Link.OnUpdateData = [this](TObject*) {
      ++UpdateCalls;
      Link.Field()->setAsString(Text);
    };
  }
  // What a control does when the user types: ask for an edit, change, mark.
  void Type(const std::string& NewText) {
    Link.Edit();
    Text = NewText;
    Link.Modified();
  }
  std::vector<std::string> TakeLog() { return std::exchange(Log, {}); }
};

class FieldLink : public TDbFixture {
 protected:
  void SetUp() override {
    std::string why;
    if (!UseDriver("SQLite", why)) GTEST_SKIP() << why;
    CreateNotes();
    T = Table("notes");
    Source.setDataSet(T);
    Control.Link.setDataSource(&Source);
    Control.Link.setFieldName("title");
  }
  TTable* T = nullptr;
  std::vector<std::string> SourceLog;
  TDataSource Source{nullptr};
  TFakeControl Control;
};

TEST_F(FieldLink, FollowsOpenScrollAndClose) {
  EXPECT_FALSE(Control.Link.Active());
  EXPECT_EQ(Control.Link.Field(), nullptr);
  T->Open();
  EXPECT_TRUE(Control.Link.Active());
  EXPECT_EQ(Control.Link.Field(), T->FieldByName("title"));
  EXPECT_EQ(Control.Link.DataSet(), T);
  EXPECT_EQ(Control.TakeLog(), (std::vector<std::string>{"data first", "active"}));
  T->Next();
  T->Last();
  EXPECT_EQ(Control.TakeLog(), (std::vector<std::string>{"data second", "data third"}));
  T->Close();
  EXPECT_EQ(Control.Link.Field(), nullptr);
  EXPECT_EQ(Control.TakeLog(), (std::vector<std::string>{"data <no field>", "inactive"}));
}

TEST_F(FieldLink, EditingIsAskedForAndAnnounced) {
  T->Open();
  Control.TakeLog();
  EXPECT_TRUE(Control.Link.CanModify());
  EXPECT_FALSE(Control.Link.Editing());
  // The record change that comes with the edit arrives while Edit runs, after
  // the link reports editing: a control that asked for it knows to ignore it.
  EXPECT_TRUE(Control.Link.Edit());
  EXPECT_EQ(T->State(), dsEdit);
  EXPECT_EQ(Control.TakeLog(), (std::vector<std::string>{"editing", "data first"}));
  T->Cancel();
  EXPECT_FALSE(Control.Link.Editing());
  EXPECT_EQ(Control.TakeLog(), (std::vector<std::string>{"not editing", "data first"}));
}

TEST_F(FieldLink, NoEditWithoutAutoEditOrWhenReadOnly) {
  T->Open();
  Source.setAutoEdit(false);
  EXPECT_FALSE(Control.Link.Edit());
  EXPECT_EQ(T->State(), dsBrowse);
  Source.setAutoEdit(true);

  Control.Link.setReadOnly(true);
  EXPECT_FALSE(Control.Link.CanModify());
  EXPECT_FALSE(Control.Link.Edit());
  EXPECT_EQ(T->State(), dsBrowse);
  // The dataset edits for another reason: this link still does not.
  T->Edit();
  EXPECT_FALSE(Control.Link.Editing());
  T->Cancel();
  Control.Link.setReadOnly(false);

  T->FieldByName("title")->setReadOnly(true);
  EXPECT_FALSE(Control.Link.CanModify());
  EXPECT_FALSE(Control.Link.Edit());
  EXPECT_EQ(T->State(), dsBrowse);
}

TEST_F(FieldLink, TheControlsTextIsHandedOverOnceWhenTheRecordIsPosted) {
  T->Open();
  const std::string styled = "\x02" "bold\x02\r\nsecond paragraph";
  Control.Type(styled.substr(0, 20));
  Control.TakeLog();
  T->Post();
  EXPECT_EQ(Control.UpdateCalls, 1);
  // The field change made inside the hand-over is not echoed back; the
  // reload after the post is.
  EXPECT_EQ(Control.TakeLog(), (std::vector<std::string>{"not editing", "data " + styled.substr(0, 20)}));
  EXPECT_EQ(Scalar("SELECT title FROM notes WHERE id = 1"), styled.substr(0, 20));
}

TEST_F(FieldLink, MovingAwayHandsOverAndPosts) {
  T->Open();
  Control.Type("moved away");
  T->Next();
  EXPECT_EQ(Control.UpdateCalls, 1);
  EXPECT_EQ(Scalar("SELECT title FROM notes WHERE id = 1"), "moved away");
}

TEST_F(FieldLink, ResetDropsTheControlsChange) {
  T->Open();
  Control.Type("typed");
  Control.TakeLog();
  Control.Link.Reset();
  EXPECT_EQ(Control.TakeLog(), (std::vector<std::string>{"data first"}));
  T->Post();
  EXPECT_EQ(Control.UpdateCalls, 0);
  EXPECT_EQ(Scalar("SELECT title FROM notes WHERE id = 1"), "first");
}

TEST_F(FieldLink, AValueTheFieldRefusesPropagatesAndStaysPending) {
  Control.Link.setFieldName("qty");
  T->Open();
  Control.Type("twelve");
  EXPECT_THROW(Control.Link.UpdateRecord(), EConvertError);
  EXPECT_THROW(T->Post(), EConvertError);
  EXPECT_EQ(T->State(), dsEdit);
  Control.Text = "12";
  T->Post();
  EXPECT_EQ(Scalar("SELECT qty FROM notes WHERE id = 1"), "12");
}

TEST_F(FieldLink, AnUnknownFieldNameIsReported) {
  T->Open();
  try {
    Control.Link.setFieldName("nosuch");
    FAIL();
  } catch (const EDatabaseError& e) {
    EXPECT_STREQ(e.what(), "Field 'nosuch' not found");
  }
  EXPECT_EQ(Control.Link.Field(), nullptr);
  Control.Link.setFieldName("body");
  EXPECT_EQ(Control.Shown, "one");
}

TEST_F(FieldLink, TheSourceReportsStatesAndChanges) {
  std::vector<std::string>& log = SourceLog;  // outlives the source's handlers
  Source.OnStateChange = [&](TObject*) { log.push_back("state " + std::to_string(Source.State())); };
  Source.OnDataChange = [&](TObject*, TField* F) { log.push_back(F ? "field " + F->FieldName() : "record"); };
  Source.OnUpdateData = [&](TObject*) { log.push_back("update"); };
  T->Open();
  T->Edit();
  T->FieldByName("qty")->setAsInteger(3);
  T->Post();
  T->Close();
  EXPECT_EQ(log, (std::vector<std::string>{"state 1", "state 2", "record", "field qty", "update", "state 1",
                                           "record", "state 0"}));
  log.clear();
  T->Open();
  Source.setEnabled(false);
  EXPECT_EQ(Source.State(), dsInactive);
  EXPECT_FALSE(Control.Link.Active());
  EXPECT_EQ(Control.Link.Field(), nullptr);
  T->Next();  // nothing reaches a disabled source's links
  Source.setEnabled(true);
  EXPECT_EQ(Control.Shown, "second");
  EXPECT_EQ(log, (std::vector<std::string>{"state 1", "state 0", "state 1"}));
}

// A handler that fails does not keep the other links from hearing that the
// fields are gone: no link is left holding a freed field.
TEST_F(FieldLink, AFailingHandlerDoesNotStrandTheOtherLinks) {
  TFakeControl second;
  second.Link.setDataSource(&Source);
  second.Link.setFieldName("body");
  Control.Link.OnActiveChange = [](TObject*) { throw Exception("control refuses"); };
  EXPECT_THROW(T->Open(), Exception);  // the refusal surfaces from Open ...
  ASSERT_TRUE(T->getActive());
  EXPECT_EQ(second.Link.Field(), T->FieldByName("body"));
  EXPECT_THROW(T->Close(), Exception);
  // ... and from Close, which still closes.
  EXPECT_FALSE(T->getActive());
  EXPECT_EQ(T->FindBrokenInvariant(), "");
  EXPECT_EQ(Control.Link.Field(), nullptr);
  EXPECT_EQ(second.Link.Field(), nullptr);
  EXPECT_FALSE(second.Link.Active());
  Control.Link.OnActiveChange = nullptr;
}

TEST(FieldLinkLifetime, AnyPartMayGoFirst) {
  std::string why;
  if (!IsDriverAvailable("SQLite")) GTEST_SKIP() << "built without SQLite";
  char templ[] = "/tmp/rilo-sqlite-XXXXXX";
  ASSERT_NE(mkdtemp(templ), nullptr);
  const std::string file = std::string(templ) + "/t.db";
  for (int order = 0; order < 4; ++order) {
    auto db = std::make_unique<TDatabase>(nullptr);
    db->Open("SQLite", file);
    db->ExecSQL("CREATE TABLE IF NOT EXISTS t (id INTEGER PRIMARY KEY, v TEXT)");
    auto table = std::make_unique<TTable>(nullptr);
    table->setDatabase(db.get());
    table->setTableName("t");
    auto source = std::make_unique<TDataSource>(nullptr);
    source->setDataSet(table.get());
    auto link = std::make_unique<TFieldDataLink>();
    link->setDataSource(source.get());
    link->setFieldName("v");
    table->Open();
    ASSERT_NE(link->Field(), nullptr);
    switch (order) {
      case 0:  // the database: the table closes and forgets it
        db.reset();
        EXPECT_FALSE(table->getActive());
        EXPECT_EQ(table->getDatabase(), nullptr);
        EXPECT_EQ(link->Field(), nullptr);
        break;
      case 1:  // the dataset: the source forgets it, the link goes inactive
        table.reset();
        EXPECT_EQ(source->getDataSet(), nullptr);
        EXPECT_FALSE(link->Active());
        EXPECT_EQ(link->Field(), nullptr);
        break;
      case 2:  // the source: the link forgets it
        source.reset();
        EXPECT_EQ(link->getDataSource(), nullptr);
        EXPECT_FALSE(link->Active());
        table->Next();
        break;
      case 3:  // the link: the source goes on without it
        link.reset();
        table->Next();
        break;
    }
  }
  std::filesystem::remove_all(templ);
}

}  // namespace
