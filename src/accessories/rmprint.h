// TRiloMemoPrinter: prints the text of a memo on the program's printer
// (Printer()), page by page, with an optional header and footer on every
// page, or shows it in the print preview window.
//
// It never lays the source memo out for the printer: it keeps a print copy
// (TRiloPrintCopy), a snapshot of the source's text and settings made at the
// first FormatPrint after the copy was freed, lays the copy out for the
// printer's resolution and paper width less the margins, and draws it page by
// page with the memo's own painter (DrawLines). The snapshot is refreshed
// only when it is freed (any assignment of MemoToPrint, a PlainText change,
// the source going away) or when a job switches between the whole text and
// the selection; a change of the left or right margin or of the printer's
// paper or resolution lays the same snapshot out again.
//
// Pages: the lines of the printed document (print lines, PrintPagination.h)
// are the copy's display lines (less the empty paragraph that follows a
// final line break) with blank filler lines before every
// paragraph that begins with a form feed (byte 12), which thereby starts a
// new page. Pagination and drawing use one line pitch (LinePitch), so the
// lines counted onto a page are the lines that fit on it.
//
// Units: margins, header and footer positions and a non-negative LineSpacing
// are inches; a negative LineSpacing is that many times (taken positive) the
// height of "A" in the copy's font at the printer's resolution. Printer
// coordinates are device pixels; the printer's canvas starts at the printable
// area (PHYSICALOFFSETX, PHYSICALOFFSETY from the paper's edge).
#pragma once
#include "platform/Export.h"
RILO_BEGIN_EXPORTS

#include <string>

#include "accessories/PrintPagination.h"
#include "editing/Rilomemo.h"

class TPrintDialog;
class TRiloPrintCopy;

// The printer's capabilities that pages are laid out for (GetDeviceCaps).
struct TPrinterMetrics {
  Integer PhysicalWidth = 0;   // PHYSICALWIDTH: the sheet
  Integer PhysicalHeight = 0;  // PHYSICALHEIGHT
  Integer OffsetX = 0;         // PHYSICALOFFSETX: left edge of the printable area
  Integer OffsetY = 0;         // PHYSICALOFFSETY
  Integer HorzRes = 0;         // HORZRES: printable width
  Integer VertRes = 0;         // VERTRES
  Integer LogPixelsX = 0;      // LOGPIXELSX
  Integer LogPixelsY = 0;      // LOGPIXELSY
  bool operator==(const TPrinterMetrics&) const = default;
  // Of the program's printer now.
  static TPrinterMetrics OfPrinter();
};

// The printer component: prints MemoToPrint (all of it, its selection or a
// range of pages) with margins, line spacing, header and footer, and shows
// the print preview; see the top of this file for how pages are made.
class TRiloMemoPrinter : public TComponent {
 public:
  explicit TRiloMemoPrinter(TComponent* AOwner);
  ~TRiloMemoPrinter() override;

  // ---- printing ----
  // All of the source memo's text.
  void Print();
  // The source memo's selected text.
  void PrintSelection();
  // By the dialog's range: all pages, the selection, or its pages From .. To
  // (1-based) of the whole text.
  void PrintFromDialog(TPrintDialog* Dialog);
  // Pages FromPage .. ToPage (0-based) of the current print copy, in one
  // job. Pages that do not exist (before the first, after the last) are
  // skipped; a range without any page prints nothing (the job is abandoned,
  // no document is written). Printer errors propagate; the job is ended in
  // every case once it began.
  void PrintRange(Integer FromPage, Integer ToPage);
  // Makes the print copy when there is none, lays it out when needed and
  // paginates.
  void FormatPrint();
  // The copy's display line shown at a print line; MaxInt for a filler line.
  Integer PrintLineToMemoLine(Integer PrintLine) const;
  // The job stops before its next page (from OnProgress, or a handler run
  // while the job processes messages).
  void AbortPrint() { FAbort = true; }
  // Shows the print preview window modally.
  void Preview();

  // ---- drawing one page (printing and the preview) ----
  // Onto Canvas, whose DC works in the printer's device pixels from the
  // printable area's corner and whose font resolution is LOGPIXELSY: the
  // header and the footer of page Page (0-based) ...
  void DrawHeaderFooter(TCanvas* Canvas, Integer Page);
  // ... and its lines up to its page-relative print line LastRow.
  void DrawPageLines(TCanvas* Canvas, Integer Page, Integer LastRow);

  // ---- state, after FormatPrint ----
  Integer getPageCount() const { return FPagination.PageCount(); }
  Integer getLinesPerPage() const { return FPagination.LinesPerPage(); }
  // The page being printed, -1 outside a print job.
  Integer getCurrentPage() const { return FCurrentPage; }
  Boolean getFormatted() const { return FFormatted; }
  // The print copy (nullptr until FormatPrint made one).
  TRiloMemo* getPrintCopy() const;
  const TPrinterMetrics& getMetrics() const { return FMetrics; }
  // Height of "A" in the copy's font, printer pixels.
  Integer getAHeight() const { return FAHeight; }
  // Distance between the tops of two lines, printer pixels: LineSpacing x
  // LOGPIXELSY, or -LineSpacing x the height of "A"; at least 1.
  double LinePitch() const;
  const TPrintPagination& getPagination() const { return FPagination; }
  // Which text the print copy holds: the source's selected text or all of
  // it (Print and PrintSelection choose; a copy holding the other text is
  // loaded again at once and laid out by the next FormatPrint).
  Boolean getPrintSelection() const { return FSelection; }
  void setPrintSelection(Boolean Selection);

  // ---- published properties ----
  TRiloMemo* getMemoToPrint() const { return FMemoToPrint; }
  // Every assignment (of the same memo too) frees the print copy.
  void setMemoToPrint(TRiloMemo* Value);
  Single getMarginLeft() const { return FMarginLeft; }
  void setMarginLeft(Single Value);
  Single getMarginRight() const { return FMarginRight; }
  void setMarginRight(Single Value);
  Single getMarginTop() const { return FMarginTop; }
  void setMarginTop(Single Value);
  Single getMarginBottom() const { return FMarginBottom; }
  void setMarginBottom(Single Value);
  Single getLineSpacing() const { return FLineSpacing; }
  // Stores Value and paginates again.
  void setLineSpacing(Single Value);
  // Printed on every page when not empty; the first "{p}" becomes the page
  // number (1 on the first page).
  const std::string& getHeader() const { return FHeader; }
  void setHeader(const std::string& Value) { FHeader = Value; }
  const std::string& getFooter() const { return FFooter; }
  void setFooter(const std::string& Value) { FFooter = Value; }
  // Inches from the paper's top edge to the header's top, and from its
  // bottom edge to the footer's top.
  Single getHeaderYPos() const { return FHeaderYPos; }
  void setHeaderYPos(Single Value) { FHeaderYPos = Value; }
  Single getFooterYPos() const { return FFooterYPos; }
  void setFooterYPos(Single Value) { FFooterYPos = Value; }
  TAlignment getHeaderAlign() const { return FHeaderAlign; }
  void setHeaderAlign(TAlignment Value) { FHeaderAlign = Value; }
  TAlignment getFooterAlign() const { return FFooterAlign; }
  void setFooterAlign(TAlignment Value) { FFooterAlign = Value; }
  // The setters copy the font given.
  TFont* getHeaderFont() const { return FHeaderFont; }
  void setHeaderFont(TFont* Value) { FHeaderFont->Assign(Value); }
  TFont* getFooterFont() const { return FFooterFont; }
  void setFooterFont(TFont* Value) { FFooterFont->Assign(Value); }
  // Without keyword, start-stop and highlighter styling (inline styles stay).
  Boolean getPlainText() const { return FPlainText; }
  void setPlainText(Boolean Value);
  const std::string& getPreviewTitle() const { return FPreviewTitle; }
  void setPreviewTitle(const std::string& Value) { FPreviewTitle = Value; }

  // With the print copy as Sender before it is styled and laid out, and as
  // the copy's OnProgress while it is laid out.
  TNotifyEvent OnFormatPrint;
  // With the printer as Sender before each page and once after the job.
  TNotifyEvent OnProgress;
  // With the preview form as Sender before it is shown.
  TNotifyEvent OnPreview;

  // Form files: MemoToPrint (a memo of the same owner, by name), the margins,
  // LineSpacing, Header, Footer, HeaderYPos, FooterYPos, HeaderAlign,
  // FooterAlign, HeaderFont.*, FooterFont.*, PlainText and PreviewTitle; each
  // always.
  void DefineProperties(TFiler* Filer) override;
  void Loaded() override;

 protected:
  void Notification(TComponent* AComponent, TOperation Operation) override;

 private:
  void FreeCopy();
  void MakeCopy();
  void LayOutCopy();
  void Paginate();
  // The copy's display lines that are printed.
  Integer PrintedLineCount() const;
  void RaiseProgress();

  TRiloMemo* FMemoToPrint = nullptr;
  std::string FPendingMemoName;  // read from a form file, resolved in Loaded
  Single FMarginLeft = 0.75f;
  Single FMarginRight = 0.5f;
  Single FMarginTop = 0.75f;
  Single FMarginBottom = 0.75f;
  Single FLineSpacing = -1.5f;
  std::string FHeader;
  std::string FFooter;
  Single FHeaderYPos = 0.4f;
  Single FFooterYPos = 0.4f;
  TAlignment FHeaderAlign = taLeftJustify;
  TAlignment FFooterAlign = taLeftJustify;
  TFont* FHeaderFont;
  TFont* FFooterFont;
  Boolean FPlainText = false;
  std::string FPreviewTitle;

  TRiloPrintCopy* FCopy = nullptr;
  Boolean FFormatted = false;  // the copy is laid out for FMetrics and paginated
  Boolean FSelection = false;  // the copy holds the selected text
  TPrinterMetrics FMetrics;
  Integer FAHeight = 0;
  TPrintPagination FPagination;
  Integer FCurrentPage = -1;
  Boolean FAbort = false;
};

RILO_END_EXPORTS
