// TPrinter: the printer that print jobs go to, reached through Printer().
//
// A job is BeginDoc, drawing on Canvas, NewPage between pages, and EndDoc
// (or Abort). Pages are recorded as vector drawing while the job runs; EndDoc
// writes them as one PDF document: to the PDF file named by FileName when no
// spooler queue is chosen (the default), else to a temporary file handed to
// the system print spooler (lp) and removed afterwards. Text stays text in
// the PDF. Abort discards the pages; no file is written.
//
// The device: the sheet of the chosen paper size and orientation at the
// chosen resolution, with a border of UnprintableBorder on every side that
// the device cannot print on. Canvas and Handle address the printable area
// (device pixel (0, 0) is its top-left corner), as GetDeviceCaps reports it
// (PHYSICALWIDTH, PHYSICALOFFSETX, HORZRES, LOGPIXELSX, ...). Outside a job
// Handle is an information context: it measures and answers GetDeviceCaps.
//
// The list of printers: index 0 is the PDF file; the spooler's queues follow
// (as lpstat lists them, read on first use and by Refresh). Settings cannot
// change while a job runs (EPrinter "Printing in progress").
#pragma once
#include "platform/Export.h"
RILO_BEGIN_EXPORTS

#include <string>
#include <vector>

#include "platform/Classes.h"
#include "platform/gdi/GdiTypes.h"
#include "platform/gdi/VectorDC.h"
#include "platform/graphics/Canvas.h"
#include "platform/printers/DeviceMode.h"
#include "platform/printers/PrinterErrors.h"

enum TPrinterOrientation : Byte { poPortrait, poLandscape };

class TPrinterCanvas;
class TPdfDocument;

class TPrinter : public TObject {
 public:
  TPrinter();
  ~TPrinter() override;
  TPrinter(const TPrinter&) = delete;
  TPrinter& operator=(const TPrinter&) = delete;

  // ---- the job ----
  // Starts a job with its first page. EPrinter "Printing in progress" when
  // one runs; the file errors of the PDF output come here already.
  void BeginDoc();
  // Starts the next page. EPrinter "Printer is not currently printing".
  void NewPage();
  // Writes the document out. EPrinter "Printer is not currently printing",
  // "Cannot write the printed document", and the spooler's errors; the job
  // has ended in every case.
  void EndDoc();
  // Ends the job without output; Aborted reads true until the next BeginDoc.
  void Abort();
  Boolean getPrinting() const { return FDocument != nullptr; }
  Boolean Printing() const { return getPrinting(); }
  Boolean getAborted() const { return FAborted; }
  Boolean Aborted() const { return FAborted; }
  // 1 on the first page of a job; the last page's number after it.
  Integer getPageNumber() const { return FPageNumber; }
  Integer PageNumber() const { return FPageNumber; }
  // The number of pages EndDoc wrote last (all copies counted once).
  Integer getPagesWritten() const { return FPagesWritten; }
  const std::string& getTitle() const { return FTitle; }
  void setTitle(const std::string& Value) { FTitle = Value; }

  // ---- drawing ----
  // The canvas of the current page (of the information context outside a
  // job); its font works at the printer's resolution.
  TCanvas* getCanvas() const;
  TCanvas* Canvas() const { return getCanvas(); }
  HDC getHandle();
  HDC Handle() { return getHandle(); }
  // HORZRES and VERTRES: the printable area in device pixels.
  Integer getPageWidth() const { return Geometry().PrintableWidth; }
  Integer getPageHeight() const { return Geometry().PrintableHeight; }
  Integer PageWidth() const { return getPageWidth(); }
  Integer PageHeight() const { return getPageHeight(); }
  TPageGeometry Geometry() const;

  // ---- the device ----
  TPrinterOrientation getOrientation() const;
  void setOrientation(TPrinterOrientation Value);
  // A DMPAPER_ number of PaperSizes.h. EPrinter "Printer selected is not valid"
  // for an unknown one.
  Smallint getPaperSize() const { return FMode.dmPaperSize; }
  void setPaperSize(Smallint Value);
  // A sheet of its own size, portrait, in tenths of a millimetre.
  void setCustomPaperSize(Smallint Width, Smallint Length);
  // Dots per inch, 72 to 2400.
  Integer getResolution() const { return FMode.dmPrintQuality; }
  void setResolution(Integer Value);
  // The border the device cannot print on, in tenths of a millimetre (6.4 mm
  // by default, about a quarter inch).
  Integer getUnprintableBorder() const { return FMode.dmUnprintableBorder; }
  void setUnprintableBorder(Integer Value);
  // 1 to 999. On a PDF file the pages are written that many times.
  Integer getCopies() const { return FMode.dmCopies; }
  void setCopies(Integer Value);
  // Several copies one after the other (true) or each page repeated (false).
  Boolean getCollate() const { return FMode.dmCollate != DMCOLLATE_FALSE; }
  void setCollate(Boolean Value);

  // The device, driver and port names and the settings, as a driver keeps
  // them; SetPrinter takes all of them (the device names a printer of the
  // list). CreateDC(Driver, Device, Port, &Mode) makes an information
  // context for them.
  void GetPrinter(std::string& Device, std::string& Driver, std::string& Port, DEVMODE& Mode);
  void SetPrinter(const std::string& Device, const std::string& Driver, const std::string& Port,
                  const DEVMODE& Mode);

  // ---- where the pages go ----
  // The printers: "PDF file" first, then the spooler's queues.
  TStrings* getPrinters();
  TStrings* Printers() { return getPrinters(); }
  // 0: the PDF file; 1 ...: a spooler queue. EPrinter "Printer selected is
  // not valid" for an index outside the list.
  Integer getPrinterIndex() const { return FPrinterIndex; }
  void setPrinterIndex(Integer Value);
  // The PDF file written when no queue is chosen ("print.pdf" at first).
  const std::string& getFileName() const { return FFileName; }
  void setFileName(const std::string& Value);
  // The spooler queue chosen, empty for the PDF file. Choosing a queue that
  // the list does not hold yet adds it.
  std::string getQueue() const;
  void setQueue(const std::string& Value);
  // The spooler's programs, by absolute path.
  const std::string& getLpPath() const { return FLpPath; }
  void setLpPath(const std::string& Value) { FLpPath = Value; }
  const std::string& getLpstatPath() const { return FLpstatPath; }
  void setLpstatPath(const std::string& Value) { FLpstatPath = Value; }
  // Reads the spooler's queues again.
  void Refresh();

  static constexpr const char* PdfDeviceName = "PDF file";

 private:
  void CheckNotPrinting() const;
  void CheckPrinting() const;
  void ModeChanged();
  void EndJob();
  void ReleaseInfoDC();
  void ReadPrinters();
  void OpenOutput();
  void DiscardOutput();
  void CanvasResolution();

  DEVMODE FMode;
  std::string FTitle;
  std::string FFileName = "print.pdf";
  std::string FLpPath = "/usr/bin/lp";
  std::string FLpstatPath = "/usr/bin/lpstat";
  TStringList* FPrinters;
  Boolean FPrintersRead = false;
  Integer FPrinterIndex = 0;
  TPrinterCanvas* FCanvas;
  HDC FInfoDC = nullptr;   // information context outside a job
  HDC FPageDC = nullptr;   // the pages' DC during a job
  TPdfDocument* FDocument = nullptr;
  std::string FTempPath;  // during a job: the file the PDF is written to first
  int FTempFd = -1;
  Integer FPageNumber = 0;
  Integer FPagesWritten = 0;
  Boolean FAborted = false;
};

// The printer of the program, made on first use.
TPrinter* Printer();
// Makes NewPrinter the printer of the program and returns the previous one,
// which the caller then owns (nullptr: a fresh printer is made on next use).
TPrinter* SetPrinter(TPrinter* NewPrinter);

RILO_END_EXPORTS
