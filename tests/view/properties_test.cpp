// What the memo's property setters do to a memo with a window: lay the text
// out again where line breaks can change, repaint only what looks different,
// and do nothing for a value that is already set.
#include <functional>

#include "view/PaintTestSupport.h"

namespace {

// Height in pixels of one line in the memo's default test font; window heights below are multiples
// of it.
constexpr Integer kLH = 17;

// The window's pending update rectangle (empty when nothing is to be painted).
TRect PendingUpdate(TRiloMemo& M) {
  // Asking with false sends no background erase and leaves the update region pending, so a later
  // Picture still has it to paint.
  RECT R;
  GetUpdateRect(M.getHandle(), &R, false);
  return R;
}

// Set runs on two memos, one already laid out and one still empty, so it may not depend on the
// text.
struct TLayoutCase {
  const char* Name;
  std::function<void(TRiloMemo&)> Set;
};

TEST(Properties, LayoutSettersLayTheTextOutAgain) {
  // Each setting, changed on a laid-out memo, gives the lines and the picture
  // of a memo that had it before its text came.
  const TLayoutCase Cases[] = {
      {"word wrap off", [](TRiloMemo& M) { M.setWordWrap(false); }},
      {"wider left margin", [](TRiloMemo& M) { M.setLeftMargin(40); }},
      {"wider right margin", [](TRiloMemo& M) { M.setRightMargin(40); }},
      {"tab stops", [](TRiloMemo& M) { M.setTabStops(4); }},
      {"alternate font",
       [](TRiloMemo& M) {
         TFont F;
         F.setName("DejaVu Sans");
         F.setSize(60);
         M.setfAltFont(&F);
       }},
  };
  // The first paragraph has 23 characters of 8 pixels, so it wraps after "aaa bbb ccc " in a text
  // width of 96. The tab gives the tab stop case something to move, and the \x04 pair puts "yy" in
  // the alternate font.
  const char* const Text = "aaa bbb ccc ddd eee fff\r\n\tx \x04" "yy\x04 zz";
  for (const TLayoutCase& C : Cases) {
    SCOPED_TRACE(C.Name);
    // Two margins of 8 around 96 pixels of text. A margin of 40 leaves 64 pixels, room for two
    // words instead of three, so the first paragraph goes from two lines to three.
    PaintedMemo Changed(8 + 96 + 8, 8 * kLH);
    Changed.Memo->SetTextBuf(Text);
    const Integer Before = Changed.Memo->TotalLines;
    // Painting before the change puts the old layout on the window, so anything the setter fails
    // to refresh shows up in the last comparison.
    Changed.Picture();
    C.Set(*Changed.Memo);
    PaintedMemo Fresh(8 + 96 + 8, 8 * kLH);
    C.Set(*Fresh.Memo);
    Fresh.Memo->SetTextBuf(Text);
    // Guards the case itself: if the line count stayed the same, matching line numbers would not
    // show that the text was laid out again.
    EXPECT_NE(Changed.Memo->TotalLines, Before) << "the setting moves line breaks";
    EXPECT_EQ(LineNumbers(Changed.Memo), LineNumbers(Fresh.Memo));
    EXPECT_EQ(Changed.Picture().Differences(Fresh.FreshPicture()), 0);
  }
}

TEST(Properties, AlignmentReLaysOnlyWhereItMovesTheLineBreaks) {
  PaintedMemo P(8 + 96 + 8, 4 * kLH);
  P.Memo->setWordWrap(false);
  P.Memo->SetTextBuf("aaa bbb ccc ddd eee fff");
  ASSERT_EQ(P.Memo->TotalLines, 1);
  // Centred text wraps at the window edge even without word wrap.
  P.Memo->setAlignment(taCenter);
  EXPECT_EQ(P.Memo->TotalLines, 2);
  P.Memo->setAlignment(taLeftJustify);
  EXPECT_EQ(P.Memo->TotalLines, 1);
  // With word wrap the breaks stay; the lines only move.
  P.Memo->setWordWrap(true);
  ASSERT_EQ(P.Memo->TotalLines, 2);
  // Uses up the pending update, so the checks below see only what the alignment setter
  // invalidates.
  P.Picture();
  P.Memo->setAlignment(taRightJustify);
  // Still formatted means the setter kept the existing layout and only asked for a repaint.
  EXPECT_TRUE(P.Memo->GetParPtr(0)->Formatted);
  EXPECT_FALSE(PendingUpdate(*P.Memo).IsEmpty());
  EXPECT_EQ(P.Picture().Differences(P.FreshPicture()), 0);
  P.Memo->setJustified(true);
  EXPECT_FALSE(PendingUpdate(*P.Memo).IsEmpty());
  EXPECT_EQ(P.Picture().Differences(P.FreshPicture()), 0);
}

struct TRepaintCase {
  const char* Name;
  std::function<void(TRiloMemo&)> Set;
  bool Repaints;
};

TEST(Properties, DrawingSettersRepaintWhatTheyChange) {
  // A false case is one where the picture cannot change: the colour is already set, or the memo
  // has the focus and shows its selection either way. The "nothing" case checks that the setup
  // leaves no update behind.
  const TRepaintCase Cases[] = {
      {"highlight colour", [](TRiloMemo& M) { M.setHTColor(clBlue); }, true},
      {"the same highlight colour", [](TRiloMemo& M) { M.setHTColor(clRed); }, false},
      {"highlight background", [](TRiloMemo& M) { M.setHBColor(clYellow); }, true},
      {"selection background", [](TRiloMemo& M) { M.setSelBackColor(clGreen); }, true},
      {"selection text", [](TRiloMemo& M) { M.setSelTextColor(clYellow); }, true},
      {"colour selection mode",
       [](TRiloMemo& M) { M.setOptions(M.getOptions() | MemoOption(rmoWindowsSelColors)); }, true},
      {"end-of-paragraph mark", [](TRiloMemo& M) { M.setShowEndParSelected(false); }, true},
      {"hiding a shown selection while focused", [](TRiloMemo& M) { M.setHideSelection(false); }, false},
      {"end-of-text pen", [](TRiloMemo& M) { M.getEndOfTextMark()->setColor(clBlue); }, true},
      {"special underline pen", [](TRiloMemo& M) { M.getSpecUnderline()->setWidth(2); }, true},
      {"background picture",
       [](TRiloMemo& M) {
         TBitmap B(2, 2);
         M.getBackgroundBmp()->setGraphic(&B);
       }, true},
      {"paragraph colour", [](TRiloMemo& M) { M.setParBackgnd(1, clYellow); }, true},
      {"nothing", [](TRiloMemo&) {}, false},
  };
  for (const TRepaintCase& C : Cases) {
    SCOPED_TRACE(C.Name);
    PaintedMemo P(200, 4 * kLH);
    // The \x03 pair highlights "two", and the selection from 2 to 8, which counts the control
    // character, covers "e two".
    P.Memo->SetTextBuf("one \x03two\x03\r\nthree");
    P.Memo->setSelStart(2);
    P.Memo->setSelLength(6);
    P.Picture();
    ASSERT_TRUE(PendingUpdate(*P.Memo).IsEmpty());
    C.Set(*P.Memo);
    EXPECT_EQ(!PendingUpdate(*P.Memo).IsEmpty(), C.Repaints);
    // Picture paints only the pending area while FreshPicture paints everything, so an area the
    // setter missed differs here.
    EXPECT_EQ(P.Picture().Differences(P.FreshPicture()), 0) << "the repaint shows the change";
  }
}

TEST(Properties, AFixedLineHeightChangesTheMetricsButNotTheLineBreaks) {
  PaintedMemo P(8 + 96 + 8, 6 * kLH);
  P.Memo->SetTextBuf("aaa bbb ccc ddd eee fff");
  // A copy, because the layout it comes from may be rebuilt when the height changes.
  const LineInfo First = P.Memo->GetParPtr(0)->Line(0);
  P.Memo->setLineHeight(30);
  EXPECT_EQ(P.Memo->getLineHeight(), 30);
  EXPECT_EQ(P.Memo->getLineBitmap()->getHeight(), 30);
  EXPECT_EQ(P.Memo->GetParPtr(0)->Line(0).Stop, First.Stop);
  const TPicturePixels Pic = P.FreshPicture();
  // Two lines of 30 end at y = 60, so the mark starts there; at the font's own height it would
  // start at 34.
  EXPECT_EQ(Pic.Pixel(10, 60), RGB(255, 0, 0)) << "the end-of-text mark under two lines of 30";
  // Zero ends the fixed height and goes back to the font's own.
  P.Memo->setLineHeight(0);
  EXPECT_EQ(P.Memo->getLineHeight(), kLH);
}

TEST(Properties, SelectingElsewhereRepaintsTheOldSelection) {
  PaintedMemo P(200, 4 * kLH);
  P.Memo->SetTextBuf("first line\r\nsecond line\r\nthird");
  P.Memo->setSelStart(2);
  // Offsets 2 to 14 run from "rst line" over the paragraph break into "se", so the old selection
  // lies on two lines and both must be repainted.
  P.Memo->setSelLength(12);
  P.Picture();
  P.Memo->setSelStart(20);
  EXPECT_EQ(P.Picture().Differences(P.FreshPicture()), 0);
}

}  // namespace
