// The lines editor's search in its memo: from the caret down or up, with
// and without case, whole words only between the memo's delimiters, the
// match selected with the caret on the side the search went.
#include <gtest/gtest.h>

#include "editing/Rilomemo.h"

TEST(MemoFindText, SearchesFromTheCaretByTheRulesOfTheOptions) {
  struct Case {
    const char* Name;
    Integer Caret;
    const char* Text;
    bool Down, MatchCase, WholeWord;
    bool Found;
    Integer SelStart, SelLength;
  };
  // "alpha beta\r\nAlphabet alpha": paragraph 1 starts at 12, the text ends at 26.
  const Case Cases[] = {
      {"down from the start", 0, "alpha", true, false, false, true, 5, -5},
      {"a match at the caret counts", 6, "beta", true, false, false, true, 10, -4},
      {"down into the next paragraph, case ignored", 1, "alpha", true, false, false, true, 17, -5},
      {"down with case: the capital one is skipped", 1, "alpha", true, true, false, true, 26, -5},
      {"whole words skip the head of Alphabet", 1, "alpha", true, false, true, true, 26, -5},
      {"an upper-case search finds lower case", 0, "BETA", true, false, false, true, 10, -4},
      {"nothing after the caret", 26, "beta", true, false, false, false, 26, 0},
      {"up: the last match before the caret", 21, "alpha", false, false, false, true, 12, 5},
      {"up into the paragraph before", 12, "a", false, false, false, true, 9, 1},
      {"up, whole words", 26, "alpha", false, false, true, true, 21, 5},
      {"up finds nothing before the start", 0, "alpha", false, false, false, false, 0, 0},
  };
  for (const Case& C : Cases) {
    TRiloMemo M(nullptr);
    M.SetTextBuf("alpha beta\r\nAlphabet alpha");
    M.setSelStart(C.Caret);
    EXPECT_EQ(M.FindText(C.Text, C.Down, C.MatchCase, C.WholeWord), C.Found) << C.Name;
    EXPECT_EQ(M.getSelStart(), C.SelStart) << C.Name;
    EXPECT_EQ(M.getSelLength(), C.SelLength) << C.Name;
  }
}

TEST(MemoFindText, TwoSearchesUpFindTwoEarlierMatches) {
  TRiloMemo M(nullptr);
  M.SetTextBuf("one two one two one");
  M.setSelStart(19);
  ASSERT_TRUE(M.FindText("one", false, false, false));
  EXPECT_EQ(M.getSelStart(), 16);
  ASSERT_TRUE(M.FindText("one", false, false, false));
  EXPECT_EQ(M.getSelStart(), 8);
}
