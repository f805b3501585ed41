// The message queue: order of posted, sent and paint messages, filters,
// WM_QUIT, and the application's loop draining it.
#include <stdexcept>

#include "platform/Forms.h"
#include "win_support.h"

using MessageTest = WinTest;

TEST_F(MessageTest, SentMessagesRunAtOncePostedOnesInOrderPaintLast) {
  TMessageLog Log;
  HWND W = Make(Log, WS_POPUP | WS_VISIBLE, 0, 0, 40, 40);
  DrainQueue();
  Log.Log.clear();
  // The invalid area is not a queue entry: the queue length below counts the two posted messages
  // and leaves the pending paint out.
  InvalidateRect(W, nullptr, false);
  PostMessage(W, WM_USER + 1, 1, 0);
  PostMessage(W, WM_USER + 2, 2, 0);
  EXPECT_EQ(SendMessage(W, WM_USER + 3, 0, 0), 0);
  ASSERT_EQ(Log.Log.size(), 1u);  // only the sent one so far
  EXPECT_EQ(GetQueueLength(), 2);
  DrainQueue();
  EXPECT_EQ(Log.Only({WM_USER + 1, WM_USER + 2, WM_USER + 3, WM_PAINT}),
            (std::vector<Cardinal>{WM_USER + 3, WM_USER + 1, WM_USER + 2, WM_PAINT}));
}

TEST_F(MessageTest, PeekFiltersByWindowAndRangeAndCanLeaveTheMessage) {
  TMessageLog A, B;
  HWND Wa = Make(A, WS_POPUP, 0, 0, 10, 10);
  HWND Wb = Make(B, WS_POPUP, 0, 0, 10, 10);
  DrainQueue();
  PostMessage(Wa, WM_USER, 0, 0);
  PostMessage(Wb, WM_USER + 5, 0, 0);
  PostMessage(nullptr, WM_USER + 9, 7, 0);  // a thread message
  MSG M;
  // The window filter passes over the older message for Wa, and PM_NOREMOVE leaves all three in
  // the queue.
  ASSERT_TRUE(PeekMessage(&M, Wb, 0, 0, PM_NOREMOVE));
  EXPECT_EQ(M.message, WM_USER + 5);
  EXPECT_EQ(GetQueueLength(), 3);
  ASSERT_TRUE(PeekMessage(&M, nullptr, WM_USER + 9, WM_USER + 9, PM_REMOVE));
  EXPECT_EQ(M.hwnd, nullptr);
  EXPECT_EQ(M.wParam, 7u);
  // What remains is WM_USER and WM_USER + 5, one just below the range and one just above it.
  EXPECT_FALSE(PeekMessage(&M, nullptr, WM_USER + 1, WM_USER + 4, PM_REMOVE));
  ASSERT_TRUE(PeekMessage(&M, nullptr, 0, 0, PM_REMOVE));
  EXPECT_EQ(M.hwnd, Wa);
}

TEST_F(MessageTest, GetMessageEndsOnQuitAndDoesNotHangWhenIdle) {
  PostQuitMessage(3);
  MSG M;
  // Zero reports the quit, with the exit code in wParam.
  EXPECT_EQ(GetMessage(&M, nullptr, 0, 0), 0);
  EXPECT_EQ(M.wParam, 3u);
  // Headless and empty: nothing can arrive.
  EXPECT_EQ(GetMessage(&M, nullptr, 0, 0), -1);
}

// A handler that posts itself again until it ran Rounds times.
TEST_F(MessageTest, ProcessMessagesDrainsWhatHandlersPostMeanwhile) {
  TMessageLog Log;
  int Runs = 0;
  std::vector<int> Order;
  Log.OnMessage = [&](HWND W, Cardinal M, WPARAM WP, LPARAM, LRESULT&) {
    if (M == WM_USER + 1) {
      ++Runs;
      Order.push_back(static_cast<int>(WP));
      // The new message goes behind those already waiting. While 0 is handled, 1 is still queued,
      // so 10 comes after it; then each run posts the next until the fifth posts none.
      if (Runs < 5) PostMessage(W, WM_USER + 1, WP + 10, 0);
      return true;
    }
    if (M == WM_USER + 2) {
      Order.push_back(static_cast<int>(WP));
      return true;
    }
    return false;
  };
  HWND W = Make(Log, WS_POPUP, 0, 0, 10, 10);
  PostMessage(W, WM_USER + 1, 0, 0);
  PostMessage(W, WM_USER + 2, 1, 0);
  Application->ProcessMessages();
  EXPECT_EQ(Runs, 5);
  EXPECT_EQ(GetQueueLength(), 0);
  // What was posted before a handler re-posted comes first.
  EXPECT_EQ(Order, (std::vector<int>{0, 1, 10, 20, 30, 40}));
}

TEST_F(MessageTest, ProcessMessagesInsideAHandlerHandlesTheRest) {
  TMessageLog Log;
  std::vector<Cardinal> Seen;
  Log.OnMessage = [&](HWND, Cardinal M, WPARAM, LPARAM, LRESULT&) {
    if (M < WM_USER) return false;
    Seen.push_back(M);
    // The inner call takes the two waiting messages before this handler returns. The outer loop
    // then finds the queue empty, so each message is seen once.
    if (M == WM_USER) Application->ProcessMessages();
    return true;
  };
  HWND W = Make(Log, WS_POPUP, 0, 0, 10, 10);
  PostMessage(W, WM_USER, 0, 0);
  PostMessage(W, WM_USER + 1, 0, 0);
  PostMessage(W, WM_USER + 2, 0, 0);
  Application->ProcessMessages();
  EXPECT_EQ(Seen, (std::vector<Cardinal>{WM_USER, WM_USER + 1, WM_USER + 2}));
}

TEST_F(MessageTest, TerminateIsSeenByTheLoopAndExceptionsGoToOnException) {
  TMessageLog Log;
  Log.OnMessage = [&](HWND, Cardinal M, WPARAM, LPARAM, LRESULT&) -> bool {
    if (M == WM_USER) throw std::runtime_error("boom");
    return false;
  };
  HWND W = Make(Log, WS_POPUP, 0, 0, 10, 10);
  PostMessage(W, WM_USER, 0, 0);
  // With no OnException set, the handler's exception leaves ProcessMessages and reaches the
  // caller.
  EXPECT_THROW(Application->ProcessMessages(), std::runtime_error);

  std::string Caught;
  Application->OnException = [&](TObject*, const std::exception& E) { Caught = E.what(); };
  PostMessage(W, WM_USER, 0, 0);
  PostMessage(W, WM_USER + 1, 0, 0);
  Application->ProcessMessages();
  // The lambda refers to a local of this test, while Application lives on after it.
  Application->OnException = nullptr;
  EXPECT_EQ(Caught, "boom");
  EXPECT_EQ(Log.Count(WM_USER + 1), 1u);  // the loop went on

  Application->Terminate();
  // Terminate doesn't raise the flag at once; it is set when the loop next runs.
  EXPECT_FALSE(Application->getTerminated());
  Application->ProcessMessages();
  EXPECT_TRUE(Application->getTerminated());
  // Application is shared, so a flag left set would carry over into later tests.
  Application->ResetTerminated();
}

TEST_F(MessageTest, APaintHandlerThatDoesNotPaintIsNotAskedForever) {
  TMessageLog Log;
  // Claims WM_PAINT as handled without calling BeginPaint, so the handler itself doesn't validate
  // the window. If the area stayed invalid, DrainQueue would keep getting paint messages; one
  // request and an empty update region show that it doesn't.
  Log.OnMessage = [](HWND, Cardinal M, WPARAM, LPARAM, LRESULT&) { return M == WM_PAINT; };
  HWND W = Make(Log, WS_POPUP | WS_VISIBLE, 0, 0, 10, 10);
  DrainQueue();
  EXPECT_EQ(Log.Count(WM_PAINT), 1u);
  RECT R;
  EXPECT_FALSE(GetUpdateRect(W, &R, false));
}
