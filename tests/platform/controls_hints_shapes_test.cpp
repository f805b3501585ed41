// Hints under the mouse, shapes as colour swatches, the names of the
// cursors, and clipping strips off a device context.
#include "ControlsSupport.h"
#include "gdi_support.h"
#include "platform/Exceptions.h"
#include "platform/controls/Shape.h"
#include "platform/controls/SpeedButton.h"
#include "platform/forms/HintWindow.h"
#include "platform/gdi/Gdi.h"

TEST_F(ControlsTest, AHintShowsUnderTheMouseAndGoesWithAPress) {
  TForm Form(nullptr);
  Form.SetBounds(100, 100, 300, 200);
  // Set on the form only; the buttons follow it, as the hint over Next shows.
  Form.setShowHint(true);
  auto* Next = new TSpeedButton(&Form);
  Next->SetBounds(10, 10, 23, 22);
  // The part before the bar is shown in the hint window; the part after it is what
  // Application->getHint returns for a status line.
  Next->setHint("Next page|Shows the page after this one");
  Next->setParent(&Form);
  auto* Quiet = new TSpeedButton(&Form);
  Quiet->SetBounds(40, 10, 23, 22);
  Quiet->setParent(&Form);
  std::vector<std::string> Status;
  // Reads the text at the moment of the event, so Status keeps each change in order, including the
  // empty text when the mouse reaches Quiet.
  Application->OnHint = [&](TObject*) { Status.push_back(Application->getHint()); };
  Form.Show();
  InjectMouseMove(Form.getHandle(), 15, 15);
  Pump();
  THintWindow* Hint = Application->HintWindow();
  ASSERT_NE(Hint, nullptr);
  EXPECT_EQ(Hint->getCaption(), "Next page");
  RECT R;
  GetWindowRect(Hint->getHandle(), &R);
  // The form's top is 100, the pointer is 15 below that, and the hint starts 20 further down: 135.
  EXPECT_EQ(R.Top, 100 + 15 + 20) << "just below the pointer";
  SaveWindowToPng(Hint->getHandle(), std::string(RILO_SOURCE_DIR) + "/out/controls_hint.png");
  // Onto a control without a hint: gone; back, and a press: gone.
  InjectMouseMove(Form.getHandle(), 45, 15);
  Pump();
  EXPECT_EQ(Application->HintWindow(), nullptr);
  InjectMouseMove(Form.getHandle(), 15, 15);
  Pump();
  EXPECT_NE(Application->HintWindow(), nullptr);
  InjectClick(Form.getHandle(), mbLeft, 15, 15);
  Pump();
  EXPECT_EQ(Application->HintWindow(), nullptr);
  // Without ShowHint, only the status text follows.
  Form.setShowHint(false);
  InjectMouseMove(Form.getHandle(), 45, 15);
  InjectMouseMove(Form.getHandle(), 15, 15);
  Pump();
  EXPECT_EQ(Application->HintWindow(), nullptr);
  // The moves go Next, Quiet, Next, Quiet, Next, which makes five entries. The press closes the
  // hint window but adds no entry, and the last two come with ShowHint off.
  EXPECT_EQ(Status, (std::vector<std::string>{"Shows the page after this one", "", "Shows the page after this one", "",
                                              "Shows the page after this one"}));
  // The handler refers to the local Status and Application outlives this test, so it must be
  // removed before returning.
  Application->OnHint = nullptr;
  // Without a bar the whole text serves as both the short and the long hint.
  EXPECT_EQ(GetShortHint("plain"), "plain");
  EXPECT_EQ(GetLongHint("plain"), "plain");
}

TEST_F(ControlsTest, AShapeIsAColourSwatch) {
  TForm Form(nullptr);
  Form.SetBounds(0, 0, 120, 60);
  Form.setColor(clWhite);
  auto* Swatch = new TShape(&Form);
  Swatch->SetBounds(10, 10, 30, 20);
  Swatch->getBrush()->setColor(clRed);
  Swatch->setParent(&Form);
  auto* Round = new TShape(&Form);
  Round->SetBounds(60, 10, 30, 20);
  Round->setShape(stCircle);
  Round->getBrush()->setColor(clBlue);
  // With no outline, the brush alone colours the circle. Its middle is at (60 + 15, 10 + 10) =
  // (75, 20), while (61, 11) near the corner keeps the form's white.
  Round->getPen()->setStyle(psClear);
  Round->setParent(&Form);
  Form.Show();
  Pump();
  HWND H = Form.getHandle();
  EXPECT_EQ(GetWindowPixel(H, 10, 10), RGB(0, 0, 0)) << "the pen";
  EXPECT_EQ(GetWindowPixel(H, 25, 20), RGB(255, 0, 0)) << "the brush";
  EXPECT_EQ(GetWindowPixel(H, 75, 20), RGB(0, 0, 255)) << "the circle's middle";
  EXPECT_EQ(GetWindowPixel(H, 61, 11), RGB(255, 255, 255)) << "outside the circle";
  Swatch->getBrush()->setColor(clLime);  // a change redraws it
  Pump();
  EXPECT_EQ(GetWindowPixel(H, 25, 20), RGB(0, 255, 0));
  // Hiding the shape must repaint the form beneath it, so the pixel turns white.
  Swatch->setVisible(false);
  Pump();
  EXPECT_EQ(GetWindowPixel(H, 25, 20), RGB(255, 255, 255));
}

TEST(CursorNames, RoundTripAndRefuseNonsense) {
  std::vector<std::string> Names;
  GetCursorValues([&](const std::string& N) { Names.push_back(N); });
  ASSERT_GT(Names.size(), 15u);
  EXPECT_EQ(Names.front(), "crDefault");
  // Each listed name must survive the trip to a number and back with its spelling unchanged.
  for (const std::string& N : Names) EXPECT_EQ(CursorToString(StringToCursor(N)), N);
  // Names are matched without regard to case, and digits are taken as the number itself. A number
  // that has no name is written as digits.
  EXPECT_EQ(StringToCursor("crhourglass"), crHourGlass);
  EXPECT_EQ(StringToCursor("5"), 5);
  EXPECT_EQ(CursorToString(7), "7");
  EXPECT_THROW(StringToCursor("crNoSuchThing"), EConvertError);
}

TEST(ExcludeClip, CutsStripsAndRefusesHoles) {
  TTestSurface S(100, 80);
  struct Case {
    TRect Exclude;
    Integer Result;
    // The whole clip box expected after the exclusion, not a left edge.
    TRect Left;
  };
  // One after another on the same DC: four strips off the sides, then a hole.
  const Case Cases[] = {
      {TRect(-5, -5, 200, 10), SIMPLEREGION, TRect(0, 10, 100, 80)},
      {TRect(0, 70, 100, 90), SIMPLEREGION, TRect(0, 10, 100, 70)},
      {TRect(-1, 0, 5, 80), SIMPLEREGION, TRect(5, 10, 100, 70)},
      {TRect(90, 0, 100, 80), SIMPLEREGION, TRect(5, 10, 90, 70)},
      {TRect(40, 30, 50, 40), COMPLEXREGION, TRect(5, 10, 90, 70)},
      {TRect(200, 200, 300, 300), SIMPLEREGION, TRect(5, 10, 90, 70)},
  };
  // The clip carries over from case to case, so their order matters. The hole returns
  // COMPLEXREGION and leaves the clip as it was; the rectangle outside the surface then reports
  // SIMPLEREGION again.
  for (const Case& C : Cases) {
    EXPECT_EQ(ExcludeClipRect(S.DC, C.Exclude.Left, C.Exclude.Top, C.Exclude.Right, C.Exclude.Bottom), C.Result);
    RECT Box;
    GetClipBox(S.DC, &Box);
    EXPECT_EQ(Box, C.Left);
  }
  // Drawing stays inside.
  HBRUSH Black = CreateSolidBrush(0);
  const RECT All(0, 0, 100, 80);
  FillRect(S.DC, &All, Black);
  DeleteObject(Black);
  SelectClipRgn(S.DC, nullptr);
  // The clip is 90 - 5 = 85 wide and 70 - 10 = 60 high, 5100 pixels. The 10 x 10 hole was not cut
  // out, so its pixels are black and counted too.
  EXPECT_EQ(S.Count(RGB(0, 0, 0)), 85 * 60);
  // Selecting a null region lifted the clip, so this one call excludes the full surface and
  // nothing is left.
  EXPECT_EQ(ExcludeClipRect(S.DC, 0, 0, 100, 80), NULLREGION);
}
