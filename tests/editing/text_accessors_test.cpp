// The memo's small text accessors: characters, the word at the caret,
// paragraphs and replacing a paragraph.
#include <cstring>

#include "MemoFixture.h"
#include "platform/SysUtils.h"

namespace {

// Checks the memo's direct text access: reading characters, words, paragraphs and lines, replacing
// a paragraph, and copying a range with its styles. Positions count from 0 and a break takes two,
// so "ab\r\nc" has c at 4. Replacing a paragraph also affects the caret, so those tests check
// both. The styled copy is a byte string that the tests insert again as it is, rebuild with extra
// codes, or malform.
TEST_F(MemoTest, GetCharReadsBreaksAsCRAndLF) {
  SetText("ab\r\nc");
  const char Expected[] = {'a', 'b', '\r', '\n', 'c'};
  for (Integer i = 0; i < 5; ++i) EXPECT_EQ(M->getChar(i), Expected[i]) << i;
}

struct WordCase {
  const char* Text;
  Integer Caret;
  const char* Word;
};
class CurrentWord : public MemoTest, public ::testing::WithParamInterface<WordCase> {};
TEST_P(CurrentWord, IsTheWordAroundTheCaret) {
  SetText(GetParam().Text);
  M->setSelStart(GetParam().Caret);
  EXPECT_EQ(M->getCurrentWord(), GetParam().Word);
}
// At 5 the caret touches only the end of alpha and at 6 only the start of beta; a word on either
// side is enough. At 2 in "a, b" it stands between comma and blank, so the word is empty.
INSTANTIATE_TEST_SUITE_P(Cases, CurrentWord,
                         ::testing::Values(WordCase{"alpha,beta", 2, "alpha"}, WordCase{"alpha,beta", 5, "alpha"},
                                           WordCase{"alpha,beta", 6, "beta"}, WordCase{"a, b", 2, ""},
                                           WordCase{"x\r\nword", 5, "word"}, WordCase{"", 0, ""}));

TEST_F(MemoTest, ParagraphAccessors) {
  SetText("one\r\n\r\nthree");
  EXPECT_EQ(M->getParagraphs(0), "one");
  EXPECT_EQ(M->getParagraphs(1), "");
  PChar Buf = M->getParsBuf(2);
  EXPECT_STREQ(Buf, "three");
  StrDispose(Buf);
  EXPECT_THROW(M->getParagraphs(3), ERangeError);
  EXPECT_THROW(M->getParsBuf(-1), ERangeError);
}

TEST_F(MemoTest, SetParagraphsKeepsTheCaretInPlace) {
  SetText("aa\r\nbb\r\ncc");
  Select(*M, 9, -1);  // "c" of the last paragraph, caret after it
  M->setParagraphs(0, "AAAA");
  EXPECT_EQ(Text(), "AAAA\r\nbb\r\ncc");
  // Paragraph 0 grew by two characters in front of the selection, so its start moves from 9 to 11
  // and its length stays.
  EXPECT_EQ(M->getSelStart(), 11);
  EXPECT_EQ(M->getSelLength(), -1);
  M->setParagraphs(1, "x\r\ny");  // breaks in the new text split the paragraph
  EXPECT_EQ(Text(), "AAAA\r\nx\r\ny\r\ncc");
  EXPECT_EQ(M->getSelStart(), 13);
  // There are 4 paragraphs by now, so paragraph 4 is added empty and 5 takes the text.
  M->setParagraphs(5, "far");  // missing paragraphs are appended
  EXPECT_EQ(Text(), "AAAA\r\nx\r\ny\r\ncc\r\n\r\nfar");
  ExpectSound(*M);
}

TEST_F(MemoTest, SetParagraphsOfTheCaretParagraphPutsCaretAtItsStart) {
  SetText("aa\r\nbb");
  M->setSelStart(5);
  M->setParagraphs(1, "BBB");
  // Paragraph 1 starts at 4; the caret's old offset inside the replaced text is not kept.
  EXPECT_EQ(M->getSelStart(), 4);
  EXPECT_EQ(Text(), "aa\r\nBBB");
}

TEST_F(MemoTest, LinesBufIsAnOwnedCopy) {
  SetText("ab\r\ncd");
  PChar Buf = M->getLinesBuf(1);
  ASSERT_NE(Buf, nullptr);
  EXPECT_STREQ(Buf, "cd");
  StrDispose(Buf);
  // A missing line gives null here, while getParsBuf throws for a missing paragraph.
  EXPECT_EQ(M->getLinesBuf(5), nullptr);
}

TEST_F(MemoTest, StaticFormatSwitchKeepsCodesAsCharacters) {
  SetText("a\x02" "b\x02" "c");
  M->setStaticFormat(false);
  EXPECT_EQ(Esc(Text()), Esc("a\x02" "b\x02" "c"));
  M->setSelStart(2);
  EXPECT_EQ(M->getCaretNav()->GetStyle(), 0);
  M->setStaticFormat(true);
  M->setSelStart(3);
  EXPECT_TRUE(M->getCaretNav()->GetStyle() & kStyleBold);
}

TEST_F(MemoTest, FreshMemoDefaults) {
  EXPECT_EQ(M->GetParCount(), 1);
  EXPECT_EQ(M->TextLength, 0);
  EXPECT_EQ(M->getOptions(), kDefaultMemoOptions);
  EXPECT_EQ(M->getUndoMaxSpace(), 65536);
  EXPECT_EQ(M->getUndoMaxLevel(), 256);
  EXPECT_EQ(M->getVersion(), "v5.3b");
  EXPECT_EQ(M->getWidth(), 100);
  EXPECT_EQ(M->getHeight(), 60);
  EXPECT_EQ(M->getCursor(), crIBeam);
  EXPECT_TRUE(M->getTabStop());
  EXPECT_EQ(M->getSelStartNav(), M->getCaretNav());
  ExpectSound(*M);
}

}  // namespace

namespace {

TEST_F(MemoTest, DynTextCopyReproducesTextAndStylesAsUserStyles) {
  SetText("plain BOLD rest\r\nsecond");
  M->SetDynStyle(6, 10, TFontStyles{TFontStyle::fsBold}, false, 11, 0, -1, -1);
  const std::string Saved = M->DynText(6, 10);
  M->setSelStart(M->TextLength);
  M->SetDynText(M->TextLength, M->TextLength, Saved);
  EXPECT_EQ(Text(), "plain BOLD rest\r\nsecondBOLD");
  TRiloNavigator N(M.get());
  N.SetPos(M->TextLength - 2);
  EXPECT_EQ(N.GetContext(), 11);
  N.SetPos(M->TextLength - 5);  // inside "second"
  EXPECT_EQ(N.GetContext(), 0);
  ExpectSound(*M);
}

// Style codes that toggle nothing are cleaned out of the inserted text; the
// saved styles still land on the characters they were saved with.
TEST_F(MemoTest, SetDynTextKeepsStylesOnTheirCharactersWhenEmptyCodePairsGo) {
  SetText("plain BOLD rest");
  M->SetDynStyle(6, 10, TFontStyles{TFontStyle::fsBold}, false, 11, 0, -1, -1);
  const std::string Saved = M->DynText(6, 10);
  // The same entries with an empty bold pair in front of the text, and one
  // inside it.
  uint32_t Count = 0;
  std::memcpy(&Count, Saved.data(), 4);
  std::string Edited = Saved.substr(0, 4);
  for (uint32_t k = 0; k < Count; ++k) {
    // An entry is 64 bytes and keeps its position, relative to the start of the saved text, in the
    // last four.
    std::string Entry = Saved.substr(4 + 64 * k, 64);
    uint32_t Rel = 0;
    std::memcpy(&Rel, Entry.data() + 60, 4);
    // The new text has codes at 0, 1, 4 and 5, so B and O move from 0 and 1 to 2 and 3, and L and
    // D from 2 and 3 to 6 and 7.
    Rel += Rel < 2 ? 2 : 4;
    std::memcpy(Entry.data() + 60, &Rel, 4);
    Edited += Entry;
  }
  ASSERT_EQ(Saved.substr(4 + 64 * Count), "BOLD");
  Edited += "\x02\x02" "BO\x02\x02" "LD";
  SetText("x  y");
  M->SetDynText(2, 2, Edited);
  EXPECT_EQ(Text(), "x BOLD y");
  TRiloNavigator N(M.get());
  for (Integer Pos = 0; Pos < M->TextLength; ++Pos) {
    N.SetPos(Pos);
    // Makes the navigator read the style of the character after Pos, so context 11 is expected at
    // 2 and no longer at 6.
    N.RightOfDyn();
    EXPECT_EQ(N.GetContext(), Pos >= 2 && Pos < 6 ? 11 : 0) << Pos;
  }
  ExpectSound(*M);
}

TEST_F(MemoTest, SetDynTextRefusesAMalformedString) {
  SetText("abc");
  // The header announces 5 entries but only three bytes follow. The length 7 is passed because the
  // literal contains zero bytes.
  EXPECT_THROW(M->SetDynText(0, 1, std::string("\x05\0\0\0xyz", 7)), EReadError);
  EXPECT_EQ(Text(), "abc");
  // An empty string leaves even the range from 0 to 1 in place instead of deleting it.
  M->SetDynText(0, 1, "");  // nothing to do
  EXPECT_EQ(Text(), "abc");
}

TEST_F(MemoTest, SelLineMovesTheCaretToALineStart) {
  SetText("one\r\ntwo\r\nthree");
  M->setSelLine(2);
  EXPECT_EQ(M->getSelStart(), 10);
  EXPECT_EQ(M->getSelLine(), 2);
  M->setSelLine(99);  // beyond the text: the last line
  EXPECT_EQ(M->getSelLine(), 2);
}

}  // namespace
