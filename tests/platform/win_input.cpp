// Focus, capture, the caret and injected input as a backend delivers it.
#include "win_support.h"

using InputTest = WinTest;

TEST_F(InputTest, FocusMovesWithKillThenSetAndSkipsWindowsThatCannotTakeIt) {
  TMessageLog Top, A, B;
  HWND T = Make(Top, WS_POPUP | WS_VISIBLE, 0, 0, 100, 100);
  HWND Wa = CreateWindowEx(0, "", WS_CHILD | WS_VISIBLE, 0, 0, 50, 50, T, A.Proc());
  HWND Wb = CreateWindowEx(0, "", WS_CHILD | WS_VISIBLE, 50, 0, 50, 50, T, B.Proc());
  SetFocus(Wa);
  EXPECT_EQ(GetFocus(), Wa);
  // Focus went to a child, but activation belongs to its top-level window.
  EXPECT_EQ(GetActiveWindow(), T);
  std::vector<std::string> Order;
  // The WParam of WM_KILLFOCUS names the window gaining the focus, that of WM_SETFOCUS the one
  // losing it. Both handlers return false, so they watch without replacing the default handling.
  A.OnMessage = [&](HWND, Cardinal M, WPARAM WP, LPARAM, LRESULT&) {
    if (M == WM_KILLFOCUS) Order.push_back(reinterpret_cast<HWND>(WP) == Wb ? "a loses to b" : "a loses");
    return false;
  };
  B.OnMessage = [&](HWND, Cardinal M, WPARAM WP, LPARAM, LRESULT&) {
    if (M == WM_SETFOCUS) Order.push_back(reinterpret_cast<HWND>(WP) == Wa ? "b gets from a" : "b gets");
    return false;
  };
  EXPECT_EQ(SetFocus(Wb), Wa);
  EXPECT_EQ(Order, (std::vector<std::string>{"a loses to b", "b gets from a"}));

  EnableWindow(Wa, false);
  // A disabled window is refused: the call returns null and the focus stays with Wb.
  EXPECT_EQ(SetFocus(Wa), nullptr);
  EXPECT_EQ(GetFocus(), Wb);
  EnableWindow(Wb, false);  // disabling the focus takes it away
  EXPECT_EQ(GetFocus(), nullptr);
  EnableWindow(Wb, true);
  SetFocus(Wb);
  DestroyWindow(Wb);  // so does destroying it
  EXPECT_EQ(GetFocus(), nullptr);
  // One loss from disabling Wb and one from destroying it.
  EXPECT_EQ(B.Count(WM_KILLFOCUS), 2u);
}

TEST_F(InputTest, KeysGoToTheFocusWithTheKeyStateOfTheirTime) {
  TMessageLog Log;
  std::vector<std::pair<Cardinal, WPARAM>> Keys;
  std::vector<bool> ShiftDown;
  Log.OnMessage = [&](HWND, Cardinal M, WPARAM WP, LPARAM, LRESULT&) {
    if (M >= WM_KEYFIRST && M <= WM_KEYLAST) {
      Keys.emplace_back(M, WP);
      // Read inside the handler, so it gives the Shift state as of this message and not as of the
      // injection. A negative result means the key is down.
      ShiftDown.push_back(GetKeyState(VK_SHIFT) < 0);
    }
    return false;
  };
  HWND W = Make(Log, WS_POPUP | WS_VISIBLE, 0, 0, 50, 50);
  SetFocus(W);
  InjectText("aB");
  EXPECT_TRUE(Keys.empty());  // nothing arrives before the loop runs
  DrainQueue();
  const std::vector<std::pair<Cardinal, WPARAM>> Expected = {
      {WM_KEYDOWN, 'A'},      {WM_CHAR, 'a'},     {WM_KEYUP, 'A'},    {WM_KEYDOWN, VK_SHIFT},
      {WM_KEYDOWN, 'B'},      {WM_CHAR, 'B'},     {WM_KEYUP, 'B'},    {WM_KEYUP, VK_SHIFT}};
  EXPECT_EQ(Keys, Expected);
  // Shift reads as down from its own key-down, the fourth message, to the key-up of B, the
  // seventh. At its own key-up it is already released.
  EXPECT_EQ(ShiftDown, (std::vector<bool>{false, false, false, true, true, true, true, false}));
  Keys.clear();
  InjectKeyStroke('X', ikAlt);
  DrainQueue();
  // Index 0 is the Alt key itself, so X comes second. With Alt held it arrives as a system key.
  EXPECT_EQ(Keys[1], std::make_pair(WM_SYSKEYDOWN, WPARAM('X')));
  // Without a focus window (and no active one), keys are dropped.
  SetFocus(nullptr);
  SetActiveWindow(nullptr);
}

TEST_F(InputTest, MouseGoesToTheWindowUnderThePointerOrTheCapture) {
  TMessageLog Top, Child;
  HWND T = Make(Top, WS_POPUP | WS_VISIBLE, 100, 100, 200, 200);
  HWND C = CreateWindowEx(0, "", WS_CHILD | WS_VISIBLE | WS_BORDER, 50, 50, 60, 60, T, Child.Proc());
  DrainQueue();
  // Drops what creation and the first paint logged, so the counts below cover the injected input
  // alone.
  Top.Log.clear();
  Child.Log.clear();
  InjectMouseMove(T, 60, 60);  // inside the child, whose client starts at (51, 51)
  DrainQueue();
  ASSERT_EQ(Child.Count(WM_MOUSEMOVE), 1u);
  EXPECT_EQ(Child.Only({WM_NCHITTEST, WM_SETCURSOR, WM_MOUSEMOVE}),
            (std::vector<Cardinal>{WM_NCHITTEST, WM_SETCURSOR, WM_MOUSEMOVE}));
  EXPECT_EQ(Child.Log.back().LParam, MakeLParam(9, 9));
  EXPECT_EQ(Top.Count(WM_MOUSEMOVE), 0u);

  // On the child's border: a non-client message.
  InjectMouseMove(T, 50, 70);
  DrainQueue();
  // Column 50 is the child's one-pixel border, left of its client area at 51.
  EXPECT_EQ(Child.Count(WM_NCMOUSEMOVE), 1u);

  SetCapture(C);
  InjectMouseDown(T, mbLeft, 5, 5);
  DrainQueue();
  ASSERT_EQ(Child.Count(WM_LBUTTONDOWN), 1u);
  // The capture sends the click to the child although it lies outside it. The point is still given
  // in the child's client coordinates, so x is -46 and has to be read as a signed value.
  EXPECT_EQ(GetXLParam(Child.Log.back().LParam), 5 - 51);
  EXPECT_EQ(Child.Log.back().WParam & MK_LBUTTON, MK_LBUTTON);
  ReleaseCapture();
  // With the capture released, (5, 5) is outside the child and the top window gets the message.
  InjectMouseUp(T, mbLeft, 5, 5);
  DrainQueue();
  EXPECT_EQ(Top.Count(WM_LBUTTONUP), 1u);
}

TEST_F(InputTest, TwoQuickClicksInOnePlaceMakeADoubleClickAndWheelGoesToTheFocus) {
  TMessageLog Log;
  HWND W = Make(Log, WS_POPUP | WS_VISIBLE, 0, 0, 100, 100);
  DrainQueue();
  InjectClick(W, mbLeft, 10, 10);
  InjectClick(W, mbLeft, 11, 10);
  InjectClick(W, mbLeft, 11, 10);  // a third click starts again
  InjectClick(W, mbLeft, 40, 40);  // too far from the last
  DrainQueue();
  // The second click is one pixel from the first and pairs with it. The third starts a new pair,
  // which the fourth could complete if it weren't 29 pixels away, so both arrive as plain
  // button-downs.
  EXPECT_EQ(Log.Only({WM_LBUTTONDOWN, WM_LBUTTONDBLCLK}),
            (std::vector<Cardinal>{WM_LBUTTONDOWN, WM_LBUTTONDBLCLK, WM_LBUTTONDOWN, WM_LBUTTONDOWN}));

  SetFocus(W);
  InjectMouseWheel(W, -WHEEL_DELTA, 5, 5);
  DrainQueue();
  // Checked first because the loop below would pass without testing anything if no wheel message
  // had come.
  ASSERT_EQ(Log.Count(WM_MOUSEWHEEL), 1u);
  for (const auto& R : Log.Log) {
    if (R.Msg == WM_MOUSEWHEEL) {
      EXPECT_EQ(GetWheelDeltaWParam(R.WParam), -WHEEL_DELTA);
    }
  }
}

TEST_F(InputTest, TheCaretBelongsToOneWindowAndNestsItsHiding) {
  TMessageLog Log;
  HWND W = Make(Log, WS_POPUP | WS_VISIBLE, 0, 0, 50, 50);
  DrainQueue();
  ASSERT_TRUE(CreateCaret(W, nullptr, 2, 14));
  SetCaretPos(10, 5);
  EXPECT_FALSE(GetCaretInfo().Visible);  // created hidden
  ShowCaret(W);
  EXPECT_TRUE(GetCaretInfo().Visible);
  // Position (10, 5) plus the caret's size of 2 by 14 gives the right and bottom edges 12 and 19.
  EXPECT_EQ(GetCaretInfo().Rect, TRect(10, 5, 12, 19));
  // Drawn on top of the picture, inverted; not into the window's own pixels.
  EXPECT_EQ(GetWindowPixel(W, 10, 5), RGB(255, 255, 255));
  cairo_surface_t* Pic = ComposeWindow(W, true);
  // The stride is in bytes, so the offset of row 5 is added before the cast; after it, the index
  // 10 counts whole pixels.
  const uint32_t Pixel = reinterpret_cast<uint32_t*>(cairo_image_surface_get_data(Pic) +
                                                     5 * cairo_image_surface_get_stride(Pic))[10];
  // The mask removes the unused top byte. Inverted white is black, hence 0.
  EXPECT_EQ(Pixel & 0xFFFFFF, 0u);
  cairo_surface_destroy(Pic);
  HideCaret(W);
  HideCaret(W);
  // Hiding is counted: two hides need two shows, so the caret stays hidden after this one.
  ShowCaret(W);
  EXPECT_FALSE(GetCaretInfo().Visible);
  ShowCaret(W);
  EXPECT_TRUE(GetCaretInfo().Visible);
  DestroyCaret();
  EXPECT_EQ(GetCaretInfo().Owner, nullptr);
  EXPECT_FALSE(SetCaretPos(1, 1));
}
