// Re-layout after an edit in a memo with a window (word wrap, immediate
// updates, so every edit is laid out from the edited line with early stop)
// must give the lines that laying the paragraph out from scratch gives: with
// tabs measured where they end up, words cut across lines, and edits that end
// inside a later line.
#include <string>
#include <vector>

#include "WindowedLayoutFixture.h"

namespace {

struct RelayoutCase {
  const char* Name;
  std::string Text;  // one paragraph
  Integer Lo, Hi;    // the selection replaced
  std::string Insert;
  std::vector<LineShape> Before;  // lines before the edit, from scratch
  std::vector<LineShape> After;   // lines after the edit, from scratch
};

// 130 pixels wide with margins 8 + 8 and the window border: lines are 110
// pixels wide, a tab stop every 64.
const RelayoutCase kCases[] = {
    // The tab that follows a word moved up is measured at the end of the line
    // it now hangs on (56 -> 64), so the next word fits there too.
    {"TabAfterPulledUpWord", "\tb{ commt }akxkline", 11, 18, "\t",
     {{0, 4, 80, 88, 0, 0}, {4, 10, 40, 48, 0, 4}, {10, 19, 72, 72, 0, 19}},
     {{0, 4, 80, 88, 0, 0}, {4, 13, 72, 72, 0, 13}}},
    // A tab typed at the start of the second line hangs at x 112 (next stop
    // 128), not at x 0; it is the line's last tab, so stretching starts there.
    {"TabStartingTheRelaidLine", "aaaaaa bbbbbb cccccccc", 14, 14, "\t",
     {{0, 14, 104, 112, 1, 0}, {14, 22, 64, 64, 0, 22}},
     {{0, 15, 104, 128, 0, 14}, {15, 23, 64, 64, 0, 23}}},
    // Deleting the word before a tab lets the tab and the words behind it
    // move up: the tab jumps from 48 to 64, so "dd" and "ee" fit there.
    {"WordsBehindATabMoveUp", "aaaaa bbbbbbbbb\tdd ee", 6, 15, "",
     {{0, 6, 40, 48, 0, 0}, {6, 16, 72, 128, 0, 15}, {16, 21, 40, 40, 0, 21}},
     {{0, 12, 104, 104, 0, 12}}},
    // A replacement from the first line into the second: the new first line
    // ends where the replacement ends, but the second line lost its front and
    // is laid out again instead of being kept.
    {"ReplacementEndingInsideTheNextLine", "aaaa bbbbbbbb cccccccc eeee gg", 5, 17, "dddddddd ",
     {{0, 14, 104, 112, 1, 0}, {14, 28, 104, 112, 1, 14}, {28, 30, 16, 16, 0, 30}},
     {{0, 14, 104, 112, 1, 0}, {14, 27, 104, 104, 0, 27}}},
    // A tab typed where a long word was cut: the first piece becomes a word
    // of its own with the tab behind it, as laying out from the word's start
    // gives, not a cut piece with blanks hung on it.
    {"TabTypedAtTheCutOfALongWord", "abcdefghijklmnopq rr", 13, 13, "\t",
     {{0, 13, 104, 104, 0, 13}, {13, 20, 56, 56, 0, 20}},
     {{0, 14, 104, 128, 0, 13}, {14, 21, 56, 56, 0, 21}}},
    // A control character typed at the cut takes no width when the word is
    // cut again from its start, so it joins the first piece.
    {"ControlCharacterTypedAtTheCutOfALongWord", "abcdefghijklmnopq rr", 13, 13, "\n",
     {{0, 13, 104, 104, 0, 13}, {13, 20, 56, 56, 0, 20}},
     {{0, 14, 104, 104, 0, 14}, {14, 21, 56, 56, 0, 21}}},
    // Widening the line behind a word cut into two pieces: layout starts
    // again at the word, whose pieces come out as before, yet the edited line
    // behind them is still laid out anew.
    {"EditBehindTheCutPiecesOfALongWord", "abcdefghijklmnopqrstuvwxyzAB cc", 29, 31, "ccccccccccc",
     {{0, 13, 104, 104, 0, 13}, {13, 26, 104, 104, 0, 26}, {26, 31, 40, 40, 0, 31}},
     {{0, 13, 104, 104, 0, 13}, {13, 26, 104, 104, 0, 26}, {26, 29, 16, 24, 0, 26}, {29, 40, 88, 88, 0, 40}}},
};

void PrintTo(const RelayoutCase& C, std::ostream* Out) { *Out << C.Name; }

class RelayoutTabs : public TWindowedLayoutTest<RelayoutCase> {};

TEST_P(RelayoutTabs, EditGivesTheLinesOfALayoutFromScratch) {
  const RelayoutCase& C = GetParam();
  Memo->SetTextBuf(C.Text.c_str());
  ASSERT_EQ(FromScratch(), C.Before);

  Memo->setSelStart(C.Lo);
  Memo->setSelLength(C.Hi - C.Lo);
  Memo->SetSelTextBuf(C.Insert.c_str());
  const std::vector<LineShape> Incremental = ShapesOf(Memo->GetParPtr(0));
  EXPECT_EQ(Incremental, C.After);
  EXPECT_EQ(Memo->TotalLines, Integer(C.After.size()));
  EXPECT_EQ(FindBrokenInvariant(*Memo), 0);
  EXPECT_EQ(Incremental, FromScratch());
}

INSTANTIATE_TEST_SUITE_P(Cases, RelayoutTabs, ::testing::ValuesIn(kCases),
                         [](const auto& Info) { return std::string(Info.param.Name); });

}  // namespace
