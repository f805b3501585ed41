// A form holding every standard control, drawn with the test font and
// compared pixel by pixel with a committed picture; the same form in a real
// font is written to out/ for people to look at.
#include "ControlsSupport.h"
#include "platform/controls/Button.h"
#include "platform/controls/CheckBox.h"
#include "platform/controls/ComboBox.h"
#include "platform/controls/Edit.h"
#include "platform/controls/GroupBox.h"
#include "platform/controls/Label.h"
#include "platform/controls/ListBox.h"
#include "platform/controls/PaintBox.h"
#include "platform/controls/Panel.h"
#include "platform/controls/ScrollBox.h"
#include "platform/controls/SpeedButton.h"
#include "platform/controls/StringGrid.h"
#include "platform/gdi/Gdi.h"

namespace {

// Built from the source folder, so the picture is found whatever the working directory. The test
// below writes only to this name plus ".new", so a failing run leaves the committed picture as it
// was.
const std::string kReference =
    std::string(RILO_SOURCE_DIR) + "/tests/platform/reference/controls_gallery_test_font.png";

// The parent's form becomes the owner and frees the control, so callers keep only borrowed
// pointers. Parent must already sit on a form: Bar, Group and Scroll are themselves put on F
// before anything is put on them.
template <typename T>
T* Put(TWinControl* Parent, const char* Caption, Integer L, Integer Top, Integer W, Integer H) {
  auto* C = new T(GetParentForm(Parent));
  C->setCaption(Caption);
  C->SetBounds(L, Top, W, H);
  C->setParent(Parent);
  return C;
}

// The gallery; Face is the font of the whole form.
void Build(TForm& F, const char* Face, TEdit*& Focus) {
  F.SetBounds(0, 0, 480, 330);
  F.getFont()->setName(Face);
  F.getFont()->setHeight(-11);
  auto* Bar = Put<TPanel>(&F, "", 0, 0, 480, 30);
  Bar->setAlign(alTop);
  const char* Tools[] = {"B", "I", "U", "H"};
  for (Integer I = 0; I < 4; ++I) {
    // Lefts run 4, 29, 54, 79; at 23 wide that leaves 2 pixels between buttons.
    auto* S = Put<TSpeedButton>(Bar, Tools[I], 4 + 25 * I, 4, 23, 22);
    // Groups 1 to 4, one button in each, so pressing one never releases another; setAllowAllUp
    // then lets a lone button come up again.
    S->setGroupIndex(I + 1);
    S->setAllowAllUp(true);
  }
  // The first child of Bar is the "B" button, which the cast relies on: put nothing on Bar ahead
  // of the tools.
  static_cast<TSpeedButton*>(Bar->Controls(0))->setDown(true);
  Put<TSpeedButton>(Bar, "Flat", 110, 4, 40, 22)->setFlat(true);
  Put<TLabel>(Bar, "Page 1/3", 170, 8, 60, 14)->getFont()->setStyle({TFontStyle::fsBold});

  auto* Name = Put<TLabel>(&F, "&Name:", 8, 42, 40, 14);
  Focus = Put<TEdit>(&F, "", 56, 38, 120, 21);
  Focus->setText("Hello edit");
  Name->setFocusControl(Focus);
  Put<TCheckBox>(&F, "&Checked", 8, 66, 90, 17)->setChecked(true);
  Put<TCheckBox>(&F, "Disabled", 100, 66, 90, 17)->setEnabled(false);
  auto* Group = Put<TGroupBox>(&F, "&Range", 8, 88, 170, 68);
  Put<TRadioButton>(Group, "&All pages", 8, 18, 120, 17)->setChecked(true);
  Put<TRadioButton>(Group, "&Pages", 8, 40, 120, 17);

  auto* List = Put<TComboBox>(&F, "", 190, 38, 130, 21);
  List->setStyle(csDropDownList);
  for (const char* S : {"100%", "Page width", "Whole page"}) List->getItems()->Add(S);
  // Shows "Page width", as indexes count from 0.
  List->setItemIndex(1);
  auto* Typed = Put<TComboBox>(&F, "", 330, 38, 140, 21);
  Typed->setText("typed text");
  auto* Box = Put<TListBox>(&F, "", 190, 66, 130, 90);
  for (const char* S : {"Arial", "Courier New", "Times New Roman", "Verdana", "Tahoma", "Georgia"})
    Box->getItems()->Add(S);
  Box->setItemIndex(2);

  auto* Grid = Put<TStringGrid>(&F, "", 330, 66, 140, 90);
  // Three columns of 44 take 132 of the 140 pixels and four rows of 20 take 80 of 90, so the cells
  // fit with scroll bars off.
  Grid->setColCount(3);
  Grid->setRowCount(4);
  Grid->setDefaultColWidth(44);
  Grid->setDefaultRowHeight(20);
  Grid->setScrollBars(ssNone);
  // Column comes first, then row: "A" and "B" head columns 1 and 2, "1" labels row 1.
  Grid->setCells(1, 0, "A");
  Grid->setCells(2, 0, "B");
  Grid->setCells(0, 1, "1");
  Grid->setCells(1, 1, "x1");
  Grid->setCells(2, 2, "y2");

  auto* Scroll = Put<TScrollBox>(&F, "", 8, 166, 170, 110);
  Scroll->setColor(clGray);
  // Reaches 210 by 170 inside a box of 170 by 110, so there is something to scroll both ways.
  auto* Page = Put<TPaintBox>(Scroll, "", 10, 10, 200, 160);
  Page->setColor(clWhite);
  // Page is captured by value because painting happens after Build has returned and its locals are
  // gone.
  Page->OnPaint = [Page](TObject*) {
    TCanvas* C = Page->getCanvas();
    C->getPen()->setColor(clBlue);
    C->MoveTo(10, 10);
    C->LineTo(190, 150);
    C->getBrush()->setStyle(bsClear);
    C->TextOut(20, 60, "paint box");
  };

  auto* Ok = Put<TButton>(&F, "OK", 190, 290, 75, 25);
  Ok->setDefault(true);
  Put<TButton>(&F, "Cancel", 270, 290, 75, 25);
  // The kind is set after Put, so the empty caption cannot overwrite anything the kind brings.
  Put<TBitBtn>(&F, "", 350, 290, 75, 25)->setKind(bkClose);
  Put<TButton>(&F, "Off", 190, 260, 75, 25)->setEnabled(false);
  Put<TBitBtn>(&F, "", 270, 260, 75, 25)->setKind(bkOK);
  Put<TBitBtn>(&F, "", 350, 260, 75, 25)->setKind(bkCancel);
}

}  // namespace

TEST_F(ControlsTest, TheControlsGalleryInTheTestFontMatchesItsPicture) {
  TForm F(nullptr);
  TEdit* Focus = nullptr;
  Build(F, TestFontFace, Focus);
  F.Show();
  Focus->SetFocus();
  // Puts the caret after "Hello", a fixed place for the comparison.
  Focus->setSelStart(5);
  SaveForm(&F, "controls_gallery_test_font");
  cairo_surface_t* Shot = ComposeWindow(F.getHandle());
  ASSERT_NE(Shot, nullptr);
  cairo_surface_t* Ref = cairo_image_surface_create_from_png(kReference.c_str());
  // Cairo reports a missing or unreadable file through the surface's status, not a null pointer,
  // and even the failed surface has to be destroyed.
  if (cairo_surface_status(Ref) != CAIRO_STATUS_SUCCESS) {
    cairo_surface_write_to_png(Shot, (kReference + ".new").c_str());
    cairo_surface_destroy(Ref);
    cairo_surface_destroy(Shot);
    FAIL() << "no reference picture; wrote " << kReference << ".new";
  }
  // Sizes must agree before the loop, which indexes both surfaces by the size of Shot.
  ASSERT_EQ(cairo_image_surface_get_width(Ref), cairo_image_surface_get_width(Shot));
  ASSERT_EQ(cairo_image_surface_get_height(Ref), cairo_image_surface_get_height(Shot));
  Integer Differences = 0, FirstX = -1, FirstY = -1;
  cairo_surface_flush(Ref);
  cairo_surface_flush(Shot);
  for (Integer Y = 0; Y < cairo_image_surface_get_height(Shot); ++Y)
    for (Integer X = 0; X < cairo_image_surface_get_width(Shot); ++X) {
      auto At = [&](cairo_surface_t* S) {
        // The stride is in bytes, so the row offset is added before the cast to 32-bit pixels. The
        // mask drops the top byte: 0xFF000080 and 0x00000080 count as equal.
        return reinterpret_cast<const uint32_t*>(cairo_image_surface_get_data(S) +
                                                 Y * cairo_image_surface_get_stride(S))[X] & 0xFFFFFF;
      };
      if (At(Ref) != At(Shot)) {
        // The old count is tested, so only the first mismatch in row order is kept for the
        // message.
        if (Differences++ == 0) FirstX = X, FirstY = Y;
      }
    }
  if (Differences) cairo_surface_write_to_png(Shot, (kReference + ".new").c_str());
  EXPECT_EQ(Differences, 0) << "first at " << FirstX << ", " << FirstY << "; wrote " << kReference << ".new";
  cairo_surface_destroy(Ref);
  cairo_surface_destroy(Shot);
}

TEST_F(ControlsTest, TheControlsGalleryInARealFont) {
  TForm F(nullptr);
  TEdit* Focus = nullptr;
  Build(F, "Arial", Focus);
  F.Show();
  Focus->SetFocus();
  const std::string Path = SaveForm(&F, "controls_gallery");
  // Some things a person sees: the pressed tool button's lighter face, the
  // list's selected row, the default button's dark outline.
  HWND H = F.getHandle();
  EXPECT_EQ(GetWindowPixel(H, 10, 14), RGB(235, 233, 228));
  // The list box covers 190, 66 to 320, 156; this is its inside, 2 pixels in. At 126 pixels a
  // line, 400 is little more than three full lines, leaving room for the row's text.
  EXPECT_GT(CountColour(H, TRect(192, 68, 318, 154), RGB(0, 0, 128)), 400);
  EXPECT_EQ(GetWindowPixel(H, 190, 290), RGB(0, 0, 0));
}
