// The clipboard: opening rules, blocks by format, registered names, and the
// TClipboard object over it.
#include <cstring>

#include "platform/Exceptions.h"
#include "platform/controls/Clipbrd.h"
#include "win_support.h"

namespace {

// The block holds exactly the given bytes, with no terminator added: "abc" makes three. A caller
// that needs the zero passes it with an explicit length. The caller owns the handle until
// SetClipboardData accepts it.
HGLOBAL Block(const std::string& Bytes) {
  HGLOBAL H = GlobalAlloc(GHND, Bytes.size());
  std::memcpy(GlobalLock(H), Bytes.data(), Bytes.size());
  GlobalUnlock(H);
  return H;
}

}  // namespace

TEST(ClipboardTest, OnlyTheOpenerWritesAndOnlyAfterEmptying) {
  ASSERT_TRUE(OpenClipboard(nullptr));
  HGLOBAL Early = Block("x");
  EXPECT_EQ(SetClipboardData(CF_TEXT, Early), nullptr);  // not emptied yet
  // A refused handle still belongs to the caller. The ones accepted below pass to the clipboard
  // and are not freed here.
  GlobalFree(Early);
  ASSERT_TRUE(EmptyClipboard());
  EXPECT_EQ(CountClipboardFormats(), 0);
  const Cardinal Block1 = RegisterClipboardFormat("Borland IDE Block Type");
  ASSERT_NE(SetClipboardData(CF_TEXT, Block("abc")), nullptr);
  ASSERT_NE(SetClipboardData(Block1, Block("\x02")), nullptr);
  ASSERT_NE(SetClipboardData(CF_TEXT, Block(std::string("def\0", 4))), nullptr);  // replaces the first
  EXPECT_EQ(CountClipboardFormats(), 2);
  EXPECT_EQ(EnumClipboardFormats(0), CF_TEXT);
  // Replacing the text kept its place ahead of the registered format. Enumeration starts from 0
  // and reports its end with 0.
  EXPECT_EQ(EnumClipboardFormats(CF_TEXT), Block1);
  EXPECT_EQ(EnumClipboardFormats(Block1), 0u);
  EXPECT_TRUE(CloseClipboard());

  // Someone else cannot open it while it is open.
  TMessageLog Log;
  HWND W = CreateWindowEx(0, "", WS_POPUP, 0, 0, 10, 10, nullptr, Log.Proc());
  ASSERT_TRUE(OpenClipboard(W));
  EXPECT_FALSE(OpenClipboard(nullptr));
  EXPECT_EQ(GetClipboardData(CF_UNICODETEXT), nullptr);
  HGLOBAL Text = GetClipboardData(CF_TEXT);
  ASSERT_NE(Text, nullptr);
  EXPECT_STREQ(static_cast<const char*>(GlobalLock(Text)), "def");
  GlobalUnlock(Text);
  CloseClipboard();
  EXPECT_EQ(GetClipboardData(CF_TEXT), nullptr);  // closed: nothing to read
  EXPECT_TRUE(IsClipboardFormatAvailable(Block1));
  DestroyWindow(W);
}

TEST(ClipboardTest, FormatNamesRegisterOnceWithoutCase) {
  const Cardinal A = RegisterClipboardFormat("Rich Text Format");
  EXPECT_GE(A, 0xC000u);
  EXPECT_EQ(RegisterClipboardFormat("rich text format"), A);
  EXPECT_NE(RegisterClipboardFormat("HTML Format"), A);
  // The spelling of the first registration is kept, though the lookup ignores case.
  EXPECT_EQ(GetClipboardFormatName(A), "Rich Text Format");
  EXPECT_EQ(RegisterClipboardFormat(""), 0u);
  EXPECT_EQ(GetClipboardFormatName(CF_TEXT), "");
}

TEST(ClipboardTest, TheClipboardObjectSetsFormatsTogether) {
  TClipboard* C = Clipboard();
  C->setAsText("first");
  EXPECT_EQ(C->getAsText(), "first");
  const Cardinal Extra = RegisterClipboardFormat("Rilo Test Format");
  C->Open();
  C->setAsText("line\r\nnext");
  // Setting the text emptied the clipboard once for this Open, so adding a second format doesn't
  // clear it again.
  C->SetAsHandle(Extra, Block("E"));  // same Open: the text stays
  C->Close();
  EXPECT_TRUE(C->HasFormat(CF_TEXT));
  EXPECT_TRUE(C->HasFormat(Extra));
  char Small[5];
  // Five bytes leave room for four characters and the terminator, so "line\r\nnext" is cut to
  // "line" and the result counts the characters without the zero.
  EXPECT_EQ(C->GetTextBuf(Small, sizeof Small), 4);
  EXPECT_STREQ(Small, "line");
  HGLOBAL Copy = C->GetAsHandle(Extra);
  ASSERT_NE(Copy, nullptr);
  EXPECT_EQ(GlobalSize(Copy), 1u);
  // GetAsHandle hands out a copy, which the caller has to free.
  GlobalFree(Copy);
  C->setAsText("alone");  // a new Open: the other format goes
  EXPECT_FALSE(C->HasFormat(Extra));
  C->Clear();
  EXPECT_FALSE(C->HasFormat(CF_TEXT));
  EXPECT_EQ(C->getAsText(), "");
  // The address merely serves as a different opener, so C finds the clipboard taken.
  ASSERT_TRUE(OpenClipboard(reinterpret_cast<HWND>(&Small)));
  EXPECT_THROW(C->Open(), Exception);
  CloseClipboard();
}

TEST(ClipboardTest, GlobalBlocksRefuseStaleHandles) {
  HGLOBAL H = GlobalAlloc(GHND, 8);
  ASSERT_NE(H, nullptr);
  EXPECT_EQ(GlobalSize(H), 8u);
  EXPECT_EQ(static_cast<Byte*>(GlobalLock(H))[7], 0);
  GlobalUnlock(H);
  // GlobalFree returns null on success and the handle itself on failure, which is what the second
  // call below gets.
  EXPECT_EQ(GlobalFree(H), nullptr);
  EXPECT_EQ(GlobalLock(H), nullptr);
  EXPECT_EQ(GlobalSize(H), 0u);
  EXPECT_EQ(GlobalFree(H), H);
}
