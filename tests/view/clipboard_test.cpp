// Cut, copy and paste as a person reaches them: the edit messages and their
// keys, text and column blocks, text from other programs.
#include "platform/controls/Clipbrd.h"
#include "view/UserSupport.h"

namespace {

std::string TextOf(TRiloMemo* M) { return M->GetTextPart(0, M->TextLength); }

}  // namespace

TEST(Clipboard, TheEditMessagesCopyCutAndPaste) {
  TUserMemo U;
  U.Set("abc ^def|");
  SendMessage(U.Handle(), WM_COPY, 0, 0);
  EXPECT_EQ(Clipboard()->getAsText(), "def");
  EXPECT_FALSE(Clipboard()->HasFormat(TRiloMemo::BlockClipboardFormat()));
  U.Set("abc| def");
  SendMessage(U.Handle(), WM_COPY, 0, 0);
  EXPECT_EQ(Clipboard()->getAsText(), "def") << "nothing selected: the clipboard stays";
  SendMessage(U.Handle(), WM_PASTE, 0, 0);
  EXPECT_EQ(U.Marked(), "abcdef| def");
  U.Set("a^bc\r\nde|f");
  SendMessage(U.Handle(), WM_CUT, 0, 0);
  EXPECT_EQ(U.Marked(), "a|f");
  EXPECT_EQ(Clipboard()->getAsText(), "bc\r\nde");
  SendMessage(U.Handle(), WM_PASTE, 0, 0);
  EXPECT_EQ(U.Marked(), "abc\r\nde|f") << "the break splits the paragraph again";
  EXPECT_EQ(U.Memo->GetParCount(), 2);
  SendMessage(U.Handle(), WM_UNDO, 0, 0);
  EXPECT_EQ(U.Marked(), "a|f");
}

TEST(Clipboard, TheKeysOfTheClipboard) {
  struct Case {
    const char* Name;
    const char* From;
    TStroke Key;
    const char* To;
    const char* Clip;
  };
  const Case Cases[] = {
      {"ctrl+c", "a^bc|d", Ctrl('C', 3), "a^bc|d", "bc"},
      {"ctrl+insert", "a^bc|d", K(VK_INSERT, ikControl), "a^bc|d", "bc"},
      {"ctrl+x", "a^bc|d", Ctrl('X', 24), "a|d", "bc"},
      {"shift+delete", "a^bc|d", K(VK_DELETE, ikShift), "a|d", "bc"},
      {"ctrl+v", "a|d", Ctrl('V', 22), "aXY|d", "XY"},
      {"shift+insert", "a|d", K(VK_INSERT, ikShift), "aXY|d", "XY"},
  };
  for (const Case& C : Cases) {
    SCOPED_TRACE(C.Name);
    TUserMemo U;
    U.Set(C.From);
    Clipboard()->setAsText("XY");
    U.Press(C.Key);
    EXPECT_EQ(U.Marked(), C.To);
    EXPECT_EQ(Clipboard()->getAsText(), C.Clip);
  }
}

TEST(Clipboard, APasteIsAnUndoStepOfItsOwn) {
  TUserMemo U;
  U.Set("|");
  Clipboard()->setAsText("XY");
  U.Type("ab");
  U.Press(Ctrl('V', 22));
  U.Type("cd");
  EXPECT_EQ(U.Marked(), "abXYcd|");
  U.Press(Ctrl('Z'));
  EXPECT_EQ(U.Marked(), "abXY|");
  U.Press(Ctrl('Z'));
  EXPECT_EQ(TextOf(U.Memo), "ab");
}

TEST(Clipboard, AColumnBlockTravelsAsABlock) {
  TUserMemo U;
  U.Memo->setWordWrap(false);
  U.Set("abcd\r\nefgh\r\nij");
  U.Drag(U.At(1, 0), {U.At(3, 1)}, ikAlt);
  ASSERT_TRUE(U.Memo->getBlockMode());
  U.Press(Ctrl('C', 3));
  EXPECT_EQ(Clipboard()->getAsText(), "bc\r\nfg\r\n");
  ASSERT_TRUE(Clipboard()->HasFormat(TRiloMemo::BlockClipboardFormat()));
  {
    HGLOBAL Block = Clipboard()->GetAsHandle(TRiloMemo::BlockClipboardFormat());
    ASSERT_NE(Block, nullptr);
    EXPECT_EQ(std::string(static_cast<const char*>(GlobalLock(Block))), "bc\r\nfg\r\n");
    GlobalUnlock(Block);
    GlobalFree(Block);
  }
  // Pasted at a caret, each line goes into the next paragraph at the caret's
  // column; a short paragraph is filled with blanks up to it.
  U.Click(U.At(3, 1));
  U.Press(Ctrl('V', 22));
  EXPECT_EQ(TextOf(U.Memo), "abcd\r\nefgbch\r\nij fg");
  // Paragraphs are added at the end of the text when the block needs them.
  U.Click(U.At(0, 2));
  U.Press(Ctrl('V', 22));
  EXPECT_EQ(TextOf(U.Memo), "abcd\r\nefgbch\r\nbcij fg\r\nfg");
  U.Memo->CheckIntegrity();
  // Cutting a block takes its columns out of every line.
  U.Set("abcd\r\nefgh");
  U.Drag(U.At(1, 0), {U.At(3, 1)}, ikAlt);
  U.Press(Ctrl('X', 24));
  EXPECT_EQ(TextOf(U.Memo), "ad\r\neh");
}

TEST(Clipboard, ABlockPastedInVirtualSpaceKeepsTheCaretColumn) {
  TUserMemo U;
  U.Memo->setWordWrap(false);
  U.Memo->setOptions((kDefaultMemoOptions & ~MemoOption(rmoWrapCaret)) | MemoOption(rmoKeepColumnPos));
  U.Set("ab|\r\ncd");
  U.Press({K(VK_RIGHT), K(VK_RIGHT)});
  ASSERT_EQ(U.Memo->getVirtualSpaces(), 2);
  U.Memo->SelectBlock(0, 0, 2, 1);
  U.Memo->CopyToClipboard();
  U.Set("xy\r\nz");
  U.Press({K(VK_END), K(VK_RIGHT), K(VK_RIGHT)});
  U.Press(Ctrl('V', 22));
  EXPECT_EQ(TextOf(U.Memo), "xy  ab\r\nz   cd");
}

TEST(Clipboard, TextFromAnotherProgramIsPastedAsText) {
  // Only CF_TEXT, no block format: an ordinary paste, breaks split paragraphs.
  TUserMemo U;
  U.Memo->setWordWrap(false);
  U.Set("abcd\r\nefgh");
  U.Drag(U.At(1, 0), {U.At(3, 1)}, ikAlt);
  U.Press(Ctrl('C', 3));
  Clipboard()->setAsText("one\r\ntwo");
  U.Set("ab|cd");
  U.Press(Ctrl('V', 22));
  EXPECT_EQ(U.Marked(), "abone\r\ntwo|cd");
  EXPECT_EQ(U.Memo->GetParCount(), 2);
  Clipboard()->Clear();
  U.Press(Ctrl('V', 22));
  EXPECT_EQ(U.Marked(), "abone\r\ntwo|cd") << "an empty clipboard pastes nothing";
}
