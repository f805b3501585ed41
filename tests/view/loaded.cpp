// Loaded: after the form reader set the properties, the undo history is
// emptied and highlighting is applied again when there is something to apply.
#include <gtest/gtest.h>

#include "view/ViewTestSupport.h"

namespace {

TEST(Loaded, ClearsTheUndoHistory) {
  ProbeMemo Memo(nullptr);
  Memo.setSelText("typed");
  ASSERT_GT(Memo.getUndoCount(), 0);
  Memo.Loaded();
  EXPECT_EQ(Memo.getUndoCount(), 0);
  EXPECT_EQ(Memo.getParagraphs(0), "typed");
}

TEST(Loaded, ReappliesKeywordsOnlyWhenAKeywordTableApplies) {
  struct Case {
    bool AddKeyword;
    bool ApplyKeywords;
    bool Reapplied;
  };
  for (const Case& C : {Case{true, true, true}, Case{true, false, false}, Case{false, true, false}}) {
    ProbeMemo Memo(nullptr);
    Memo.SetTextBuf("begin\r\nmiddle\r\nend");
    if (C.AddKeyword) Memo.getKeywords()->AddKeyWord("middle", 0, TFontStyles{TFontStyle::fsBold}, 0, 0, -1, -1);
    Memo.setApplyKeywords(C.ApplyKeywords);
    Memo.ParseStartStopNow(2);
    ASSERT_EQ(Memo.getStartStopFrontier(), 2);
    Memo.Loaded();
    // Re-applying drops every computed style and starts parsing from scratch.
    EXPECT_EQ(Memo.getStartStopFrontier() == -1, C.Reapplied)
        << "keyword " << C.AddKeyword << ", apply " << C.ApplyKeywords;
  }
}

}  // namespace
