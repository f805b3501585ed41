// The standard scroll bars: state rules, showing and hiding with the range,
// and the mouse on the arrows, the track and the thumb.
#include <filesystem>

#include "win_support.h"

using ScrollBarTest = WinTest;

struct ScrollCase {
  const char* Name;
  SCROLLINFO Set;
  bool Shown;
  Integer Pos;  // after clamping
};

SCROLLINFO Info(Cardinal Mask, Integer Min, Integer Max, Cardinal Page, Integer Pos) {
  SCROLLINFO I;
  I.fMask = Mask;
  I.nMin = Min;
  I.nMax = Max;
  I.nPage = Page;
  I.nPos = Pos;
  return I;
}

TEST_F(ScrollBarTest, RangeAndPageDecideVisibilityAndClampThePosition) {
  const ScrollCase Cases[] = {
      {"page smaller than range", Info(SIF_ALL, 0, 99, 10, 50), true, 50},
      {"position clamped to max - page + 1", Info(SIF_ALL, 0, 99, 10, 95), true, 90},
      {"position below min", Info(SIF_ALL, 10, 20, 0, 5), true, 10},
      {"page covers the range", Info(SIF_ALL, 0, 9, 10, 3), false, 0},
      {"page one short of covering", Info(SIF_ALL, 0, 10, 10, 3), true, 1},
      {"empty range", Info(SIF_ALL, 5, 5, 0, 5), false, 5},
      {"kept shown when asked", Info(SIF_ALL | SIF_DISABLENOSCROLL, 0, 9, 10, 0), true, 0},
  };
  for (const auto& C : Cases) {
    SCOPED_TRACE(C.Name);
    TMessageLog Log;
    HWND W = CreateWindowEx(0, "", WS_POPUP | WS_VISIBLE | WS_VSCROLL, 0, 0, 100, 100, nullptr, Log.Proc());
    SetScrollInfo(W, SB_VERT, &C.Set, true);
    EXPECT_EQ((GetWindowLong(W, GWL_STYLE) & WS_VSCROLL) != 0, C.Shown);
    RECT R;
    GetClientRect(W, &R);
    EXPECT_EQ(R.Width(), C.Shown ? 83 : 100);
    EXPECT_EQ(GetScrollPos(W, SB_VERT), C.Pos);
    SCROLLINFO Back;
    Back.fMask = SIF_ALL;
    GetScrollInfo(W, SB_VERT, &Back);
    EXPECT_EQ(Back.nMin, C.Set.nMin);
    EXPECT_EQ(Back.nPos, C.Pos);
    DestroyWindow(W);
  }
}

TEST_F(ScrollBarTest, ABarAppearingOrVanishingResizesTheClientArea) {
  TMessageLog Log;
  HWND W = Make(Log, WS_POPUP | WS_VISIBLE, 0, 0, 100, 80);
  DrainQueue();
  Log.Log.clear();
  SCROLLINFO I = Info(SIF_RANGE | SIF_PAGE, 0, 50, 10, 0);
  SetScrollInfo(W, SB_HORZ, &I, true);  // a range that scrolls shows the bar
  ASSERT_EQ(Log.Count(WM_SIZE), 1u);
  EXPECT_EQ(Log.Log.back().Msg, WM_SIZE);
  EXPECT_EQ(Log.Log.back().LParam, MakeLParam(100, 63));
  RECT U;
  EXPECT_TRUE(GetUpdateRect(W, &U, false));
  EXPECT_EQ(U, TRect(0, 0, 100, 63));
  I = Info(SIF_PAGE, 0, 0, 51, 0);
  SetScrollInfo(W, SB_HORZ, &I, true);
  EXPECT_EQ(Log.Count(WM_SIZE), 2u);
  EXPECT_EQ(Log.Log.back().LParam, MakeLParam(100, 80));
  // Setting the same state again changes nothing.
  SetScrollInfo(W, SB_HORZ, &I, true);
  EXPECT_EQ(Log.Count(WM_SIZE), 2u);
  ShowScrollBar(W, SB_BOTH, true);
  RECT R;
  GetClientRect(W, &R);
  EXPECT_EQ(R, TRect(0, 0, 83, 63));
}

namespace {

struct ScrollRecorder {
  TMessageLog Log;
  std::vector<std::pair<Integer, Integer>> Requests;  // (code, position)
  ScrollRecorder() {
    Log.OnMessage = [this](HWND, Cardinal M, WPARAM WP, LPARAM, LRESULT&) {
      if (M == WM_VSCROLL) Requests.emplace_back(LoWord(WP), static_cast<Smallint>(HiWord(WP)));
      return M == WM_VSCROLL;
    };
  }
};

}  // namespace

// The bar of a 100 x 117 window: arrows 17 pixels, the track 83 pixels,
// range 0..99 with page 10 -> a thumb of 8 pixels at the top.
TEST_F(ScrollBarTest, ClicksOnTheBarSendScrollRequests) {
  ScrollRecorder Rec;
  HWND W = Make(Rec.Log, WS_POPUP | WS_VISIBLE | WS_VSCROLL, 0, 0, 100, 117);
  SCROLLINFO I = Info(SIF_ALL, 0, 99, 10, 0);
  SetScrollInfo(W, SB_VERT, &I, true);
  DrainQueue();
  // Client coordinates of the window's parts: the bar lies right of the client area.
  const Integer X = 83 + 8;
  struct ClickCase {
    Integer Y;
    Integer Code;
  };
  const ClickCase Cases[] = {{5, SB_LINEUP}, {110, SB_LINEDOWN}, {60, SB_PAGEDOWN}};
  for (const auto& C : Cases) {
    ResetClickHistory();
    InjectClick(W, mbLeft, X, C.Y);
    DrainQueue();
    // The request on the press, SB_ENDSCROLL on the release.
    ASSERT_EQ(Rec.Requests.size(), 2u);
    EXPECT_EQ(Rec.Requests[0].first, C.Code) << C.Y;
    EXPECT_EQ(Rec.Requests[1].first, SB_ENDSCROLL);
    Rec.Requests.clear();
  }
  // Dragging the thumb reports positions, then the final one and the end.
  Rec.Requests.clear();
  ResetClickHistory();
  InjectMouseDown(W, mbLeft, X, 17 + 3);
  InjectMouseMove(W, X, 17 + 3 + 75);  // the thumb's top at the end of the track
  InjectMouseMove(W, X, 17 + 3 + 300);  // beyond: stays at the end
  InjectMouseUp(W, mbLeft, X, 17 + 3 + 300);
  DrainQueue();
  ASSERT_EQ(Rec.Requests.size(), 3u);
  EXPECT_EQ(Rec.Requests[0], std::make_pair(SB_THUMBTRACK, 90));
  EXPECT_EQ(Rec.Requests[1], std::make_pair(SB_THUMBPOSITION, 90));
  EXPECT_EQ(Rec.Requests[2], std::make_pair(SB_ENDSCROLL, 0));
  SCROLLINFO Track;
  Track.fMask = SIF_TRACKPOS;
  GetScrollInfo(W, SB_VERT, &Track);
  EXPECT_EQ(Track.nTrackPos, 0);  // the application sets the position itself
}

TEST_F(ScrollBarTest, TheBarIsDrawnInTheNonClientArea) {
  TMessageLog Log;
  HWND W = Make(Log, WS_POPUP | WS_VISIBLE | WS_VSCROLL | WS_BORDER, 0, 0, 60, 80);
  SCOPED_TRACE("border black, arrow glyph black on the face, track grey");
  EXPECT_EQ(GetWindowPixel(W, 0, 0), RGB(0, 0, 0));
  const Integer BarLeft = 60 - 1 - 17;
  EXPECT_EQ(GetWindowPixel(W, BarLeft + 8, 1 + 8), RGB(0, 0, 0));      // up arrow, widest row
  EXPECT_EQ(GetWindowPixel(W, BarLeft + 8, 1 + 17 + 30), RGB(218, 218, 218));  // track (default range 0..100 has no page: thumb 17 px at the top)
  EXPECT_EQ(GetWindowPixel(W, BarLeft + 8, 1 + 17 + 8), RGB(240, 240, 240));   // thumb face
}

// A picture of the frames for people to look at: flat border, sunken edge,
// both bars with a thumb, a greyed bar kept shown.
TEST_F(ScrollBarTest, APictureOfTheFrames) {
  TMessageLog Top, A, B, C;
  HWND T = Make(Top, WS_POPUP | WS_VISIBLE, 0, 0, 330, 120);
  SetWindowBackground(T, RGB(212, 208, 200));
  InvalidateRect(T, nullptr, true);
  HWND Wa = CreateWindowEx(0, "", WS_CHILD | WS_VISIBLE | WS_BORDER, 10, 10, 90, 100, T, A.Proc());
  HWND Wb = CreateWindowEx(WS_EX_CLIENTEDGE, "", WS_CHILD | WS_VISIBLE | WS_VSCROLL | WS_HSCROLL, 115, 10, 100, 100,
                           T, B.Proc());
  HWND Wc = CreateWindowEx(WS_EX_CLIENTEDGE, "", WS_CHILD | WS_VISIBLE | WS_VSCROLL, 230, 10, 90, 100, T, C.Proc());
  SCROLLINFO I = Info(SIF_ALL, 0, 99, 25, 40);
  SetScrollInfo(Wb, SB_VERT, &I, true);
  I = Info(SIF_ALL, 0, 9, 3, 9);
  SetScrollInfo(Wb, SB_HORZ, &I, true);
  I = Info(SIF_ALL | SIF_DISABLENOSCROLL, 0, 5, 10, 0);
  SetScrollInfo(Wc, SB_VERT, &I, true);
  DrainQueue();
  EXPECT_EQ(GetWindowPixel(Wa, 0, 50), RGB(0, 0, 0));  // flat border
  EXPECT_EQ(GetWindowPixel(Wb, 0, 0), RGB(160, 160, 160));   // sunken: dark outer top-left
  EXPECT_EQ(GetWindowPixel(Wb, 99, 99), RGB(255, 255, 255));  // light outer bottom-right
  EXPECT_EQ(GetWindowPixel(Wc, 2 + 71 + 8, 2 + 8), RGB(160, 160, 160));  // a greyed arrow
  const std::string Dir = std::string(RILO_SOURCE_DIR) + "/out";
  std::filesystem::create_directories(Dir);
  EXPECT_TRUE(SaveWindowToPng(T, Dir + "/win_frames.png"));
}
