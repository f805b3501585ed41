// One edit on a highlighted memo, then the dynamic records compared with those
// of a memo that highlights the edited text from scratch. The cases are edits
// at a point where a region opener took the place of the record that closed
// the region or keyword span before it: removing that opener must let
// re-parsing see that the state behind the edit point changed.
#include "HighlightFixture.h"

namespace {

void Configure(TRiloMemo& Memo) {
  TStartStopKeyList* pairs = Memo.getStartStopKeys();
  pairs->AddStartStopKey("/*", "*/", 0, hl::Styles(0), 1, 0, -1, -1, false);
  pairs->AddStartStopKey("'", "'", 0, hl::Styles(0), 0, 0, -1, -1, false);
  pairs->AddStartStopKey("//", "", 0, hl::Styles(0), 3, 0, -1, -1, true);
  Memo.getKeywords()->AddKeyWord("if", kWoWholeWordsOnly, hl::Styles(hl::kBold), 4, 0, -1, -1);
  Memo.getKeywords()->AddKeyWord("x", 0, hl::Styles(0), 5, 0, -1, -1);
}

std::string Text(TRiloMemo& Memo) {
  std::string s(size_t(Memo.GetTextLen()) + 1, '\0');
  Memo.GetTextBuf(s.data(), Memo.GetTextLen() + 1);
  s.resize(size_t(Memo.GetTextLen()));
  return s;
}

struct EditCase {
  const char* Name;
  const char* Origin;
  Integer SelStart;
  Integer SelLength;
  const char* Insert;
  const char* Result;  // the edited text, to keep each case readable
};

const EditCase kCases[] = {
    // A quoted string closes at 3 and a line comment opens there; deleting the
    // comment's first slash leaves a quote at 4 that opens a string running
    // into the next paragraph.
    {"LineCommentAfterStringLosesSlash", "'q'//' e\r\nnd", 3, 1, "", "'q'/' e\r\nnd"},
    // The keyword span x ends at 1 where a string opens; deleting the quote
    // lets the later quote open a string to the end of the text.
    {"StringAfterKeywordLosesQuote", "x'abq' end", 1, 1, "", "xabq' end"},
    // A comment opened where a string closed; deleting its slash means the
    // next paragraph no longer starts inside the comment.
    {"CommentAfterStringLosesSlash", "'a'/*b\r\nc*/ d", 3, 1, "", "'a'*b\r\nc*/ d"},
    // The same with the whole opener deleted.
    {"CommentAfterStringLosesOpener", "'a'/*b\r\nc*/ d", 3, 2, "", "'a'b\r\nc*/ d"},
    // A comment's closing key and the string opened right behind it are
    // deleted together with the text before: the comment now runs on.
    {"DeleteAcrossCloseAndOpen", "/*a*/'b' c\r\nd", 2, 4, "", "/*b' c\r\nd"},
    // Deleting the quote that closed a string and opened nothing: plain text
    // follows from scratch, and so it must after the edit.
    {"StringLosesClosingQuote", "ab 'c' x\r\nd", 5, 1, "", "ab 'c x\r\nd"},
    // A keyword span followed by a line comment loses the comment's slashes.
    {"LineCommentAfterKeywordLosesOpener", "x//a 'b\r\nc' d", 1, 2, "", "xa 'b\r\nc' d"},
    // A comment closes at 5 and another opens there. Deleting the first
    // closing key's asterisk leaves the first comment open, and the second
    // opener's text now holds the closing key of the first.
    {"CommentRunsIntoNextOpener", "/*a*//*// x\r\nd", 3, 1, "", "/*a//*// x\r\nd"},
    // Keyword spans end and begin at 1; a line comment opens at 2 where the
    // second span ended. Splitting the paragraph behind the comment re-parses
    // from the second span without taking away the end of the first.
    {"LineCommentAfterTwoKeywordsSplit", "xx//d", 4, 0, "\r\n", "xx//\r\nd"},
    // Replacing the opener by other text instead of deleting it.
    {"LineCommentAfterStringReplaced", "'q'//' e\r\nnd", 3, 1, "z", "'q'z/' e\r\nnd"},
    {"StringAfterKeywordReplaced", "x'abq' end", 1, 1, "y", "xyabq' end"},
};

void PrintTo(const EditCase& Case, std::ostream* Os) { *Os << Case.Name; }

class RehighlightAfterEdit : public ::testing::TestWithParam<EditCase> {};

TEST_P(RehighlightAfterEdit, EndsWhereHighlightingFromScratchEnds) {
  const EditCase& c = GetParam();
  auto memo = hl::MakeMemo(c.Origin);
  Configure(*memo);
  hl::Rehighlight(*memo);
  const std::string before = hl::DumpRecords(*memo);

  memo->setSelStart(c.SelStart);
  memo->setSelLength(c.SelLength);
  memo->SetSelTextBuf(c.Insert);
  ASSERT_EQ(Text(*memo), c.Result);
  ASSERT_TRUE(hl::RecordsSound(*memo));
  hl::HighlightAll(*memo);
  ASSERT_TRUE(hl::RecordsSound(*memo));

  auto fresh = hl::MakeMemo(c.Result);
  Configure(*fresh);
  hl::Rehighlight(*fresh);
  EXPECT_EQ(hl::LevelMap(*memo), hl::LevelMap(*fresh)) << "before:\n"
                                                       << before << "after:\n"
                                                       << hl::DumpRecords(*memo);
  EXPECT_EQ(hl::ContextMap(*memo), hl::ContextMap(*fresh));
}

INSTANTIATE_TEST_SUITE_P(OpenerAtClosingPoint, RehighlightAfterEdit, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<EditCase>& Info) { return std::string(Info.param.Name); });

}  // namespace

namespace {

// Application styles side by side: a deletion that takes away the record
// where the second begins keeps the second style on what remains of its text.
struct UserStyleCase {
  const char* Name;
  Integer SelStart;
  Integer SelLength;
  const char* Insert;
  const char* Contexts;  // ContextMap after the edit
};

const UserStyleCase kUserCases[] = {
    {"DeleteAcrossBoundary", 2, 2, "", "7788.."},
    {"DeleteFromBoundary", 3, 2, "", "7778.."},
    {"DeleteWholeSecondSpan", 3, 3, "", "777.."},
    {"ReplaceAcrossBoundary", 2, 2, "z", "77.88.."},
};

void PrintTo(const UserStyleCase& Case, std::ostream* Os) { *Os << Case.Name; }

class UserStylesAfterEdit : public ::testing::TestWithParam<UserStyleCase> {};

TEST_P(UserStylesAfterEdit, RemainingTextKeepsItsStyle) {
  const UserStyleCase& c = GetParam();
  auto memo = hl::MakeMemo("abcdefgh");
  memo->SetDynStyle(0, 3, hl::Styles(hl::kBold), false, 7, 0, -1, -1);
  memo->SetDynStyle(3, 6, hl::Styles(0), false, 8, 0, -1, -1);
  ASSERT_EQ(hl::ContextMap(*memo), "777888..");
  memo->setSelStart(c.SelStart);
  memo->setSelLength(c.SelLength);
  memo->SetSelTextBuf(c.Insert);
  ASSERT_TRUE(hl::RecordsSound(*memo));
  hl::HighlightAll(*memo);
  EXPECT_EQ(hl::ContextMap(*memo), c.Contexts) << hl::DumpRecords(*memo);
}

INSTANTIATE_TEST_SUITE_P(TwoSpans, UserStylesAfterEdit, ::testing::ValuesIn(kUserCases),
                         [](const ::testing::TestParamInfo<UserStyleCase>& Info) {
                           return std::string(Info.param.Name);
                         });

}  // namespace

namespace {

// Keywords laid over start keys: "(" repeated makes the start key "((((", and
// "b" sits inside the start keys "abc" and the whole-word "dbe". Keyword
// spans are matched after parsing, so an edit beside such a key must re-parse
// from the key under them and never open the key's region again on top of
// them.
void ConfigureOverlaps(TRiloMemo& Memo) {
  TStartStopKeyList* pairs = Memo.getStartStopKeys();
  pairs->AddStartStopKey("((((", "", 0, hl::Styles(0), 0, 0, -1, -1, false);
  pairs->AddStartStopKey("abc", ";", 0, hl::Styles(0), 0, 0, -1, -1, false);
  pairs->AddStartStopKey("dbe", ";", kWoWholeWordsOnly, hl::Styles(0), 0, 0, -1, -1, false);
  Memo.getKeywords()->AddKeyWord("(", 0, hl::Styles(0), 1, 0, -1, -1);
  Memo.getKeywords()->AddKeyWord("b", 0, hl::Styles(hl::kBold), 2, 0, -1, -1);
}

struct OverlapCase {
  const char* Name;
  const char* Origin;
  Integer SelStart;
  Integer SelLength;
  const char* Insert;
  const char* Levels;  // LevelMap after the edit, as from scratch
};

const OverlapCase kOverlapCases[] = {
    {"TypeAfterRepeatedKeywordKey", "((((", 4, 0, "a", "11110"},
    {"TypeKeywordAfterKey", "((((", 4, 0, "(", "11111"},
    {"TypeBeforeKey", "((((", 0, 0, "a", ".1111"},
    {"TypeInsideKeyBreaksIt", "((((", 2, 0, "a", "00.00"},
    {"DeleteLastCharacterOfKey", "((((", 3, 1, "", "000"},
    {"DeleteFirstCharacterOfKey", "((((", 0, 1, "", "000"},
    {"TypeCompletesKey", "(((", 3, 0, "(", "1111"},
    {"TypeCompletesKeyInFront", "(((", 0, 0, "(", "1111"},
    {"DeleteJoinsTwoKeys", "((((x((((", 4, 1, "", "11111111"},
    {"DeleteAfterKeyAtTextEnd", "x((((a", 5, 1, "", ".1111"},
    {"TypeAfterKeyBeforeParagraphBreak", "((((\r\n((", 4, 0, "a", "11110|11"},
    {"TypeAfterKeyWithKeywordInside", "abc", 3, 0, "x", "0100"},
    {"TypeKeywordInsideKey", "abc", 2, 0, "b", ".00."},
    {"DeleteKeywordOfKey", "abc", 1, 1, "", ".."},
    {"TypeCompletesKeyWithKeywordInside", "ab", 2, 0, "c", "010"},
    {"LetterAfterWholeWordKeyBreaksIt", "dbe f", 3, 0, "x", ".0...."},
    {"DeleteLetterAfterWholeWordKey", "dbex f", 3, 1, "", "01000"},
    // "b" is matched after "(", so its span ends at the record of the "("
    // span beside it; re-parsing from there must not let "b" run on.
    {"TypeAfterKeywordsSideBySide", "b((", 3, 0, "x", "000."},
};

void PrintTo(const OverlapCase& Case, std::ostream* Os) { *Os << Case.Name; }

class KeywordsOverStartKeys : public ::testing::TestWithParam<OverlapCase> {};

TEST_P(KeywordsOverStartKeys, EditEndsWhereHighlightingFromScratchEnds) {
  const OverlapCase& c = GetParam();
  auto memo = hl::MakeMemo(c.Origin);
  ConfigureOverlaps(*memo);
  hl::Rehighlight(*memo);
  const std::string before = hl::DumpRecords(*memo);

  memo->setSelStart(c.SelStart);
  memo->setSelLength(c.SelLength);
  memo->SetSelTextBuf(c.Insert);
  ASSERT_TRUE(hl::RecordsSound(*memo));
  hl::HighlightAll(*memo);
  ASSERT_TRUE(hl::RecordsSound(*memo));

  auto fresh = hl::MakeMemo(Text(*memo));
  ConfigureOverlaps(*fresh);
  hl::Rehighlight(*fresh);
  EXPECT_EQ(hl::LevelMap(*fresh), c.Levels);
  EXPECT_EQ(hl::LevelMap(*memo), hl::LevelMap(*fresh)) << "before:\n"
                                                       << before << "after:\n"
                                                       << hl::DumpRecords(*memo);
  EXPECT_EQ(hl::ContextMap(*memo), hl::ContextMap(*fresh));
}

INSTANTIATE_TEST_SUITE_P(Overlaps, KeywordsOverStartKeys, ::testing::ValuesIn(kOverlapCases),
                         [](const ::testing::TestParamInfo<OverlapCase>& Info) { return std::string(Info.param.Name); });

}  // namespace
