// A paragraph index beyond the text pads it with empty paragraphs in one
// replacement, so that a padding that cannot fit is refused at once.
#include "MemoFixture.h"

TEST_F(MemoTest, AFarIndexPadsWithEmptyParagraphsInOneStep) {
  SetText("abc");
  M->getParaStrings()->Put(3, "x");
  EXPECT_EQ(Text(), "abc\r\n\r\n\r\nx");
  ExpectSound(*M);
  M->Undo();
  EXPECT_EQ(Text(), "abc") << "one replacement, so one undo step";
  M->setParagraphs(1, "y");
  EXPECT_EQ(Text(), "abc\r\ny");
}

TEST_F(MemoTest, AnIndexWhosePaddingCannotFitIsRefusedWithNothingChanged) {
  SetText("abc\r\ndef");
  Replace(*M, 1, 0, "typed");
  Select(*M, 2, 3);
  const Integer undo = M->getUndoCount();
  for (Integer index : {MaxInt, MaxInt / 2 + 1, Integer(1) << 30}) {
    try {
      M->getParaStrings()->Put(index, "x");
      ADD_FAILURE() << "index " << index << " accepted";
    } catch (const Exception& e) {
      EXPECT_EQ(e.Message(), "Text too long") << index;
    }
    EXPECT_EQ(Text(), "atypedbc\r\ndef") << index;
    EXPECT_EQ(M->GetParCount(), 2) << index;
    EXPECT_EQ(M->getUndoCount(), undo) << index;
    EXPECT_EQ(M->getSelStart(), 2) << index;
    EXPECT_EQ(M->getSelLength(), 3) << index;
  }
  ExpectSound(*M);
}
