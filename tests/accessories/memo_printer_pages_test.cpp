// The printer component's pages: how many a text fills, the line pitch, page
// breaks at form feeds, and what a PDF reader finds on each printed page.
#include <cairo.h>

#include "PrintFixture.h"
#include "platform/SysUtils.h"

namespace {

using PrintPages = PrintTest;

// A page is added only when a line needs it: 50 lines fill one page and 51 take two. A line break
// after the last line adds none, so 100 lines stay on 2 pages with or without it.
TEST_F(PrintPages, TheLinesOfATextFillWholePagesAndALastOne) {
  UseTestFont();
  FiftyLinesPerPage();
  struct {
    Integer Lines;
    bool FinalBreak;
    Integer Pages;
  } Cases[] = {{1, false, 1}, {50, false, 1}, {51, false, 2}, {100, false, 2},
               {100, true, 2}, {120, false, 3}, {120, true, 3}};
  for (const auto& C : Cases) {
    SetText(NumberedLines(C.Lines, "Line", C.FinalBreak));
    // The component prints a snapshot, so each case has to assign the memo again; otherwise the
    // pages of an earlier text would be counted.
    MP->setMemoToPrint(Memo.get());
    MP->FormatPrint();
    ASSERT_EQ(MP->getLinesPerPage(), 50);
    EXPECT_EQ(MP->getPageCount(), C.Pages) << C.Lines << " lines, final break " << C.FinalBreak;
  }
}

// A negative spacing multiplies the line height, so -1.5 gives 24 pixels. A positive one is in
// inches, so 0.25 at 300 dpi gives 75. The pitch is at least one pixel: 0 and -0.01, which would
// be 0.16, both give 1.
TEST_F(PrintPages, LineSpacingSetsTheDistanceBetweenLineTops) {
  UseTestFont();  // "A" is 16 printer pixels high
  struct {
    Single Spacing;
    double Pitch;
  } Cases[] = {{-1, 16}, {-1.5f, 24}, {0.25f, 75}, {0, 1}, {-0.01f, 1}};
  SetText(NumberedLines(300));
  for (const auto& C : Cases) {
    MP->setLineSpacing(C.Spacing);
    MP->FormatPrint();
    EXPECT_DOUBLE_EQ(MP->LinePitch(), C.Pitch) << C.Spacing;
    // The lines counted onto a page fit between the margins, and one more would not.
    const TPrinterMetrics& M = MP->getMetrics();
    // The top and bottom margins are 0.75 inch each by default, which leaves 3508 - 450 = 3058
    // pixels on A4.
    const double Room = M.PhysicalHeight - 1.5 * M.LogPixelsY;
    EXPECT_LE(MP->getLinesPerPage() * C.Pitch, Room) << C.Spacing;
    // Together the two checks allow a single count. For a pitch of 24, 127 lines take 3048 pixels
    // and 128 would take 3072.
    EXPECT_GT((MP->getLinesPerPage() + 1) * C.Pitch, Room) << C.Spacing;
  }
}

// A form feed moves its paragraph to the next page even if it already stands at the top of one.
// After exactly 50 lines page 1 stays blank and the chapter starts page 2; as the first paragraph
// it leaves page 0 blank.
TEST_F(PrintPages, AParagraphBeginningWithAFormFeedStartsAPage) {
  UseTestFont();
  FiftyLinesPerPage();
  struct {
    const char* Name;
    std::string Text;
    Integer Pages;
    Integer BreakPage;  // the page the form feed paragraph starts
    bool FirstPageBlank;
  } Cases[] = {
      {"inside a page", NumberedLines(10) + "\r\n\fChapter two\r\n" + NumberedLines(5), 2, 1, false},
      {"on a page's first line", NumberedLines(50) + "\r\n\fChapter two", 3, 2, false},
      {"first paragraph", "\fChapter one\r\n" + NumberedLines(5), 2, 1, true},
  };
  for (const auto& C : Cases) {
    SetText(C.Text);
    MP->setMemoToPrint(Memo.get());
    MP->FormatPrint();
    EXPECT_EQ(MP->getPageCount(), C.Pages) << C.Name;
    Integer First = 0, Last = 0;
    // Row 49 is the last of a 50-line page. First receives the display line at the top of the
    // page, which has to be the form feed paragraph.
    ASSERT_TRUE(MP->getPagination().PageLines(C.BreakPage, 49, First, Last)) << C.Name;
    EXPECT_EQ(Visible(MP->getPrintCopy()->getLines(First)).rfind("Chapter", 0), 0u) << C.Name;
    // PageLines returns false for a page that shows no text, which here happens only when the text
    // begins with the form feed.
    EXPECT_EQ(MP->getPagination().PageLines(0, 49, First, Last), !C.FirstPageBlank) << C.Name;
  }
}

// The body text read back from the PDF, page by page, is the memo's text: no
// line is lost or printed twice at a page break, and a page holds exactly
// the lines the pagination gives it.
TEST_F(PrintPages, APdfReaderFindsEveryLineOnItsPageOnce) {
  std::string Text;
  for (int Part = 1; Part <= 4; ++Part) {
    // The form feed stands at the beginning of the part's heading paragraph, as it must to start a
    // page. Part 1 has none, so the document does not open with a blank page.
    if (Part > 1) Text += "\r\n\f";
    Text += "\x02Part " + std::to_string(Part) + "\x02\r\n";
    for (int P = 1; P <= 40; ++P)
      Text += "Paragraph " + std::to_string(P) + " of part " + std::to_string(Part) +
              ": a sentence long enough to wrap onto a second display line when it is printed between the margins, "
              "and \x01" "then some words in italics\x01 and a \x15" "few underlined\x15 ones.\r\n";
  }
  SetText(Text);
  MP->setHeader("Header of page {p}");
  MP->setFooter("Footer {p}");
  MP->Print();
  const Integer Pages = MP->getPageCount();
  ASSERT_GT(Pages, 4);
  ASSERT_EQ(PdfInfo(Pdf, "Pages"), std::to_string(Pages));
  const auto Body = BodyWords(Pdf);
  ASSERT_EQ(Body.size(), size_t(Pages));
  std::string All;
  for (Integer Page = 0; Page < Pages; ++Page) {
    Integer First = 0, Last = 0;
    // First and Last are both included. A blank page has no lines, and then the reader must find
    // no body words either.
    const std::string Expected =
        MP->getPagination().PageLines(Page, MP->getLinesPerPage() - 1, First, Last) ? CopyLines(First, Last) : "";
    EXPECT_EQ(Joined(Body[size_t(Page)]), Expected) << "page " << Page + 1;
    All += Joined(Body[size_t(Page)]);
  }
  // The expected text of each page comes from the pagination itself, so a line that the pagination
  // dropped or repeated would pass the check above. Comparing with the source text catches it.
  EXPECT_EQ(All, Visible(Text));
  // Each part begins a page.
  for (int Part = 2; Part <= 4; ++Part) {
    bool Found = false;
    for (const auto& Page : Body)
      if (!Page.empty() && Page[0].Text == "Part" && Page[1].Text == std::to_string(Part)) Found = true;
    EXPECT_TRUE(Found) << "part " << Part << " does not start a page";
  }
}

// With a pitch that is not a whole number of printer pixels every line that
// pagination puts on a page is printed between the margins.
TEST_F(PrintPages, LinesOfAFractionalPitchStayBetweenTheMargins) {
  SetText(NumberedLines(400, "w"));
  MP->FormatPrint();
  const TPrinterMetrics& M = MP->getMetrics();
  const double Room = M.PhysicalHeight - 1.5 * M.LogPixelsY;
  // A spacing whose pitch, rounded to whole pixels, would count more lines
  // than fit.
  Single Spacing = 0;
  // Tries line heights of 1.01 to 2.99 and keeps the first that tells the two ways of counting
  // apart. In 3058 pixels, for example, a pitch of 20.4 fits 149 lines, while its rounded value 20
  // would count 152.
  for (int K = 101; K < 300 && Spacing == 0; ++K) {
    const double Pitch = double(static_cast<Single>(K / 100.0)) * MP->getAHeight();
    if (std::floor(Room / std::round(Pitch)) > std::floor(Room / Pitch)) Spacing = static_cast<Single>(-K / 100.0);
  }
  // Without such a spacing the rest of the test would prove nothing.
  ASSERT_NE(Spacing, 0);
  MP->setLineSpacing(Spacing);
  MP->Print();
  const double Pitch = MP->LinePitch();
  ASSERT_NE(Pitch, std::round(Pitch));
  const auto Words = PdfWords(Pdf);
  std::vector<int> PerPage(size_t(MP->getPageCount()), 0);
  const double Bottom = M.PhysicalHeight - 0.75 * M.LogPixelsY;
  for (size_t I = 0; I < Words.size(); ++I) {
    EXPECT_EQ(Words[I].Text, "w" + std::to_string(I + 1));
    EXPECT_LE(Px(Words[I].YMax), Bottom + 0.5) << Words[I].Text << " reaches into the bottom margin";
    // The reader counts pages from one, the vector from zero.
    ++PerPage[size_t(Words[I].Page - 1)];
  }
  EXPECT_EQ(Words.size(), 400u);
  EXPECT_EQ(PerPage[0], MP->getLinesPerPage());
  EXPECT_LE(PerPage[0] * Pitch, Room);
}

TEST_F(PrintPages, HeaderAndFooterCarryThePageNumberAndTheirAlignment) {
  SetText(NumberedLines(120));
  FiftyLinesPerPage();
  // Only the first {p} is replaced by the page number; the second is printed as it stands.
  MP->setHeader("Smith & Sons, page {p} of the book; {p} stays");
  MP->setFooter("Footer {p}");
  MP->setHeaderAlign(taCenter);
  MP->setFooterAlign(taRightJustify);
  MP->Print();
  ASSERT_EQ(MP->getPageCount(), 3);
  const std::string Text = PdfText(Pdf);
  for (int Page = 1; Page <= 3; ++Page) {
    EXPECT_NE(Text.find("Smith & Sons, page " + std::to_string(Page) + " of the book; {p} stays"), std::string::npos)
        << Text;
    EXPECT_NE(Text.find("Footer " + std::to_string(Page)), std::string::npos) << Text;
  }
  const TPrinterMetrics& M = MP->getMetrics();
  // The default margins in pixels: on A4 at 300 dpi the text runs from 225 to 2330, so a centred
  // header has its middle at 1277.5.
  const double Left = 0.75 * M.LogPixelsX, Right = M.PhysicalWidth - 0.5 * M.LogPixelsX;
  double HeaderMin = 1e9, HeaderMax = 0, HeaderTop = 1e9;
  for (const TPdfWord& W : PdfWords(Pdf)) {
    if (W.Page != 2) continue;
    if (W.Text == "Footer" || W.Text == "2") {
      // The header of page 2 also contains the word "2". It is told from the footer's by its place
      // in the upper half, and skipping it does not change the header's extent, which its first
      // and last words set.
      if (W.Text == "2" && Px(W.YMin) < M.PhysicalHeight / 2) continue;
      EXPECT_GT(Px(W.YMin), M.PhysicalHeight - 0.4 * M.LogPixelsY - 2) << W.Text;
      if (W.Text == "2") {
        EXPECT_NEAR(Px(W.XMax), Right, 3) << "the footer ends at the right margin";
      }
    }
    // Words above the top margin belong to the header. Their outermost edges give its extent, and
    // the middle of that is compared with the middle between the margins.
    if (Px(W.YMin) < 0.75 * M.LogPixelsY) {
      HeaderMin = std::min(HeaderMin, Px(W.XMin));
      HeaderMax = std::max(HeaderMax, Px(W.XMax));
      HeaderTop = std::min(HeaderTop, Px(W.YMin));
    }
  }
  EXPECT_NEAR((HeaderMin + HeaderMax) / 2, (Left + Right) / 2, 3) << "the header is centred between the margins";
  EXPECT_GE(HeaderTop, 0.4 * M.LogPixelsY - 1);
}

// PlainText keeps the inline styles and drops keyword colours.
TEST_F(PrintPages, PlainTextPrintsInlineStylesWithoutHighlighting) {
  Memo->getFont()->setSize(24);
  // The keyword gets a colour but no font style, so a bold font in the PDF can only come from the
  // inline code.
  Memo->getKeywords()->AddKeyWord("storm", TWordOptions(), TFontStyles(), 1, 0, -1, clRed);
  // The literal is split after the code because "b" is a hexadecimal digit and would otherwise be
  // read as part of the escape.
  SetText("A \x02" "bold\x02 word and a storm storm storm storm.");
  auto RedPixels = [&](const std::string& Name) {
    cairo_surface_t* Img = PdfPageImage(Pdf, 1, 75, Dir.File(Name));
    int N = 0;
    // The one line of text is at the top of the page, so the upper quarter is enough.
    for (int Y = 0; Y < cairo_image_surface_get_height(Img) / 4; ++Y)
      for (int X = 0; X < cairo_image_surface_get_width(Img); ++X) {
        const uint32_t P = ImagePixel(Img, X, Y);
        // Counts clearly red pixels: 255, 0, 0 passes, while black fails on red and white on green
        // and blue.
        N += ((P >> 16) & 0xFF) > 160 && ((P >> 8) & 0xFF) < 90 && (P & 0xFF) < 90;
      }
    cairo_surface_destroy(Img);
    return N;
  };
  auto Fonts = [&] {
    const TProgramResult R = RunProgram(PopplerTool("pdffonts"), {Pdf}, true);
    return R.Output;
  };
  MP->Print();
  EXPECT_GT(RedPixels("styled.png"), 50) << "the keyword is printed in its colour";
  EXPECT_NE(Fonts().find("Bold"), std::string::npos) << Fonts();
  MP->setPlainText(true);
  MP->Print();
  EXPECT_EQ(RedPixels("plain.png"), 0);
  EXPECT_NE(Fonts().find("Bold"), std::string::npos) << "inline bold stays: " << Fonts();
  EXPECT_NE(PdfText(Pdf).find("storm storm"), std::string::npos);
}

}  // namespace
