// The print preview window, driven as a person would: opening on page 1,
// paging, zooming, dragging margins, the print dialog and printing; and the
// page it shows, compared with the printed one.
#include <cairo.h>

#include "PrintFixture.h"
#include "accessories/rmpprev.h"
#include "platform/ControlsSupport.h"
#include "platform/controls/Button.h"
#include "platform/controls/ComboBox.h"
#include "platform/controls/Label.h"
#include "platform/controls/PaintBox.h"
#include "platform/controls/ScrollBox.h"
#include "platform/controls/SpeedButton.h"
#include "platform/printers/PrintDialog.h"

namespace {

class PrintPreview : public PrintTest {
 protected:
  void SetUp() override {
    PrintTest::SetUp();
    DrainQueue();
    ResetClickHistory();
    Printer()->setLpstatPath(Dir.File("no-lpstat"));
    FiftyLinesPerPage();
    SetText(NumberedLines(120, "Line number ") + "\r\n" + std::string(300, 'x'));
  }
  void TearDown() override {
    Form.reset();
    DrainQueue();
    PrintTest::TearDown();
  }
  // The preview shown (not modally), as Preview shows it.
  TFrmRMPrintPreview* Open() {
    Form = std::make_unique<TFrmRMPrintPreview>(nullptr);
    Form->setPrinter(MP.get());
    Form->Show();
    Pump();
    return Form.get();
  }
  // The paint box's picture: its pixels in the form's window.
  uint32_t PagePixel(Integer X, Integer Y) {
    const TPoint At = Form->PBPreview->ClientToScreen(TPoint(X, Y));
    const TPoint InForm = Form->ScreenToClient(At);
    cairo_surface_t* S = ComposeWindow(Form->getHandle(), false);
    const uint32_t P = ImagePixel(S, InForm.X, InForm.Y);
    cairo_surface_destroy(S);
    return P;
  }
  // Dark pixels of the page in a rectangle of paint box coordinates.
  Integer DarkOnPage(const TRect& R) {
    const TPoint At = Form->ScreenToClient(Form->PBPreview->ClientToScreen(TPoint(R.Left, R.Top)));
    cairo_surface_t* S = ComposeWindow(Form->getHandle(), false);
    // Only the part of the rectangle the window shows.
    const Integer W = cairo_image_surface_get_width(S), H = cairo_image_surface_get_height(S);
    const Integer N = DarkPixels(S, std::clamp(At.X, 0, W), std::clamp(At.Y, 0, H), std::clamp(At.X + R.Width(), 0, W),
                                 std::clamp(At.Y + R.Height(), 0, H));
    cairo_surface_destroy(S);
    return N;
  }
  void Drag(Integer X0, Integer Y0, Integer X1, Integer Y1) {
    HWND Box = Form->sbPreview->getHandle();
    const TPoint A = Form->sbPreview->ScreenToClient(Form->PBPreview->ClientToScreen(TPoint(X0, Y0)));
    const TPoint B = Form->sbPreview->ScreenToClient(Form->PBPreview->ClientToScreen(TPoint(X1, Y1)));
    InjectMouseMove(Box, A.X, A.Y);
    InjectMouseDown(Box, mbLeft, A.X, A.Y);
    InjectMouseMove(Box, (A.X + B.X) / 2, (A.Y + B.Y) / 2);
    InjectMouseMove(Box, B.X, B.Y);
    InjectMouseUp(Box, mbLeft, B.X, B.Y);
    Pump();
  }
  std::unique_ptr<TFrmRMPrintPreview> Form;
};

TEST_F(PrintPreview, OpensOnTheFirstPageAtOneHundredPercent) {
  Open();
  EXPECT_EQ(Form->cbZoom->getText(), "100%");
  EXPECT_FLOAT_EQ(Form->getZoom(), 96.0f / 300);
  EXPECT_EQ(Form->LblPage->getCaption(), "Page 1/3");
  EXPECT_FALSE(Form->BtnPrevious->getEnabled());
  EXPECT_TRUE(Form->BtnNextPage->getEnabled());
  const TPrinterMetrics& M = MP->getMetrics();
  EXPECT_EQ(Form->PBPreview->getWidth(), std::lround(M.PhysicalWidth * 0.32));
  EXPECT_EQ(Form->PBPreview->getHeight(), std::lround(M.PhysicalHeight * 0.32));
  EXPECT_EQ(Form->BtnNextPage->getHint(), "Next page");
  EXPECT_EQ(Form->BtnPrevious->getHint(), "Previous page");
  SaveForm(Form.get(), "print_preview_first_page");
}

TEST_F(PrintPreview, PagingStaysWithinTheDocument) {
  Open();
  struct {
    std::function<void()> Act;
    Integer Page;
    const char* Label;
  } Steps[] = {
      {[&] { Form->setCurrentPage(-1); }, 0, "Page 1/3"},
      {[&] { ClickMiddle(Form->BtnNextPage); }, 1, "Page 2/3"},
      {[&] { ClickMiddle(Form->BtnNextPage); }, 2, "Page 3/3"},
      {[&] { Form->setCurrentPage(7); }, 2, "Page 3/3"},
      {[&] { ClickMiddle(Form->BtnNextPage); }, 2, "Page 3/3"},
      {[&] { ClickMiddle(Form->BtnPrevious); }, 1, "Page 2/3"},
      {[&] { Form->setCurrentPage(-5); }, 0, "Page 1/3"},
  };
  for (const auto& S : Steps) {
    S.Act();
    Pump();
    EXPECT_EQ(Form->getCurrentPage(), S.Page) << S.Label;
    EXPECT_EQ(Form->LblPage->getCaption(), S.Label);
    EXPECT_EQ(Form->BtnPrevious->getEnabled(), S.Page > 0) << S.Label;
    EXPECT_EQ(Form->BtnNextPage->getEnabled(), S.Page < 2) << S.Label;
  }
}

TEST_F(PrintPreview, ZoomChoicesFitThePageOrScale) {
  Open();
  const TPrinterMetrics& M = MP->getMetrics();
  auto Choose = [&](const char* Item) {
    Form->cbZoom->setText(Item);
    Form->cbZoomChange(Form->cbZoom);
    Pump();
  };
  Choose("Whole page");
  // The room without scroll bars: the whole page needs none.
  const Integer W = Form->sbPreview->getClientWidth(), H = Form->sbPreview->getClientHeight();
  EXPECT_LE(Form->PBPreview->getWidth(), W - 20);
  EXPECT_LE(Form->PBPreview->getHeight(), H - 20);
  EXPECT_NEAR(Form->PBPreview->getHeight(), H - 20, 1) << "a portrait page fills the height";
  EXPECT_FALSE(Form->sbPreview->getVertScrollBar()->IsScrollBarVisible());
  SaveForm(Form.get(), "print_preview_whole_page");

  Choose("Page width");
  EXPECT_NEAR(Form->PBPreview->getWidth(), Form->sbPreview->getClientWidth() - 20, 1);
  EXPECT_EQ(Form->PBPreview->getLeft(), 10);
  EXPECT_GT(Form->PBPreview->getHeight(), H);
  EXPECT_TRUE(Form->sbPreview->getVertScrollBar()->IsScrollBarVisible()) << "the page scrolls down";

  Choose("200%");
  EXPECT_FLOAT_EQ(Form->getZoom(), 2 * 96.0f / 300);
  EXPECT_EQ(Form->PBPreview->getWidth(), std::lround(M.PhysicalWidth * 0.64));
  Choose("50%");
  EXPECT_EQ(Form->PBPreview->getLeft(), (Form->sbPreview->getClientWidth() - Form->PBPreview->getWidth()) / 2)
      << "a narrow page is centred";
}

// The preview places the text where the printer does: the first line's
// words start at the left margin, the lines are a pitch apart.
TEST_F(PrintPreview, ShowsThePrintedLinesAtTheirPrinterPositions) {
  Form = std::make_unique<TFrmRMPrintPreview>(nullptr);
  Form->setPrinter(MP.get());
  Form->SetBounds(0, 0, 1000, 1200);
  Form->Show();
  Form->cbZoom->setText("Page width");
  Form->cbZoomChange(Form->cbZoom);
  Pump();
  SaveForm(Form.get(), "print_preview_page_width");
  const double Z = Form->getZoom();
  const TPrinterMetrics& M = MP->getMetrics();
  const Integer Left = std::lround(0.75 * 300 * Z), Top = std::lround(0.8 * 300 * Z);
  const Integer Pitch = std::lround(MP->LinePitch() * Z);
  // Ink in the first two line slots, right of the left margin; none left of it.
  EXPECT_GT(DarkOnPage(TRect(Left, Top, Left + 100, Top + Pitch)), 20);
  EXPECT_GT(DarkOnPage(TRect(Left, Top + Pitch, Left + 100, Top + 2 * Pitch)), 20);
  EXPECT_EQ(DarkOnPage(TRect(0, Top, Left - 2, Top + 2 * Pitch)), 0);
  // Nothing above the first line (no header set) or below the bottom margin.
  EXPECT_EQ(DarkOnPage(TRect(0, 0, Form->PBPreview->getWidth(), Top - 2)), 0);
  const Integer Bottom = std::lround((M.PhysicalHeight - 0.8 * 300) * Z);
  EXPECT_EQ(DarkOnPage(TRect(0, Bottom + 2, Form->PBPreview->getWidth(), Form->PBPreview->getHeight())), 0);
  // A header shows on the page too.
  MP->setHeader("Header text");
  Form->PBPreview->Invalidate();
  Pump();
  EXPECT_GT(DarkOnPage(TRect(Left, std::lround(0.4 * 300 * Z), Left + 100, Top - 2)), 20);
}

// The sample as a person sees it in the preview: inline styles and keyword
// colours as on paper.
TEST_F(PrintPreview, ShowsTheSampleWithItsStyles) {
  {
    TFileStream In(std::string(RILO_SOURCE_DIR) + "/samples/sample.txt", fmOpenRead);
    Memo->LoadFromStream(&In);
  }
  Memo->getKeywords()->AddKeyWord("lamp", kWoWholeWordsOnly, TFontStyles{TFontStyle::fsBold}, 1, 0, -1, 0x13458B);
  Memo->getStartStopKeys()->AddStartStopKey(":", ".", 0, TFontStyles(), 1, 0, 0xE8F4F4, 0x505050, true);
  MP->setMemoToPrint(Memo.get());
  MP->setLineSpacing(-1.5f);
  MP->setHeader("The Lighthouse Keeper's Notebook, page {p}");
  MP->setFooterAlign(taRightJustify);
  MP->setFooter("{p}");
  Form = std::make_unique<TFrmRMPrintPreview>(nullptr);
  Form->setPrinter(MP.get());
  Form->SetBounds(0, 0, 820, 1000);
  Form->Show();
  Form->cbZoom->setText("Page width");
  Form->cbZoomChange(Form->cbZoom);
  Pump();
  SaveForm(Form.get(), "print_preview_sample");
  // The keyword's brown and the region's background are on the page.
  cairo_surface_t* S = ComposeWindow(Form->getHandle(), false);
  Integer Brown = 0, Shaded = 0;
  for (Integer Y = 0; Y < cairo_image_surface_get_height(S); ++Y)
    for (Integer X = 0; X < cairo_image_surface_get_width(S); ++X) {
      const uint32_t P = ImagePixel(S, X, Y);
      const Integer R = (P >> 16) & 0xFF, G = (P >> 8) & 0xFF, B = P & 0xFF;
      Brown += R > 100 && R < 170 && G > 40 && G < 90 && B < 50;
      Shaded += P == 0xF4F4E8;
    }
  cairo_surface_destroy(S);
  EXPECT_GT(Brown, 20);
  EXPECT_GT(Shaded, 500);
}

TEST_F(PrintPreview, TheBorderThePrinterCannotReachStaysBlank) {
  MP->setMarginLeft(0);
  MP->setMarginTop(0);
  SetText(std::string(3000, 'W'));  // black from the paper's edges if it were drawn there
  MP->setMemoToPrint(Memo.get());
  Open();
  Form->cbZoom->setText("Page width");
  Form->cbZoomChange(Form->cbZoom);
  Pump();
  const double Z = Form->getZoom();
  const TPrinterMetrics& M = MP->getMetrics();
  const Integer Ox = static_cast<Integer>(M.OffsetX * Z), Oy = static_cast<Integer>(M.OffsetY * Z);
  ASSERT_GT(Ox, 3);
  EXPECT_EQ(DarkOnPage(TRect(0, 0, Ox - 1, 200)), 0) << "left border";
  EXPECT_EQ(DarkOnPage(TRect(0, 0, 300, Oy - 1)), 0) << "top border";
  EXPECT_GT(DarkOnPage(TRect(Ox + 1, Oy + 1, Ox + 200, Oy + 60)), 100) << "the text inside the printable area";
}

TEST_F(PrintPreview, DraggingTheLeftMarginRewrapsTheText) {
  Open();
  const Integer Lines = MP->getPrintCopy()->TotalLines;
  ClickMiddle(Form->BtnMargins);
  Pump();
  ASSERT_TRUE(Form->BtnMargins->getDown());
  const Integer X = Form->getMarginLeftX(), Y = Form->getMarginTopY() + 40;
  // Over the line the cursor says it can be moved.
  InjectMouseMove(Form->sbPreview->getHandle(),
                  Form->sbPreview->ScreenToClient(Form->PBPreview->ClientToScreen(TPoint(X, Y))).X,
                  Form->sbPreview->ScreenToClient(Form->PBPreview->ClientToScreen(TPoint(X, Y))).Y);
  Pump();
  EXPECT_EQ(Form->PBPreview->getCursor(), crHSplit);
  Drag(X, Y, X + 60, Y);
  EXPECT_EQ(Form->getMouseState(), pmsNormal);
  EXPECT_NEAR(MP->getMarginLeft(), (X + 60) / (300 * Form->getZoom()), 1e-4);
  EXPECT_EQ(Form->getMarginLeftX(), X + 60);
  // The wider margin gives shorter lines: the long last paragraph takes more of them.
  EXPECT_GT(MP->getPrintCopy()->TotalLines, Lines);
  SaveForm(Form.get(), "print_preview_margins");

  // A margin stops 10 pixels short of the opposite one.
  const Integer Right = Form->getMarginRightX();
  Drag(Form->getMarginLeftX(), Y, Right + 50, Y);
  EXPECT_EQ(Form->getMarginLeftX(), Right - 10);
  const Integer Bottom = Form->getMarginBottomY();
  Drag(100, Form->getMarginTopY(), 100, Bottom + 30);
  EXPECT_EQ(Form->getMarginTopY(), Bottom - 10);
  EXPECT_NEAR(MP->getMarginTop(), (Bottom - 10) / (300 * Form->getZoom()), 1e-4);

  // Outside margins mode nothing is dragged.
  ClickMiddle(Form->BtnMargins);
  Pump();
  const Single Before = MP->getMarginRight();
  Drag(Form->getMarginRightX(), Y, Form->getMarginRightX() - 30, Y);
  EXPECT_EQ(MP->getMarginRight(), Before);
}

TEST_F(PrintPreview, TheMarginLinesShowWhileMarginsIsDown) {
  Open();
  const Integer X = Form->getMarginLeftX();
  const Integer Y = Form->getMarginTopY() + 30;  // in sight at 100%
  EXPECT_EQ(PagePixel(X, Y + 1) & 0xFFFFFF, 0xFFFFFFu);
  ClickMiddle(Form->BtnMargins);
  Pump();
  SaveForm(Form.get(), "print_preview_margin_lines");
  Integer Dark = 0;
  for (Integer Dy = 0; Dy < 12; ++Dy) Dark += (PagePixel(X, Y + Dy) & 0xFFFFFF) == 0;
  EXPECT_GE(Dark, 4) << "a dashed black line at the left margin";
  ClickMiddle(Form->BtnMargins);
  Pump();
  Dark = 0;
  for (Integer Dy = 0; Dy < 12; ++Dy) Dark += (PagePixel(X, Y + Dy) & 0xFFFFFF) == 0;
  EXPECT_EQ(Dark, 0);
}

TEST_F(PrintPreview, PrintPrintsTheWholeTextAndCloses) {
  Open();
  Form->Hide();
  TLater Later;
  Later.Post([&] { ClickMiddle(Form->BtnPrint); });
  EXPECT_EQ(Form->ShowModal(), mrYes);
  EXPECT_EQ(PdfInfo(Pdf, "Pages"), "3");
}

TEST_F(PrintPreview, PreviewShowsTheFormWithItsTitleUntilItIsClosed) {
  MP->setPreviewTitle("Notebook preview");
  TLater Later;
  TFrmRMPrintPreview* Shown = nullptr;
  Integer PageWhenClosed = -1;
  MP->OnPreview = [&](TObject* Sender) {
    Shown = dynamic_cast<TFrmRMPrintPreview*>(Sender);
    ASSERT_NE(Shown, nullptr);
    EXPECT_EQ(Shown->getCaption(), "Notebook preview");
    Later.Post([&] {
      ClickMiddle(Shown->BtnNextPage);
      Pump();
      PageWhenClosed = Shown->getCurrentPage();
      ClickMiddle(Shown->BtnClose);
    });
  };
  MP->Preview();
  EXPECT_NE(Shown, nullptr);
  EXPECT_EQ(PageWhenClosed, 1);
  EXPECT_FALSE(std::filesystem::exists(Pdf)) << "closing prints nothing";
}

// Another paper chosen in the print dialog: the document is laid out for it
// and printed on it.
TEST_F(PrintPreview, PrintSetupWithAnotherPaperLaysTheDocumentOutAgain) {
  Open();
  const Integer PagesOnA4 = MP->getPageCount();
  // The click opens the dialog; the posted body then runs in the dialog's loop.
  ClickMiddle(Form->BtnPrinterSetup);
  TLater Later;
  Later.Post([&] {
    ASSERT_NE(Form->getPrintDialog(), nullptr);
    TForm* D = Form->getPrintDialog()->getForm();
    ASSERT_NE(D, nullptr);
    auto* Paper = dynamic_cast<TComboBox*>(D->FindComponent("PaperCombo"));
    ASSERT_NE(Paper, nullptr);
    Paper->setText("A5");
    ClickMiddle(dynamic_cast<TControl*>(D->FindComponent("OkButton")));
  });
  Pump();
  EXPECT_EQ(Printer()->getPaperSize(), DMPAPER_A5);
  EXPECT_EQ(MP->getMetrics().PhysicalWidth, Printer()->Geometry().PhysicalWidth);
  EXPECT_GT(MP->getPageCount(), PagesOnA4);
  EXPECT_EQ(Form->LblPage->getCaption(), "Page 1/" + std::to_string(MP->getPageCount()));
  EXPECT_EQ(PdfInfo(Pdf, "Page size").rfind("419.5", 0), 0u) << "A5 is 148 mm wide: " << PdfInfo(Pdf, "Page size");
  EXPECT_EQ(PdfInfo(Pdf, "Pages"), std::to_string(MP->getPageCount()));
}

}  // namespace
