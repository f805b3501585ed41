// Text replacement: scripts of origin text -> replacement -> expected text and
// caret, the style-code rules (compensating codes, code-pair clean-up), the
// discarding of trailing blanks, navigators, events and records.
#include <memory>

#include "MemoFixture.h"

namespace {

// One edit and the state it must leave. Offsets count characters from 0, with a CR LF break as
// two, and a negative Length selects backwards from Start: {5, -3} on "abcdef" covers 2 .. 5, so
// "Z" gives "abZf" with the caret at 3. Caret and Paragraphs describe the text after the edit.
struct ReplaceCase {
  const char* Name;
  std::string Origin;
  Integer Start, Length;
  std::string Insert;
  std::string Expected;
  Integer Caret;
  Integer Paragraphs;
};

class ReplaceScript : public MemoTest, public ::testing::WithParamInterface<ReplaceCase> {};

// Runs each row on its own memo text and compares the whole outcome, not just the string. In
// JoinThreeParagraphs, start 1 and length 8 remove everything up to offset 9, the final 'f', so
// both breaks go and one paragraph "axf" is left.
TEST_P(ReplaceScript, GivesExpectedTextCaretAndParagraphs) {
  const ReplaceCase& C = GetParam();
  SetText(C.Origin);
  Replace(*M, C.Start, C.Length, C.Insert);
  EXPECT_EQ(Esc(Text()), Esc(C.Expected));
  EXPECT_EQ(M->getSelStart(), C.Caret);
  // The selection must be gone after a replacement; the inserted text is not left selected.
  EXPECT_EQ(M->getSelLength(), 0);
  EXPECT_EQ(M->GetParCount(), C.Paragraphs);
  // TextLength includes both characters of every break, so "ab\r\ncd" counts as 6. It must agree
  // with the stored text after lone CRs were widened and code pairs removed.
  EXPECT_EQ(M->TextLength, Integer(C.Expected.size()));
  ExpectSound(*M);
}

// Style codes: \x01 italic, \x02 bold, \x15 underline.
INSTANTIATE_TEST_SUITE_P(
    Scripts, ReplaceScript,
    ::testing::Values(
        ReplaceCase{"InsertIntoEmpty", "", 0, 0, "abc", "abc", 3, 1},
        ReplaceCase{"TypeInMiddle", "abcd", 2, 0, "x", "abxcd", 3, 1},
        ReplaceCase{"ReplaceWord", "one two three", 4, 3, "2", "one 2 three", 5, 1},
        ReplaceCase{"JoinThreeParagraphs", "ab\r\ncd\r\nef", 1, 8, "x", "axf", 2, 1},
        ReplaceCase{"SplitWithCRLF", "abcd", 2, 0, "a\r\nb", "aba\r\nbcd", 6, 2},
        ReplaceCase{"LoneLFStaysCharacter", "abcd", 2, 0, "a\nb", "aba\nbcd", 5, 1},
        ReplaceCase{"LoneCRBreaks", "abcd", 2, 0, "\r", "ab\r\ncd", 4, 2},
        ReplaceCase{"LFCRIsCharacterThenBreak", "ab", 1, 0, "\n\r", "a\n\r\nb", 4, 2},
        ReplaceCase{"DeleteBreak", "ab\r\ncd", 2, 2, "", "abcd", 2, 1},
        ReplaceCase{"SelectionEndingInsideBreakTakesWholeBreak", "ab\r\ncd", 1, 2, "", "acd", 1, 1},
        ReplaceCase{"ManyPieces", "xy", 1, 0, "1\r\n2\r\n3\r\n", "x1\r\n2\r\n3\r\ny", 10, 4},
        ReplaceCase{"ReplaceAcrossWithBreaks", "aa\r\nbb\r\ncc", 1, 7, "X\r\nY", "aX\r\nYcc", 5, 2},
        ReplaceCase{"DeleteAll", "ab\r\ncd", 0, 6, "", "", 0, 1},
        ReplaceCase{"BackwardSelection", "abcdef", 5, -3, "Z", "abZf", 3, 1},
        // A lone bold code gets a compensating bold code; the adjacent pair is then cleaned up.
        ReplaceCase{"LoneCodePairCleanedUp", "word", 0, 0, "\x02", "word", 0, 1},
        // A code inserted before a code of the same kind: the compensation keeps the text's style.
        ReplaceCase{"CodeTypedInsideBoldText", "a\x02" "bc\x02" "d", 3, 0, "\x01x", "a\x02" "b\x01x\x01" "c\x02" "d", 6,
                    1},
        // Deleting one code of a pair puts a compensating one at the deletion point.
        ReplaceCase{"DeletingOneCodeOfPair", "a\x02" "bc\x02" "d", 1, 2, "", "a\x02" "c\x02" "d", 2, 1},
        ReplaceCase{"DeletingStyledWordLeavesNoEmptyPair", "a\x02" "bc\x02" "d", 1, 4, "", "ad", 1, 1}),
    [](const auto& Info) { return std::string(Info.param.Name); });

TEST_F(MemoTest, CodesTypedTogetherCancelAgainstTheirCompensation) {
  // Compensation appends 21, 1, 2 after the three codes; every code then meets
  // its partner across codes only, and the clean-up removes all six.
  SetText("ab");
  Replace(*M, 1, 0, "\x02\x01\x15");
  EXPECT_EQ(Esc(Text()), "ab");
}

TEST_F(MemoTest, CompensatingCodesAreNotAddedWithStaticFormatOff) {
  // The same edit as in the LoneCodePairCleanedUp row, which ends as "word" with the caret at 0.
  // With static format off, the code is plain text: it stays, gets no partner, and the caret moves
  // behind it to 1.
  M->setStaticFormat(false);
  SetText("word");
  Replace(*M, 0, 0, "\x02");
  EXPECT_EQ(Esc(Text()), Esc("\x02word"));
  EXPECT_EQ(M->getSelStart(), 1);
}

TEST_F(MemoTest, StyleAfterEditStaysTheSame) {
  // The literals are split because a hex escape takes in all hex digits that follow: "\x02bcd"
  // would be read as one escape. Offset 3 lies between 'b' and 'c', inside the bold span.
  SetText("a\x02" "bcd\x02" "e");
  Replace(*M, 3, 0, "\x02x");  // switches bold off inside the bold span
  // The text after the inserted part is bold again.
  M->setSelStart(M->getSelStart() + 1);
  // GetStyle follows from the codes in front of the caret. The opening code switches bold on, the
  // inserted one off, and the compensating one behind "x" on again, so "cd" keeps the style it had
  // before the edit.
  EXPECT_TRUE(M->getCaretNav()->GetStyle() & kStyleBold) << Esc(Text());
  ExpectSound(*M);
}

// An edit made while trailing blanks are discarded. A blank is dropped only where a paragraph ends
// after the edit: inserting "a  \r\nb \r\nc " into "xy" at 1 strips the first two pieces, but the
// last keeps its blank because 'y' follows it.
struct DiscardCase {
  const char* Name;
  std::string Origin;
  Integer Start, Length;
  std::string Insert;
  std::string Expected;
};
class DiscardTrailing : public MemoTest, public ::testing::WithParamInterface<DiscardCase> {};

TEST_P(DiscardTrailing, RemovesBlanksAtParagraphEnds) {
  const DiscardCase& C = GetParam();
  // The option is joined to those already set, so the rest of the memo's configuration stays as
  // the fixture made it.
  M->setOptions(M->getOptions() | MemoOption(rmoDiscardTrailingSpaces));
  SetText(C.Origin);
  Replace(*M, C.Start, C.Length, C.Insert);
  EXPECT_EQ(Esc(Text()), Esc(C.Expected));
  ExpectSound(*M);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DiscardTrailing,
    ::testing::Values(DiscardCase{"EnterAfterThreeSpaces", "abc   ", 6, 0, "\r\n", "abc\r\n"},
                      DiscardCase{"EnterAfterTabAndSpace", "abc \t", 5, 0, "\r\n", "abc\r\n"},
                      DiscardCase{"PiecesLoseTrailingBlanks", "xy", 1, 0, "a  \r\nb \r\nc ", "xa\r\nb\r\nc y"},
                      DiscardCase{"LastPieceCutAtParagraphEnd", "xy", 2, 0, "a \r\nb  ", "xya\r\nb"},
                      DiscardCase{"BlanksInsideLineKept", "a b", 1, 0, " ", "a  b"}),
    [](const auto& Info) { return std::string(Info.param.Name); });

// Setting the option is enough to clean text that is already loaded: two spaces go from the first
// paragraph and a tab from the last, without any edit.
TEST_F(MemoTest, DiscardTrailingSpacesOptionCleansExistingTextKeepingModifiedFlag) {
  SetText("ab  \r\ncd\t");
  // Cleared just before the option is set, so a true flag at the end could come only from the
  // clean-up.
  M->setModified(false);
  M->setOptions(M->getOptions() | MemoOption(rmoDiscardTrailingSpaces));
  EXPECT_EQ(Text(), "ab\r\ncd");
  EXPECT_FALSE(M->getModified());
}

TEST_F(MemoTest, EmptySelectionWithEmptyTextChangesNothing) {
  SetText("abc");
  int Changes = 0, Before = 0;
  // The handlers are attached after SetText, so loading the text is not counted.
  M->OnChange = [&](TObject*) { ++Changes; };
  M->OnBeforeChange = [&](TObject*, PChar&) { ++Before; };
  M->setSelStart(1);
  M->SetSelTextBuf("");
  M->SetSelTextBuf(nullptr);
  EXPECT_EQ(Changes, 0);
  // OnBeforeChange runs for both calls, "" and nullptr, because the handler could still supply a
  // text. Only afterwards is it clear that nothing changes, so OnChange stays silent and no undo
  // record is made.
  EXPECT_EQ(Before, 2);
  EXPECT_EQ(M->getUndoCount(), 0);
  EXPECT_EQ(Text(), "abc");
}

TEST_F(MemoTest, ChangeFiresOncePerReplacement) {
  SetText("abc");
  int Changes = 0;
  M->OnChange = [&](TObject*) { ++Changes; };
  // This edit deletes a character, inserts text and splits the paragraph, yet these steps must be
  // reported as a single change.
  Replace(*M, 1, 1, "XY\r\nZ");
  EXPECT_EQ(Changes, 1);
}

TEST_F(MemoTest, BeforeChangeMayReplaceTheText) {
  SetText("abc");
  // The handler passes on only a pointer, so the buffer must outlive the handler call; a static
  // array does.
  static char Upper[] = "XYZ";
  M->OnBeforeChange = [&](TObject*, PChar& Txt) { Txt = Upper; };
  Replace(*M, 1, 1, "q");
  EXPECT_EQ(Text(), "aXYZc");
  // The caret follows the substituted text, not the "q" that was passed in: 1 + 3 characters = 4.
  EXPECT_EQ(M->getSelStart(), 4);
}

TEST_F(MemoTest, ParseEventReportsTheChangedRange) {
  SetText("hello world");
  // Both start at -1, which no valid offset equals, so the checks also fail if the event does not
  // fire.
  Integer From = -1, To = -1;
  M->OnParse = [&](TObject*, Integer A, Integer B) { From = A, To = B; };
  Replace(*M, 6, 5, "there");
  EXPECT_EQ(From, 6);
  // The end is exclusive: 6 + 5 inserted characters = 11.
  EXPECT_EQ(To, 11);
}

// Positions fall into three groups. Those up to 5 stay, those inside the deleted range collapse to
// 5, and those from 17 on shift by -12 + 4. Offset 17 itself belongs to the last group, because
// 'f' is the first character that survives: 17 becomes 9. A navigator at 5 stays in front of the
// inserted text.
TEST_F(MemoTest, NavigatorsInsideDeletedRangeEndAtItsStartOthersKeepTheirPlace) {
  SetText("0123456789\r\nabcdefghij\r\nKLMNOPQRST");
  struct Probe {
    Integer Pos;
    Integer Expected;
  };
  // Delete 5 .. 17 (from '5' to 'f') and insert "++\r\n".
  const Probe Probes[] = {{2, 2}, {5, 5}, {8, 5}, {12, 5}, {17, 17 - 12 + 4}, {18, 18 - 12 + 4}, {24, 24 - 12 + 4},
                          {30, 30 - 12 + 4}};
  std::vector<std::unique_ptr<TRiloNavigator>> Navs;
  for (const Probe& P : Probes) {
    Navs.emplace_back(new TRiloNavigator(M.get()));
    Navs.back()->SetPos(P.Pos);
    Navs.back()->GetLineNb();  // resolved caches must be corrected too
  }
  const char Behind = M->getChar(17);
  Replace(*M, 5, 12, "++\r\n");
  for (size_t i = 0; i < Navs.size(); ++i) {
    EXPECT_EQ(Navs[i]->Pos, Probes[i].Expected) << "navigator at " << Probes[i].Pos;
    // Checks the cached offset within the paragraph against one computed afresh. For the navigator
    // moved from 17 to 9, the new paragraph also starts at 9, since "01234++" and its break take 9
    // characters, so the offset is 0.
    EXPECT_EQ(Navs[i]->GetOffset(), Navs[i]->Pos - M->getParsOffset(Navs[i]->GetParNb()));
  }
  // Navs[4] is the probe at 17. It must still stand in front of the same character, read before
  // the edit.
  EXPECT_EQ(Navs[4]->GetText(), Behind);
  ExpectSound(*M);
}

TEST_F(MemoTest, UserStyleBehindTheEditKeepsItsPlace) {
  SetText("aaa bbb ccc");
  // The fifth argument, 7, is the value GetContext later returns for this range. Deleting 4
  // characters in front moves the range from 8 .. 11 to 4 .. 7.
  M->SetDynStyle(8, 11, TFontStyles{TFontStyle::fsBold}, false, 7, 0, -1, -1);
  Replace(*M, 0, 4, "");  // "bbb ccc"
  TRiloNavigator N(M.get());
  N.SetPos(5);  // inside "ccc"
  EXPECT_EQ(N.GetContext(), 7);
  N.SetPos(2);
  EXPECT_EQ(N.GetContext(), 0);
  ExpectSound(*M);
}

TEST_F(MemoTest, TypingBeforeAUserStyleDoesNotTakeItsStyle) {
  SetText("aaa bbb");
  M->SetDynStyle(4, 7, TFontStyles{TFontStyle::fsBold}, false, 9, 0, -1, -1);
  // Inserts exactly where the styled range begins. The new characters must stay outside it, so the
  // range moves from 4 .. 7 to 6 .. 9.
  Replace(*M, 4, 0, "xy");
  TRiloNavigator N(M.get());
  N.SetPos(5);  // inside "xy"
  EXPECT_EQ(N.GetContext(), 0);
  N.SetPos(7);  // inside "bbb"
  EXPECT_EQ(N.GetContext(), 9);
  ExpectSound(*M);
}

TEST_F(MemoTest, DeletingAcrossAUserStyleEndKeepsTheRestUnstyled) {
  SetText("AAAbbb");
  M->SetDynStyle(0, 3, TFontStyles{TFontStyle::fsBold}, false, 3, 0, -1, -1);
  // Removes two styled characters and one unstyled one, so the deletion crosses the end of the
  // style and only the first 'A' keeps it.
  Replace(*M, 1, 3, "");  // "Abb"
  TRiloNavigator N(M.get());
  // GetContext answers for the character in front of the offset: at 1 that is 'A' with context 3,
  // at 2 it is the first 'b' with none.
  N.SetPos(1);
  EXPECT_EQ(N.GetContext(), 3);
  N.SetPos(2);
  EXPECT_EQ(N.GetContext(), 0);
  ExpectSound(*M);
}

TEST_F(MemoTest, ClearAndClearSelection) {
  SetText("abc\r\ndef");
  Select(*M, 1, 5);
  M->ClearSelection();
  EXPECT_EQ(Text(), "aef");
  M->Clear();
  EXPECT_EQ(Text(), "");
  // An empty memo still has one paragraph, never zero.
  EXPECT_EQ(M->GetParCount(), 1);
  ExpectSound(*M);
}

// A column block. Columns and paragraphs count from 0; Col2 is exclusive and Par2 inclusive, so 1,
// 0, 4, 1 removes columns 1 to 3 from the first two paragraphs. Columns are visual: in "a\tbc" the
// tab reaches to column 8, so the block 8 .. 9 takes 'b'. Inserted text goes only into the last
// paragraph of the block.
struct BlockCase {
  const char* Name;
  std::string Origin;
  Integer Col1, Par1, Col2, Par2;
  std::string Insert;
  std::string Expected;
};
class BlockReplace : public MemoTest, public ::testing::WithParamInterface<BlockCase> {};

TEST_P(BlockReplace, DeletesTheColumnsOfEveryParagraph) {
  const BlockCase& C = GetParam();
  // SelectBlock is ignored while word wrap is on, so this must come first.
  M->setWordWrapValue(false);
  SetText(C.Origin);
  M->SelectBlock(C.Col1, C.Par1, C.Col2, C.Par2);
  ASSERT_TRUE(M->getBlockMode());
  M->SetSelTextBuf(C.Insert.c_str());
  EXPECT_EQ(Esc(Text()), Esc(C.Expected));
  // Replacing the block also ends block mode, so the next edit works on an ordinary selection.
  EXPECT_FALSE(M->getBlockMode());
  ExpectSound(*M);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BlockReplace,
    ::testing::Values(BlockCase{"TwoByThree", "abcdef\r\nghijkl\r\nmnopqr", 1, 0, 4, 1, "", "aef\r\ngkl\r\nmnopqr"},
                      BlockCase{"ShortParagraph", "abcdef\r\ngh\r\nijklmn", 2, 0, 5, 2, "", "abf\r\ngh\r\nijn"},
                      BlockCase{"TabExpanded", "a\tbc\r\nabcdefghij", 8, 0, 9, 1, "", "a\tc\r\nabcdefghj"},
                      BlockCase{"TypingReplacesBlock", "abcd\r\nefgh", 1, 0, 3, 1, "X", "ad\r\neXh"}),
    [](const auto& Info) { return std::string(Info.param.Name); });

TEST_F(MemoTest, InsertBlockPadsShortParagraphsAndAppendsMissingOnes) {
  // Every character of the synthetic font is 8 pixels wide, so the caret's x
  // maps to exact character columns.
  M->getFont()->setName("Rilo Test Fixed");
  M->MeasureFontMetrics();
  M->setWordWrapValue(false);
  SetText("abcdef\r\nx");
  M->setSelStart(3);
  // Each row goes in at the caret's column, 3. "x" is padded with two spaces to reach it, the
  // third row needs a new paragraph with three spaces, and the break at the end of the block adds
  // no fourth paragraph.
  M->InsertBlock("12\r\n34\r\n56\r\n");
  EXPECT_EQ(Esc(Text()), Esc("abc12def\r\nx  34\r\n   56"));
  EXPECT_EQ(M->GetParCount(), 3);
  ExpectSound(*M);
}

}  // namespace
