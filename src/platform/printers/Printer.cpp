/*
 * Runs print jobs: settings are changed between jobs, BeginDoc opens a temporary file and a
 * recorded document, drawing goes to the page context, and EndDoc writes the PDF and either
 * renames it to the chosen file or hands it to the spooler. FDocument being set is what marks a
 * running job, and the setters refuse real changes during one. Outside a job the canvas works on a
 * cached information context, which is thrown away when the page layout changes. One printer
 * object serves the whole program and is created on first use.
 */
#include "platform/printers/Printer.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>

#include "platform/gdi/Gdi.h"
#include "platform/printers/PdfDocument.h"
#include "platform/printers/Spooler.h"

// The printer's canvas: the page DC during a job, else the information context.
class TPrinterCanvas : public TCanvas {
 public:
  explicit TPrinterCanvas(TPrinter* APrinter) : FPrinter(APrinter) {}

 protected:
  // Asks the printer each time, so after a reset to null the canvas picks up whichever context is
  // current.
  void CreateHandle() override { setHandle(FPrinter->getHandle()); }

 private:
  TPrinter* FPrinter;
};

TPrinter::TPrinter() : FPrinters(new TStringList), FCanvas(new TPrinterCanvas(this)) {
  FMode.dmPaperSize = DefaultPaperSize();
  FMode.dmDeviceName = PdfDeviceName;
  FPrinters->Add(PdfDeviceName);
  CanvasResolution();
}

TPrinter::~TPrinter() {
  // Aborting closes and deletes the temporary file; it must come first, while the canvas and the
  // document still exist.
  if (FDocument) Abort();
  ReleaseInfoDC();
  delete FCanvas;
  delete FPrinters;
}

void TPrinter::CheckNotPrinting() const {
  if (FDocument) throw EPrinter(kPrintingText);
}

void TPrinter::CheckPrinting() const {
  if (!FDocument) throw EPrinter(kNotPrintingText);
}

void TPrinter::ReleaseInfoDC() {
  if (!FInfoDC) return;
  // Outside a job the canvas can only hold the information context.
  FCanvas->setHandle(nullptr);
  DeleteDC(FInfoDC);
  FInfoDC = nullptr;
}

void TPrinter::CanvasResolution() {
  // The canvas font keeps its point size at the new resolution.
  TFont* F = FCanvas->getFont();
  // The size is read before the resolution changes and set again after it, so that the pixel
  // height is worked out anew.
  const Integer Size = F->getSize();
  F->setPixelsPerInch(FMode.dmPrintQuality);
  F->setSize(Size);
}

// To be called after each change to FMode that affects the layout; the cached context would
// otherwise keep the old geometry.
void TPrinter::ModeChanged() {
  ReleaseInfoDC();
  CanvasResolution();
}

TPageGeometry TPrinter::Geometry() const { return PageGeometryOf(FMode); }

HDC TPrinter::getHandle() {
  // During a job the page context wins. The information context is made on demand, and the printer
  // keeps ownership of both.
  if (FPageDC) return FPageDC;
  if (!FInfoDC) FInfoDC = CreateVectorDC(nullptr, Geometry());
  return FInfoDC;
}

TCanvas* TPrinter::getCanvas() const { return FCanvas; }

// ---- settings ----

TPrinterOrientation TPrinter::getOrientation() const {
  return FMode.dmOrientation == DMORIENT_LANDSCAPE ? poLandscape : poPortrait;
}

void TPrinter::setOrientation(TPrinterOrientation Value) {
  const Smallint O = Value == poLandscape ? DMORIENT_LANDSCAPE : DMORIENT_PORTRAIT;
  if (O == FMode.dmOrientation) return;
  CheckNotPrinting();
  FMode.dmOrientation = O;
  ModeChanged();
}

void TPrinter::setPaperSize(Smallint Value) {
  if (Value == FMode.dmPaperSize) return;
  CheckNotPrinting();
  // DMPAPER_USER is not in the table and is refused here; custom sheets go through
  // setCustomPaperSize.
  if (!FindPaperSize(Value)) throw EPrinter(kInvalidPrinterText);
  FMode.dmPaperSize = Value;
  ModeChanged();
}

void TPrinter::setCustomPaperSize(Smallint Width, Smallint Length) {
  CheckNotPrinting();
  // The change is tried on a copy, so a sheet that is refused leaves the current settings intact.
  DEVMODE M = FMode;
  M.dmPaperSize = DMPAPER_USER;
  M.dmPaperWidth = Width;
  M.dmPaperLength = Length;
  PageGeometryOf(M);  // throws for a sheet that cannot be printed
  FMode = M;
  ModeChanged();
}

void TPrinter::setResolution(Integer Value) {
  if (Value == FMode.dmPrintQuality) return;
  CheckNotPrinting();
  DEVMODE M = FMode;
  // Clamping comes before the narrowing cast, so a large number cannot wrap into a valid one:
  // 40000 becomes 32767, differs from Value and is refused.
  M.dmPrintQuality = M.dmYResolution = static_cast<Smallint>(std::clamp(Value, 0, 32767));
  if (M.dmPrintQuality != Value) throw EPrinter(kInvalidPrinterText);
  PageGeometryOf(M);
  FMode = M;
  ModeChanged();
}

void TPrinter::setUnprintableBorder(Integer Value) {
  if (Value == FMode.dmUnprintableBorder) return;
  CheckNotPrinting();
  DEVMODE M = FMode;
  // Out-of-range values are clamped to ones that PageGeometryOf rejects: -7 becomes -1, and 40000
  // becomes 32767, too wide for any sheet.
  M.dmUnprintableBorder = static_cast<Smallint>(std::clamp(Value, -1, 32767));
  PageGeometryOf(M);
  FMode = M;
  ModeChanged();
}

void TPrinter::setCopies(Integer Value) {
  CheckNotPrinting();
  if (Value < 1 || Value > 999) throw EPrinter(kInvalidPrinterText);
  FMode.dmCopies = static_cast<Smallint>(Value);
}

void TPrinter::setCollate(Boolean Value) {
  CheckNotPrinting();
  FMode.dmCollate = Value ? DMCOLLATE_TRUE : DMCOLLATE_FALSE;
}

// ---- the list of printers ----

void TPrinter::ReadPrinters() {
  if (FPrintersRead) return;
  FPrintersRead = true;
  // The queue name must be fetched before Clear, because getQueue looks it up in the list by
  // index.
  const std::string Current = getQueue();
  FPrinters->BeginUpdate();
  FPrinters->Clear();
  FPrinters->Add(PdfDeviceName);
  for (const std::string& Q : ListSpoolerQueues(FLpstatPath)) FPrinters->Add(Q);
  // A chosen queue that the spooler no longer reports stays in the list and stays selected. Index
  // 0 is the PDF entry and does not count as a match.
  if (!Current.empty() && FPrinters->IndexOf(Current) < 1) FPrinters->Add(Current);
  FPrinters->EndUpdate();
  FPrinterIndex = Current.empty() ? 0 : FPrinters->IndexOf(Current);
}

TStrings* TPrinter::getPrinters() {
  ReadPrinters();
  return FPrinters;
}

void TPrinter::Refresh() {
  CheckNotPrinting();
  FPrintersRead = false;
  ReadPrinters();
}

void TPrinter::setPrinterIndex(Integer Value) {
  if (Value == -1) Value = 0;  // the default printer
  // Setting the current index again is allowed even during a job.
  if (Value == FPrinterIndex) return;
  CheckNotPrinting();
  ReadPrinters();
  if (Value < 0 || Value >= FPrinters->Count()) throw EPrinter(kInvalidPrinterText);
  FPrinterIndex = Value;
  FMode.dmDeviceName = FPrinters->Strings(Value);
}

// An empty result stands for output to a PDF file; the job code branches on it.
std::string TPrinter::getQueue() const {
  return FPrinterIndex <= 0 || FPrinterIndex >= FPrinters->Count() ? std::string() : FPrinters->Strings(FPrinterIndex);
}

void TPrinter::setQueue(const std::string& Value) {
  CheckNotPrinting();
  if (Value.empty()) {
    setPrinterIndex(0);
    return;
  }
  ReadPrinters();
  Integer I = -1;
  // Starts at 1 to skip the PDF entry. A name not found is added below, so a queue can be chosen
  // before the spooler lists it.
  for (Integer K = 1; K < FPrinters->Count(); ++K)
    if (FPrinters->Strings(K) == Value) I = K;
  if (I < 0) I = FPrinters->Add(Value);
  setPrinterIndex(I);
}

void TPrinter::setFileName(const std::string& Value) {
  CheckNotPrinting();
  FFileName = Value;
}

void TPrinter::GetPrinter(std::string& Device, std::string& Driver, std::string& Port, DEVMODE& Mode) {
  ReadPrinters();
  const std::string Queue = getQueue();
  Device = Queue.empty() ? std::string(PdfDeviceName) : Queue;
  Driver = Queue.empty() ? "pdf" : "lp";
  Port = Queue.empty() ? FFileName : Queue;
  Mode = FMode;
  Mode.dmDeviceName = Device;
}

void TPrinter::SetPrinter(const std::string& Device, const std::string&, const std::string& Port,
                          const DEVMODE& Mode) {
  CheckNotPrinting();
  // The settings are checked before the printer is switched, so bad ones change nothing.
  PageGeometryOf(Mode);  // throws for settings that cannot be printed
  if (Mode.dmCopies < 1 || Mode.dmCopies > 999) throw EPrinter(kInvalidPrinterText);
  if (Device == PdfDeviceName) {
    setPrinterIndex(0);
    if (!Port.empty()) FFileName = Port;
  } else {
    setQueue(Device);
  }
  // Selecting the printer has set the device name; it is kept over whatever name Mode carries.
  const std::string Name = FMode.dmDeviceName;
  FMode = Mode;
  FMode.dmDeviceName = Name;
  ModeChanged();
}

// ---- the job ----

void TPrinter::OpenOutput() {
  namespace fs = std::filesystem;
  std::string Pattern;
  int SuffixLength = 0;
  if (getQueue().empty()) {
    // Next to the file it becomes, so that the final rename cannot cross devices.
    if (FFileName.empty()) throw EPrinter(kPdfWriteText);
    Pattern = FFileName + ".XXXXXX";
  } else {
    std::error_code Ec;
    fs::path Dir = fs::temp_directory_path(Ec);
    if (Ec) Dir = "/tmp";
    Pattern = (fs::absolute(Dir, Ec) / "rilo-print-XXXXXX.pdf").string();
    // Tells mkostemps that four characters, ".pdf", follow the X's it replaces.
    SuffixLength = 4;
  }
  std::vector<char> Buffer(Pattern.begin(), Pattern.end());
  // mkostemps writes the final name into this buffer, which therefore has to be writable and end
  // in a zero.
  Buffer.push_back(0);
  const int Fd = mkostemps(Buffer.data(), SuffixLength, O_CLOEXEC);
  if (Fd < 0) throw EPrinter(kPdfWriteText);
  FTempFd = Fd;
  FTempPath = Buffer.data();
}

// Can be called in any state: a closed descriptor is -1 and a file already moved has an empty
// path, and both are skipped.
void TPrinter::DiscardOutput() {
  if (FTempFd >= 0) close(FTempFd);
  if (!FTempPath.empty()) unlink(FTempPath.c_str());
  FTempFd = -1;
  FTempPath.clear();
}

void TPrinter::BeginDoc() {
  CheckNotPrinting();
  // The layout and the output file come first because both can throw; no job has been started at
  // that point.
  const TPageGeometry G = Geometry();
  OpenOutput();
  FDocument = new TPdfDocument(G);
  FPageDC = CreateVectorDC(FDocument->Page(), G);
  FAborted = false;
  FPageNumber = 1;
  ReleaseInfoDC();
  FCanvas->setHandle(nullptr);  // the next drawing call takes the page DC
  CanvasResolution();
}

void TPrinter::NewPage() {
  CheckPrinting();
  FDocument->NewPage();
  // The former page's cairo context is gone, so the page DC must be pointed at the new one before
  // anything is drawn.
  SetVectorTarget(FPageDC, FDocument->Page());
  ++FPageNumber;
}

// Takes things down in order of use: the canvas lets go of the DC, then the DC goes, then the
// document it draws on. The temporary file is left to the caller.
void TPrinter::EndJob() {
  FCanvas->setHandle(nullptr);
  if (FPageDC) DeleteDC(FPageDC);
  FPageDC = nullptr;
  delete FDocument;
  FDocument = nullptr;
}

void TPrinter::EndDoc() {
  CheckPrinting();
  // The page count and the queue are taken now, as EndJob deletes the document.
  const int Pages = FDocument->PageCount();
  const std::string Queue = getQueue();
  // Several copies on a queue are the spooler's business; a file holds them all.
  const int Copies = Queue.empty() ? FMode.dmCopies : 1;
  const bool Written = FDocument->WriteTo(FTempFd, FTitle, Copies, getCollate());
  EndJob();
  // Some write errors show only on closing, so the result counts. The descriptor is cleared at
  // once to keep DiscardOutput from closing it again.
  const bool Closed = close(FTempFd) == 0;
  FTempFd = -1;
  if (!Written || !Closed) {
    DiscardOutput();
    throw EPrinter(kPdfWriteText);
  }
  if (Queue.empty()) {
    if (std::rename(FTempPath.c_str(), FFileName.c_str()) != 0) {
      DiscardOutput();
      throw EPrinter(kPdfWriteText);
    }
    // mkstemp made the file private; a document gets the usual permissions.
    const mode_t Mask = umask(0);
    // The mask can be read only by setting it, so it is put back here. With a mask of 022 the file
    // gets 0644.
    umask(Mask);
    chmod(FFileName.c_str(), 0666 & ~Mask);
    FTempPath.clear();
  } else {
    TSpoolJob Job;
    Job.Queue = Queue;
    Job.Title = FTitle;
    Job.File = FTempPath;
    Job.Copies = FMode.dmCopies;
    Job.Collate = getCollate();
    // A custom sheet has no media name, so Job.Media is not set for it.
    if (FMode.dmPaperSize != DMPAPER_USER)
      if (const TPaperSizeInfo* P = FindPaperSize(FMode.dmPaperSize)) Job.Media = P->Media;
    try {
      SubmitToSpooler(FLpPath, Job);
    } catch (...) {
      DiscardOutput();
      throw;
    }
    DiscardOutput();
  }
  // Reached only when the file is in place or the spooler took the job; a failed job leaves the
  // former count.
  FPagesWritten = Pages;
}

void TPrinter::Abort() {
  CheckPrinting();
  EndJob();
  DiscardOutput();
  FAborted = true;
}

// ---- the printer of the program ----

namespace {

// The static inside the function is set up on first call, so it is ready whenever other start-up
// code asks for the printer.
TPrinter*& CurrentPrinter() {
  static TPrinter* P = nullptr;
  return P;
}

// A job still running when the program ends is abandoned: its temporary
// file goes.
struct TPrinterCleanup {
  ~TPrinterCleanup() {
    delete CurrentPrinter();
    CurrentPrinter() = nullptr;
  }
} PrinterCleanup;

}  // namespace

TPrinter* Printer() {
  if (!CurrentPrinter()) CurrentPrinter() = new TPrinter;
  return CurrentPrinter();
}

// The caller receives the old printer and becomes its owner, while the new one is deleted at
// program end. After passing null, the next Printer call creates a fresh one.
TPrinter* SetPrinter(TPrinter* NewPrinter) {
  TPrinter* Old = CurrentPrinter();
  CurrentPrinter() = NewPrinter;
  return Old;
}
