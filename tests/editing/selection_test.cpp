// The selection API: caret and signed length, reading text, selecting by
// paragraph and column block, the style toggles and CheckIntegrity.
#include <cstring>

#include "MemoFixture.h"
#include "platform/SysUtils.h"

namespace {

// SelStart is the caret and stays fixed while the sign of the length picks the side. From 10, -4
// selects 6 .. 10 and 3 selects 10 .. 13.
TEST_F(MemoTest, NegativeLengthSelectsBackwardsWithCaretAtHigherEnd) {
  SetText("0123456789abcdef");
  M->setSelStart(10);
  M->setSelLength(-4);
  EXPECT_EQ(M->getSelText(), "6789");
  EXPECT_EQ(M->getSelStart(), 10);
  // Compares navigator pointers: the caret has no navigator of its own but is the start or the end
  // navigator, depending on the direction.
  EXPECT_EQ(M->getCaretNav(), M->getSelEndNav());
  M->setSelLength(3);
  EXPECT_EQ(M->getSelText(), "abc");
  EXPECT_EQ(M->getCaretNav(), M->getSelStartNav());
}

// A requested length and what is left of it in a text of 10 characters. The far end is clamped and
// the sign kept: from 2, 100 becomes 8 and -100 becomes -2. At the very end, offset 10, nothing
// can be selected forwards.
struct LengthClamp {
  Integer Start, Length, ExpectedLength;
};
class SelLengthClamp : public MemoTest, public ::testing::WithParamInterface<LengthClamp> {};
TEST_P(SelLengthClamp, KeepsTheFarEndInsideTheText) {
  SetText("abcdefghij");
  M->setSelStart(GetParam().Start);
  M->setSelLength(GetParam().Length);
  EXPECT_EQ(M->getSelLength(), GetParam().ExpectedLength);
}
INSTANTIATE_TEST_SUITE_P(Cases, SelLengthClamp,
                         ::testing::Values(LengthClamp{2, 100, 8}, LengthClamp{2, -100, -2}, LengthClamp{0, 0, 0},
                                           LengthClamp{10, 1, 0}, LengthClamp{5, -5, -5}));

TEST_F(MemoTest, SelStartIsClampedAndEmptiesSelection) {
  SetText("abc");
  Select(*M, 0, 2);
  // The selection made above must vanish even though the requested offset lies outside the text
  // and is clamped to 3.
  M->setSelStart(99);
  EXPECT_EQ(M->getSelStart(), 3);
  EXPECT_EQ(M->getSelLength(), 0);
  M->setSelStart(-5);
  EXPECT_EQ(M->getSelStart(), 0);
}

TEST_F(MemoTest, SelectAll) {
  // Called before any text is set: an empty memo gives an empty selection at 0.
  M->SelectAll();
  EXPECT_EQ(M->getSelStart(), 0);
  EXPECT_EQ(M->getSelLength(), 0);
  SetText("ab\r\ncd");
  M->SelectAll();
  EXPECT_EQ(M->getSelStart(), 6);
  // The length is negative because the caret goes to the end of the text and the selection reaches
  // back to 0.
  EXPECT_EQ(M->getSelLength(), -6);
  EXPECT_EQ(M->getSelText(), "ab\r\ncd");
}

TEST_F(MemoTest, GetSelTextBufCopiesAtMostBufSizeMinusOne) {
  SetText("ab\r\ncd");
  Select(*M, 1, 4);
  char Buf[16];
  // The filler shows how far each call writes: with size 1 only the terminator is stored, and
  // Buf[1] keeps its 'Z'.
  std::memset(Buf, 'Z', sizeof Buf);
  EXPECT_EQ(M->GetSelTextBuf(Buf, 1), 0);
  EXPECT_EQ(Buf[0], 0);
  EXPECT_EQ(Buf[1], 'Z');
  // The size includes the terminator and the result does not, so size 3 yields 2 characters. The
  // cut may fall inside a break, leaving a lone CR.
  EXPECT_EQ(M->GetSelTextBuf(Buf, 3), 2);
  EXPECT_STREQ(Buf, "b\r");
  EXPECT_EQ(M->GetSelTextBuf(Buf, 16), 4);
  EXPECT_STREQ(Buf, "b\r\nc");
}

// A range with an exclusive Stop. Both ends are clamped to the text, so {-3, 2} reads 0 .. 2 and
// {3, 99} reads 3 .. 6.
struct PartCase {
  Integer Start, Stop;
  const char* Expected;
};
class TextPart : public MemoTest, public ::testing::WithParamInterface<PartCase> {};
TEST_P(TextPart, ClampsToTheText) {
  SetText("ab\r\ncd");
  EXPECT_EQ(M->GetTextPart(GetParam().Start, GetParam().Stop), GetParam().Expected);
  PChar Buf = M->GetTextPartBuf(GetParam().Start, GetParam().Stop);
  // The two calls differ for a reversed range: GetTextPart gives an empty string, GetTextPartBuf a
  // null pointer. An empty range such as {4, 4} still yields a buffer, holding just the
  // terminator.
  if (GetParam().Stop < GetParam().Start) {
    EXPECT_EQ(Buf, nullptr);
  } else {
    ASSERT_NE(Buf, nullptr);
    EXPECT_STREQ(Buf, GetParam().Expected);
  }
  // The caller owns the buffer and must release it. The {5, 2} row passes nullptr here.
  StrDispose(Buf);
}
INSTANTIATE_TEST_SUITE_P(Cases, TextPart,
                         ::testing::Values(PartCase{0, 6, "ab\r\ncd"}, PartCase{-3, 2, "ab"}, PartCase{3, 99, "\ncd"},
                                           PartCase{4, 4, ""}, PartCase{5, 2, ""}, PartCase{2, 3, "\r"}));

TEST_F(MemoTest, SelParPutsCaretAtParagraphStart) {
  SetText("ab\r\ncd\r\nef");
  M->setSelPar(1);
  EXPECT_EQ(M->getSelStart(), 4);
  EXPECT_EQ(M->getSelPar(), 1);
  // An index past the end selects the last paragraph, 2, which starts at offset 8: two paragraphs
  // of two characters plus a break each.
  M->setSelPar(50);
  EXPECT_EQ(M->getSelStart(), 8);
  EXPECT_EQ(M->getParsOffset(2), 8);
}

TEST_F(MemoTest, SelColMovesWithinTheLineAndKeepsTheLength) {
  SetText("abcdef\r\nxyz");
  M->setSelStart(1);
  M->setSelCol(4);
  EXPECT_EQ(M->getSelStart(), 4);
  EXPECT_EQ(M->getSelCol(), 4);
  M->setSelLength(2);
  M->setSelCol(99);  // clamped to the line's end; the length cannot go past the text
  EXPECT_EQ(M->getSelStart(), 6);
  // The two characters are now the break itself, 6 .. 8, where before they were "ef". The column
  // is clamped to the line, but the selection may run on past it.
  EXPECT_EQ(M->getSelLength(), 2);
}

// A toggle method, called through a member pointer, and the code it must insert. Codes are decimal
// here: 21 is the \x15 of the string literals.
struct ToggleCase {
  const char* Name;
  void (TRiloMemo::*Toggle)();
  char Code;
};
class StyleToggle : public MemoTest, public ::testing::WithParamInterface<ToggleCase> {};

TEST_P(StyleToggle, WrapsSelectionInCodesAndReselectsIt) {
  SetText("xabcx");
  Select(*M, 1, 3);
  (M.get()->*GetParam().Toggle)();
  const std::string C(1, GetParam().Code);
  EXPECT_EQ(Esc(Text()), Esc("x" + C + "abc" + C + "x"));
  EXPECT_EQ(M->getSelStart(), 1);
  // The new selection takes in both codes, so 3 characters become 5.
  EXPECT_EQ(M->getSelLength(), 5);
  ExpectSound(*M);
}

// The same range 1 .. 6 results as for a forward selection, but the direction survives: the caret
// is at 6 and the length is -5.
TEST_P(StyleToggle, BackwardSelectionKeepsCaretAtTheEnd) {
  SetText("xabcx");
  Select(*M, 4, -3);
  (M.get()->*GetParam().Toggle)();
  EXPECT_EQ(M->getSelStart(), 6);
  EXPECT_EQ(M->getSelLength(), -5);
}

INSTANTIATE_TEST_SUITE_P(Toggles, StyleToggle,
                         ::testing::Values(ToggleCase{"Bold", &TRiloMemo::SetBold, 2},
                                           ToggleCase{"Italic", &TRiloMemo::SetItalic, 1},
                                           ToggleCase{"Underline", &TRiloMemo::SetUnderline, 21},
                                           ToggleCase{"Highlight", &TRiloMemo::SetHighlight, 3},
                                           ToggleCase{"AltFont", &TRiloMemo::SetAltFont, 4}),
                         [](const auto& Info) { return std::string(Info.param.Name); });

TEST_F(MemoTest, BoldTwiceNestsTwoPairsAndCancels) {
  SetText("abc");
  M->SelectAll();
  M->SetBold();
  // The first call leaves its codes selected, so the second wraps them as well and does not remove
  // them.
  M->SetBold();
  EXPECT_EQ(Esc(Text()), Esc("\x02\x02" "abc\x02\x02"));
  M->setSelStart(3);
  // Offset 3 is behind 'a'. Two bold codes lie in front of it, and each one flips the style, so
  // bold is off.
  EXPECT_EQ(M->getCaretNav()->GetStyle() & kStyleBold, 0);
}

TEST_F(MemoTest, ToggleWithoutSelectionLeavesCaretBetweenCodes) {
  SetText("ab");
  M->setSelStart(1);
  M->SetItalic();
  EXPECT_EQ(Esc(Text()), Esc("a\x01\x01" "b"));
  // The empty pair stays in the text, and the caret stands between its codes so that the next
  // typed character is italic.
  EXPECT_EQ(M->getSelStart(), 2);
  M->setSelText("x");
  EXPECT_EQ(Esc(Text()), Esc("a\x01x\x01" "b"));
  M->setSelStart(3);
  EXPECT_TRUE(M->getCaretNav()->GetStyle() & kStyleItalic);
}

TEST_F(MemoTest, TogglesDoNothingWithStaticFormatOff) {
  // Without static format the codes would have no effect as styles, so the toggles must leave the
  // text alone.
  M->setStaticFormat(false);
  SetText("abc");
  M->SelectAll();
  M->SetBold();
  EXPECT_EQ(Text(), "abc");
}

// Word wrap is not switched off here, unlike in the block tests below, so the call must leave both
// the caret and the empty selection as they were.
TEST_F(MemoTest, SelectBlockIsIgnoredWithWordWrap) {
  SetText("abcd\r\nefgh");
  M->setSelStart(1);
  M->SelectBlock(1, 0, 3, 1);
  EXPECT_FALSE(M->getBlockMode());
  EXPECT_EQ(M->getSelStart(), 1);
  EXPECT_EQ(M->getSelLength(), 0);
}

TEST_F(MemoTest, ColumnBlockTextAndRectangle) {
  M->setWordWrapValue(false);
  SetText("abcdef\r\nx\r\nghijkl");
  M->SelectBlock(1, 0, 4, 2);
  ASSERT_TRUE(M->getBlockMode());
  // Every row ends with a break, the last one too. "x" does not reach column 1 and gives an empty
  // row, which keeps the rows of the block aligned.
  EXPECT_EQ(M->getSelText(), "bcd\r\n\r\nhij\r\n");
  EXPECT_EQ(M->SelectedBlockText(), "bcd\r\n\r\nhij\r\n");
  const TRect R = M->GetColumnBlockXY();
  // The rectangle is in columns and lines, not pixels. Right is exclusive like the column range,
  // while Bottom is the last line itself.
  EXPECT_EQ(R.Left, 1);
  EXPECT_EQ(R.Right, 4);
  EXPECT_EQ(R.Top, 0);
  EXPECT_EQ(R.Bottom, 2);
  // The caret is at column 4 of the last paragraph.
  EXPECT_EQ(M->getSelStart(), M->getParsOffset(2) + 4);
  // Setting a length, even 0, leaves block mode, and the rectangle is then empty.
  M->setSelLength(0);
  EXPECT_FALSE(M->getBlockMode());
  EXPECT_EQ(M->GetColumnBlockXY(), TRect());
}

TEST_F(MemoTest, SelectBlockBeyondShortLineCountsVirtualSpaces) {
  M->setWordWrapValue(false);
  SetText("abcdef\r\nxy");
  M->SelectBlock(1, 0, 5, 1);
  // The block ends at column 5 but "xy" has only 2 characters, which leaves 3 columns without
  // text. The caret stays at the real end of the line, and the block text is not padded for them.
  EXPECT_EQ(M->getVirtualSpaces(), 3);
  EXPECT_EQ(M->getSelStart(), M->getParsOffset(1) + 2);
  EXPECT_EQ(M->SelectedBlockText(), "bcde\r\ny\r\n");
}

TEST_F(MemoTest, CheckIntegrityReportsBrokenInvariantsWithVersion) {
  SetText("ab\r\ncd\r\nef");
  EXPECT_NO_THROW(M->CheckIntegrity());
  // One way to damage the memo's bookkeeping, with the exact message expected for it. Repair must
  // undo Break precisely, because all cases share the same memo.
  struct Breakage {
    const char* Message;
    std::function<void(TRiloMemo&)> Break, Repair;
  };
  const Breakage Cases[] = {
      // A line count or a length changed without moving the paragraphs behind.
      {"Error 1v5.3b", [](TRiloMemo& m) { m.GetParPtr(0)->LineCount = 0; },
       [](TRiloMemo& m) { m.GetParPtr(0)->LineCount = 1; }},
      {"Error 2 in v5.3b", [](TRiloMemo& m) { m.GetParPtr(1)->Length += 1; },
       [](TRiloMemo& m) { m.GetParPtr(1)->Length -= 1; }},
      {"Error 3 in v5.3b", [](TRiloMemo& m) { m.GetParPtr(1)->FirstLineInfo.Start = 1; },
       [](TRiloMemo& m) { m.GetParPtr(1)->FirstLineInfo.Start = 0; }},
      {"Error 4 in v5.3b", [](TRiloMemo& m) { m.GetParPtr(0)->FirstLineInfo.Stop += 1; },
       [](TRiloMemo& m) { m.GetParPtr(0)->FirstLineInfo.Stop -= 1; }},
      {"Error 5 in v5.3b", [](TRiloMemo& m) { m.TextLength += 1; }, [](TRiloMemo& m) { m.TextLength -= 1; }},
      {"Error 6 in v5.3b", [](TRiloMemo& m) { m.TotalLines += 1; }, [](TRiloMemo& m) { m.TotalLines -= 1; }},
  };
  for (const Breakage& B : Cases) {
    B.Break(*M);
    try {
      M->CheckIntegrity();
      // Records the failure without leaving the loop, so the repair below still runs.
      ADD_FAILURE() << "no exception for " << B.Message;
    } catch (const Exception& E) {
      EXPECT_STREQ(E.what(), B.Message);
    }
    B.Repair(*M);
    // Shows that the repair was complete, so an error in the next case comes from its own damage.
    EXPECT_NO_THROW(M->CheckIntegrity());
  }
}

TEST_F(MemoTest, CurrentStyleCombinesStaticCodes) {
  SetText("a\x02" "bc");
  // Offset 3 has the bold code in front of it; offset 1 is still before the code, so the style
  // there is plain.
  M->setSelStart(3);
  EXPECT_TRUE(M->getCurrentStyle() & kStyleBold);
  M->setSelStart(1);
  EXPECT_FALSE(M->getCurrentStyle() & kStyleBold);
}

}  // namespace
