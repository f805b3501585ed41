// Helpers of the control tests: a shown form, clicks and keys as a person
// gives them, and pictures saved where a person can look at them.
#pragma once

#include <gtest/gtest.h>

#include <cairo.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "platform/Forms.h"
#include "platform/win/Win.h"
#include "win_support.h"

// Clicks a control (windowed or not) at a point of its own client area.
inline void ClickAt(TControl* C, Integer X, Integer Y, TMouseButton Button = mbLeft) {
  if (auto* W = dynamic_cast<TWinControl*>(C)) {
    InjectMouseMove(W->getHandle(), X, Y);
    InjectClick(W->getHandle(), Button, X, Y);
    return;
  }
  TWinControl* P = C->getParent();
  InjectMouseMove(P->getHandle(), C->getLeft() + X, C->getTop() + Y);
  InjectClick(P->getHandle(), Button, C->getLeft() + X, C->getTop() + Y);
}

inline void ClickMiddle(TControl* C) { ClickAt(C, C->getWidth() / 2, C->getHeight() / 2); }

// Handles everything queued (input and painting).
inline void Pump() { Application->ProcessMessages(); }

// Saves the form's window as out/<Name>.png under the source tree.
inline std::string SaveForm(TWinControl* Form, const std::string& Name) {
  Pump();
  const std::string Dir = std::string(RILO_SOURCE_DIR) + "/out";
  std::filesystem::create_directories(Dir);
  const std::string Path = Dir + "/" + Name + ".png";
  EXPECT_TRUE(SaveWindowToPng(Form->getHandle(), Path)) << Path;
  return Path;
}

// Runs Body once the modal loop of a dialog has started (its first idle
// moment), so that the body's input arrives as a person's would.
class TWhenIdle {
 public:
  explicit TWhenIdle(std::function<void()> Body) {
    Application->OnIdle = [this, B = std::move(Body)](TObject*) {
      if (Done) return;
      Done = true;
      B();
    };
  }
  ~TWhenIdle() { Application->OnIdle = nullptr; }
  TWhenIdle(const TWhenIdle&) = delete;
  TWhenIdle& operator=(const TWhenIdle&) = delete;
  bool Done = false;
};

// Runs a function when the message loop that is running at that time (a
// menu's, a drop-down list's, a modal form's) gets to a message posted now:
// the function's input then arrives as a person's would.
class TLater {
 public:
  TLater() {
    FWnd = CreateWindowEx(0, "", WS_POPUP, 0, 0, 1, 1, nullptr, [this](HWND W, Cardinal M, WPARAM WP, LPARAM LP) -> LRESULT {
      if (M == WM_USER + 500 && WP < FBodies.size()) {
        auto Body = FBodies[WP];
        Body();
        return 0;
      }
      return DefWindowProc(W, M, WP, LP);
    });
  }
  ~TLater() { DestroyWindow(FWnd); }
  TLater(const TLater&) = delete;
  TLater& operator=(const TLater&) = delete;
  void Post(std::function<void()> Body) {
    FBodies.push_back(std::move(Body));
    PostMessage(FWnd, WM_USER + 500, FBodies.size() - 1, 0);
  }

 private:
  HWND FWnd;
  std::vector<std::function<void()>> FBodies;
};

// Pixels of a window's picture (window coordinates) in a colour.
inline Integer CountColour(HWND Wnd, const TRect& R, COLORREF Colour) {
  cairo_surface_t* S = ComposeWindow(Wnd, false);
  if (!S) return 0;
  cairo_surface_flush(S);
  const Integer W = cairo_image_surface_get_width(S), H = cairo_image_surface_get_height(S);
  Integer N = 0;
  for (Integer Y = std::max(R.Top, 0); Y < std::min(R.Bottom, H); ++Y) {
    const auto* Row = reinterpret_cast<const uint32_t*>(cairo_image_surface_get_data(S) +
                                                        Y * cairo_image_surface_get_stride(S));
    for (Integer X = std::max(R.Left, 0); X < std::min(R.Right, W); ++X) {
      const uint32_t P = Row[X];
      N += RGB((P >> 16) & 0xFF, (P >> 8) & 0xFF, P & 0xFF) == Colour;
    }
  }
  cairo_surface_destroy(S);
  return N;
}

using ControlsTest = WinTest;
