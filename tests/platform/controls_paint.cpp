// Painting of controls: a custom control paints through its canvas on
// WM_PAINT, windowless children are painted by their parent, and a whole
// form can be saved as a picture.
#include <filesystem>

#include "platform/Forms.h"
#include "platform/graphics/Graphics.h"
#include "win_support.h"

namespace {

// Fills itself with a colour, frames itself and writes a word in the test font.
class TSwatch : public TCustomControl {
 public:
  explicit TSwatch(TComponent* AOwner) : TCustomControl(AOwner) {}
  TColor Fill = clYellow;
  std::string Text = "Rilo";
  std::vector<TRect> ClipBoxes;

 protected:
  void Paint() override {
    ClipBoxes.push_back(getCanvas()->ClipRect());
    getCanvas()->getBrush()->setColor(Fill);
    getCanvas()->FillRect(ClientRect());
    getCanvas()->getBrush()->setColor(clNavy);
    getCanvas()->FrameRect(ClientRect());
    getCanvas()->getFont()->setName("Rilo Test Fixed");
    getCanvas()->getFont()->setColor(clBlack);
    getCanvas()->getBrush()->setColor(Fill);
    getCanvas()->TextOut(4, 4, Text);
  }
};

// A windowless badge: a filled square painted by its parent.
class TBadge : public TGraphicControl {
 public:
  explicit TBadge(TComponent* AOwner) : TGraphicControl(AOwner) {}
  int Clicks = 0;
  TPoint LastDown;

 protected:
  void Paint() override {
    getCanvas()->getBrush()->setColor(clGreen);
    getCanvas()->FillRect(TRect(0, 0, getWidth(), getHeight()));
  }
  void MouseDown(TMouseButton, TShiftState, Integer X, Integer Y) override { LastDown = TPoint(X, Y); }
  void Click() override { ++Clicks; }
};

std::string OutPath(const std::string& Name) {
  const std::string Dir = std::string(RILO_SOURCE_DIR) + "/out";
  std::filesystem::create_directories(Dir);
  return Dir + "/" + Name;
}

}  // namespace

using ControlPaintTest = WinTest;

TEST_F(ControlPaintTest, AFormWithControlsIsPaintedAndSaved) {
  TForm* Form = new TForm(nullptr);
  Form->SetBounds(0, 0, 160, 100);
  Form->setColor(clSilver);
  auto* Swatch = new TSwatch(Form);
  Swatch->SetBounds(10, 10, 80, 40);
  Swatch->setParent(Form);
  auto* Badge = new TBadge(Form);
  Badge->SetBounds(120, 60, 20, 20);
  Badge->setParent(Form);
  Form->Show();
  Application->ProcessMessages();

  HWND F = Form->getHandle();
  EXPECT_EQ(GetWindowPixel(F, 2, 2), RGB(0xC0, 0xC0, 0xC0));    // the form's colour
  EXPECT_EQ(GetWindowPixel(F, 10, 10), RGB(0, 0, 0x80));          // the swatch's frame
  EXPECT_EQ(GetWindowPixel(F, 80, 45), RGB(255, 255, 0));         // the swatch's inside
  EXPECT_EQ(GetWindowPixel(F, 130, 70), RGB(0, 0x80, 0));         // the badge
  EXPECT_EQ(GetWindowPixel(F, 145, 85), RGB(0xC0, 0xC0, 0xC0));
  // The test font draws each glyph as a box: some pixel of the first letter is black.
  bool Ink = false;
  for (int Y = 14; Y < 30 && !Ink; ++Y)
    for (int X = 14; X < 22 && !Ink; ++X) Ink = GetWindowPixel(F, X, Y) == RGB(0, 0, 0);
  EXPECT_TRUE(Ink);
  EXPECT_TRUE(SaveWindowToPng(F, OutPath("controls_form.png")));
  delete Form;
}

TEST_F(ControlPaintTest, OnlyTheInvalidPartIsRepaintedThroughTheCanvas) {
  TForm Form(nullptr);
  Form.SetBounds(0, 0, 100, 100);
  auto* Swatch = new TSwatch(&Form);
  Swatch->SetBounds(0, 0, 100, 100);
  Swatch->setParent(&Form);
  Form.Show();
  Application->ProcessMessages();
  ASSERT_EQ(Swatch->ClipBoxes.size(), 1u);
  EXPECT_EQ(Swatch->ClipBoxes[0], TRect(0, 0, 100, 100));
  Swatch->Fill = clRed;
  const TRect Part(20, 30, 40, 50);
  InvalidateRect(Swatch->getHandle(), &Part, false);
  Swatch->Update();
  ASSERT_EQ(Swatch->ClipBoxes.size(), 2u);
  EXPECT_EQ(Swatch->ClipBoxes[1], Part);
  EXPECT_EQ(GetWindowPixel(Swatch->getHandle(), 25, 35), RGB(255, 0, 0));
  EXPECT_EQ(GetWindowPixel(Swatch->getHandle(), 50, 60), RGB(255, 255, 0));
  // Drawing outside painting goes through a window DC made on demand.
  Swatch->getCanvas()->getBrush()->setColor(clBlue);
  Swatch->getCanvas()->FillRect(TRect(90, 90, 95, 95));
  EXPECT_EQ(GetWindowPixel(Swatch->getHandle(), 92, 92), RGB(0, 0, 255));
  // ... and survives a resize, which hands the canvas a new DC.
  Swatch->SetBounds(0, 0, 60, 60);
  Swatch->getCanvas()->FillRect(TRect(50, 50, 55, 55));
  EXPECT_EQ(GetWindowPixel(Swatch->getHandle(), 52, 52), RGB(0, 0, 255));
}

TEST_F(ControlPaintTest, WindowlessChildrenTakeTheMouseOverThem) {
  TForm Form(nullptr);
  Form.SetBounds(0, 0, 100, 100);
  auto* Badge = new TBadge(&Form);
  Badge->SetBounds(40, 40, 20, 20);
  Badge->setParent(&Form);
  int FormDowns = 0;
  Form.OnMouseDown = [&](TObject*, TMouseButton, TShiftState, Integer, Integer) { ++FormDowns; };
  Form.Show();
  Application->ProcessMessages();
  InjectClick(Form.getHandle(), mbLeft, 45, 47);
  InjectClick(Form.getHandle(), mbLeft, 5, 5);
  Application->ProcessMessages();
  EXPECT_EQ(Badge->Clicks, 1);
  EXPECT_EQ(Badge->LastDown, TPoint(5, 7));
  EXPECT_EQ(FormDowns, 1);
  Badge->setVisible(false);
  Application->ProcessMessages();
  EXPECT_EQ(GetWindowPixel(Form.getHandle(), 50, 50), ColorToRGB(clBtnFace));
}
