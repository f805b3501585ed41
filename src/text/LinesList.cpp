/*
 * Reads, writes and resizes the display lines of the paragraph Par points at; every record access
 * passes the range check in GetLinesPointer, so Par must be set first.
 */
#include "text/LinesList.h"

#include <cstdlib>
#include <cstring>

#include "platform/Exceptions.h"

LineInfo* TLinesList::GetLinesPointer(Integer Index) const {
  if (Index < 0 || Index >= Par->LineCount) RaiseRangeError();
  return Index == 0 ? &Par->FirstLineInfo : &Par->MoreLines[Index - 1];
}

void TLinesList::GetItem(Integer Index, LineInfo& Line) const {
  std::memcpy(&Line, GetLinesPointer(Index), sizeof(LineInfo));
}

void TLinesList::SetItem(Integer Index, const LineInfo& Line) {
  std::memcpy(GetLinesPointer(Index), &Line, sizeof(LineInfo));
}

void TLinesList::SetCount(Integer N) {
  if (N == Par->LineCount) return;
  const Integer more = Max(N - 1, 0);
  if (more > MaxInt / Integer(sizeof(LineInfo))) RaiseOutOfMemory();
  if (more == 0) {
    std::free(Par->MoreLines);
    Par->MoreLines = nullptr;
  } else {
    void* p = std::realloc(Par->MoreLines, size_t(more) * sizeof(LineInfo));
    if (!p) RaiseOutOfMemory();
    // A failed realloc leaves the old block allocated, so MoreLines and LineCount change only
    // after success.
    Par->MoreLines = static_cast<LineInfo*>(p);
  }
  Par->LineCount = N;
}

Integer TLinesList::Add(const LineInfo& Line) {
  SetCount(Par->LineCount + 1);
  SetItem(Par->LineCount - 1, Line);
  return Par->LineCount - 1;
}
