// The data-aware memo on a real store: browsing records, editing a field
// from the keyboard, posting, cancelling with Esc, refused characters, styled
// text kept byte for byte, values stored literally, and a row someone else
// changed meanwhile.
#include "accessories/DBMemoFixture.h"

namespace {

class DBMemo : public DBMemoTest {};
RILO_INSTANTIATE_FOR_DRIVERS(DBMemo);

TEST_P(DBMemo, BrowsingShowsEachRecordReadOnlyWithNothingToUndo) {
  Bind("body");
  const std::vector<std::pair<std::function<void()>, std::string>> Moves = {
      {[] {}, "one"},
      {[this] { T->Next(); }, "two"},
      {[this] { T->Next(); }, ""},  // NULL
      {[this] { T->Prior(); }, "two"},
      {[this] { T->First(); }, "one"},
      {[this] { T->Last(); }, ""},
  };
  for (const auto& [Move, Shown] : Moves) {
    Move();
    EXPECT_EQ(Text(), Shown) << "record " << T->getRecNo();
    EXPECT_TRUE(Memo->getReadOnly()) << "browsing: the memo itself is read-only";
    EXPECT_FALSE(Memo->getCanUndo()) << "showing a record leaves nothing to undo";
    EXPECT_EQ(T->State(), dsBrowse);
  }
  // Closing the table leaves the memo empty and not loaded.
  T->Close();
  EXPECT_EQ(Text(), "");
  EXPECT_FALSE(Memo->FMemoLoaded);
}

TEST_P(DBMemo, AKeyThatEditsPutsTheDatasetIntoEditingBeforeTheMemoSeesIt) {
  Bind("body");
  std::vector<std::pair<TDataSetState, bool>> AtKeyPress;
  Memo->OnKeyPress = [&](TObject*, Char&) { AtKeyPress.emplace_back(T->State(), Memo->getReadOnly()); };
  TypeChar('x');
  ASSERT_EQ(AtKeyPress.size(), 1u);
  EXPECT_EQ(AtKeyPress[0], std::make_pair(dsEdit, false)) << "editing, and the memo writable";
  T->Cancel();
  EXPECT_TRUE(Memo->getReadOnly());
  // Keys that delete or paste do the same when they go down.
  for (auto [Key, Shift] : {std::pair{VK_DELETE, false}, std::pair{VK_BACK, false}}) {
    (void)Shift;
    KeyDown(Key);
    EXPECT_EQ(T->State(), dsEdit) << "key " << Key;
    T->Cancel();
  }
  // Keys that only move the caret do not start an edit.
  KeyDown(VK_RIGHT);
  TypeChar(27);
  EXPECT_EQ(T->State(), dsBrowse);
}

TEST_P(DBMemo, AnEditIsPostedAsTheWholeTextOfTheMemo) {
  Bind("body");
  TypeChar('x');  // starts the edit
  Memo->SelectAll();
  Memo->setSelText("first line\r\nsecond line");
  EXPECT_EQ(T->State(), dsEdit);
  EXPECT_EQ(Stored(1), "one") << "nothing written before the post";
  T->Post();
  EXPECT_EQ(Stored(1), "first line\r\nsecond line");
  EXPECT_EQ(Text(), "first line\r\nsecond line");
  EXPECT_TRUE(Memo->getReadOnly());
  // A change made while browsing asks for the edit itself.
  T->Next();
  Memo->setSelStart(3);
  Memo->setSelText("!");
  EXPECT_EQ(T->State(), dsEdit);
  T->Next();  // moving on posts the change
  EXPECT_EQ(Stored(2), "two!");
  EXPECT_EQ(Text(), "");
}

TEST_P(DBMemo, EscShowsTheStoredValueAgain) {
  Bind("body");
  TypeChar('x');  // starts the edit and is typed
  Memo->setSelStart(0);
  Memo->setSelText("typed ");
  ASSERT_EQ(Text(), "typed xone");
  TypeChar(27);
  EXPECT_EQ(Text(), "one");
  EXPECT_FALSE(Memo->getCanUndo());
  T->Post();  // nothing handed to the field: the row stays as it was
  EXPECT_EQ(Stored(1), "one");
}

TEST_P(DBMemo, ACharacterTheFieldRefusesBeepsAndChangesNothing) {
  Bind("qty");
  ASSERT_EQ(Text(), "10");
  const Cardinal Beeps = MessageBeepCount();
  for (char C : {'x', ' ', '.', 'Z'}) {
    TypeChar(C);
    EXPECT_EQ(T->State(), dsBrowse) << C;
    EXPECT_EQ(Text(), "10") << C;
  }
  EXPECT_EQ(MessageBeepCount(), Beeps + 4);
  // Digits and signs are accepted and start the edit; control keys are never refused.
  TypeChar('7');
  EXPECT_EQ(T->State(), dsEdit);
  TypeChar(8);
  EXPECT_EQ(MessageBeepCount(), Beeps + 4);
}

TEST_P(DBMemo, StyledTextIsStoredAndReadBackByteForByte) {
  Bind("body");
  // Bold, italic, underline, highlight and alternate-font codes, an accented
  // letter and an empty paragraph.
  const std::string Styled = "a \x02" "bold\x02 word\r\n\x01it\x01 and \x15under\x15\r\n\r\n\x03hi\x03 \x04" "alt\x04 caf\xE9";
  TypeChar('x');
  Memo->SelectAll();
  Memo->setSelText(Styled);
  ASSERT_EQ(Text(), Styled);
  T->Post();
  // The store holds the codes as characters and CR LF between paragraphs;
  // text is kept as UTF-8, where é is two bytes.
  std::string Utf8 = Styled;
  Utf8.replace(Utf8.size() - 1, 1, "\xC3\xA9");
  EXPECT_EQ(StoredHex(1), Hex(Utf8));

  // Another memo on another connection reads the same bytes and styles.
  TDatabase* Second = Connect();
  TTable* T2 = Table("notes", Second);
  TDataSource Source2(nullptr);
  Source2.setDataSet(T2);
  TProbeDBMemo Reader(Form);
  Reader.setParent(Form);
  Reader.SetDataSource(&Source2);
  Reader.SetDataField("body");
  T2->Open();
  EXPECT_EQ(Reader.getLines()->Text(), Styled);
  EXPECT_EQ(Reader.GetParCount(), 4);
  Reader.setSelStart(4);  // inside "bold"
  EXPECT_EQ(Reader.getCurrentStyle() & 0x01, 0x01) << "bold";
  T2->Close();
}

TEST_P(DBMemo, QuotesAndSqlInTheTextAreStoredLiterally) {
  Bind("body");
  const std::string Nasty =
      "it's \"quoted\" ''twice''\r\nRobert'); DROP TABLE notes; --\r\n\\x00 $1 ? :name %s ; COMMIT;";
  TypeChar('x');
  Memo->SelectAll();
  Memo->setSelText(Nasty);
  T->Post();
  EXPECT_EQ(Stored(1), Nasty);
  EXPECT_EQ(Scalar("SELECT COUNT(*) FROM notes"), "3") << "the table is still there";
  EXPECT_EQ(Stored(2), "two");
  T->Close();
  T->Open();
  EXPECT_EQ(Text(), Nasty);
}

TEST_P(DBMemo, ARowChangedBySomeoneElseIsReportedNotOverwritten) {
  Bind("body");
  TypeChar('x');
  Memo->SelectAll();
  Memo->setSelText("mine");
  TDatabase* Someone = Connect();
  Someone->ExecSQL("UPDATE notes SET body = " + Someone->Placeholder(1) + " WHERE id = 1", {TDBValue::Text("theirs")});
  EXPECT_THROW(T->Post(), ERecordChangedError);
  EXPECT_EQ(Stored(1), "theirs");
  EXPECT_EQ(T->State(), dsEdit) << "the edit stays, so nothing is lost";
  EXPECT_EQ(Text(), "mine");
  // Reading the record again shows their value.
  T->Cancel();
  T->Refresh();
  EXPECT_EQ(Text(), "theirs");
}

TEST_P(DBMemo, UndoRightAfterMovingToARecordLeavesTheFieldAlone) {
  // Short fields are shown by replacing the empty memo's paragraph; large
  // ones are loaded whole. Neither may be undone.
  for (const char* Field : {"title", "body"}) {
    T->Close();
    Bind(Field);
    T->Next();
    const std::string Shown = Text();
    ASSERT_FALSE(Shown.empty()) << Field;
    Memo->Undo();
    EXPECT_EQ(Text(), Shown) << Field;
    EXPECT_EQ(T->State(), dsBrowse) << Field << ": nothing changed, nothing to edit";
    // After an edit, undo goes back to the record's value and no further.
    TypeChar('x');
    Memo->setSelStart(3);
    Memo->setSelText("!");
    Memo->Undo();
    Memo->Undo();
    EXPECT_EQ(Text(), Shown) << Field;
    T->Post();
    EXPECT_EQ(Stored(2, Field), Shown) << Field << ": the stored value is not erased";
  }
}

TEST_P(DBMemo, ADataChangeWhileTheMemoAsksForTheEditDoesNotReloadTheText) {
  Bind("body");
  // The dataset tells its links that the record changed while it enters the
  // edit; the text being typed must survive that.
  Integer Changes = 0;
  Memo->OnChange = [&](TObject*) { ++Changes; };
  Memo->setSelStart(3);
  Memo->setSelText(" more");
  EXPECT_EQ(T->State(), dsEdit);
  EXPECT_EQ(Text(), "one more");
  EXPECT_EQ(Changes, 1);
  EXPECT_FALSE(Memo->FCallingEdit);
  T->Post();
  EXPECT_EQ(Stored(1), "one more");
}

TEST_P(DBMemo, AnEditTheDatasetRefusesReachesTheCallerAndLaterChangesShowAgain) {
  Bind("body");
  T->BeforeEdit = [](TDataSet*) { throw EDatabaseError("no editing today"); };
  EXPECT_THROW(TypeChar('x'), EDatabaseError);
  EXPECT_THROW(KeyDown(VK_DELETE), EDatabaseError);
  EXPECT_FALSE(Memo->FCallingEdit);
  EXPECT_EQ(T->State(), dsBrowse);
  T->BeforeEdit = nullptr;
  T->Next();
  EXPECT_EQ(Text(), "two") << "data changes are shown again";
}

}  // namespace
