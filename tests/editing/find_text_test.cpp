// FindText: forward and backward from the caret, with and without case and
// whole words, selecting the match so that the next search goes on from it.
#include <vector>

#include "editing/MemoFixture.h"

namespace {

// One row of the search table. Caret and MatchStart are offsets in the whole text, where a
// paragraph break counts as two characters; a MatchStart of -1 also means that FindText has to
// return false.
struct FindCase {
  const char* Name;
  const char* Text;
  Integer Caret;
  const char* Search;
  Boolean Down, MatchCase, WholeWord;
  Integer MatchStart;  // -1: not found
};

}  // namespace

TEST_F(MemoTest, FindTextCases) {
  // Rows with several paragraphs count the breaks: in "abc\r\nxyz\r\nabc" the last paragraph
  // starts at 3 + 2 + 3 + 2 = 10. The literal after "\x02" is split because b and c are hex digits
  // and would join the escape.
  const FindCase Cases[] = {
      {"down from the caret", "one two one", 1, "one", true, false, false, 8},
      {"a match at the caret counts", "one two one", 0, "one", true, false, false, 0},
      {"down into later paragraphs", "abc\r\nxyz\r\nabc", 1, "abc", true, false, false, 10},
      {"down finds nothing behind the caret", "abc def", 2, "abc", true, false, false, -1},
      {"up: the last match before the caret", "ab ab ab", 6, "ab", false, false, false, 3},
      {"up into earlier paragraphs", "ab ab\r\nxyz", 8, "ab", false, false, false, 3},
      {"up does not take a match at the caret", "ab ab", 3, "ab", false, false, false, 0},
      {"without MatchCase upper finds lower", "Hello world", 0, "WORLD", true, false, false, 6},
      {"with MatchCase it does not", "Hello world", 0, "WORLD", true, true, false, -1},
      {"with MatchCase the same letters", "Hello World", 0, "World", true, true, false, 6},
      {"whole word between delimiters", "cat concat cat", 1, "cat", true, false, true, 11},
      {"whole word at a paragraph's start and end", "xcat\r\ncat", 0, "cat", true, false, true, 6},
      {"not as the tail of a longer word", "concat", 0, "cat", true, false, true, -1},
      {"whole word up", "cat concat", 10, "cat", false, false, true, 0},
      {"no match across a paragraph break", "ab\r\ncd", 0, "b\r\nc", true, false, false, -1},
      {"style codes count as characters", "a\x02" "bc", 0, "bc", true, false, false, 2},
      {"an empty search finds nothing", "abc", 0, "", true, false, false, -1},
  };
  for (const FindCase& C : Cases) {
    SCOPED_TRACE(C.Name);
    SetText(C.Text);
    M->setSelStart(C.Caret);
    const Boolean Found = M->FindText(C.Search, C.Down, C.MatchCase, C.WholeWord);
    EXPECT_EQ(Found, C.MatchStart >= 0);
    if (C.MatchStart < 0) {
      EXPECT_EQ(M->getSelStart(), C.Caret) << "the selection is left";
      EXPECT_EQ(M->getSelLength(), 0);
      continue;
    }
    const Integer Length = static_cast<Integer>(std::string(C.Search).size());
    // SelStart is the caret and SelLength runs from it to the other end, so the length is negative
    // after a downward match: the first row gives 11 and -3, whose lower end is 8. An upward match
    // at 3 gives 3 and 2, so 3 is already the lower end.
    const Integer Start = std::min(M->getSelStart(), M->getSelStart() + M->getSelLength());
    EXPECT_EQ(Start, C.MatchStart);
    EXPECT_EQ(std::abs(M->getSelLength()), Length);
    // Searching down the caret ends after the match, searching up before it.
    EXPECT_EQ(M->getSelStart(), C.Down ? C.MatchStart + Length : C.MatchStart);
  }
}

TEST_F(MemoTest, RepeatedSearchesWalkThroughTheMatches) {
  SetText("x ab\r\nab x ab\r\nab");
  std::vector<Integer> Down, Up;
  M->setSelStart(0);
  while (M->FindText("AB", true, false, false)) Down.push_back(M->getSelStart() + M->getSelLength());
  EXPECT_EQ(Down, (std::vector<Integer>{2, 6, 11, 15}));
  while (M->FindText("ab", false, true, false)) Up.push_back(M->getSelStart());
  // The last downward hit left the caret at 17, the end of the text, and the failing search that
  // ended the loop did not move it. The upward walk therefore meets the match at 15 again before
  // the earlier ones.
  EXPECT_EQ(Up, (std::vector<Integer>{15, 11, 6, 2})) << "the first one back is the match just passed";
  EXPECT_EQ(M->getSelStart(), 2) << "the last match stays selected";
  EXPECT_EQ(M->getSelText(), "ab");
}

TEST_F(MemoTest, FindTextUpperCasesWithTheChosenRoutine) {
  // The literal is split after \xDF because e is a hex digit. The accented letter is byte E9 in
  // the text and C9 in the search, so the two compare equal only if the chosen routine maps one to
  // the other.
  SetText("stra\xDF" "e caf\xE9");  // "straße café" in code page 1252
  M->setUpperCaseType(rmuAscii);
  EXPECT_FALSE(M->FindText("CAF\xC9", true, false, false)) << "ASCII upper-casing leaves accented letters";
  M->setUpperCaseType(rmuAnsi);
  M->setSelStart(0);
  EXPECT_TRUE(M->FindText("CAF\xC9", true, false, false));
  EXPECT_EQ(M->getSelText(), "caf\xE9");
}
