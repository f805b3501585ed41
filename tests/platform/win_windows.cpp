// Window records: creation messages, hierarchy, client areas of the frame
// styles, moving and sizing, destruction.
#include "win_support.h"

using WindowTest = WinTest;

// The three logs are locals and go before TearDown destroys T; their destructor then puts
// DefWindowProc in place of the recording procedure, so no late message reaches a dead log.
TEST_F(WindowTest, CreationSendsCreateSizeMoveAndDestroyRemovesTheWholeTree) {
  TMessageLog Top, Child, Grandchild;
  HWND T = Make(Top, WS_POPUP, 10, 20, 200, 100);
  ASSERT_TRUE(IsWindow(T));
  EXPECT_EQ(Top.Only({WM_CREATE, WM_SIZE, WM_MOVE}), (std::vector<Cardinal>{WM_CREATE, WM_SIZE, WM_MOVE}));
  // The second logged message is the WM_SIZE, straight after WM_CREATE. Its LParam packs the
  // client size, which equals the window size here because plain WS_POPUP has no border or bars.
  EXPECT_EQ(Top.Log[1].LParam, MakeLParam(200, 100));

  HWND C = CreateWindowEx(0, "", WS_CHILD | WS_VISIBLE, 5, 5, 50, 50, T, Child.Proc());
  HWND G = CreateWindowEx(0, "", WS_CHILD | WS_VISIBLE, 1, 1, 10, 10, C, Grandchild.Proc());
  EXPECT_EQ(GetParent(C), T);
  EXPECT_EQ(GetParent(G), C);
  EXPECT_TRUE(IsChild(T, G));
  EXPECT_FALSE(IsChild(G, T));
  EXPECT_EQ(GetTopLevelWindow(G), T);
  EXPECT_EQ(GetChildCount(T), 1);
  EXPECT_EQ(GetChildWindow(T, 0), C);

  // A message posted to a window that goes away never arrives.
  PostMessage(G, WM_USER, 0, 0);
  // Destroying the middle window must take G along, and with it the message still waiting for G.
  // The post has to come before this call to test that.
  EXPECT_TRUE(DestroyWindow(C));
  EXPECT_FALSE(IsWindow(C));
  EXPECT_FALSE(IsWindow(G));
  EXPECT_EQ(Child.Count(WM_DESTROY), 1u);
  EXPECT_EQ(Grandchild.Count(WM_DESTROY), 1u);
  EXPECT_EQ(GetChildCount(T), 0);
  MSG M;
  // The filter is WM_USER to WM_USER, so other messages still waiting for T cannot make this check
  // fail.
  EXPECT_FALSE(PeekMessage(&M, nullptr, WM_USER, WM_USER, PM_REMOVE));
  // A stale handle is refused everywhere.
  EXPECT_FALSE(PostMessage(C, WM_USER, 0, 0));
  EXPECT_EQ(SendMessage(C, WM_USER, 0, 0), 0);
  RECT R;
  EXPECT_FALSE(GetClientRect(C, &R));
}

TEST_F(WindowTest, ChildNeedsALiveParentAndCreateCanRefuse) {
  TMessageLog Log;
  EXPECT_EQ(CreateWindowEx(0, "", WS_CHILD, 0, 0, 10, 10, nullptr, Log.Proc()), nullptr);
  // Set only after the first creation, which must fail for want of a parent and not because of
  // this handler.
  Log.OnMessage = [](HWND, Cardinal M, WPARAM, LPARAM, LRESULT& R) {
    if (M != WM_CREATE) return false;
    // With true returned, the recording procedure passes this -1 on as the answer to WM_CREATE,
    // and the creation must then yield null.
    R = -1;
    return true;
  };
  EXPECT_EQ(CreateWindowEx(0, "", WS_POPUP, 0, 0, 10, 10, nullptr, Log.Proc()), nullptr);
}

// Right and bottom are exclusive. An edge takes 2 pixels a side, a border 1 and a bar 17: with
// both bars and the edge, 100 - 2 - 17 = 81 and 80 - 2 - 17 = 61.
struct FrameCase {
  const char* Name;
  Cardinal Style;
  Cardinal ExStyle;
  TRect Client;  // in window coordinates, from ClientToScreen of (0, 0) and the client size
};

TEST_F(WindowTest, ClientAreaOfBordersAndScrollBars) {
  const FrameCase Cases[] = {
      {"plain", 0, 0, TRect(0, 0, 100, 80)},
      {"border", WS_BORDER, 0, TRect(1, 1, 99, 79)},
      {"client edge", 0, WS_EX_CLIENTEDGE, TRect(2, 2, 98, 78)},
      {"border and edge", WS_BORDER, WS_EX_CLIENTEDGE, TRect(3, 3, 97, 77)},
      {"vertical bar", WS_VSCROLL, 0, TRect(0, 0, 83, 80)},
      {"horizontal bar", WS_HSCROLL, 0, TRect(0, 0, 100, 63)},
      {"both bars and edge", WS_VSCROLL | WS_HSCROLL, WS_EX_CLIENTEDGE, TRect(2, 2, 81, 61)},
  };
  TMessageLog Parent;
  // The parent sits away from the screen's origin, so mixing up parent and screen coordinates
  // shows: the child at (10, 20) must start at (110, 70).
  HWND P = Make(Parent, WS_POPUP | WS_VISIBLE, 100, 50, 300, 300);
  for (const auto& C : Cases) {
    SCOPED_TRACE(C.Name);
    TMessageLog Log;
    HWND W = CreateWindowEx(C.ExStyle, "", WS_CHILD | WS_VISIBLE | C.Style, 10, 20, 100, 80, P, Log.Proc());
    RECT Client, Window;
    ASSERT_TRUE(GetClientRect(W, &Client));
    ASSERT_TRUE(GetWindowRect(W, &Window));
    EXPECT_EQ(Window, TRect(110, 70, 210, 150));
    POINT Origin(0, 0);
    ClientToScreen(W, &Origin);
    // GetClientRect starts at (0, 0), so the client area's place in the window comes from the
    // screen position of its origin less the window's corner.
    EXPECT_EQ(TRect(Origin.X - Window.Left, Origin.Y - Window.Top, Origin.X - Window.Left + Client.Width(),
                    Origin.Y - Window.Top + Client.Height()),
              C.Client);
    POINT Back = Origin;
    ScreenToClient(W, &Back);
    EXPECT_EQ(Back, TPoint(0, 0));
    DestroyWindow(W);
  }
}

TEST_F(WindowTest, SetWindowPosSendsSizeAndMoveOnlyForWhatChanged) {
  TMessageLog Log;
  HWND W = Make(Log, WS_POPUP | WS_VISIBLE, 0, 0, 100, 100);
  // Handles what creation left in the queue, the first paint included, so that the update
  // rectangle and the log afterwards show only what the calls below cause.
  DrainQueue();
  Log.Log.clear();
  SetWindowPos(W, nullptr, 5, 5, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
  RECT R;
  EXPECT_FALSE(GetUpdateRect(W, &R, false));  // moving alone repaints nothing
  EXPECT_EQ(Log.Only({WM_SIZE, WM_MOVE}), (std::vector<Cardinal>{WM_MOVE}));
  Log.Log.clear();
  // The position is still (5, 5) from the call before, so only WM_SIZE may come.
  MoveWindow(W, 5, 5, 120, 90, true);
  EXPECT_EQ(Log.Only({WM_SIZE, WM_MOVE}), (std::vector<Cardinal>{WM_SIZE}));
  GetClientRect(W, &R);
  EXPECT_EQ(R, TRect(0, 0, 120, 90));
  // A new size repaints the whole window.
  EXPECT_TRUE(GetUpdateRect(W, &R, false));
  EXPECT_EQ(R, TRect(0, 0, 120, 90));
  Log.Log.clear();
  MoveWindow(W, 5, 5, 120, 90, true);
  EXPECT_TRUE(Log.Only({WM_SIZE, WM_MOVE}).empty());
}

TEST_F(WindowTest, VisibilityFollowsTheParentsAndPointsFindTheTopmostChild) {
  TMessageLog Top, A, B;
  // T lies at the screen's origin, so child and screen coordinates agree. Ca spans 10 to 110 and
  // Cb 50 to 150, which puts (60, 60) in both.
  HWND T = Make(Top, WS_POPUP | WS_VISIBLE, 0, 0, 200, 200);
  HWND Ca = CreateWindowEx(0, "", WS_CHILD | WS_VISIBLE, 10, 10, 100, 100, T, A.Proc());
  HWND Cb = CreateWindowEx(0, "", WS_CHILD | WS_VISIBLE, 50, 50, 100, 100, T, B.Proc());
  EXPECT_EQ(WindowFromPoint(TPoint(60, 60)), Cb);  // later children lie on top
  EXPECT_EQ(WindowFromPoint(TPoint(20, 20)), Ca);
  EXPECT_EQ(WindowFromPoint(TPoint(5, 5)), T);
  EXPECT_EQ(ChildWindowFromPoint(T, TPoint(60, 60)), Cb);
  // The zeros are ignored because of SWP_NOMOVE and SWP_NOSIZE; only the order of the siblings
  // changes.
  SetWindowPos(Ca, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
  EXPECT_EQ(WindowFromPoint(TPoint(60, 60)), Ca);
  ShowWindow(Ca, SW_HIDE);
  EXPECT_FALSE(IsWindowVisible(Ca));
  EXPECT_EQ(WindowFromPoint(TPoint(60, 60)), Cb);
  ShowWindow(T, SW_HIDE);
  EXPECT_FALSE(IsWindowVisible(Cb));
  EXPECT_EQ(WindowFromPoint(TPoint(60, 60)), nullptr);
  ShowWindow(T, SW_SHOW);
  // Ca is still hidden, so Cb alone lies at the point. The expected null means the search does not
  // fall through to the parent T either.
  EnableWindow(Cb, false);
  EXPECT_EQ(WindowFromPoint(TPoint(60, 60)), nullptr);  // a disabled window takes no input
}

TEST_F(WindowTest, TextAndStylesAreKept) {
  TMessageLog Log;
  HWND W = Make(Log, WS_POPUP | WS_VSCROLL, 0, 0, 50, 50);
  SetWindowText(W, "Caption");
  EXPECT_EQ(GetWindowText(W), "Caption");
  // Room for four characters and the terminating zero; the returned count of 4 leaves the zero
  // out.
  char Buffer[5];
  EXPECT_EQ(SendMessage(W, WM_GETTEXT, sizeof Buffer, reinterpret_cast<LPARAM>(Buffer)), 4);
  EXPECT_STREQ(Buffer, "Capt");
  EXPECT_TRUE(GetWindowLong(W, GWL_STYLE) & WS_VSCROLL);
  SetWindowLong(W, GWL_STYLE, GetWindowLong(W, GWL_STYLE) & ~WS_VSCROLL);
  // SWP_FRAMECHANGED asks for the frame to be worked out again without a move or resize. With the
  // bar gone the client width is the full 50, not 50 - 17 = 33.
  SetWindowPos(W, nullptr, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_FRAMECHANGED);
  RECT R;
  GetClientRect(W, &R);
  EXPECT_EQ(R.Width(), 50);
}
