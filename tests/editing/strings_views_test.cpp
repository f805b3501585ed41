// The strings views: paragraph and line counts that hide an empty last
// paragraph, edits through the views, Assign, update brackets and the form-file
// data "Strings".
#include "MemoFixture.h"
#include "platform/Forms.h"
#include "platform/classes/Filer.h"

namespace {

// Checks how a memo's text reads and changes through two string lists laid over it, one by display
// line and one by paragraph. Both act on the memo's own text, so a test edits through a view and
// then compares the whole text. The form-file tests write a memo through the line view, look at
// the stored pieces and read them into a second memo. The last tests use a window narrow enough to
// wrap, where a display line and a paragraph are no longer the same thing.
TEST_F(MemoTest, CountsHideTheEmptyLastParagraph) {
  SetText("a\r\nb\r\n");
  EXPECT_EQ(M->getLines()->Count(), 2);
  EXPECT_EQ(M->getParaStrings()->Count(), 2);
  M->getLines()->Add("c");
  EXPECT_EQ(Text(), "a\r\nb\r\nc\r\n");
  EXPECT_EQ(M->getLines()->Count(), 3);
  EXPECT_EQ(M->getLines()->Strings(2), "c");
}

TEST_F(MemoTest, FreshMemoHasNoStrings) {
  EXPECT_EQ(M->getLines()->Count(), 0);
  EXPECT_EQ(M->getParaStrings()->Count(), 0);
  EXPECT_EQ(M->getLines()->Add("first"), 0);
  EXPECT_EQ(Text(), "first\r\n");
}

TEST_F(MemoTest, ParagraphViewEdits) {
  TStrings* P = M->getParaStrings();
  SetText("one\r\ntwo\r\nthree");
  // The last paragraph is not empty here, so the break goes in front of the new text and none
  // follows it.
  EXPECT_EQ(P->Add("four"), 3);
  EXPECT_EQ(Text(), "one\r\ntwo\r\nthree\r\nfour");
  P->Delete(1);
  EXPECT_EQ(Text(), "one\r\nthree\r\nfour");
  P->Delete(2);  // the last paragraph: its characters only
  EXPECT_EQ(Text(), "one\r\nthree\r\n");
  EXPECT_EQ(P->Count(), 2);
  P->Insert(0, "zero");
  EXPECT_EQ(Text(), "zero\r\none\r\nthree\r\n");
  P->Put(1, "ONE");
  EXPECT_EQ(P->Strings(1), "ONE");
  // Index 10 is past the end: the text gets one break and the new paragraph, with no padding up to
  // 10. The empty paragraph 3, hidden until now, becomes a counted one.
  P->Insert(10, "end");
  EXPECT_EQ(Text(), "zero\r\nONE\r\nthree\r\n\r\nend");
  EXPECT_THROW(P->Strings(99), ERangeError);
  EXPECT_THROW(P->Delete(99), ERangeError);
  EXPECT_EQ(Text(), "zero\r\nONE\r\nthree\r\n\r\nend");
  ExpectSound(*M);
}

TEST_F(MemoTest, LineViewEditsUnwrappedText) {
  TStrings* L = M->getLines();
  SetText("aa\r\nbb\r\ncc");
  EXPECT_EQ(L->Strings(1), "bb");
  L->Put(1, "BBB");
  EXPECT_EQ(Text(), "aa\r\nBBB\r\ncc");
  L->Delete(0);
  EXPECT_EQ(Text(), "BBB\r\ncc");
  L->Insert(1, "mid");
  EXPECT_EQ(Text(), "BBB\r\nmid\r\ncc");
  // Unlike the paragraph view, which throws ERangeError, the line view ignores edits outside its
  // range and reads such lines as empty.
  L->Insert(99, "ignored");
  L->Delete(99);
  L->Put(99, "ignored");
  EXPECT_EQ(Text(), "BBB\r\nmid\r\ncc");
  EXPECT_EQ(L->Strings(-1), "");
  EXPECT_EQ(L->Strings(3), "");
  ExpectSound(*M);
}

TEST_F(MemoTest, TextPropertyOfViews) {
  M->getLines()->setText("x\r\ny");
  EXPECT_EQ(Text(), "x\r\ny");
  EXPECT_EQ(M->getLines()->Text(), "x\r\ny");
  M->getLines()->Clear();
  EXPECT_EQ(Text(), "");
}

TEST_F(MemoTest, AssigningAStringListTakesStyleCodes) {
  TStringList S;
  S.Add("plain");
  S.Add(std::string("a\x02") + "bold\x02");
  M->setLines(&S);
  EXPECT_EQ(M->GetParCount(), 3);  // two lines, each followed by a break
  EXPECT_EQ(M->getParaStrings()->Count(), 2);
  EXPECT_EQ(M->getParagraphs(1), std::string("a\x02") + "bold\x02");
  M->setSelStart(M->getParsOffset(1) + 3);
  EXPECT_TRUE(M->getCaretNav()->GetStyle() & kStyleBold);
}

// A bracket opened on one view also holds back the change event for edits made through the other,
// because both edit the same memo. Three additions give one OnChange at EndUpdate.
TEST_F(MemoTest, UpdateBracketDefersChangeToTheEnd) {
  int Changes = 0;
  M->OnChange = [&](TObject*) { ++Changes; };
  M->getLines()->BeginUpdate();
  M->getLines()->Add("a");
  M->getLines()->Add("b");
  M->getParaStrings()->Add("c");
  EXPECT_EQ(Changes, 0);
  M->getLines()->EndUpdate();
  EXPECT_EQ(Changes, 1);
  EXPECT_EQ(Text(), "a\r\nb\r\nc\r\n");
  ExpectSound(*M);
}

std::string WriteStrings(TRiloMemo& M) { return PersistentToFormText(M.getLines(), "TRiloLinesStrings"); }

// Reads the "Strings" list back as the strings it holds.
std::vector<std::string> StoredPieces(const std::string& Form) {
  TReader R(Form);
  std::string Name, Class;
  R.ReadObjectBegin(Name, Class);
  std::vector<std::string> Pieces;
  R.BeginProperty("Strings");
  R.ReadListBegin();
  while (!R.EndOfList()) Pieces.push_back(R.ReadString());
  R.ReadListEnd();
  R.EndProperty();
  return Pieces;
}

TEST_F(MemoTest, LongParagraphIsStoredInPiecesAndReadBack) {
  SetText(std::string(600, 'q'));
  const std::string Form = WriteStrings(*M);
  const std::vector<std::string> Pieces = StoredPieces(Form);
  // A piece holds at most 255 characters, and one that continues in the next ends in code 5: 254 +
  // 254 + 92 = 600.
  ASSERT_EQ(Pieces.size(), 3u);
  EXPECT_EQ(Pieces[0].size(), 255u);
  EXPECT_EQ(Pieces[1].size(), 255u);
  EXPECT_EQ(Pieces[2].size(), 92u);
  EXPECT_EQ(Pieces[0].back(), '\x05');
  EXPECT_EQ(Pieces[1].back(), '\x05');

  TRiloMemo Other(nullptr);
  FormTextToPersistent(Form, Other.getLines());
  EXPECT_EQ(Other.GetParCount(), 1);
  EXPECT_EQ(WholeText(Other), std::string(600, 'q'));
}

struct RoundTrip {
  const char* Name;
  std::string Text;
  // Number of strings expected in the stored list. The empty last paragraph counts here though
  // Count() hides it, so a lone break gives 2.
  size_t Pieces;
};
class StringsRoundTrip : public MemoTest, public ::testing::WithParamInterface<RoundTrip> {};
TEST_P(StringsRoundTrip, ReadsBackTheSameText) {
  SetText(GetParam().Text);
  const std::string Form = WriteStrings(*M);
  EXPECT_EQ(StoredPieces(Form).size(), GetParam().Pieces);
  TRiloMemo Other(nullptr);
  Other.SetTextBuf("to be replaced");
  FormTextToPersistent(Form, Other.getLines());
  EXPECT_EQ(Esc(WholeText(Other)), Esc(GetParam().Text));
  ExpectSound(Other);
}
// The limit is tested on both sides: 255 characters fit in one piece, 256 need a marker and a
// second piece. The code 5 cases take 3 and 4 pieces where their two paragraphs would otherwise
// take 2. Name becomes the test's suffix, so names must be unique and hold only letters, digits or
// underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, StringsRoundTrip,
    ::testing::Values(RoundTrip{"JustABreak", "\r\n", 2}, RoundTrip{"ThreeParagraphs", "a\r\n\r\nc", 3},
                      RoundTrip{"CodesKept", "x\x02y\x02z", 1}, RoundTrip{"Exactly255", std::string(255, 'w'), 1},
                      RoundTrip{"Exactly256", std::string(256, 'w'), 2},
                      // A paragraph that itself ends in code 5 must not swallow the next one.
                      RoundTrip{"EndsInCode5", "ab\x05\r\ncd", 3},
                      RoundTrip{"Code5At255", std::string(254, 'v') + "\x05\r\nnext", 4}),
    [](const auto& Info) { return std::string(Info.param.Name); });

// An empty memo leaves the property out altogether instead of writing an empty list.
TEST_F(MemoTest, EmptyMemoWritesNoStrings) {
  TReader R(WriteStrings(*M));
  std::string Name, Class;
  R.ReadObjectBegin(Name, Class);
  EXPECT_EQ(R.PropertyCount(), 0);
}

TEST_F(MemoTest, ReadingFailureEndsTheUpdateBracket) {
  SetText("keep");
  // The number 12 fails after 'a' in the list, with the bracket open. A count left above zero
  // would hold back later change events.
  const std::string Bad = "object TRiloLinesStrings\n  Strings = (\n    'a'\n    12\n  )\nend\n";
  EXPECT_ANY_THROW(FormTextToPersistent(Bad, M->getLines()));
  EXPECT_EQ(M->getUpdateCount(), 0);
  EXPECT_EQ(M->getLines()->UpdateCount(), 0);
}

}  // namespace

namespace {

// A memo in a headless window whose paragraphs wrap: the synthetic font is 8
// pixels per character, so some fifteen characters fit on a line.
class WrappedLines : public ::testing::Test {
 protected:
  void SetUp() override {
    Form = std::make_unique<TForm>(nullptr);
    Form->SetBounds(0, 0, 400, 300);
    M = new TRiloMemo(Form.get());
    M->getFont()->setName(TestFontFace);
    M->setParent(Form.get());
    M->SetBounds(0, 0, 150, 120);
    M->setUpdateMode(umImmediate);
    M->HandleNeeded();
    Application->ProcessMessages();
  }
  // Lays out the whole text at once, so that LineCount and the line view are ready when a test
  // reads them.
  void Load(const std::string& T) {
    M->SetTextBuf(T.c_str());
    M->FormatNow(0, M->GetParCount() - 1, true);
  }
  std::unique_ptr<TForm> Form;
  TRiloMemo* M = nullptr;  // owned by the form
  const std::string Para = "aaaa bbbb cccc dddd eeee ffff";
};

TEST_F(WrappedLines, PutReplacesOnlyThatDisplayLine) {
  Load(Para + "\r\nnext");
  ASSERT_GE(M->GetParPtr(0)->LineCount, 2);
  const std::string Line0 = M->getLines()->Strings(0);
  const std::string Line1 = M->getLines()->Strings(1);
  ASSERT_FALSE(Line0.empty());
  M->getLines()->Put(1, "x");
  // The two sizes add up to an offset in Para only because a display line's string keeps its
  // trailing blank.
  EXPECT_EQ(M->getParagraphs(0), Line0 + "x" + Para.substr(Line0.size() + Line1.size()));
  EXPECT_EQ(M->getParagraphs(1), "next");
  ExpectSound(*M);
}

TEST_F(WrappedLines, DeleteTakesTheBreakOnlyAfterTheLastLine) {
  Load(Para + "\r\nnext");
  ASSERT_GE(M->GetParPtr(0)->LineCount, 2);
  const std::string Line0 = M->getLines()->Strings(0);
  M->getLines()->Delete(0);
  const std::string Rest = Para.substr(Line0.size());
  EXPECT_EQ(M->getParagraphs(0), Rest);
  EXPECT_EQ(M->GetParCount(), 2);
  // The paragraph's last display line goes with its break.
  const Integer Last = M->GetParPtr(0)->LineCount - 1;
  const std::string LastLine = M->getLines()->Strings(Last);
  M->getLines()->Delete(Last);
  EXPECT_EQ(M->getParagraphs(0), Rest.substr(0, Rest.size() - LastLine.size()) + "next");
  EXPECT_EQ(M->GetParCount(), 1);
  ExpectSound(*M);
}

TEST_F(WrappedLines, InsertInsideAWrappedParagraphSplitsIt) {
  Load(Para);
  const std::string Line0 = M->getLines()->Strings(0);
  M->getLines()->Insert(1, "new");
  EXPECT_EQ(M->getParagraphs(0), Line0 + "new");
  EXPECT_EQ(M->getParagraphs(1), Para.substr(Line0.size()));
  ExpectSound(*M);
}

}  // namespace
