// Undo and redo: merging of typing, grouping, the byte budget, the level
// limit and what OnChange handlers see during an undo.
#include "MemoFixture.h"

namespace {

// Checks the memo's edit history: what one record covers, how undo and redo walk the records, and
// when records are dropped. Type inserts characters one by one, as separate edits that may merge,
// while Replace makes a single edit. Undone records stay in the list for redo, so getUndoCount
// counts both kinds, until a new edit or a limit removes them.
void Type(TRiloMemo& M, const std::string& Chars) {
  for (char c : Chars) M.setSelText(std::string(1, c));
}

TEST_F(MemoTest, TypingMergesIntoOneRecordUndoAndRedoReplayIt) {
  SetText("xy");
  M->setSelStart(1);
  Type(*M, "abc");
  EXPECT_EQ(Text(), "xabcy");
  EXPECT_EQ(M->getUndoCount(), 1);
  // The record spans the three inserted characters, from 1 to 4 in "xabcy".
  EXPECT_EQ(M->getUndoList(0).Start, 1);
  EXPECT_EQ(M->getUndoList(0).Stop, 4);
  M->Undo();
  EXPECT_EQ(Text(), "xy");
  EXPECT_FALSE(M->getCanUndo());
  EXPECT_TRUE(M->getCanRedo());
  M->Redo();
  EXPECT_EQ(Text(), "xabcy");
  EXPECT_TRUE(M->getCanUndo());
  EXPECT_FALSE(M->getCanRedo());
}

TEST_F(MemoTest, MovingTheCaretStartsANewRecord) {
  SetText("");
  Type(*M, "ab");
  M->setSelStart(1);  // as a mouse click would
  Type(*M, "X");
  EXPECT_EQ(Text(), "aXb");
  EXPECT_EQ(M->getUndoCount(), 2);
  M->Undo();
  EXPECT_EQ(Text(), "ab");
  M->Undo();
  EXPECT_EQ(Text(), "");
}

TEST_F(MemoTest, ForceNewSplitsTyping) {
  Type(*M, "ab");
  // Without this call "cd" would join the record of "ab", which ends where it begins.
  M->ForceNewUndo();
  Type(*M, "cd");
  EXPECT_EQ(M->getUndoCount(), 2);
}

TEST_F(MemoTest, NewEditAfterUndoDropsRedoRecords) {
  Type(*M, "ab");
  M->ForceNewUndo();
  Type(*M, "cd");
  M->Undo();
  EXPECT_TRUE(M->getCanRedo());
  Type(*M, "Z");  // continues the typing record that ends at the caret
  EXPECT_FALSE(M->getCanRedo());
  // The record of "cd" is gone and Z has joined that of "ab", so a single undo empties the text.
  EXPECT_EQ(M->getUndoCount(), 1);
  EXPECT_EQ(Text(), "abZ");
  M->Undo();
  EXPECT_EQ(Text(), "");
}

TEST_F(MemoTest, UndoOfEmptyOldTextDeletesAndRedoReinserts) {
  SetText("12345");
  Replace(*M, 2, 0, "ab\r\ncd");
  // Before an undo, a record's Text is what the edit replaced, here nothing. Undoing takes the
  // inserted text out of the memo, so it has to be kept for the redo to put back.
  EXPECT_EQ(M->getUndoList(0).Text, std::string());
  M->Undo();
  EXPECT_EQ(Text(), "12345");
  M->Redo();
  EXPECT_EQ(Text(), "12ab\r\ncd345");
  ExpectSound(*M);
}

TEST_F(MemoTest, UndoRestoresReplacedParagraphs) {
  SetText("one\r\ntwo\r\nthree");
  // Nine characters go: e, a break, two, a break and t. After the undo the caret is therefore at 2
  // + 9 = 11.
  Replace(*M, 2, 9, "X");
  EXPECT_EQ(Text(), "onXhree");
  M->Undo();
  EXPECT_EQ(Text(), "one\r\ntwo\r\nthree");
  EXPECT_EQ(M->GetParCount(), 3);
  // The caret stands after the restored text.
  EXPECT_EQ(M->getSelStart(), 11);
  EXPECT_EQ(M->getSelLength(), 0);
  ExpectSound(*M);
}

TEST_F(MemoTest, GroupedRecordsUndoAndRedoTogether) {
  SetText("abcdef");
  Replace(*M, 1, 2, "");   // move "bc" ...
  Replace(*M, 2, 0, "bc");  // ... to after "d", like a drag-move
  ASSERT_EQ(Text(), "adbcef");
  ASSERT_EQ(M->getUndoCount(), 2);
  // The position of the second edit is valid only after the first, so undo has to run the pair
  // backwards and redo forwards.
  M->GroupWithPreviousUndo();
  M->Undo();
  EXPECT_EQ(Text(), "abcdef");
  EXPECT_FALSE(M->getCanUndo());
  M->Redo();
  EXPECT_EQ(Text(), "adbcef");
  EXPECT_FALSE(M->getCanRedo());
  M->Undo();
  EXPECT_EQ(Text(), "abcdef");
}

TEST_F(MemoTest, OnChangeDuringUndoSeesFinalCanUndoAndCanRedo) {
  Type(*M, "a");
  M->ForceNewUndo();
  Type(*M, "b");
  bool SeenUndo = false, SeenRedo = false;
  int Calls = 0;
  // The handler reads the flags from inside the call, so they must already have their final values
  // when OnChange fires.
  M->OnChange = [&](TObject*) {
    SeenUndo = M->getCanUndo();
    SeenRedo = M->getCanRedo();
    ++Calls;
  };
  M->Undo();  // one record remains
  EXPECT_EQ(Calls, 1);
  EXPECT_TRUE(SeenUndo);
  EXPECT_TRUE(SeenRedo);
  M->Undo();  // nothing remains
  EXPECT_FALSE(SeenUndo);
  EXPECT_TRUE(SeenRedo);
  M->Redo();
  EXPECT_TRUE(SeenUndo);
  EXPECT_TRUE(SeenRedo);
  M->Redo();
  EXPECT_TRUE(SeenUndo);
  EXPECT_FALSE(SeenRedo);
}

TEST_F(MemoTest, ZeroBudgetKeepsNoRecords) {
  M->setUndoMaxSpace(0);
  Type(*M, "abc");
  EXPECT_FALSE(M->getCanUndo());
  EXPECT_EQ(M->getUndoCount(), 0);
}

TEST_F(MemoTest, BudgetDropsOldestRecordsFirst) {
  SetText(std::string(100, 'x'));
  // Each deletion of 10 characters takes 12 + 10 + 1 = 23 bytes.
  M->setUndoMaxSpace(50);
  for (int i = 0; i < 4; ++i) Replace(*M, 0, 10, "");
  // Two records take 46 of the 50 bytes and a third would make 69. The first two deletions can no
  // longer be undone, which leaves 60 + 20 = 80 characters after both undos.
  EXPECT_EQ(M->getUndoCount(), 2);
  M->Undo();
  M->Undo();
  EXPECT_EQ(Text(), std::string(80, 'x'));
  M->setUndoMaxSpace(23);  // the redo records go first
  EXPECT_EQ(M->getUndoCount(), 1);
  EXPECT_TRUE(M->getCanRedo());
  EXPECT_FALSE(M->getCanUndo());
}

TEST_F(MemoTest, UndoMaxLevelKeepsNewestUndoableRecords) {
  for (int i = 0; i < 7; ++i) {
    M->ForceNewUndo();
    Type(*M, std::string(1, char('a' + i)));
  }
  M->Undo();
  M->Undo();  // P = 5 of 7
  // The records of c, d and e stay: the undone f and g go, and so do the oldest, a and b.
  M->setUndoMaxLevel(3);
  EXPECT_EQ(M->getUndoCount(), 3);
  EXPECT_FALSE(M->getCanRedo());
  M->Undo();
  M->Undo();
  M->Undo();
  EXPECT_FALSE(M->getCanUndo());
  EXPECT_EQ(Text(), "ab");
  EXPECT_THROW(M->setUndoMaxLevel(134217728), EListError);
  try {
    M->setUndoMaxLevel(200000000);
  } catch (const EListError& E) {
    EXPECT_STREQ(E.what(), "Undo set too high");
  }
  // A refused limit leaves the old one in force.
  EXPECT_EQ(M->getUndoMaxLevel(), 3);
}

TEST_F(MemoTest, RemoveUndoAndClearUndo) {
  for (int i = 0; i < 3; ++i) {
    M->ForceNewUndo();
    Type(*M, "x");
  }
  M->RemoveUndo(0);
  EXPECT_EQ(M->getUndoCount(), 2);
  EXPECT_THROW(M->RemoveUndo(5), ERangeError);
  M->ClearUndo();
  EXPECT_EQ(M->getUndoCount(), 0);
  EXPECT_FALSE(M->getCanUndo());
}

TEST_F(MemoTest, LoadingTextClearsTheHistory) {
  Type(*M, "abc");
  SetText("new");
  EXPECT_EQ(M->getUndoCount(), 0);
}

}  // namespace

namespace {

TEST_F(MemoTest, UndoAfterCodeCleanupRestoresEveryStep) {
  SetText("ab");
  M->setSelStart(1);
  M->SetBold();  // an empty pair where typing goes on in bold
  ASSERT_EQ(Esc(Text()), Esc("a\x02\x02" "b"));
  M->setSelText("x");
  ASSERT_EQ(Esc(Text()), Esc("a\x02x\x02" "b"));
  // The first record covers the two codes, so they must still be in the text when the second undo
  // removes them.
  M->Undo();
  EXPECT_EQ(Esc(Text()), Esc("a\x02\x02" "b"));  // the pair is not cleaned up by the undo
  M->Undo();
  EXPECT_EQ(Text(), "ab");
  M->Redo();
  M->Redo();
  EXPECT_EQ(Esc(Text()), Esc("a\x02x\x02" "b"));
}

TEST_F(MemoTest, UndoKeepsTrailingBlanksThatWereRemoved) {
  M->setOptions(M->getOptions() | MemoOption(rmoDiscardTrailingSpaces));
  SetText("abc   x");
  // One character is deleted but four go, so the record has to cover the blanks too for the undo
  // to bring back all 7 characters.
  Replace(*M, 6, 1, "");  // deleting the last character takes the blanks before it
  ASSERT_EQ(Text(), "abc");
  M->Undo();
  EXPECT_EQ(Text(), "abc   x");
  M->Redo();
  EXPECT_EQ(Text(), "abc");
}

}  // namespace
