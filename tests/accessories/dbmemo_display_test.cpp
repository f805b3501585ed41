// What the data-aware memo shows and when: large values on request, display
// and edit text with the focus, a value the field refuses on leaving, copies
// painted for other records, design time, form files, and the links to its
// data source.
#include "accessories/DBMemoFixture.h"
#include "platform/FormatFloat.h"
#include "platform/classes/Filer.h"
#include "platform/db/FloatField.h"
#include "view/PaintTestSupport.h"

namespace {

class DBMemoShows : public DBMemoTest {};
RILO_INSTANTIATE_FOR_DRIVERS(DBMemoShows);

TEST_P(DBMemoShows, ALargeValueWithoutAutoDisplayWaitsForEnterOrADoubleClick) {
  Memo->SetAutoDisplay(false);
  Bind("body");
  T->FieldByName("body")->setDisplayLabel("Notes");
  T->First();  // shown again with the label
  EXPECT_EQ(Text(), "(Notes)");
  // Typing and deleting are swallowed; the dataset does not move.
  TypeChar('a');
  KeyDown(VK_DELETE);
  EXPECT_EQ(Text(), "(Notes)");
  EXPECT_EQ(T->State(), dsBrowse);
  // Enter loads the value; a load the user asks for counts as a change.
  TypeChar(13);
  EXPECT_EQ(Text(), "one");
  EXPECT_EQ(T->State(), dsEdit);
  EXPECT_FALSE(Memo->getReadOnly()) << "loaded and editing: writable";
  T->Post();
  EXPECT_EQ(Stored(1), "one");

  // A double click does the same; so does switching AutoDisplay on.
  T->Next();
  EXPECT_EQ(Text(), "(Notes)");
  Memo->Perform(WM_LBUTTONDBLCLK, 0, MakeLParam(5, 5));
  EXPECT_EQ(Text(), "two");
  T->Cancel();
  EXPECT_EQ(Text(), "(Notes)") << "cancelling shows the record again, not loaded";
  Memo->SetAutoDisplay(true);
  EXPECT_EQ(Text(), "two");
  T->Cancel();
  // With AutoDisplay the record's value comes at once, and that is no change.
  T->Prior();
  EXPECT_EQ(Text(), "one");
  EXPECT_EQ(T->State(), dsBrowse);
}

TEST_P(DBMemoShows, ANumberShowsItsDisplayTextUnfocusedAndItsEditTextFocused) {
  Db().ExecSQL("UPDATE notes SET price = 1234.5 WHERE id = 1");
  Other->SetFocus();
  Bind("price");
  auto* Price = static_cast<TFloatField*>(T->FieldByName("price"));
  Price->setDisplayFormat("#,##0.00");
  T->Refresh();
  EXPECT_EQ(Text(), FormatFloat("#,##0.00", 1234.5));
  Memo->SetFocus();
  EXPECT_TRUE(Memo->FFocused);
  EXPECT_EQ(Text(), "1234.5");
  Other->SetFocus();
  EXPECT_EQ(Text(), FormatFloat("#,##0.00", 1234.5));
  // A link that cannot modify shows the display text even while focused.
  Memo->SetReadOnly(true);
  Memo->SetFocus();
  EXPECT_EQ(Text(), FormatFloat("#,##0.00", 1234.5));
}

TEST_P(DBMemoShows, LeavingWithAValueTheFieldRefusesKeepsTheFocusInTheMemo) {
  Bind("qty");
  Memo->SetFocus();
  TypeChar('1');  // accepted, starts the edit
  Memo->SelectAll();
  Memo->setSelText("1-2");  // every character valid, the whole not a number
  EXPECT_THROW(Other->SetFocus(), EConvertError);
  EXPECT_TRUE(Memo->Focused());
  EXPECT_EQ(Text(), "1-2") << "the typing is kept for the user to mend";
  Memo->SelectAll();
  Memo->setSelText("12");
  Other->SetFocus();
  EXPECT_TRUE(Other->Focused());
  EXPECT_EQ(T->FieldByName("qty")->getAsInteger(), 12) << "handed over on leaving";
  T->Post();
  EXPECT_EQ(Stored(1, "qty"), "12");
}

TEST_P(DBMemoShows, ALargeFieldIsWrittenWithTheRecordNotOnLeaving) {
  Bind("body");
  Memo->SetFocus();
  Memo->setSelStart(0);
  Memo->setSelText("new ");
  Other->SetFocus();
  EXPECT_EQ(T->FieldByName("body")->getAsString(), "one");
  T->Post();
  EXPECT_EQ(Stored(1), "new one");
}

// The picture a plain memo with the same settings paints of Text.
TPicturePixels PaintOf(TForm* Form, TDBRiloMemo* Like, const std::string& Text) {
  TRiloMemo Plain(nullptr);
  Plain.setUpdateMode(umImmediate);
  Plain.setFont(Like->getFont());
  Plain.getKeywords()->Assign(Like->getKeywords());
  Plain.setParent(Form);
  Plain.SetBounds(0, 0, Like->getWidth(), Like->getHeight());
  Plain.getLines()->setText(Text);
  TBitmap B(Plain.getClientWidth(), Plain.getClientHeight());
  SendMessage(Plain.getHandle(), WM_PAINT, reinterpret_cast<WPARAM>(B.DC()), 0);
  B.SaveToFile("/tmp/gutter-db-paint-of.png");
  return TPicturePixels::Load("/tmp/gutter-db-paint-of.png");
}

TEST_P(DBMemoShows, APaintedCopyShowsTheRecordsValueInTheMemosLooksAndLeavesItsText) {
  Memo->getKeywords()->AddKeyWord("one", 0, TFontStyles{TFontStyle::fsBold}, 1, crDefault, -1, clRed);
  Bind("body");
  TypeChar('x');
  Memo->SelectAll();
  Memo->setSelText("typed, not posted");
  const Integer Undo = Memo->getUndoCount();

  TBitmap Copy(Memo->getClientWidth(), Memo->getClientHeight());
  PaintControlCopy(Memo, Copy.DC());
  Copy.SaveToFile(LookPath("dbmemo_paint_copy"));
  const TPicturePixels Painted = TPicturePixels::Load(LookPath("dbmemo_paint_copy"));
  EXPECT_EQ(Painted.Differences(PaintOf(Form, Memo, "one")), 0) << "the stored value, keyword styled";
  EXPECT_GT(Painted.Count(RGB(255, 0, 0), TRect(0, 0, Painted.Width(), Painted.Height())), 20) << "in red";
  EXPECT_EQ(Text(), "typed, not posted");
  EXPECT_EQ(Memo->getUndoCount(), Undo);
  EXPECT_EQ(T->State(), dsEdit);
  ASSERT_NE(Memo->FPaintControl, nullptr);
  EXPECT_EQ(Memo->FPaintControl->getKeywords(), Memo->getKeywords()) << "the memo's own table, not a copy";
  EXPECT_EQ(Memo->FPaintControl->getParent(), nullptr);

  // Without AutoDisplay the copy shows the label; for a short field its display text.
  Memo->SetAutoDisplay(false);
  PaintControlCopy(Memo, Copy.DC());
  Copy.SaveToFile("/tmp/gutter-db-copy2.png");
  EXPECT_EQ(TPicturePixels::Load("/tmp/gutter-db-copy2.png").Differences(PaintOf(Form, Memo, "(body)")), 0);
  // The memo itself still paints itself.
  Memo->Invalidate();
  UpdateWindow(Memo->getHandle());
  EXPECT_EQ(Text(), "typed, not posted");
}

TEST_P(DBMemoShows, AtDesignTimeWithoutAFieldTheMemoShowsItsName) {
  Memo->setName("NotesMemo");
  Memo->SetDataSource(Source);
  T->Open();
  Memo->SetDesigning(true);
  Memo->Loaded();
  EXPECT_EQ(Text(), "NotesMemo");
  Memo->SetDataField("title");
  EXPECT_EQ(Text(), "first");
  Memo->SetDesigning(false);
  Memo->SetDataField("");
  EXPECT_EQ(Text(), "") << "at run time an unbound memo shows nothing";
}

TEST_P(DBMemoShows, FormFilesKeepTheBindingAndTheLinksReadOnly) {
  TForm Source1(nullptr);
  Source1.setName("Form1");
  auto* DS = new TDataSource(&Source1);
  DS->setName("NotesSource");
  auto* M = new TDBRiloMemo(&Source1);
  M->setName("NotesMemo");
  M->SetDataSource(DS);
  M->SetDataField("body");
  M->SetAutoDisplay(false);
  M->SetReadOnly(true);
  TMemoryStream Stream;
  {
    TWriter W(&Stream);
    W.WriteComponent(&Source1);
  }
  const std::string Form(static_cast<const char*>(Stream.Memory()), static_cast<size_t>(Stream.getSize()));
  EXPECT_NE(Form.find("DataSource = NotesSource"), std::string::npos) << Form;
  EXPECT_NE(Form.find("DataField = \"body\""), std::string::npos) << Form;
  EXPECT_NE(Form.find("ReadOnly = true"), std::string::npos) << Form;

  TForm Target(nullptr);
  auto* DS2 = new TDataSource(&Target);
  DS2->setName("NotesSource");
  auto* M2 = new TDBRiloMemo(&Target);
  M2->setName("NotesMemo");
  Stream.setPosition(0);
  TReader R(&Stream);
  R.ReadComponent(&Target);
  EXPECT_EQ(M2->GetDataSource(), DS2);
  EXPECT_EQ(M2->GetDataField(), "body");
  EXPECT_FALSE(M2->getAutoDisplay());
  EXPECT_TRUE(M2->GetReadOnly());
  EXPECT_TRUE(M2->getReadOnly()) << "the memo's own state is on until the link edits";
  // Bound to a real table, it follows it.
  DS2->setDataSet(T);
  T->Open();
  EXPECT_EQ(M2->getLines()->Text(), "(body)");
  M2->SetReadOnly(false);
}

TEST_P(DBMemoShows, AReadOnlyLinkNeverEditsAndTheLinkIsAnsweredByMessage) {
  Bind("body");
  EXPECT_EQ(reinterpret_cast<TFieldDataLink*>(Memo->Perform(CM_GETDATALINK, 0, 0))->Field(), T->FieldByName("body"));
  Memo->SetReadOnly(true);
  TypeChar('x');
  KeyDown(VK_DELETE);
  EXPECT_EQ(T->State(), dsBrowse);
  EXPECT_TRUE(Memo->getReadOnly());
  // Editing from elsewhere does not make this memo writable either.
  T->Edit();
  EXPECT_TRUE(Memo->getReadOnly());
  T->Cancel();
  Memo->SetReadOnly(false);
  T->Edit();
  EXPECT_FALSE(Memo->getReadOnly());
  T->Cancel();
}

TEST_P(DBMemoShows, ADataSourceThatGoesLeavesTheMemoUnbound) {
  Bind("body");
  ASSERT_EQ(Text(), "one");
  delete Source;
  Source = nullptr;
  EXPECT_EQ(Memo->GetDataSource(), nullptr);
  EXPECT_EQ(Memo->GetField(), nullptr);
  EXPECT_EQ(Text(), "");
  T->Next();  // the table goes on without the memo
  TypeChar('x');
  EXPECT_EQ(Text(), "");
}

}  // namespace
