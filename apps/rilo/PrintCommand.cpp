// rilo print FILE -o OUT.pdf [--header TEXT] [--footer TEXT] [--margins L,T,R,B]
//            [--pages A-B] [--highlighter NAME] [--font NAME] [--size PT] [--paper NAME]
//            [--line-spacing X] [--keys FILE]
// loads a text file into a memo, highlights it (a highlighter, keywords and
// start-stop pairs of a keys file as for rilo render) and prints it through the
// printer component into a PDF file: pages of the paper chosen, the text
// wrapped to the width between the margins, the header and footer on every
// page ("{p}" is the page number), a paragraph that begins with a form feed
// on a new page.
#include <strings.h>

#include <algorithm>
#include <memory>
#include <ostream>
#include <sstream>
#include <string>

#include "Command.h"
#include "FileIo.h"
#include "Highlighters.h"
#include "KeysFile.h"
#include "accessories/rmprint.h"
#include "editing/Rilomemo.h"
#include "platform/printers/Printer.h"

namespace {

// The parsed command line, with defaults for options not given. Margins and line spacing have
// flags of their own because 0 is a legal value for both and cannot mean "not given".
struct PrintOptions {
  std::string Input;
  std::string Output;
  std::string Header, Footer;
  bool HasMargins = false;
  double Margins[4] = {0, 0, 0, 0};  // left, top, right, bottom, inches
  Integer FirstPage = 0, LastPage = 0;  // 1-based; 0: all pages
  std::string Highlighter = "none";
  std::string Keys;
  std::string Font = "Liberation Serif";
  Integer Size = 11;
  // Empty leaves the printer's paper as it is.
  std::string Paper;
  bool HasLineSpacing = false;
  double LineSpacing = 0;
};

// The number must use up the whole text: for "1.5in" stod stops after 3 of 5 characters and the
// result is false. Value may have been changed even then, so callers must look at the result
// first.
bool ParseNumber(const std::string& Text, double& Value) {
  size_t Used = 0;
  try {
    Value = std::stod(Text, &Used);
  } catch (const std::exception&) {
    return false;
  }
  // stod accepts "nan", and a NaN would slip through the callers' range checks, since its
  // comparisons with < and > are false. Comparing the value with itself filters it out.
  return Used == Text.size() && Value == Value;
}

// Accepts whole numbers from 1 to Max and writes Value only on success. Max must fit an Integer,
// because the range check is what keeps the cast from losing digits.
bool ParseWhole(const std::string& Text, long Max, Integer& Value) {
  size_t Used = 0;
  long N = 0;
  try {
    N = std::stol(Text, &Used);
  } catch (const std::exception&) {
    return false;
  }
  if (Used != Text.size() || N < 1 || N > Max) return false;
  Value = static_cast<Integer>(N);
  return true;
}

// N counts the parts read so far. A bad part or a fifth one sets it to 5, and the increment makes
// that 6; later parts repeat this, so N cannot come back to 4. "1,x,1,1" therefore ends with 6 and
// is refused.
void ParseMargins(const std::string& V, PrintOptions& O) {
  std::istringstream In(V);
  std::string Part;
  int N = 0;
  while (std::getline(In, Part, ',')) {
    double X = 0;
    if (N >= 4 || !ParseNumber(Part, X) || X < 0 || X > 20) N = 5;
    if (N < 4) O.Margins[N] = X;
    ++N;
  }
  // getline delivers no empty part after a final comma, so "1,1,1,1," also counts four parts and
  // needs the separate test of the last character.
  if (N != 4 || V.empty() || V.back() == ',')
    throw UsageError("--margins takes four inches L,T,R,B from 0 to 20 (for example 1,0.75,1,0.75), not '" + V + "'");
  O.HasMargins = true;
}

// Without a dash both ends are the same text: "3" gives pages 3 to 3. "2-5" gives 2 and 5. "-3"
// and "5-" leave one side empty, and "2-5-7" leaves "5-7" as the end; ParseWhole refuses these.
void ParsePages(const std::string& V, PrintOptions& O) {
  const size_t Dash = V.find('-');
  const std::string A = V.substr(0, Dash), B = Dash == std::string::npos ? A : V.substr(Dash + 1);
  if (!ParseWhole(A, 1000000, O.FirstPage) || !ParseWhole(B, 1000000, O.LastPage) || O.LastPage < O.FirstPage)
    throw UsageError("--pages takes A-B or A, pages counted from 1 with A <= B, not '" + V + "'");
}

// Works on the arguments alone and opens no file. When an option is repeated, the last one wins,
// whereas a second FILE is an error.
PrintOptions ParseArguments(const std::vector<std::string>& Args) {
  PrintOptions O;
  for (size_t I = 0; I < Args.size(); ++I) {
    const std::string& A = Args[I];
    auto Value = [&]() -> const std::string& {
      if (I + 1 >= Args.size()) throw UsageError(A + " needs a value");
      return Args[++I];
    };
    if (A == "-o") {
      O.Output = Value();
    } else if (A == "--header") {
      O.Header = Value();
    } else if (A == "--footer") {
      O.Footer = Value();
    } else if (A == "--margins") {
      ParseMargins(Value(), O);
    } else if (A == "--pages") {
      ParsePages(Value(), O);
    } else if (A == "--highlighter") {
      O.Highlighter = Value();
    } else if (A == "--keys") {
      O.Keys = Value();
    } else if (A == "--font") {
      O.Font = Value();
    } else if (A == "--size") {
      const std::string& V = Value();
      if (!ParseWhole(V, 400, O.Size)) throw UsageError("--size needs a whole number from 1 to 400, not '" + V + "'");
    } else if (A == "--paper") {
      O.Paper = Value();
    } else if (A == "--line-spacing") {
      const std::string& V = Value();
      if (!ParseNumber(V, O.LineSpacing) || O.LineSpacing < -20 || O.LineSpacing > 20)
        throw UsageError("--line-spacing takes inches (0 to 20) or a negative multiple of a line (down to -20), not '" +
                         V + "'");
      O.HasLineSpacing = true;
    } else if (A.size() > 1 && A[0] == '-') {
      throw UsageError("unknown option '" + A + "'");
    } else if (O.Input.empty()) {
      // A lone "-" arrives here, because the option test above asks for at least two characters;
      // ReadWholeFile then takes it as standard input.
      O.Input = A;
    } else {
      throw UsageError("expected one FILE, got '" + O.Input + "' and '" + A + "'");
    }
  }
  if (O.Input.empty()) throw UsageError("missing FILE");
  if (O.Output.empty()) throw UsageError("missing -o OUT.pdf");
  if (O.Output == "-") throw UsageError("-o needs a file name: a PDF is not written to standard output");
  return O;
}

// Ignores case, so "a4" finds A4. The list of known names grows during the search and is complete
// by the time the error is thrown.
Smallint PaperNamed(const std::string& Name) {
  std::string Known;
  for (const TPaperSizeInfo& P : PaperSizes()) {
    if (strcasecmp(P.Name, Name.c_str()) == 0) return P.Id;
    Known += (Known.empty() ? "" : ", ") + std::string(P.Name);
  }
  throw UsageError("unknown paper '" + Name + "' (known: " + Known + ")");
}

// The order matters: the memo is filled and the printer set up before FormatPrint, whose page
// count is needed to check --pages before printing starts.
int Run(const std::vector<std::string>& Args, std::ostream& Out, std::ostream& Err) {
  const PrintOptions O = ParseArguments(Args);
  // Declared before the memo so that it is destroyed after it, also when an exception ends the
  // run; the memo holds a plain pointer to it. An unknown name fails here, before a file is read.
  std::unique_ptr<TRiloHighlighter> Highlighter = MakeHighlighter(O.Highlighter);

  TRiloMemo Memo(nullptr);
  Memo.setUpdateMode(umOnNeed);
  Memo.getFont()->setName(O.Font);
  Memo.getFont()->setSize(O.Size);
  Memo.getAltFont()->setName("Liberation Mono");
  Memo.getAltFont()->setSize(O.Size);
  Memo.setHighlighter(Highlighter.get());
  if (!O.Keys.empty()) LoadKeysFile(O.Keys, Memo);
  {
    TStringStream In(ReadWholeFile(O.Input));
    Memo.LoadFromStream(&In);
  }

  TPrinter* P = Printer();
  P->setPrinterIndex(0);
  P->setFileName(O.Output);
  P->setTitle(O.Input);
  // The paper has to be settled before FormatPrint, since the text is wrapped to its width.
  if (!O.Paper.empty()) P->setPaperSize(PaperNamed(O.Paper));

  TRiloMemoPrinter MemoPrinter(nullptr);
  MemoPrinter.setMemoToPrint(&Memo);
  MemoPrinter.setHeader(O.Header);
  MemoPrinter.setFooter(O.Footer);
  for (TFont* F : {MemoPrinter.getHeaderFont(), MemoPrinter.getFooterFont()}) {
    F->setName(O.Font);
    // Header and footer are two points smaller than the text, 9 for the default 11; the lower
    // limit keeps sizes 1 and 2 from giving zero or less.
    F->setSize(std::max(O.Size - 2, 1));
  }
  // Without --margins the printer component keeps its own margins.
  if (O.HasMargins) {
    MemoPrinter.setMarginLeft(static_cast<Single>(O.Margins[0]));
    MemoPrinter.setMarginTop(static_cast<Single>(O.Margins[1]));
    MemoPrinter.setMarginRight(static_cast<Single>(O.Margins[2]));
    MemoPrinter.setMarginBottom(static_cast<Single>(O.Margins[3]));
  }
  if (O.HasLineSpacing) MemoPrinter.setLineSpacing(static_cast<Single>(O.LineSpacing));

  // Lays out the pages; the page count is read after it for that reason.
  MemoPrinter.FormatPrint();
  const Integer Pages = MemoPrinter.getPageCount();
  Integer From = 1, To = Pages;
  // FirstPage is 0 when --pages was not given, and the range stays the whole document.
  if (O.FirstPage > 0) {
    if (O.FirstPage > Pages) {
      Err << "rilo print: " << O.Input << " has " << Pages << (Pages == 1 ? " page" : " pages") << ", so there is no page "
          << O.FirstPage << " to print\n";
      Memo.setHighlighter(nullptr);
      return kExitFailure;
    }
    From = O.FirstPage;
    // A last page beyond the end is trimmed: "--pages 2-9" on a text of 4 pages prints 2 to 4.
    // Only a first page beyond the end is an error.
    To = std::min(O.LastPage, Pages);
  }
  // PrintRange counts from 0, so pages 2 to 4 are passed as 1 and 3.
  MemoPrinter.PrintRange(From - 1, To - 1);
  // Undoes the links between printer component, memo and highlighter before the objects are
  // destroyed.
  MemoPrinter.setMemoToPrint(nullptr);
  Memo.setHighlighter(nullptr);
  // The first number is the printer's own count of pages written; the range in brackets is the one
  // asked for after trimming.
  Out << "wrote " << O.Output << ": " << P->getPagesWritten() << (P->getPagesWritten() == 1 ? " page" : " pages")
      << " (pages " << From << " to " << To << " of " << Pages << ")\n";
  return kExitOk;
}

// Initialising this constant at program start is what makes the command known.
const bool registered = RegisterCommand(
    {"print",
     "FILE -o OUT.pdf [--header TEXT] [--footer TEXT] [--margins L,T,R,B] [--pages A-B] [--highlighter NAME] "
     "[--keys FILE] [--font NAME] [--size PT] [--paper NAME] [--line-spacing X]",
     "prints a text file into a PDF: pages with header and footer (\"{p}\": the page number), margins in inches",
     &Run});

const bool helped = RegisterCommandHelp(
    "print",
    "The text is laid out for the paper's width less the margins and printed\n"
    "page by page into the PDF file; a paragraph that begins with a form feed\n"
    "starts a new page. IN may be - for standard input.\n"
    "\n"
    "options:\n"
    "  -o OUT.pdf           the PDF file to write (not standard output)\n"
    "  --header TEXT        printed at the top of every page; the first \"{p}\"\n"
    "                       becomes the page number\n"
    "  --footer TEXT        the same at the bottom\n"
    "  --margins L,T,R,B    left, top, right and bottom margins in inches, 0 to\n"
    "                       20 (default 0.75,0.75,0.5,0.75)\n"
    "  --pages A-B          print pages A to B only (or one page A), from 1\n"
    "  --highlighter NAME   none, extended, pascal, html, url or\n"
    "                       number (default none)\n"
    "  --keys FILE          keywords and start-stop pairs, as for rilo render\n"
    "  --font NAME          font face (default Liberation Serif)\n"
    "  --size PT            font size in points, 1 to 400 (default 11)\n"
    "  --paper NAME         A4, Letter, Legal, A3, A5, B5 (JIS), Executive,\n"
    "                       Tabloid or Envelope DL (default: /etc/papersize,\n"
    "                       else A4)\n"
    "  --line-spacing X     inches from one line to the next (0 to 20), or, when\n"
    "                       negative, that many times the height of a capital\n"
    "                       (default -1.5)\n"
    "  --help               show this text\n");

}  // namespace
