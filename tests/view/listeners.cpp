// Listener components see every message of the memo, before the memo handles
// it, and CM_TEXTCHANGED after every change of the text.
#include <gtest/gtest.h>

#include <algorithm>

#include "view/ViewTestSupport.h"

namespace {

// Records what the memo's last-message field held when it was told, and the
// memo's line height at that moment (to see whether the memo had handled it).
class TRecordingListener : public TComponent {
 public:
  TRecordingListener(TRiloMemo* AMemo) : TComponent(nullptr), Memo(AMemo) {}
  void Notification(TComponent* AComponent, TOperation Operation) override {
    // The operation only says that a message came; the message itself is read from the memo's
    // last-message field and copied now, before a later message replaces it.
    if (Operation == TRiloMemo::kListenerNotification) {
      Seen.push_back(Memo->getLastMessage().Msg);
      WParams.push_back(Memo->getLastMessage().WParam);
      LineHeights.push_back(Memo->getLineHeight());
      Senders.push_back(AComponent);
      return;
    }
    TComponent::Notification(AComponent, Operation);
  }
  Integer CountOf(Cardinal Msg) const { return static_cast<Integer>(std::count(Seen.begin(), Seen.end(), Msg)); }

  TRiloMemo* Memo;
  // One notification adds one entry to each of the four vectors, so an index describes one message
  // until a vector is cleared on its own.
  std::vector<Cardinal> Seen;
  std::vector<WPARAM> WParams;
  std::vector<Integer> LineHeights;
  std::vector<TComponent*> Senders;
};

TEST(Listeners, SeeEveryMessageInOrderWithTheMemoAsSender) {
  WindowedMemo W(umImmediate);
  TRecordingListener L(W.Memo);
  W.Memo->getListeners()->Add(&L);
  const Cardinal Msgs[] = {WM_USER + 77, CM_FONTCHANGED, WM_NULL, WM_USER + 78};
  // WParam is the message number plus one, so WM_NULL goes with 1 and a value taken from a
  // different message would show.
  for (Cardinal Msg : Msgs) W.Memo->Perform(Msg, Msg + 1, 0);
  ASSERT_EQ(L.Seen.size(), 4u);
  for (size_t i = 0; i < 4; ++i) {
    EXPECT_EQ(L.Seen[i], Msgs[i]);
    EXPECT_EQ(L.WParams[i], Msgs[i] + 1);
    EXPECT_EQ(L.Senders[i], W.Memo);
  }
  // Messages that come through the window (posted and dispatched) count too.
  L.Seen.clear();
  // PostMessage only queues the message; pumping dispatches it. CountOf replaces the size check
  // because pumping may deliver other messages too.
  PostMessage(W.Memo->getHandle(), WM_USER + 79, 0, 0);
  PumpUntilIdle();
  EXPECT_EQ(L.CountOf(WM_USER + 79), 1);
  // L is declared after W and destroyed before it, so it must leave the list first or the list
  // would keep a pointer to a dead object.
  W.Memo->getListeners()->Remove(&L);
}

TEST(Listeners, AreToldBeforeTheMemoHandlesTheMessage) {
  WindowedMemo W(umImmediate);
  TRecordingListener L(W.Memo);
  W.Memo->getListeners()->Add(&L);
  ASSERT_EQ(W.Memo->getLineHeight(), 17);
  W.Memo->FAutoLineHeight = false;
  // The font gives 17, so 30 marks the state before the message is handled: the listener must read
  // 30, and 17 is back once Perform returns.
  W.Memo->FLineHeight = 30;
  W.Memo->FAutoLineHeight = true;
  W.Memo->Perform(CM_FONTCHANGED, 0, 0);
  ASSERT_EQ(L.Seen.size(), 1u);
  EXPECT_EQ(L.LineHeights[0], 30) << "the listener ran after the memo measured the font";
  EXPECT_EQ(W.Memo->getLineHeight(), 17);
  W.Memo->getListeners()->Remove(&L);
}

TEST(Listeners, NilEntriesAreDroppedWhenMet) {
  WindowedMemo W(umImmediate);
  TRecordingListener L(W.Memo);
  TList* List = W.Memo->getListeners();
  // Nil stands on both sides of the listener: dropping index 0 moves L into its place, and L must
  // still be told exactly once.
  List->Add(nullptr);
  List->Add(&L);
  List->Add(nullptr);
  W.Memo->Perform(WM_USER + 90, 0, 0);
  EXPECT_EQ(List->Count(), 1);
  EXPECT_EQ(List->Get(0), &L);
  EXPECT_EQ(L.CountOf(WM_USER + 90), 1);
  List->Remove(&L);
}

TEST(Listeners, GetTextChangedAfterEveryChangeBeforeOnChange) {
  for (bool Windowed : {true, false}) {
    WindowedMemo W(umImmediate);
    ProbeMemo Plain(nullptr);
    TRiloMemo* Memo = Windowed ? static_cast<TRiloMemo*>(W.Memo) : &Plain;
    TRecordingListener L(Memo);
    Memo->getListeners()->Add(&L);
    std::vector<Integer> TextChangedAtOnChange;
    // The count is taken inside OnChange: 1, 2, 3 shows that the listener was told first each
    // time, where the opposite order would give 0, 1, 2.
    Memo->OnChange = [&](TObject*) { TextChangedAtOnChange.push_back(L.CountOf(CM_TEXTCHANGED)); };

    Memo->setSelText("abc");
    Memo->setSelStart(1);
    Memo->setSelText("\r\n");
    // Moving the caret and the selection between the edits changes no text and must not add to the
    // three messages.
    Memo->setSelStart(0);
    Memo->setSelLength(2);
    Memo->setSelText("");
    EXPECT_EQ(L.CountOf(CM_TEXTCHANGED), 3) << (Windowed ? "windowed" : "no window");
    EXPECT_EQ(TextChangedAtOnChange, (std::vector<Integer>{1, 2, 3})) << (Windowed ? "windowed" : "no window");
    Memo->getListeners()->Remove(&L);
  }
}

// A memo that records every message its window procedure gets.
class TRecordingMemo : public ProbeMemo {
 public:
  using ProbeMemo::ProbeMemo;
  void WndProc(TMessage& Message) override {
    Seen.push_back(Message.Msg);
    ProbeMemo::WndProc(Message);
  }
  std::vector<Cardinal> Seen;
};

TEST(Listeners, WithoutListenersTheMemoSendsItselfNoTextChangedButOnChangeFires) {
  TRecordingMemo Memo(nullptr);
  Integer Changes = 0;
  Memo.OnChange = [&](TObject*) { ++Changes; };
  Memo.setSelText("x");
  EXPECT_EQ(Changes, 1);
  EXPECT_EQ(std::count(Memo.Seen.begin(), Memo.Seen.end(), CM_TEXTCHANGED), 0);
  TRecordingListener L(&Memo);
  Memo.getListeners()->Add(&L);
  // With a listener in the list the same kind of edit sends one CM_TEXTCHANGED through WndProc,
  // while OnChange fires either way.
  Memo.setSelText("y");
  EXPECT_EQ(Changes, 2);
  EXPECT_EQ(std::count(Memo.Seen.begin(), Memo.Seen.end(), CM_TEXTCHANGED), 1);
  Memo.getListeners()->Remove(&L);
}

}  // namespace
