// Destroying a memo that has a window, the focus, a caret, a highlighter and
// navigators other components made for it.
#include <gtest/gtest.h>

#include "highlight/Highlighter.h"
#include "view/PaintTestSupport.h"

namespace {

TEST(Destruction, AShownFocusedMemoLetsGoOfEverythingItHeld) {
  const int Before = TRiloTextStore::InstanceCount();
  TRiloHighlighter Highlighter(nullptr);
  auto* P = new PaintedMemo(200, 60);
  P->Memo->setHighlighter(&Highlighter);
  P->Memo->SetTextBuf("some text\r\nto select");
  P->Memo->setSelStart(2);
  P->Memo->setSelLength(9);
  P->Picture();
  ASSERT_TRUE(P->Memo->Focused());
  ASSERT_EQ(GetCaretInfo().Owner, P->Memo->getHandle());
  Integer Destroyed = 0;
  auto* Foreign = new TRiloNavigator(P->Memo);  // made by someone else, left to the memo
  Foreign->OnDestroy = [&Destroyed](TObject*) { ++Destroyed; };
  const HWND Handle = P->Memo->getHandle();
  ASSERT_EQ(Highlighter.getMemoCount(), 1);

  delete P->Memo;  // the form stays
  P->Memo = nullptr;
  EXPECT_FALSE(IsWindow(Handle));
  EXPECT_EQ(GetCaretInfo().Owner, nullptr);
  EXPECT_EQ(Destroyed, 1);
  EXPECT_EQ(Highlighter.getMemoCount(), 0);
  EXPECT_EQ(TRiloTextStore::InstanceCount(), Before);
  PumpUntilIdle();  // nothing queued for the memo reaches it any more
  delete P;
}

}  // namespace
