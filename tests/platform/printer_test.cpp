// The printer: device capabilities of the chosen paper and resolution, jobs
// written as PDF (read back with poppler), aborting, errors, copies, and the
// print spooler reached through lp.
#include <sys/stat.h>

#include <cmath>

#include "PrintSupport.h"
#include "platform/gdi/Gdi.h"
#include "platform/printers/Printer.h"

namespace {

// Drives TPrinter from its settings to the finished document and inspects the result from outside.
// Settings shape the device context, BeginDoc, NewPage and EndDoc frame a job drawn through the
// canvas, and EndDoc either leaves a PDF file or passes one to the program set as lp. The results
// are checked through device capabilities, the text and pixels of the PDF, and small shell scripts
// that take the place of the spooler commands. Jobs that write files use a scratch directory, so
// that leftovers can be noticed.
struct CapsCase {
  Smallint Paper;
  TPrinterOrientation Orientation;
  Integer Dpi;
  Integer Border;  // tenths of a millimetre
  Integer Width, Height, Offset;
};

class PrinterCaps : public ::testing::TestWithParam<CapsCase> {};

}  // namespace

// The border is taken off on both sides, and the printable area has its own origin at (0, 0). For
// A4 at 300 dpi, 6.4 mm is 75.6, rounded to 76 pixels, so the width becomes 2480 - 152 = 2328.
TEST_P(PrinterCaps, FollowThePaperTheOrientationAndTheResolution) {
  const CapsCase C = GetParam();
  TPrinter P;
  P.setPaperSize(C.Paper);
  P.setOrientation(C.Orientation);
  P.setResolution(C.Dpi);
  P.setUnprintableBorder(C.Border);
  HDC DC = P.getHandle();
  EXPECT_EQ(GetDeviceCaps(DC, PHYSICALWIDTH), C.Width);
  EXPECT_EQ(GetDeviceCaps(DC, PHYSICALHEIGHT), C.Height);
  EXPECT_EQ(GetDeviceCaps(DC, PHYSICALOFFSETX), C.Offset);
  EXPECT_EQ(GetDeviceCaps(DC, PHYSICALOFFSETY), C.Offset);
  EXPECT_EQ(GetDeviceCaps(DC, HORZRES), C.Width - 2 * C.Offset);
  EXPECT_EQ(GetDeviceCaps(DC, VERTRES), C.Height - 2 * C.Offset);
  EXPECT_EQ(GetDeviceCaps(DC, LOGPIXELSX), C.Dpi);
  EXPECT_EQ(GetDeviceCaps(DC, LOGPIXELSY), C.Dpi);
  EXPECT_EQ(P.getPageWidth(), C.Width - 2 * C.Offset);
  EXPECT_EQ(P.getPageHeight(), C.Height - 2 * C.Offset);
  RECT Clip;
  GetClipBox(DC, &Clip);
  EXPECT_EQ(Clip, TRect(0, 0, C.Width - 2 * C.Offset, C.Height - 2 * C.Offset));
  // A DC made from the settings the printer reports is the same device.
  std::string Device, Driver, Port;
  DEVMODE Mode;
  P.GetPrinter(Device, Driver, Port, Mode);
  // This DC belongs to the test and is deleted below; the one from getHandle stays with the
  // printer.
  HDC Info = CreateDC(Driver, Device, Port, &Mode);
  for (Integer Cap : {PHYSICALWIDTH, PHYSICALHEIGHT, PHYSICALOFFSETX, HORZRES, VERTRES, LOGPIXELSY})
    EXPECT_EQ(GetDeviceCaps(Info, Cap), GetDeviceCaps(DC, Cap)) << Cap;
  DeleteDC(Info);
}

INSTANTIATE_TEST_SUITE_P(
    Sheets, PrinterCaps,
    ::testing::Values(CapsCase{DMPAPER_A4, poPortrait, 300, 64, 2480, 3508, 76},
                      CapsCase{DMPAPER_A4, poLandscape, 300, 64, 3508, 2480, 76},
                      CapsCase{DMPAPER_LETTER, poPortrait, 600, 0, 5100, 6600, 0},
                      CapsCase{DMPAPER_A5, poPortrait, 72, 50, 420, 595, 14},
                      CapsCase{DMPAPER_LEGAL, poLandscape, 150, 127, 2100, 1275, 75}));

TEST(Printer, RefusesSettingsItCannotPrint) {
  TPrinter P;
  EXPECT_THROW(P.setPaperSize(12345), EPrinter);
  EXPECT_THROW(P.setResolution(10), EPrinter);
  EXPECT_THROW(P.setResolution(100000), EPrinter);
  EXPECT_THROW(P.setCopies(0), EPrinter);
  EXPECT_THROW(P.setCustomPaperSize(50, 2970), EPrinter);
  EXPECT_THROW(P.setUnprintableBorder(-1), EPrinter);
  // The count itself is one past the last valid index.
  EXPECT_THROW(P.setPrinterIndex(P.getPrinters()->Count()), EPrinter);
  try {
    P.setPaperSize(12345);
  } catch (const EPrinter& E) {
    EXPECT_STREQ(E.what(), "Printer selected is not valid");
  }
  // Nothing changed.
  EXPECT_EQ(P.getResolution(), 300);
  EXPECT_EQ(P.getCopies(), 1);
  // Custom sizes are in tenths of a millimetre: 100 mm at 300 dpi is 1181.1, hence 1181 pixels.
  P.setCustomPaperSize(1000, 1500);  // 10 x 15 cm
  EXPECT_EQ(GetDeviceCaps(P.getHandle(), PHYSICALWIDTH), 1181);
  EXPECT_EQ(P.getPaperSize(), DMPAPER_USER);
}

TEST(Printer, CanvasFontsWorkAtThePrinterResolution) {
  TPrinter P;
  TCanvas* C = P.getCanvas();
  C->getFont()->setName("Liberation Sans");
  C->getFont()->setSize(10);
  // The height is the point size times the resolution over 72: 10 x 300 / 72 = 41.7, rounded to 42
  // and negative as a character height.
  EXPECT_EQ(C->getFont()->getHeight(), -42);
  const Integer At300 = C->TextWidth("Printed text");
  // Changing the resolution keeps the point size and recomputes the height, 10 x 600 / 72 = 83.3.
  // As 83 is not exactly twice 42, the width below is compared with a tolerance.
  P.setResolution(600);
  EXPECT_EQ(C->getFont()->getSize(), 10);
  EXPECT_EQ(C->getFont()->getHeight(), -83);
  EXPECT_NEAR(C->TextWidth("Printed text"), 2 * At300, 8);
  // A screen font given to the canvas prints at its point size.
  TFont ScreenFont;
  ScreenFont.setSize(12);
  C->setFont(&ScreenFont);
  // The printer is still at 600 dpi, so 12 points give 12 x 600 / 72 = 100.
  EXPECT_EQ(C->getFont()->getHeight(), -100);
}

namespace {

// Two pages: a heading, a frame and a line on the first, a second text on
// the second. Returns the positions drawn (device pixels of the printable area).
void PrintTwoPages(TPrinter& P) {
  P.setTitle("Two pages");
  P.BeginDoc();
  EXPECT_TRUE(P.getPrinting());
  EXPECT_EQ(P.getPageNumber(), 1);
  // The same canvas pointer serves both pages, and the font chosen here is not set again after
  // NewPage.
  TCanvas* C = P.getCanvas();
  C->getFont()->setName("Liberation Sans");
  C->getFont()->setSize(24);
  C->getBrush()->setStyle(bsClear);
  C->TextOut(300, 300, "Hello printer");
  C->getPen()->setWidth(6);
  C->MoveTo(300, 600);
  C->LineTo(1500, 600);  // a 6-pixel rule, 1/50 inch thick
  // FrameRect draws with the brush and not the pen, so the clear brush used for the text must
  // become solid first.
  C->getBrush()->setStyle(bsSolid);
  C->getBrush()->setColor(clBlack);
  C->FrameRect(TRect(300, 800, 900, 1100));
  P.NewPage();
  EXPECT_EQ(P.getPageNumber(), 2);
  // Back to a clear brush, or the second text would get a black background.
  C->getBrush()->setStyle(bsClear);
  C->TextOut(300, 300, "Second page");
  P.EndDoc();
  EXPECT_FALSE(P.getPrinting());
  EXPECT_EQ(P.getPagesWritten(), 2);
}

}  // namespace

TEST(Printer, TwoPagesBecomeAPdfWhoseTextCanBeReadBack) {
  TScratchDir Dir;
  TPrinter P;
  P.setPaperSize(DMPAPER_A4);
  P.setFileName(Dir.File("two.pdf"));
  PrintTwoPages(P);

  const std::string Pdf = Dir.File("two.pdf");
  EXPECT_EQ(PdfInfo(Pdf, "Pages"), "2");
  EXPECT_EQ(PdfInfo(Pdf, "Title"), "Two pages");
  // The page size follows from whole device pixels: 2480 x 72 / 300 = 595.2 and 3508 x 72 / 300 =
  // 841.92.
  EXPECT_EQ(PdfInfo(Pdf, "Page size").substr(0, 20), "595.2 x 841.92 pts (");
  const std::string Text = PdfText(Pdf);
  // The extracted text has a form feed at the end of a page, so its position tells which page a
  // word is on.
  const size_t First = Text.find("Hello printer"), Break = Text.find('\f'), Second = Text.find("Second page");
  ASSERT_NE(First, std::string::npos) << Text;
  ASSERT_NE(Second, std::string::npos) << Text;
  EXPECT_LT(First, Break);
  EXPECT_GT(Second, Break);
  EXPECT_EQ(Dir.Entries(), std::vector<std::string>{"two.pdf"});  // no temporary file left
  struct stat St;
  ASSERT_EQ(stat(Pdf.c_str(), &St), 0);
  EXPECT_NE(St.st_mode & S_IRGRP, 0u) << "a document, not a private temporary file";

  // The words stand where they were drawn: device (0, 0) is the corner of the
  // printable area, 76 pixels in from the sheet's edges.
  const std::vector<TPdfWord> Words = PdfWords(Pdf);
  ASSERT_GE(Words.size(), 3u);
  EXPECT_EQ(Words[0].Text, "Hello");
  // Device x = 300 lies 376 pixels from the sheet's edge, which is 90.24 points.
  EXPECT_NEAR(Words[0].XMin, (76 + 300) * 72.0 / 300, 1.5);
  EXPECT_EQ(Words[2].Text, "Second");
  EXPECT_EQ(Words[2].Page, 2);
  // The canvas measured "Hello printer" as wide as the PDF shows it.
  TCanvas Measure;
  HDC Info = CreateDC("pdf", "PDF file", "", nullptr);
  Measure.setHandle(Info);
  // The resolution is set before the size, so that 24 points become 24 x 300 / 72 = 100 pixels, as
  // on the printer's canvas.
  Measure.getFont()->setPixelsPerInch(300);
  Measure.getFont()->setName("Liberation Sans");
  Measure.getFont()->setSize(24);
  const double Wide = Measure.TextWidth("Hello printer") * 72.0 / 300;
  // Detaching makes the canvas take its font out of the DC before the DC is deleted.
  Measure.setHandle(nullptr);
  DeleteDC(Info);
  EXPECT_NEAR(Words[1].XMax - Words[0].XMin, Wide, 2.0);

  // The picture: the rule and the frame at their places, white elsewhere.
  cairo_surface_t* Page1 = PdfPageImage(Pdf, 1, 100, Dir.File("page1.png"));
  ASSERT_EQ(cairo_surface_status(Page1), CAIRO_STATUS_SUCCESS);
  EXPECT_EQ(cairo_image_surface_get_width(Page1), 827);
  // Turns a device coordinate into a pixel of the 100 dpi image: the margin is added and three
  // device pixels make one. Device 400 becomes 476 / 3 = 158.7, so 159.
  auto Px = [](Integer Device) { return static_cast<int>(std::lround((Device + 76) / 3.0)); };
  // The area searched is 333 pixels wide, and the 6-pixel rule shrinks to 2 rows, so about 666
  // dark pixels are expected.
  EXPECT_GT(DarkPixels(Page1, Px(400), Px(597), Px(1400), Px(603)), 600) << "the rule";
  EXPECT_EQ(DarkPixels(Page1, Px(400), Px(620), Px(1400), Px(700)), 0) << "nothing below the rule";
  // The frame's side is one device pixel, a third of an image pixel, and may fall on either side
  // of the rounded position; a strip around it is searched. It spans 66 rows, hence more than 60.
  EXPECT_GT(DarkPixels(Page1, Px(300) - 1, Px(850), Px(300) + 1, Px(1050)), 60) << "the frame's left side";
  EXPECT_EQ(DarkPixels(Page1, Px(320), Px(820), Px(880), Px(1080)), 0) << "inside the frame";
  EXPECT_GT(DarkPixels(Page1, Px(300), Px(300), Px(1400), Px(400)), 300) << "the heading";
  EXPECT_EQ(DarkPixels(Page1, 0, 0, 827, Px(250)), 0) << "the top margin";
  cairo_surface_destroy(Page1);
}

TEST(Printer, AbortLeavesNoFile) {
  TScratchDir Dir;
  TPrinter P;
  P.setFileName(Dir.File("aborted.pdf"));
  P.BeginDoc();
  P.getCanvas()->TextOut(10, 10, "never printed");
  P.Abort();
  EXPECT_FALSE(P.getPrinting());
  EXPECT_TRUE(P.getAborted());
  // The directory must be empty straight after Abort, which rules out both the named file and a
  // temporary one.
  EXPECT_TRUE(Dir.Entries().empty());
  // The next job starts afresh.
  P.BeginDoc();
  EXPECT_FALSE(P.getAborted());
  P.EndDoc();
  // The file name outlives the aborted job. BeginDoc opens the first page itself, so a job with no
  // drawing still has one page.
  EXPECT_EQ(PdfInfo(Dir.File("aborted.pdf"), "Pages"), "1");
}

TEST(Printer, JobErrorsHaveFixedTexts) {
  TScratchDir Dir;
  TPrinter P;
  P.setFileName(Dir.File("job.pdf"));
  // Returns the message of an EPrinter, or "no error" when the call succeeds, so that a missing
  // exception fails the comparison. Exceptions of other types pass through and fail the test.
  auto Text = [](auto&& Call) {
    try {
      Call();
    } catch (const EPrinter& E) {
      return std::string(E.what());
    }
    return std::string("no error");
  };
  EXPECT_EQ(Text([&] { P.NewPage(); }), "Printer is not currently printing");
  EXPECT_EQ(Text([&] { P.EndDoc(); }), "Printer is not currently printing");
  EXPECT_EQ(Text([&] { P.Abort(); }), "Printer is not currently printing");
  P.BeginDoc();
  EXPECT_EQ(Text([&] { P.BeginDoc(); }), "Printing in progress");
  EXPECT_EQ(Text([&] { P.setOrientation(poLandscape); }), "Printing in progress");
  EXPECT_EQ(Text([&] { P.setPaperSize(DMPAPER_LETTER); }), "Printing in progress");
  EXPECT_EQ(Text([&] { P.setFileName("elsewhere.pdf"); }), "Printing in progress");
  // The refused calls leave the running job intact: it can still be ended, and the orientation is
  // unchanged afterwards.
  P.EndDoc();
  EXPECT_EQ(P.getOrientation(), poPortrait);

  // A file that cannot be made fails at BeginDoc, and no job runs.
  P.setFileName(Dir.File("no/such/dir/job.pdf"));
  EXPECT_EQ(Text([&] { P.BeginDoc(); }), "Cannot write the printed document");
  EXPECT_FALSE(P.getPrinting());
}

// Two copies of a two-page document make four pages in the PDF itself. Each page holds one word,
// and dropping its first four letters, "Page", leaves the letter that spells out the page order.
TEST(Printer, CopiesRepeatThePagesCollatedOrNot) {
  struct Case {
    Boolean Collate;
    const char* Order;
  };
  for (const Case C : {Case{true, "ABAB"}, Case{false, "AABB"}}) {
    TScratchDir Dir;
    TPrinter P;
    P.setFileName(Dir.File("copies.pdf"));
    P.setCopies(2);
    P.setCollate(C.Collate);
    P.BeginDoc();
    P.getCanvas()->getFont()->setName("Liberation Sans");
    P.getCanvas()->TextOut(100, 100, "PageA");
    P.NewPage();
    P.getCanvas()->TextOut(100, 100, "PageB");
    P.EndDoc();
    std::string Order;
    for (const TPdfWord& W : PdfWords(Dir.File("copies.pdf"))) Order += W.Text.substr(4);
    EXPECT_EQ(Order, C.Order);
  }
}

namespace {

// A stand-in for lp: records its arguments one per line and keeps a copy of
// the document it is given (the last argument); exits with Status.
std::string FakeLp(const TScratchDir& Dir, int Status) {
  // The script keeps its own copy of the document because the printer deletes the temporary file
  // after the call. It writes both records before it exits, so they exist for a failing Status
  // too.
  const std::string Script = Dir.File("lp");
  std::ofstream Out(Script);
  Out << "#!/bin/sh\n"
      << "for a in \"$@\"; do printf '%s\\n' \"$a\"; done > '" << Dir.File("args") << "'\n"
      << "for a in \"$@\"; do last=\"$a\"; done\n"
      << "cp \"$last\" '" << Dir.File("spooled.pdf") << "'\n"
      << "exit " << Status << "\n";
  // Closed before the script can be run, so that its whole text is written out.
  Out.close();
  chmod(Script.c_str(), 0755);
  return Script;
}

// Splits at line ends; a final newline adds no empty entry, and empty input gives an empty list.
std::vector<std::string> Lines(const std::string& S) {
  std::vector<std::string> Out;
  std::istringstream In(S);
  std::string L;
  while (std::getline(In, L)) Out.push_back(L);
  return Out;
}

}  // namespace

TEST(Printer, ASpoolerQueueGetsThePdfThroughLpWithoutAShell) {
  TScratchDir Dir;
  TPrinter P;
  P.setLpPath(FakeLp(Dir, 0));
  // Points at a file that does not exist, so the queues of the machine running the test play no
  // part.
  P.setLpstatPath(Dir.File("no-lpstat"));
  P.setQueue("office queue");
  // A queue set by name appears in the printer list and is selected, even though no lpstat
  // reported it.
  EXPECT_EQ(P.getPrinters()->Strings(P.getPrinterIndex()), "office queue");
  P.setCopies(3);
  // Text that a shell would run stays text.
  const std::string Title = "$(touch " + Dir.File("pwned") + "); `id` -o x";
  P.setTitle(Title);
  P.BeginDoc();
  P.getCanvas()->getFont()->setName("Liberation Sans");
  P.getCanvas()->TextOut(100, 100, "Spooled text");
  P.EndDoc();
  const std::vector<std::string> Args = Lines(ReadFile(Dir.File("args")));
  // Five options with a value each make ten arguments, and the document's path is the eleventh.
  ASSERT_EQ(Args.size(), 11u);
  // The queue name with its space and the title with its shell characters must each arrive as one
  // unchanged argument.
  EXPECT_EQ(std::vector<std::string>(Args.begin(), Args.end() - 1),
            (std::vector<std::string>{"-d", "office queue", "-t", Title, "-n", "3", "-o", "collate=true", "-o",
                                      "media=" + std::string(FindPaperSize(P.getPaperSize())->Media)}));
  const std::string Spooled = Args.back();
  EXPECT_EQ(Spooled[0], '/');
  EXPECT_FALSE(std::filesystem::exists(Spooled)) << "the temporary file is removed once lp has it";
  // This file would exist if a shell had run the command inside the title.
  EXPECT_FALSE(std::filesystem::exists(Dir.File("pwned")));
  // One copy in the file: the spooler makes the three.
  EXPECT_EQ(PdfInfo(Dir.File("spooled.pdf"), "Pages"), "1");
  EXPECT_NE(PdfText(Dir.File("spooled.pdf")).find("Spooled text"), std::string::npos);
}

TEST(Printer, SpoolerFailuresAreReported) {
  TScratchDir Dir;
  TPrinter P;
  P.setQueue("q");
  P.setLpPath(FakeLp(Dir, 1));
  P.BeginDoc();
  try {
    P.EndDoc();
    FAIL() << "no error";
  } catch (const EPrinter& E) {
    EXPECT_STREQ(E.what(), "The print spooler did not accept the document");
  }
  // A failed hand-over still ends the job, so the printer can begin the next one, and the
  // temporary document is removed as well.
  EXPECT_FALSE(P.getPrinting());
  const std::vector<std::string> Args = Lines(ReadFile(Dir.File("args")));
  ASSERT_FALSE(Args.empty());
  EXPECT_FALSE(std::filesystem::exists(Args.back()));

  // With no program at this path the error again comes from EndDoc; BeginDoc does not check for
  // it.
  P.setLpPath(Dir.File("missing-lp"));
  P.BeginDoc();
  EXPECT_THROW(P.EndDoc(), EPrinter);
  P.setLpPath("lp");  // not an absolute path: never looked up
  P.BeginDoc();
  try {
    P.EndDoc();
  } catch (const EPrinter& E) {
    EXPECT_STREQ(E.what(), "Cannot start the print spooler");
  }
  // Back to the PDF file.
  P.setQueue("");
  EXPECT_EQ(P.getPrinterIndex(), 0);
  EXPECT_EQ(P.getQueue(), "");
}

TEST(Printer, QueuesComeFromLpstat) {
  TScratchDir Dir;
  const std::string Script = Dir.File("lpstat");
  {
    std::ofstream Out(Script);
    // The script answers only when its first argument is -e and fails with 2 otherwise, so the
    // list below also proves how it was called.
    Out << "#!/bin/sh\n[ \"$1\" = -e ] || exit 2\nprintf 'laser\\ncolour_inkjet\\n'\n";
  }
  chmod(Script.c_str(), 0755);
  TPrinter P;
  P.setLpstatPath(Script);
  P.Refresh();
  TStrings* List = P.getPrinters();
  // The PDF file is entry 0 and the two reported queues follow it, which makes index 1 "laser".
  ASSERT_EQ(List->Count(), 3);
  EXPECT_EQ(List->Strings(0), "PDF file");
  EXPECT_EQ(List->Strings(2), "colour_inkjet");
  P.setPrinterIndex(1);
  EXPECT_EQ(P.getQueue(), "laser");
  std::string Device, Driver, Port;
  DEVMODE Mode;
  P.GetPrinter(Device, Driver, Port, Mode);
  EXPECT_EQ(Device, "laser");
  // SetPrinter with the PDF device and a file as its port.
  Mode.dmOrientation = DMORIENT_LANDSCAPE;
  // Takes the same four values that GetPrinter hands out. For the PDF device the port is the
  // output file, and the orientation comes from Mode.
  P.SetPrinter("PDF file", "pdf", Dir.File("out.pdf"), Mode);
  EXPECT_EQ(P.getPrinterIndex(), 0);
  EXPECT_EQ(P.getFileName(), Dir.File("out.pdf"));
  EXPECT_EQ(P.getOrientation(), poLandscape);
}

TEST(Printer, TheProgramHasOnePrinterThatCanBeReplaced) {
  TPrinter* First = Printer();
  EXPECT_EQ(Printer(), First);
  auto* Mine = new TPrinter;
  // SetPrinter returns the previous printer without deleting it, so the caller has to keep or
  // delete it.
  TPrinter* Old = SetPrinter(Mine);
  EXPECT_EQ(Old, First);
  EXPECT_EQ(Printer(), Mine);
  // Puts the first printer back and deletes the replacement that the call returns, so that later
  // users of Printer() do not meet it.
  delete SetPrinter(Old);
  EXPECT_EQ(Printer(), First);
}
