// Print jobs of the printer component: which pages a range prints, progress
// and aborting, the selection, the snapshot of the source, re-layout after a
// change of margins or paper, errors, and the component in a form file.
#include <filesystem>

#include "PrintFixture.h"
#include "accessories/PrintCopy.h"
#include "platform/Exceptions.h"
#include "platform/classes/Filer.h"
#include "platform/printers/PrintDialog.h"

namespace {

using PrintJobs = PrintTest;

// The first body word of each page of the PDF.
std::vector<std::string> FirstWords(const std::vector<std::vector<TPdfWord>>& Pages) {
  std::vector<std::string> Out;
  // A page without words still adds an entry, so the vector's length is the page count and a blank
  // page shows up as "".
  for (const auto& P : Pages) Out.push_back(P.empty() ? "" : P[0].Text);
  return Out;
}

// One job of the range test. From and To are zero-based and inclusive, and may lie outside the
// document. Progress ends with the -1 reported when the job is over, even when no page was
// printed.
struct TRangeCase {
  const char* Name;
  Integer From, To;
  std::vector<std::string> FirstWords;  // of the pages printed; none: no document
  std::vector<Integer> Progress;        // current page at each OnProgress
};

// The 120 lines make pages 0 to 2, and a range is cut to those: -2 to 1 prints pages 0 and 1, and
// 1 to 99 prints 1 and 2. If nothing is left, as with 3 to 9 or 2 to 1, no document is created,
// yet OnProgress still fires once with -1.
TEST_F(PrintJobs, ARangePrintsThePagesThatExist) {
  FiftyLinesPerPage();
  SetText(NumberedLines(120, "L"));  // pages start with L1, L51, L101
  std::vector<Integer> Seen;
  MP->OnProgress = [&](TObject* Sender) {
    EXPECT_EQ(Sender, MP.get());
    Seen.push_back(MP->getCurrentPage());
  };
  const TRangeCase Cases[] = {
      {"all", 0, 2, {"L1", "L51", "L101"}, {0, 1, 2, -1}},
      {"the middle one", 1, 1, {"L51"}, {1, -1}},
      {"a negative first page", -2, 1, {"L1", "L51"}, {0, 1, -1}},
      {"past the end", 1, 99, {"L51", "L101"}, {1, 2, -1}},
      {"none of them", 3, 9, {}, {-1}},
      {"reversed", 2, 1, {}, {-1}},
  };
  for (const TRangeCase& C : Cases) {
    // A PDF left by the case before would make the check for a missing document fail.
    std::filesystem::remove(Pdf);
    Seen.clear();
    MP->PrintRange(C.From, C.To);
    EXPECT_EQ(Seen, C.Progress) << C.Name;
    EXPECT_EQ(MP->getCurrentPage(), -1) << C.Name;
    if (C.FirstWords.empty()) {
      EXPECT_FALSE(std::filesystem::exists(Pdf)) << C.Name << ": no page, no document";
      continue;
    }
    EXPECT_EQ(FirstWords(BodyWords(Pdf)), C.FirstWords) << C.Name;
  }
}

TEST_F(PrintJobs, TheDialogsPageRangeCountsFromOne) {
  FiftyLinesPerPage();
  SetText(NumberedLines(200, "L"));
  std::vector<Integer> Seen;
  MP->OnProgress = [&](TObject*) { Seen.push_back(MP->getCurrentPage()); };
  TPrintDialog Dialog(nullptr);
  Dialog.setPrintRange(prPageNums);
  Dialog.setFromPage(2);
  Dialog.setToPage(3);
  MP->PrintFromDialog(&Dialog);
  EXPECT_EQ(Seen, (std::vector<Integer>{1, 2, -1}));
  EXPECT_EQ(FirstWords(BodyWords(Pdf)), (std::vector<std::string>{"L51", "L101"}));

  // The dialog still holds 2 and 3 as its page numbers. With prAllPages they do not count, and the
  // 200 lines fill 4 pages.
  Dialog.setPrintRange(prAllPages);
  MP->PrintFromDialog(&Dialog);
  EXPECT_EQ(PdfInfo(Pdf, "Pages"), "4");
}

// OnProgress reports a page before it is drawn. An abort while page 1 is reported therefore leaves
// page 0 as the only printed one, and the closing -1 still follows.
TEST_F(PrintJobs, AbortingFromProgressStopsBeforeTheNextPage) {
  FiftyLinesPerPage();
  SetText(NumberedLines(200, "L"));
  Integer AbortAt = 1;
  std::vector<Integer> Seen;
  // The handler holds AbortAt by reference, so the assignments further down change where the later
  // jobs stop.
  MP->OnProgress = [&](TObject*) {
    Seen.push_back(MP->getCurrentPage());
    if (MP->getCurrentPage() == AbortAt) MP->AbortPrint();
  };
  MP->Print();
  EXPECT_EQ(Seen, (std::vector<Integer>{0, 1, -1}));
  EXPECT_EQ(FirstWords(BodyWords(Pdf)), (std::vector<std::string>{"L1"})) << "the pages before the abort are kept";
  EXPECT_FALSE(Printer()->getPrinting());

  // Aborted before the first page: nothing is written.
  std::filesystem::remove(Pdf);
  AbortAt = 0;
  MP->Print();
  EXPECT_FALSE(std::filesystem::exists(Pdf));
  // The next job runs again.
  AbortAt = -5;
  // Neither a page number nor the closing -1 equals -5, so this job runs through.
  MP->Print();
  EXPECT_EQ(PdfInfo(Pdf, "Pages"), "4");
}

TEST_F(PrintJobs, TheSelectionPrintsAloneAndPrintGoesBackToTheWholeText) {
  SetText("first paragraph\r\nsecond paragraph\r\nthird paragraph");
  // The start is zero-based and skips "first ". The length is 9 for "paragraph", 2 for the line
  // break and 11 for "second para", 22 in all.
  Memo->setSelStart(6);
  Memo->setSelLength(22);  // "paragraph\r\nsecond para"
  MP->PrintSelection();
  EXPECT_EQ(Joined(BodyWords(Pdf)[0]), "paragraphsecondpara");
  MP->Print();
  EXPECT_EQ(Joined(BodyWords(Pdf)[0]), "firstparagraphsecondparagraphthirdparagraph");
  // The whole-text job in between does not use up the selection, so the same part can be printed
  // again.
  MP->PrintSelection();
  EXPECT_EQ(Joined(BodyWords(Pdf)[0]), "paragraphsecondpara");
}

TEST_F(PrintJobs, TheCopyIsASnapshotUntilTheMemoIsAssignedAgain) {
  SetText("the old text");
  MP->Print();
  SetText("the new text");
  MP->Print();
  EXPECT_EQ(Joined(BodyWords(Pdf)[0]), "theoldtext");
  MP->setMarginLeft(1.5f);  // laid out again, from the same snapshot
  MP->Print();
  EXPECT_EQ(Joined(BodyWords(Pdf)[0]), "theoldtext");
  // Assigning the memo that is already set has to take a new snapshot. Treating the equal pointer
  // as no change would keep printing the old text.
  MP->setMemoToPrint(Memo.get());
  MP->Print();
  EXPECT_EQ(Joined(BodyWords(Pdf)[0]), "thenewtext");
}

TEST_F(PrintJobs, MarginsAndPaperLayTheCopyOutForTheirWidth) {
  UseTestFont();  // 8 printer pixels a character
  // The run of x has no space to wrap at, so a full line holds as many characters as fit the
  // width, rounded down: 2105 / 8 gives 263.
  SetText(std::string(2000, 'x') + " end");
  MP->FormatPrint();
  // A4 at 300 dpi: 2480 - 225 - 150 pixels hold 263 characters a line.
  EXPECT_EQ(MP->getPrintCopy()->getLines(0).size(), 263u);
  MP->setMarginLeft(2.25f);  // 675 pixels: 1655 pixels, 206 characters
  MP->FormatPrint();
  EXPECT_EQ(MP->getPrintCopy()->getLines(0).size(), 206u);
  const Integer Lines = MP->getPrintCopy()->TotalLines;

  // Another paper: the same snapshot laid out for it.
  Printer()->setPaperSize(DMPAPER_A5);
  MP->FormatPrint();
  // FormatPrint picks up the printer's new paper by itself; the test sets no property of the
  // component in between.
  EXPECT_EQ(MP->getMetrics().PhysicalWidth, Printer()->Geometry().PhysicalWidth);
  EXPECT_LT(MP->getPrintCopy()->getLines(0).size(), 206u);
  EXPECT_GT(MP->getPrintCopy()->TotalLines, Lines);

  // Top and bottom margins only paginate again.
  Printer()->setPaperSize(DMPAPER_A4);
  MP->FormatPrint();
  // A negative spacing is a multiple of the line height, so -1 gives a pitch of 16 pixels with the
  // test font.
  MP->setLineSpacing(-1);
  EXPECT_EQ(MP->getLinesPerPage(), 191);  // (3508 - 450) / 16
  TRiloMemo* Copy = MP->getPrintCopy();
  MP->setMarginTop(2);
  EXPECT_TRUE(MP->getFormatted());
  // The same copy, still formatted, shows that the lines were not laid out again. Only their
  // number per page changed, because the top margin now takes 600 pixels instead of 225.
  EXPECT_EQ(MP->getPrintCopy(), Copy);
  EXPECT_EQ(MP->getLinesPerPage(), 167);  // (3508 - 825) / 16
}

// The copy borrows the source's keyword table and highlighter for the layout only. Afterwards it
// has an empty table of its own and no highlighter, while the styles found stay stored in its
// paragraphs.
TEST_F(PrintJobs, FormatPrintLaysTheCopyOutWithTheSourcesHighlightingAndGivesItBack) {
  Memo->getKeywords()->AddKeyWord("storm", TWordOptions(), TFontStyles{TFontStyle::fsBold}, 1, 0, -1, clRed);
  TRiloHighlighter Highlighter(nullptr);
  Memo->setHighlighter(&Highlighter);
  SetText("a storm at sea");
  Integer Formats = 0;
  MP->OnFormatPrint = [&](TObject* Sender) {
    // The sender is tested first, so only events of the copy are counted, and the checks run at
    // the first of them, while the table is on loan.
    if (Sender == MP->getPrintCopy() && Formats++ == 0) {
      auto* Copy = static_cast<TRiloMemo*>(Sender);
      EXPECT_EQ(Copy->getKeywords(), Memo->getKeywords()) << "the source's own table while it is laid out";
      EXPECT_EQ(Copy->getHighlighter(), &Highlighter);
    }
  };
  MP->FormatPrint();
  EXPECT_GE(Formats, 1);
  TRiloMemo* Copy = MP->getPrintCopy();
  EXPECT_NE(Copy->getKeywords(), Memo->getKeywords());
  EXPECT_EQ(Copy->getKeywords()->GetCount(), 0);
  EXPECT_EQ(Copy->getHighlighter(), nullptr);
  EXPECT_EQ(Highlighter.getMemoCount(), 1) << "only the source uses the highlighter";
  EXPECT_EQ(Memo->getKeywords()->GetCount(), 1);
  // The keyword is styled in the copy.
  ASSERT_GE(Copy->GetParPtr(0)->DynCount, 1);
  // Offset 2 is the zero-based place of "storm" in "a storm at sea".
  EXPECT_EQ(Copy->GetParPtr(0)->Dyns[0].Start, 2);
  // Highlighter is a local and is destroyed before the fixture's memo, so the memo has to let go
  // of it here.
  Memo->setHighlighter(nullptr);
}

TEST_F(PrintJobs, ASourceThatGoesAwayTakesTheCopyWithIt) {
  SetText("text");
  MP->FormatPrint();
  ASSERT_NE(MP->getPrintCopy(), nullptr);
  Memo.reset();
  EXPECT_EQ(MP->getMemoToPrint(), nullptr);
  EXPECT_EQ(MP->getPrintCopy(), nullptr);
  MP->Print();  // an empty page
  EXPECT_EQ(PdfInfo(Pdf, "Pages"), "1");
}

TEST_F(PrintJobs, PrinterErrorsReachTheCallerAndEndTheJob) {
  SetText(NumberedLines(10));
  Printer()->setFileName(Dir.File("no-such-folder/out.pdf"));
  std::vector<Integer> Seen;
  MP->OnProgress = [&](TObject*) { Seen.push_back(MP->getCurrentPage()); };
  EXPECT_THROW(MP->Print(), EPrinter);
  EXPECT_EQ(MP->getCurrentPage(), -1);
  EXPECT_FALSE(Printer()->getPrinting());
  // An error thrown while a page is drawn ends the job too.
  Printer()->setFileName(Pdf);
  Seen.clear();
  MP->OnProgress = [&](TObject*) {
    Seen.push_back(MP->getCurrentPage());
    // Only page 0 throws. The handler is called once more with -1 while the job is being ended,
    // and that call has to return normally.
    if (MP->getCurrentPage() == 0) throw Exception("stop");
  };
  EXPECT_THROW(MP->Print(), Exception);
  EXPECT_EQ(Seen, (std::vector<Integer>{0, -1}));
  EXPECT_FALSE(Printer()->getPrinting());
  // Without the handler the same text prints, which shows that the failed jobs left nothing behind
  // that blocks a new one.
  MP->OnProgress = nullptr;
  MP->Print();
  EXPECT_EQ(PdfInfo(Pdf, "Pages"), "1");
}

// Properties that were not set, such as MarginRight, are written with their defaults as well. The
// memo is stored by name and found again among the components of the same owner.
TEST_F(PrintJobs, EveryPropertyGoesToTheFormFile) {
  TComponent Owner(nullptr);
  auto* Source = new TRiloMemo(&Owner);
  Source->setName("Memo1");
  auto* P = new TRiloMemoPrinter(&Owner);
  P->setName("Printer1");
  P->setMemoToPrint(Source);
  P->setMarginLeft(1.25f);
  P->setLineSpacing(0.3f);
  P->setHeader("Chapter \"one\"");
  P->setFooterAlign(taCenter);
  P->getHeaderFont()->setSize(14);
  P->setPlainText(true);
  P->setPreviewTitle("Preview");
  const std::string Form = PersistentToFormText(P, "TRiloMemoPrinter");
  for (const char* Name : {"MemoToPrint = Memo1", "MarginLeft = 1.25", "MarginRight = 0.5", "MarginTop = 0.75",
                           "MarginBottom = 0.75", "LineSpacing = 0.3", "Header = ", "Footer = \"\"",
                           "HeaderYPos = 0.4", "FooterYPos = 0.4", "HeaderAlign = taLeftJustify",
                           "FooterAlign = taCenter", "HeaderFont.", "PlainText = true", "PreviewTitle = \"Preview\""})
    EXPECT_NE(Form.find(Name), std::string::npos) << Name << "\n" << Form;

  auto* Back = new TRiloMemoPrinter(&Owner);
  // While loading, the component reads the memo's name from the text; the link is checked in
  // Loaded, which has to come after the reading.
  Back->SetLoading(true);
  FormTextToPersistent(Form, Back);
  Back->Loaded();
  EXPECT_EQ(Back->getMemoToPrint(), Source);
  EXPECT_FLOAT_EQ(Back->getMarginLeft(), 1.25f);
  EXPECT_FLOAT_EQ(Back->getLineSpacing(), 0.3f);
  EXPECT_EQ(Back->getHeader(), "Chapter \"one\"");
  EXPECT_EQ(Back->getFooterAlign(), taCenter);
  EXPECT_EQ(Back->getHeaderFont()->getSize(), 14);
  EXPECT_TRUE(Back->getPlainText());
  EXPECT_EQ(Back->getPreviewTitle(), "Preview");

  auto* Wrong = new TRiloMemoPrinter(&Owner);
  Wrong->SetLoading(true);
  std::string Bad = Form;
  // The 19 characters replaced are "MemoToPrint = Memo1". Printer1 exists under the same owner but
  // is a printer component and not a memo, so the name is found and its class is wrong. The error
  // comes from Loaded, not from reading the text.
  Bad.replace(Bad.find("MemoToPrint = Memo1"), 19, "MemoToPrint = Printer1");
  FormTextToPersistent(Bad, Wrong);
  EXPECT_THROW(Wrong->Loaded(), EReadError);
}

}  // namespace
