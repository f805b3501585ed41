// Values travel to the store and back exactly: text full of quotes and SQL,
// every byte 1..255, empty and missing values, numbers at their limits, and
// text other programs stored.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "DbFixture.h"
#include "platform/Cp1252.h"

namespace {

class Values : public DriverTest {
 protected:
  void SetUp() override {
    DriverTest::SetUp();
    if (IsSkipped()) return;
    CreateNotes();
  }
  // Writes Set into record Id through a table, then opens the table again on
  // a second connection and hands that one to Check.
  void RoundTrip(int Id, const std::function<void(TTable*)>& Set, const std::function<void(TTable*)>& Check) {
    TTable* w = Table("notes");
    w->Open();
    w->setRecNo(Id);
    w->Edit();
    Set(w);
    w->Post();
    TTable* r = Table("notes", Connect());
    r->Open();
    r->setRecNo(Id);
    Check(r);
  }
};

TEST_P(Values, QuotesAndSqlInValuesAreStoredLiterally) {
  const std::vector<std::string> hostile = {
      "O'Brien",
      "'; DROP TABLE notes; --",
      "Robert'); DELETE FROM notes WHERE ('1'='1",
      "\"double\" and 'single' and `back`",
      "\\x41\\' \\\\ $1 ?1 :name @p %s",
      "line\r\nbreak\ttab",
  };
  for (const std::string& v : hostile) {
    RoundTrip(
        2,
        [&](TTable* t) {
          t->FieldByName("title")->setAsString(v.substr(0, 40));
          t->FieldByName("body")->setAsString(v);
        },
        [&](TTable* t) {
          EXPECT_EQ(t->FieldByName("title")->getAsString(), v.substr(0, 40));
          EXPECT_EQ(t->FieldByName("body")->getAsString(), v);
        });
    EXPECT_EQ(Scalar("SELECT count(*) FROM notes"), "3") << v;
    EXPECT_EQ(Scalar("SELECT body FROM notes WHERE id = 2"), v);
    EXPECT_EQ(Scalar("SELECT count(*) FROM notes WHERE body = " + P(1), {TDBValue::Text(v)}), "1");
  }
}

TEST_P(Values, EveryByteFrom1To255SurvivesInATextAndABlobColumn) {
  const std::string all = AllNonZeroBytes();
  RoundTrip(
      1,
      [&](TTable* t) {
        t->FieldByName("body")->setAsString(all);
        t->FieldByName("data")->setAsString(all);
      },
      [&](TTable* t) {
        EXPECT_EQ(Hex(t->FieldByName("body")->getAsString()), Hex(all));
        EXPECT_EQ(Hex(t->FieldByName("data")->getAsString()), Hex(all));
        EXPECT_EQ(static_cast<TBlobField*>(t->FieldByName("data"))->BlobSize(), 255);
      });
  // The database holds the text as UTF-8 (so other programs read it as text)
  // and the blob as the bytes themselves.
  EXPECT_EQ(Scalar("SELECT " + HexOfText("body") + " FROM notes WHERE id = 1"), Hex(Cp1252ToUtf8(all)));
  EXPECT_EQ(Scalar("SELECT " + HexOfBlob("data") + " FROM notes WHERE id = 1"), Hex(all));
}

TEST_P(Values, StyledMemoTextKeepsItsCodesAndBreaks) {
  // Bold and italic codes, CR LF between paragraphs, accented letters.
  const std::string text = "\x02" "bold\x02 and \x01italic\x01\r\nna\xEFve \x80 5\r\n";
  RoundTrip(
      3, [&](TTable* t) { t->FieldByName("body")->setAsString(text); },
      [&](TTable* t) { EXPECT_EQ(t->FieldByName("body")->getAsString(), text); });
}

TEST_P(Values, EmptyIsNotNull) {
  RoundTrip(
      1,
      [](TTable* t) {
        t->FieldByName("title")->setAsString("");
        t->FieldByName("body")->Clear();
        t->FieldByName("data")->setAsString("");
        t->FieldByName("qty")->setAsString("");  // a number's empty text is no number
      },
      [](TTable* t) {
        EXPECT_FALSE(t->FieldByName("title")->IsNull());
        EXPECT_TRUE(t->FieldByName("body")->IsNull());
        EXPECT_FALSE(t->FieldByName("data")->IsNull());
        EXPECT_EQ(t->FieldByName("data")->getAsString(), "");
        EXPECT_TRUE(t->FieldByName("qty")->IsNull());
      });
  EXPECT_EQ(Scalar("SELECT count(*) FROM notes WHERE id = 1 AND title = '' AND body IS NULL AND qty IS NULL"), "1");
}

TEST_P(Values, NumbersKeepEveryDigit) {
  Db().ExecSQL("CREATE TABLE nums (id " + IdType() + ", big " + (IsPostgres() ? "bigint" : "INTEGER") +
               ", x " + RealType() + ")");
  struct Case {
    int64_t Big;
    double X;
  };
  const std::vector<Case> cases = {
      {std::numeric_limits<int64_t>::max(), 0.1},
      {std::numeric_limits<int64_t>::min(), -2.5e-300},
      {0, 1.0 / 3.0},
      {-1, 123456789.12345678},
  };
  TTable* t = Table("nums");
  t->Open();
  for (const Case& c : cases) {
    t->Append();
    t->FieldByName("big")->setAsLargeInt(c.Big);
    t->FieldByName("x")->setAsFloat(c.X);
    t->Post();
  }
  TTable* r = Table("nums", Connect());
  r->Open();
  ASSERT_EQ(r->RecordCount(), static_cast<Integer>(cases.size()));
  for (const Case& c : cases) {
    EXPECT_EQ(r->FieldByName("big")->getAsLargeInt(), c.Big);
    EXPECT_EQ(r->FieldByName("x")->getAsFloat(), c.X);
    r->Next();
  }
  r->First();
  EXPECT_THROW(r->FieldByName("big")->getAsInteger(), ERangeError);
  // A value read back and written unchanged is recognised as unchanged.
  r->Edit();
  r->FieldByName("big")->setAsLargeInt(5);
  r->Post();
  r->Edit();
  r->FieldByName("big")->setAsLargeInt(6);
  r->Post();
  EXPECT_EQ(Scalar("SELECT big FROM nums WHERE id = 1"), "6");
}

// Characters the library cannot show are shown as '?' but never written back
// unless the user edits that very value.
TEST_P(Values, TextBeyondTheCodePageIsLeftAloneWhenOtherFieldsChange) {
  const std::string snowman = "snow \xE2\x98\x83 and \xC3\xA9";  // UTF-8
  Db().ExecSQL("UPDATE notes SET body = " + P(1) + " WHERE id = 1", {TDBValue::Text(snowman)});
  TTable* t = Table("notes");
  t->Open();
  EXPECT_EQ(t->FieldByName("body")->getAsString(), "snow ? and \xE9");
  t->Edit();
  t->FieldByName("title")->setAsString("retitled");
  t->Post();
  EXPECT_EQ(Scalar("SELECT body FROM notes WHERE id = 1"), snowman);
}

RILO_INSTANTIATE_FOR_DRIVERS(Values);

// SQLite keeps whatever bytes a program stored as text; bytes that are not
// UTF-8 are shown as they are.
class SQLiteValues : public TDbFixture {
 protected:
  void SetUp() override {
    std::string why;
    if (!UseDriver("SQLite", why)) GTEST_SKIP() << why;
  }
};

TEST_F(SQLiteValues, TextThatIsNotUtf8IsTakenAsItStands) {
  CreateNotes();
  Db().ExecSQL("UPDATE notes SET body = CAST(X'6361666509' || X'E9' AS TEXT) WHERE id = 1");
  TTable* t = Table("notes");
  t->Open();
  EXPECT_EQ(t->FieldByName("body")->getAsString(), "cafe\t\xE9");
}

}  // namespace
