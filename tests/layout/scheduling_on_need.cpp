// On-need layout: with umOnNeed nothing is laid out in the background, and
// line access lays out exactly the paragraphs up to the line it reads.
#include <gtest/gtest.h>

#include "view/ViewTestSupport.h"

namespace {

struct Reference {
  explicit Reference(const std::string& Text) : W(umOnNeed) {
    W.Memo->SetTextBuf(Text.c_str());
    W.Memo->FormatNow(0, W.Memo->GetParCount() - 1, true);
  }
  // The paragraph that holds display line Line.
  Integer ParOfLine(Integer Line) const {
    for (Integer i = 0; i < W.Memo->GetParCount(); ++i)
      if (Line < W.Memo->ParFirstLine(i) + W.Memo->GetParPtr(i)->LineCount) return i;
    return -1;
  }
  WindowedMemo W;
};

TEST(OnNeedLayout, NothingIsLaidOutBehindTheWindowWithoutBeingAsked) {
  WindowedMemo W(umOnNeed);
  W.Memo->SetTextBuf(GenerateText(500).c_str());
  PumpUntilIdle();
  // The window shows at most a dozen lines; paragraphs far behind stay untouched.
  for (Integer i = 100; i < W.Memo->GetParCount(); ++i) ASSERT_FALSE(W.Memo->GetParPtr(i)->Formatted) << i;
  EXPECT_FALSE(W.Memo->FBkgPending);
}

// Line access lays out the paragraphs up to the one it reads (and, since the
// lines of paragraphs not laid out yet are only guessed, possibly some more),
// never the rest of the text, and reads the exact line.
TEST(OnNeedLayout, LineAccessLaysOutUpToTheLineReadAndNoFurther) {
  const std::string Text = GenerateText(500);
  Reference Ref(Text);
  // Lines beyond the provisional line count (one per paragraph) are not asked
  // for: line access treats them as beyond the text until they are laid out.
  for (Integer Par : {20, 45, 70}) {
    const ParInfo* RefPar = Ref.W.Memo->GetParPtr(Par);
    const Integer Line = Ref.W.Memo->ParFirstLine(Par) + RefPar->LineCount - 1;
    ASSERT_LT(Line, 500);
    WindowedMemo W(umOnNeed);
    W.Memo->SetTextBuf(Text.c_str());

    EXPECT_EQ(W.Memo->getLines(Line), Ref.W.Memo->getLines(Line)) << "line " << Line;
    for (Integer i = 0; i <= Par; ++i) {
      ASSERT_TRUE(W.Memo->GetParPtr(i)->Formatted) << "line " << Line << " paragraph " << i;
      ASSERT_EQ(W.Memo->ParFirstLine(i), Ref.W.Memo->ParFirstLine(i)) << i;
    }
    // A guess never reaches further than one line per paragraph would.
    for (Integer i = Line + 1; i < W.Memo->GetParCount(); ++i)
      ASSERT_FALSE(W.Memo->GetParPtr(i)->Formatted) << "line " << Line << " paragraph " << i;
  }
}

TEST(OnNeedLayout, FormatNowLaysOutExactlyTheParagraphsAsked) {
  const std::string Text = GenerateText(500);
  Reference Ref(Text);
  WindowedMemo W(umOnNeed);
  W.Memo->SetTextBuf(Text.c_str());
  W.Memo->FormatNow(W.Memo->FBkgNext, 250, false);
  for (Integer i = 0; i < W.Memo->GetParCount(); ++i)
    ASSERT_EQ(W.Memo->GetParPtr(i)->Formatted, i <= 250) << i;
  for (Integer i = 0; i <= 251; ++i)
    ASSERT_EQ(W.Memo->ParFirstLine(i), Ref.W.Memo->ParFirstLine(i)) << i;
  EXPECT_EQ(W.Memo->FBkgNext, 251);
}

TEST(OnNeedLayout, FormatNowOfThePendingRangeMakesEveryLineNumberExact) {
  const std::string Text = GenerateText(300, 99);
  Reference Ref(Text);
  WindowedMemo W(umOnNeed);
  W.Memo->SetTextBuf(Text.c_str());
  W.Memo->FormatNow(W.Memo->FBkgNext, W.Memo->GetParCount() - 1, false);
  EXPECT_EQ(LineNumbers(W.Memo), LineNumbers(Ref.W.Memo));
  EXPECT_EQ(W.Memo->TotalLines, Ref.W.Memo->TotalLines);
  // The pass is complete: nothing is left pending.
  EXPECT_GT(W.Memo->FBkgNext, W.Memo->FBkgLast);
}

// A memo without a window lays out one line per paragraph; on-need layout still
// finds the paragraphs of a freshly loaded text pending.
TEST(OnNeedLayout, WithoutAWindowEveryReloadedParagraphIsStillPending) {
  ProbeMemo Memo(nullptr);
  Memo.setUpdateMode(umOnNeed);
  Memo.SetTextBuf("a\r\nb\r\nc\r\nd");
  EXPECT_EQ(Memo.getLines(3), "d");
  Memo.SetTextBuf("e\r\nf\r\ng\r\nh\r\ni");
  EXPECT_EQ(Memo.getLines(1), "f");
  EXPECT_TRUE(Memo.GetParPtr(0)->Formatted);
  EXPECT_TRUE(Memo.GetParPtr(1)->Formatted);
  EXPECT_FALSE(Memo.GetParPtr(2)->Formatted);
  EXPECT_EQ(Memo.TotalLines, 5);
}

}  // namespace
