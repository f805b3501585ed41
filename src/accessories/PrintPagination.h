// Where the pages of a printed memo break.
//
// Print lines number the lines of the printed document: the display lines of
// the print copy, with blank filler lines inserted before every page-break
// paragraph (one whose first character is a form feed) so that it starts a
// page of its own. Page i holds print lines i x LinesPerPage up to
// (i + 1) x LinesPerPage - 1.
//
// Invariants after Paginate: Breaks are in increasing Line order; each break
// has 1 .. LinesPerPage filler lines, and Line + the filler of it and of every
// break before it is a multiple of LinesPerPage (the break's paragraph starts
// a page; one that would already start a page gets a whole blank page before
// it); FillerTotal is the sum of the fillers; LinesPerPage >= 1;
// PageCount = (TotalLines + FillerTotal - 1) div LinesPerPage + 1.
#pragma once
#include "platform/Export.h"
RILO_BEGIN_EXPORTS

#include <cstdint>
#include <vector>

#include "platform/Types.h"

class TPrintPagination {
 public:
  // What PrintLineToMemoLine answers for a filler line.
  static constexpr Integer kFillerLine = MaxInt;

  struct TBreak {
    Integer Line;    // first display line of the page-break paragraph
    Integer Filler;  // blank print lines inserted before it
  };

  void ClearBreaks() { FBreaks.clear(); }
  // Breaks are added in text order.
  void AddBreak(Integer Line) { FBreaks.push_back({Line, 0}); }
  // Spreads the breaks over pages of LinesPerPage lines (at least 1) for a
  // text of TotalLines display lines.
  void Paginate(Integer TotalLines, Integer LinesPerPage);

  Integer LinesPerPage() const { return FLinesPerPage; }
  Integer PageCount() const { return FPageCount; }
  Integer FillerTotal() const { return FFillerTotal; }
  const std::vector<TBreak>& Breaks() const { return FBreaks; }

  // The display line shown at a print line, or kFillerLine for a filler line.
  Integer PrintLineToMemoLine(int64_t PrintLine) const;
  // The display lines First .. Last that print lines FirstRow .. LastRow
  // show: false when they show none (filler lines, lines past the text).
  // Filler lines only ever end a page, so FirstRow .. LastRow are expected
  // to lie on one page.
  bool MemoLines(int64_t FirstRow, int64_t LastRow, Integer& First, Integer& Last) const;
  // The display lines that page Page (0-based) shows, up to its page-relative
  // print line LastRow: false when it shows none (a blank page, a page that
  // does not exist).
  bool PageLines(Integer Page, Integer LastRow, Integer& First, Integer& Last) const;

  // Lines of Pitch device pixels that fit in Height device pixels: at least 1.
  static Integer LinesThatFit(double Height, double Pitch);

 private:
  std::vector<TBreak> FBreaks;
  Integer FLinesPerPage = 1;
  Integer FPageCount = 1;
  Integer FFillerTotal = 0;
  Integer FTotalLines = 0;
};

RILO_END_EXPORTS
