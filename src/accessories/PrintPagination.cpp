/*
 * Maps the display lines of a print copy onto pages and back. Paginate has to run first: it gives
 * each break enough filler to push its paragraph to the top of a page, then derives the page count
 * that PageLines checks against. PageLines turns a page into a range of rows for MemoLines, which
 * trims the trailing filler with PrintLineToMemoLine.
 */
#include "accessories/PrintPagination.h"

#include <algorithm>
#include <cmath>

void TPrintPagination::Paginate(Integer TotalLines, Integer LinesPerPage) {
  FTotalLines = std::max(TotalLines, 0);
  FLinesPerPage = std::max(LinesPerPage, 1);
  const int64_t Lpp = FLinesPerPage;
  int64_t Total = 0;
  for (TBreak& B : FBreaks) {
    const int64_t Pad = Lpp - (int64_t(B.Line) + Total) % Lpp;
    B.Filler = static_cast<Integer>(Pad);
    Total += Pad;
  }
  const int64_t PrintLines = int64_t(FTotalLines) + Total;
  FFillerTotal = static_cast<Integer>(std::min<int64_t>(Total, MaxInt));
  FPageCount = static_cast<Integer>(std::min<int64_t>((std::max<int64_t>(PrintLines, 1) - 1) / Lpp + 1, MaxInt));
}

Integer TPrintPagination::PrintLineToMemoLine(int64_t PrintLine) const {
  int64_t L = PrintLine;
  for (const TBreak& B : FBreaks) {
    if (L < B.Line) break;
    L -= B.Filler;
    if (L < B.Line) return kFillerLine;
  }
  // The upper bound stays one below MaxInt so that no real line reads as kFillerLine.
  return static_cast<Integer>(std::clamp<int64_t>(L, MinInt, MaxInt - 1));
}

bool TPrintPagination::MemoLines(int64_t FirstRow, int64_t LastRow, Integer& First, Integer& Last) const {
  if (FirstRow < 0 || LastRow < FirstRow) return false;
  First = PrintLineToMemoLine(FirstRow);
  if (First == kFillerLine || First >= FTotalLines) return false;
  // Step back from the last row over the filler lines that end its page.
  int64_t Row = LastRow;
  Integer Mapped = PrintLineToMemoLine(Row);
  while (Mapped == kFillerLine && Row > FirstRow) Mapped = PrintLineToMemoLine(--Row);
  if (Mapped == kFillerLine) return false;
  Last = std::min(Mapped, FTotalLines - 1);
  return Last >= First;
}

bool TPrintPagination::PageLines(Integer Page, Integer LastRow, Integer& First, Integer& Last) const {
  if (Page < 0 || Page >= FPageCount || LastRow < 0) return false;
  const int64_t Top = int64_t(Page) * FLinesPerPage;
  return MemoLines(Top, Top + std::min(LastRow, FLinesPerPage - 1), First, Last);
}

Integer TPrintPagination::LinesThatFit(double Height, double Pitch) {
  if (!(Pitch > 0) || !(Height > 0)) return 1;
  const double N = std::floor(Height / Pitch);
  if (N >= MaxInt) return MaxInt;
  return std::max(static_cast<Integer>(N), 1);
}
