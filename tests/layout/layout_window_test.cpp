// Layout and column mapping of a memo that has a (headless) window: the
// window's DC measures and lines are aligned in the client width.
#include "LayoutTestMemo.h"
#include "platform/Forms.h"

namespace {

TEST(LayoutWindow, RightAlignedLinesEndAtTheClientEdgeMinusTheMargin) {
  TForm form(nullptr);
  form.SetBounds(0, 0, 400, 300);
  TRiloMemo* memo = new TRiloMemo(&form);
  memo->getFont()->setName(TestFontFace);
  memo->setParent(&form);
  memo->SetBounds(0, 0, 220, 120);
  memo->setUpdateMode(umImmediate);
  memo->setAlignmentValue(taRightJustify);
  memo->SetTextBuf("aaaa bbbb cccc dddd eeee ffff gggg");
  memo->HandleNeeded();
  Application->ProcessMessages();
  memo->FormatNow(0, memo->GetParCount() - 1, true);
  ASSERT_TRUE(memo->HandleAllocated());

  const Integer client = memo->getClientWidth();
  ASSERT_GT(client, 100);
  EXPECT_EQ(memo->getLineHeight(), 17);
  ParInfo* p = memo->GetParPtr(0);
  ASSERT_GT(p->LineCount, 1);
  for (Integer l = 0; l < p->LineCount; ++l) {
    const LineInfo& line = p->Line(l);
    EXPECT_LE(line.TextWidth, client - 16) << l;
    // Column of the end of the line's last word.
    Integer lastWordEnd = line.Stop;
    while (lastWordEnd > line.Start && p->Text[lastWordEnd - 1] == ' ') --lastWordEnd;
    EXPECT_EQ(memo->ColPos(p, 0, l, lastWordEnd - line.Start), client - 8) << l;
  }
  // The boundary nearest to a point just left of the edge is the end of the last word.
  Integer end0 = p->Line(0).Stop;
  while (p->Text[end0 - 1] == ' ') --end0;
  EXPECT_EQ(memo->ColNb(p, 0, 0, client - 9, false), end0);
}

}  // namespace
