// The caret: its position from the layout, the system caret of a focused
// memo, and the events that report caret moves and style changes.
#include <gtest/gtest.h>

#include <algorithm>

#include "view/ViewTestSupport.h"

namespace {

class TCaretListener : public TComponent {
 public:
  TCaretListener(TRiloMemo* AMemo) : TComponent(nullptr), Memo(AMemo) {}
  void Notification(TComponent* AComponent, TOperation Operation) override {
    if (Operation == TRiloMemo::kListenerNotification) {
      if (Memo->getLastMessage().Msg == RM_CARETMOVED) ++CaretMoves;
      return;
    }
    TComponent::Notification(AComponent, Operation);
  }
  TRiloMemo* Memo;
  Integer CaretMoves = 0;
};

TEST(Caret, PositionFollowsTheLayout) {
  WindowedMemo W(umImmediate, 300, 200);
  W.Memo->SetTextBuf("abc\r\nhello world");
  struct Case {
    Integer Pos;
    Integer X, Y;
  };
  // Left margin 8, 8 pixels a character, 17 a line.
  const Case Cases[] = {{0, 8, 0}, {2, 24, 0}, {3, 32, 0}, {5, 8, 17}, {10, 48, 17}};
  for (const Case& C : Cases) {
    W.Memo->setSelStart(C.Pos);
    W.Memo->UpdateCaret(false);
    EXPECT_EQ(W.Memo->getCaretX(), C.X) << "position " << C.Pos;
    EXPECT_EQ(W.Memo->getCaretY(), C.Y) << "position " << C.Pos;
  }
  // Scrolled down by one line and a half, the caret y moves up with the text.
  W.Memo->setTopOrigin(17 + 8);
  W.Memo->setSelStart(5);
  W.Memo->UpdateCaret(false);
  EXPECT_EQ(W.Memo->getCaretY(), -8);
}

TEST(Caret, AFocusedMemoPlacesTheSystemCaret) {
  WindowedMemo W(umImmediate, 300, 200);
  W.Memo->SetTextBuf("abc\r\nhello world");
  W.Form->Show();
  W.Memo->SetFocus();
  ASSERT_TRUE(W.Memo->Focused());
  W.Memo->setSelStart(7);
  W.Memo->UpdateCaret(true);
  const TCaretInfo Info = GetCaretInfo();
  EXPECT_EQ(Info.Owner, W.Memo->getHandle());
  EXPECT_EQ(Info.Rect.Left, 8 + 2 * 8);
  EXPECT_EQ(Info.Rect.Top, 17);
  EXPECT_EQ(Info.Rect.Height(), 17);
}

TEST(Caret, MovesAndStyleChangesAreReportedOnce) {
  WindowedMemo W(umImmediate, 300, 200);
  W.Memo->SetTextBuf("plain \x02" "bold\x02 plain");
  TCaretListener L(W.Memo);
  W.Memo->getListeners()->Add(&L);
  Integer SelMoves = 0;
  Integer StyleChanges = 0;
  W.Memo->OnSelMove = [&](TObject*) { ++SelMoves; };
  W.Memo->OnStyleChange = [&](TObject*) { ++StyleChanges; };

  W.Memo->setSelStart(2);
  W.Memo->UpdateCaret(false);
  const Integer MovesAfterFirst = SelMoves;
  EXPECT_GE(MovesAfterFirst, 1);
  EXPECT_EQ(L.CaretMoves, SelMoves);

  // The same place again: nothing new to report.
  W.Memo->UpdateCaret(false);
  EXPECT_EQ(SelMoves, MovesAfterFirst);

  // Into the bold word: a move and a style change.
  const Integer StylesBefore = StyleChanges;
  W.Memo->setSelStart(10);
  W.Memo->UpdateCaret(false);
  EXPECT_EQ(SelMoves, MovesAfterFirst + 1);
  EXPECT_EQ(L.CaretMoves, SelMoves);
  EXPECT_EQ(StyleChanges, StylesBefore + 1);
  W.Memo->getListeners()->Remove(&L);
}

TEST(Caret, NothingHappensInsideAnUpdateBracket) {
  WindowedMemo W(umImmediate, 300, 200);
  W.Memo->SetTextBuf("abc\r\ndef");
  W.Memo->setSelStart(0);
  W.Memo->UpdateCaret(false);
  Integer SelMoves = 0;
  W.Memo->OnSelMove = [&](TObject*) { ++SelMoves; };
  W.Memo->BeginUpdateCounter();
  W.Memo->setSelStart(6);
  W.Memo->UpdateCaret(false);
  EXPECT_EQ(SelMoves, 0);
  EXPECT_EQ(W.Memo->getCaretY(), 0);
  W.Memo->EndUpdateCounter();
  EXPECT_EQ(SelMoves, 1);
  EXPECT_EQ(W.Memo->getCaretY(), 17);
}

TEST(Caret, AutomaticCaretWidthFollowsTheLineHeight) {
  WindowedMemo W(umImmediate, 300, 200);
  W.Memo->setCaretWidth(3);
  EXPECT_EQ(W.Memo->getCaretWidth(), 3);
  W.Memo->setCaretWidth(0);
  EXPECT_EQ(W.Memo->getCaretWidth(), 17 / 14 + 1);
  // A font change re-applies the automatic width for the new line height.
  W.Memo->FAutoLineHeight = false;
  W.Memo->FLineHeight = 30;
  W.Memo->Perform(CM_FONTCHANGED, 0, 0);
  EXPECT_EQ(W.Memo->getCaretWidth(), 30 / 14 + 1);
}

}  // namespace
