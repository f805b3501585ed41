// Update regions and WM_PAINT, erasing, window DCs, ScrollWindow, and the
// pictures of windows.
#include <cstdio>
#include <filesystem>

#include "platform/gdi/Gdi.h"
#include "win_support.h"

namespace {

constexpr COLORREF Red = RGB(255, 0, 0);
constexpr COLORREF Blue = RGB(0, 0, 255);
constexpr COLORREF White = RGB(255, 255, 255);

void Fill(HDC DC, const TRect& R, COLORREF C) {
  HBRUSH B = CreateSolidBrush(C);
  FillRect(DC, &R, B);
  DeleteObject(B);
}

COLORREF ClientPixel(HWND W, Integer X, Integer Y) {
  HDC DC = GetDC(W);
  const COLORREF C = GetPixel(DC, X, Y);
  ReleaseDC(W, DC);
  return C;
}

// A window that paints its whole client area in one colour (the DC limits
// what actually changes) and remembers what it was asked to paint.
struct PaintingWindow {
  TMessageLog Log;
  COLORREF Color = Red;
  std::vector<TRect> Painted;
  std::vector<bool> Erase;
  PaintingWindow() {
    Log.OnMessage = [this](HWND W, Cardinal M, WPARAM, LPARAM, LRESULT&) {
      if (M != WM_PAINT) return false;
      PAINTSTRUCT Ps;
      HDC DC = BeginPaint(W, &Ps);
      Painted.push_back(Ps.rcPaint);
      Erase.push_back(Ps.fErase);
      RECT Client;
      GetClientRect(W, &Client);
      Fill(DC, Client, Color);
      EndPaint(W, &Ps);
      return true;
    };
  }
};

}  // namespace

using PaintTest = WinTest;

TEST_F(PaintTest, PaintCoversTheBoundingBoxOfWhatWasInvalidatedAndNothingElse) {
  PaintingWindow P;
  HWND W = Make(P.Log, WS_POPUP | WS_VISIBLE, 0, 0, 100, 60);
  DrainQueue();  // first paint of the new window
  ASSERT_EQ(P.Painted.size(), 1u);
  EXPECT_EQ(P.Painted[0], TRect(0, 0, 100, 60));

  P.Color = Blue;
  const TRect A(10, 10, 20, 20), B(30, 15, 40, 25);
  InvalidateRect(W, &A, false);
  InvalidateRect(W, &B, false);
  DrainQueue();
  ASSERT_EQ(P.Painted.size(), 2u);  // one WM_PAINT for both
  EXPECT_EQ(P.Painted[1], TRect(10, 10, 40, 25));
  EXPECT_EQ(ClientPixel(W, 15, 15), Blue);
  EXPECT_EQ(ClientPixel(W, 39, 24), Blue);
  EXPECT_EQ(ClientPixel(W, 40, 24), Red);  // outside the update rectangle
  EXPECT_EQ(ClientPixel(W, 9, 15), Red);

  // Invalidation outside the client area or of nothing paints nothing.
  const TRect Outside(200, 200, 300, 300);
  InvalidateRect(W, &Outside, false);
  DrainQueue();
  EXPECT_EQ(P.Painted.size(), 2u);
}

TEST_F(PaintTest, EraseIsAskedOnlyWhenInvalidatedWithErase) {
  PaintingWindow P;
  HWND W = Make(P.Log, WS_POPUP | WS_VISIBLE, 0, 0, 50, 50);
  DrainQueue();
  P.Log.Log.clear();
  InvalidateRect(W, nullptr, false);
  DrainQueue();
  EXPECT_EQ(P.Log.Count(WM_ERASEBKGND), 0u);
  InvalidateRect(W, nullptr, true);
  DrainQueue();
  EXPECT_EQ(P.Log.Count(WM_ERASEBKGND), 1u);
  EXPECT_FALSE(P.Erase.back());  // DefWindowProc erased it
}

TEST_F(PaintTest, ValidateAndUpdateWindow) {
  PaintingWindow P;
  HWND W = Make(P.Log, WS_POPUP | WS_VISIBLE, 0, 0, 50, 50);
  DrainQueue();
  const size_t Before = P.Painted.size();
  UpdateWindow(W);  // nothing invalid: no paint
  EXPECT_EQ(P.Painted.size(), Before);
  const TRect R(0, 0, 50, 10);
  InvalidateRect(W, nullptr, false);
  ValidateRect(W, &R);  // a whole band comes off exactly
  RECT U;
  EXPECT_TRUE(GetUpdateRect(W, &U, false));
  EXPECT_EQ(U, TRect(0, 10, 50, 50));
  UpdateWindow(W);  // paints now, not through the queue
  EXPECT_EQ(P.Painted.size(), Before + 1);
  EXPECT_EQ(P.Painted.back(), TRect(0, 10, 50, 50));
  InvalidateRect(W, nullptr, false);
  ValidateRect(W, nullptr);
  EXPECT_FALSE(GetUpdateRect(W, &U, false));
}

TEST_F(PaintTest, HiddenWindowsAreNotPaintedUntilShown) {
  PaintingWindow P;
  HWND W = Make(P.Log, WS_POPUP, 0, 0, 30, 30);
  InvalidateRect(W, nullptr, false);
  DrainQueue();
  EXPECT_TRUE(P.Painted.empty());
  ShowWindow(W, SW_SHOW);
  DrainQueue();
  EXPECT_EQ(P.Painted.size(), 1u);
}

TEST_F(PaintTest, ScrollWindowMovesPixelsAndInvalidatesTheUncoveredStrip) {
  TMessageLog Log;
  HWND W = Make(Log, WS_POPUP | WS_VISIBLE, 0, 0, 40, 40);
  DrainQueue();
  HDC DC = GetDC(W);
  Fill(DC, TRect(0, 0, 40, 40), White);
  Fill(DC, TRect(5, 5, 10, 10), Red);
  ReleaseDC(W, DC);

  ASSERT_TRUE(ScrollWindow(W, 0, 12, nullptr, nullptr));
  EXPECT_EQ(ClientPixel(W, 5, 17), Red);
  EXPECT_EQ(ClientPixel(W, 9, 21), Red);
  EXPECT_EQ(ClientPixel(W, 5, 22), White);
  RECT U;
  ASSERT_TRUE(GetUpdateRect(W, &U, false));
  EXPECT_EQ(U, TRect(0, 0, 40, 12));
  ValidateRect(W, nullptr);

  ScrollWindow(W, -3, -20, nullptr, nullptr);
  // The red block now covers (2, -3)..(7, 2): only its last two rows show.
  EXPECT_EQ(ClientPixel(W, 2, 0), Red);
  EXPECT_EQ(ClientPixel(W, 6, 1), Red);
  EXPECT_EQ(ClientPixel(W, 2, 2), White);
  EXPECT_EQ(ClientPixel(W, 7, 0), White);
  ASSERT_TRUE(GetUpdateRect(W, &U, false));
  EXPECT_EQ(U, TRect(0, 0, 40, 40));  // bounding box of the bottom strip and the right strip
  ValidateRect(W, nullptr);
}

TEST_F(PaintTest, ScrollWindowOnlyInsideTheClipAndMovesAPendingUpdate) {
  TMessageLog Log;
  HWND W = Make(Log, WS_POPUP | WS_VISIBLE, 0, 0, 40, 40);
  DrainQueue();
  HDC DC = GetDC(W);
  Fill(DC, TRect(0, 0, 40, 40), White);
  Fill(DC, TRect(0, 0, 40, 5), Blue);
  ReleaseDC(W, DC);
  const TRect Pending(0, 2, 40, 4);
  InvalidateRect(W, &Pending, false);
  const TRect Clip(0, 10, 40, 40);
  ScrollWindow(W, 0, 10, nullptr, &Clip);
  EXPECT_EQ(ClientPixel(W, 0, 3), Blue);     // outside the clip: untouched
  EXPECT_EQ(ClientPixel(W, 0, 12), Blue);    // moved into the clip
  EXPECT_EQ(ClientPixel(W, 0, 16), White);
  RECT U;
  GetUpdateRect(W, &U, false);
  // Pixels scrolled in from above the clip count as moved: only the pending
  // update, moved along, is left to paint.
  EXPECT_EQ(U, TRect(0, 12, 40, 14));
  ValidateRect(W, nullptr);
}

TEST_F(PaintTest, DrawingThroughGetDCShowsInTheSavedPictureWithChildren) {
  TMessageLog Top, Child;
  HWND T = Make(Top, WS_POPUP | WS_VISIBLE, 0, 0, 60, 40);
  HWND C = CreateWindowEx(0, "", WS_CHILD | WS_VISIBLE | WS_BORDER, 20, 10, 30, 20, T, Child.Proc());
  DrainQueue();  // both erase to white
  HDC DC = GetDC(T);
  Fill(DC, TRect(0, 0, 60, 40), Red);
  ReleaseDC(T, DC);
  DC = GetDC(C);
  Fill(DC, TRect(0, 0, 30, 20), Blue);  // clipped to the client area inside the border
  ReleaseDC(C, DC);

  const std::string Path = (std::filesystem::temp_directory_path() / "rilo_win_getdc.png").string();
  ASSERT_TRUE(SaveWindowToPng(T, Path));
  HBITMAP Bmp = ReadBitmapPng(Path);
  ASSERT_NE(Bmp, nullptr);
  HDC Mem = CreateCompatibleDC(nullptr);
  SelectObject(Mem, Bmp);
  EXPECT_EQ(GetPixel(Mem, 5, 5), Red);
  EXPECT_EQ(GetPixel(Mem, 20, 10), RGB(0, 0, 0));  // the child's border
  EXPECT_EQ(GetPixel(Mem, 21, 11), Blue);
  EXPECT_EQ(GetPixel(Mem, 48, 28), Blue);
  EXPECT_EQ(GetPixel(Mem, 55, 35), Red);
  DeleteDC(Mem);
  DeleteObject(Bmp);
  std::remove(Path.c_str());
  EXPECT_EQ(GetWindowPixel(T, 30, 15), Blue);
  EXPECT_FALSE(SaveWindowToPng(T, "/nonexistent-dir/x.png"));
}

TEST_F(PaintTest, ResizingKeepsPixelsAndDCsOfZeroSizeDrawNothing) {
  TMessageLog Log;
  HWND W = Make(Log, WS_POPUP | WS_VISIBLE, 0, 0, 0, 0);
  HDC DC = GetDC(W);
  ASSERT_NE(DC, nullptr);
  Fill(DC, TRect(0, 0, 10, 10), Red);  // harmless
  ReleaseDC(W, DC);
  MoveWindow(W, 0, 0, 20, 20, true);
  DC = GetDC(W);
  Fill(DC, TRect(0, 0, 20, 20), Red);
  ReleaseDC(W, DC);
  MoveWindow(W, 0, 0, 30, 30, true);
  EXPECT_EQ(ClientPixel(W, 19, 19), Red);
  EXPECT_EQ(ClientPixel(W, 25, 25), White);
}
