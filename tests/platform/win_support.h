// Shared pieces of the window-layer tests: a window procedure that records
// what it is sent, and a queue that starts empty.
#pragma once

#include <gtest/gtest.h>

#include <vector>

#include "platform/win/Win.h"

struct TRecordedMessage {
  HWND Wnd;
  Cardinal Msg;
  WPARAM WParam;
  LPARAM LParam;
};

// Records every message, then lets DefWindowProc handle it (unless Handled
// says otherwise for that number).
class TMessageLog {
 public:
  TMessageLog() = default;
  TMessageLog(const TMessageLog&) = delete;
  TMessageLog& operator=(const TMessageLog&) = delete;
  // Windows outliving the log fall back to the default procedure.
  ~TMessageLog() {
    for (HWND W : Windows)
      if (IsWindow(W)) SetWindowProc(W, DefWindowProc);
  }
  TWindowProc Proc() {
    return [this](HWND W, Cardinal M, WPARAM WP, LPARAM LP) -> LRESULT {
      if (M == WM_CREATE) Windows.push_back(W);
      Log.push_back({W, M, WP, LP});
      if (OnMessage) {
        LRESULT R = 0;
        if (OnMessage(W, M, WP, LP, R)) return R;
      }
      return DefWindowProc(W, M, WP, LP);
    };
  }
  // The numbers of the logged messages among Interesting, in order.
  std::vector<Cardinal> Only(std::initializer_list<Cardinal> Interesting) const {
    std::vector<Cardinal> Out;
    for (const auto& R : Log)
      for (Cardinal I : Interesting)
        if (R.Msg == I) Out.push_back(R.Msg);
    return Out;
  }
  size_t Count(Cardinal Msg) const {
    size_t N = 0;
    for (const auto& R : Log) N += R.Msg == Msg;
    return N;
  }
  std::vector<TRecordedMessage> Log;
  std::vector<HWND> Windows;
  // Returns true when it handled the message (its result in R).
  std::function<bool(HWND, Cardinal, WPARAM, LPARAM, LRESULT& R)> OnMessage;
};

inline void DrainQueue() {
  MSG M;
  while (PeekMessage(&M, nullptr, 0, 0, PM_REMOVE)) DispatchMessage(&M);
}

// Every test starts with an empty queue and no key or button held.
class WinTest : public ::testing::Test {
 protected:
  void SetUp() override {
    DrainQueue();
    ResetClickHistory();
  }
  void TearDown() override {
    for (HWND W : Created) DestroyWindow(W);
    DrainQueue();
  }
  HWND Make(TMessageLog& Log, Cardinal Style, Integer X, Integer Y, Integer W, Integer H, HWND Parent = nullptr,
            Cardinal ExStyle = 0) {
    HWND Wnd = CreateWindowEx(ExStyle, "", Style, X, Y, W, H, Parent, Log.Proc());
    if (!Parent) Created.push_back(Wnd);
    return Wnd;
  }
  std::vector<HWND> Created;
};
