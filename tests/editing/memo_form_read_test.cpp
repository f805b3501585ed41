// Reading a memo, or its "Strings", from a form file: a read that fails
// leaves the memo as it was, text, tables and history included; stored text
// comes back exactly.
#include <string>

#include "MemoFixture.h"
#include "highlight/DynTextFormat.h"
#include "platform/classes/Filer.h"

namespace {

// Flattens the tables into one string, with "|" after each entry, so that a single comparison
// shows a change. Of the start-stop pairs only the start keys take part; stop keys, styles and
// contexts are not compared.
std::string Tables(TRiloMemo& M) {
  std::string s;
  for (Integer i = 0; i < M.getKeywords()->GetCount(); ++i) s += M.getKeywords()->Get(i) + "|";
  for (Integer i = 0; i < M.getStartStopKeys()->Count; ++i) s += M.getStartStopKeys()->Items(i)->getStartKey() + "|";
  return s + M.getSeparators();
}

}  // namespace

TEST_F(MemoTest, AFailingMemoReadKeepsTablesAndProperties) {
  M->getKeywords()->AddKeyWord("end", 0, TFontStyles{}, 5, 0, -1, -1);
  M->getStartStopKeys()->AddStartStopKey("{", "}", 0, TFontStyles{}, 1, 0, -1, -1, false);
  const std::string before = Tables(*M);
  // Each form begins with a table that reads well and fails on a later property, so a reader that
  // applied values as it met them would already have replaced the table. The third also has a
  // valid ApplyKeyWords = false before the unknown name, which is why that switch is checked as
  // well.
  const char* forms[] = {
      "<TRiloMemo> {\n  Keywords.Strings = [ \"begin\" 0 1 2 0 -1 -1 ]\n  Separators = 5\n}\n",
      "<TRiloMemo> {\n  StartStopKeys.Keys = [ \"(*\" \"*)\" 0 0 1 0 -1 -1 false ]\n  UpperCaseType = rmuNone\n}\n",
      "<TRiloMemo> {\n  Keywords.Strings = [ \"a\" 0 1 2 0 -1 -1 ]\n  ApplyKeyWords = false\n  Bogus = 1\n}\n",
  };
  for (const char* form : forms) {
    EXPECT_THROW(FormTextToComponent(form, M.get()), EReadError) << form;
    EXPECT_EQ(Tables(*M), before) << form;
    EXPECT_TRUE(M->getApplyKeyWords()) << form;
    EXPECT_EQ(M->getUpperCaseType(), rmuAscii) << form;
  }
}

TEST_F(MemoTest, AFailingStringsReadKeepsTheTextAndItsHistory) {
  SetText("precious text\r\nsecond paragraph");
  Replace(*M, 0, 0, "typed ");
  ASSERT_TRUE(M->getCanUndo());
  // The failures are an entry that is no string, a NUL inside a string, and an unknown property
  // after a list that is complete and valid by itself.
  const char* forms[] = {
      "<X> {\n  Strings = [ \"new\" 42 ]\n}\n",
      "<X> {\n  Strings = [ \"new\" \"with \\x00 inside\" ]\n}\n",
      "<X> {\n  Strings = [ \"new\" ]\n  Other = 1\n}\n",
  };
  for (const char* form : forms) {
    EXPECT_THROW(FormTextToPersistent(form, M->getParaStrings()), EReadError) << form;
    EXPECT_EQ(Text(), "typed precious text\r\nsecond paragraph") << form;
    EXPECT_TRUE(M->getCanUndo()) << form;
    // A count above zero would mean that the failed read had opened an update without closing it.
    EXPECT_EQ(M->getUpdateCount(), 0) << form;
  }
  // Undoing the typed prefix shows that the kept history still fits the kept text, not merely that
  // an entry exists.
  M->Undo();
  EXPECT_EQ(Text(), "precious text\r\nsecond paragraph");
}

TEST_F(MemoTest, StoredParagraphsReadBackExactly) {
  // Styles that run from one paragraph into the next, an empty pair and codes
  // at the ends: inserting these as typed text would add or drop codes.
  const std::string text = "\x02heading\r\nstill bold\x02 plain\x15\r\n\x01\x01" "empty pair\r\nunder\x15 end";
  SetText(text);
  const std::string form = PersistentToFormText(M->getLines(), "X");
  TRiloMemo other(nullptr);
  other.SetTextBuf("to be replaced");
  FormTextToPersistent(form, other.getLines());
  // Both sides go through Esc so that a lost or added style code shows up as a readable number in
  // the failure message.
  EXPECT_EQ(Esc(WholeText(other)), Esc(text));
  ExpectSound(other);
}

TEST_F(MemoTest, ANulInDynamicTextOrAnEntryOutsideItChangesNothing) {
  SetText("original text");
  const std::string before = Text();
  auto entry = [](Integer Rel) {
    TDynTextEntry e{};
    e.Rec = EmptyDynInfo();
    e.Rec.Style = kDynStyled;
    e.Rec.Context = 3;
    e.RelPos = Rel;
    return std::string(reinterpret_cast<const char*>(&e), sizeof e);
  };
  // Builds the byte string SetDynText takes: a four-byte entry count, the raw entries, then the
  // characters. Count is passed apart from the entries so that a case can announce three and
  // supply one.
  auto dyn = [](uint32_t Count, const std::string& Entries, const std::string& Text) {
    return std::string(reinterpret_cast<const char*>(&Count), 4) + Entries + Text;
  };
  struct Case {
    const char* what;
    std::string s;
    bool range;  // ERangeError, else EReadError
  } cases[] = {
      {"an entry at 2^31 - 1", dyn(1, entry(0x7FFFFFFF), "xyz"), true},
      {"an entry just past the text", dyn(2, entry(0) + entry(4), "xyz"), true},
      {"an entry before the text", dyn(1, entry(-1), "xyz"), true},
      {"a NUL in the text", dyn(1, entry(0), std::string("x\0y", 3)), false},
      {"more entries than the string holds", dyn(3, entry(0), "xyz"), false},
  };
  for (const Case& c : cases) {
    // EXPECT_THROW needs its exception type at compile time, hence one branch for each type.
    if (c.range)
      EXPECT_THROW(M->SetDynText(5, 5, c.s), ERangeError) << c.what;
    else
      EXPECT_THROW(M->SetDynText(5, 5, c.s), EReadError) << c.what;
    EXPECT_EQ(Text(), before) << c.what;
  }
  // RelPos may equal the text's length: with "xyz" 3 is accepted as the end, while 4 was refused
  // above. Replacing the empty range at 5 puts the text between "origi" and "nal text".
  M->SetDynText(5, 5, dyn(2, entry(0) + entry(3), "xyz"));
  EXPECT_EQ(Text(), "origixyznal text");
  ExpectSound(*M);
}

TEST_F(MemoTest, DynamicTextPutInsideABreakIsStyledWhereItLands) {
  SetText("ab\r\ncd");
  TDynTextEntry e{};
  e.Rec = EmptyDynInfo();
  e.Rec.Style = kDynStyled;
  e.Rec.Context = 4;
  e.RelPos = 0;
  const uint32_t n = 1;
  const std::string s = std::string(reinterpret_cast<const char*>(&n), 4) +
                        std::string(reinterpret_cast<const char*>(&e), sizeof e) + "XY";
  // Position 3 lies between the CR and the LF: the text goes to 4.
  M->SetDynText(3, 3, s);
  EXPECT_EQ(Text(), "ab\r\nXYcd");
  // The context of the character at each position.
  TRiloNavigator nav(M.get());
  std::string contexts;
  // The break occupies 2 and 3, X and Y are at 4 and 5. RightOfDyn is called before the context is
  // read because an entry can share its position with a character, as at 4. Contexts here are
  // below 10, so one digit each is enough.
  for (Integer pos = 0; pos < M->TextLength; ++pos) {
    nav.SetPos(pos);
    nav.RightOfDyn();
    contexts += char('0' + nav.GetContext());
  }
  EXPECT_EQ(contexts, "00004400") << "the break stays unstyled, XY is styled";
}
