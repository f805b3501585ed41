// InsertBlock: a column block inserted line by line at the caret's column,
// short paragraphs padded with blanks and missing ones appended.
#include <vector>

#include "editing/Rilomemo.h"

void TRiloMemo::InsertBlock(const std::string& Text) {
  std::vector<std::string> Rows;
  {
    size_t i = 0;
    std::string Row;
    while (i < Text.size()) {
      const char c = Text[i++];
      if (c == '\r' || c == '\n') {
        if (c == '\r' && i < Text.size() && Text[i] == '\n') ++i;
        Rows.push_back(Row);
        Row.clear();
      } else {
        Row.push_back(c);
      }
    }
    // A final break closes the last row instead of opening an empty one.
    if (!Row.empty() || Rows.empty()) Rows.push_back(Row);
  }
  const Integer Space = FSpaceWidth > 0 ? FSpaceWidth : 1;
  // The caret's column, in virtual space too.
  const Integer CaretX = FCaret->GetDisplayPos().X + FVirtualSpaces * Space;
  const Integer Column = Max((CaretX + FDisplayLeft - FLeftMargin) / Space, 0);
  const Integer FirstPar = FCaret->GetParNb();
  BeginUpdateCounter();
  try {
    for (size_t r = 0; r < Rows.size(); ++r) {
      const Integer Index = FirstPar + static_cast<Integer>(r);
      while (Index >= GetParCount()) {
        setSelStart(TextLength);
        SetSelTextBuf("\r\n");
      }
      const ParInfo* Par = GetParPtr(Index);
      const Integer Offset = ColumnToOffset(Par, Column, FTabStops, FStaticFormat);
      const Integer Pad = ColumnShortfall(Par, Column, FTabStops, FStaticFormat);
      setSelStart(ParStart(Index) + Offset);
      const std::string Row = std::string(static_cast<size_t>(Max(Pad, 0)), ' ') + Rows[r];
      if (!Row.empty()) SetSelTextBuf(Row.c_str());
    }
  } catch (...) {
    EndUpdateCounter();
    throw;
  }
  EndUpdateCounter();
  if (FReplaceDepth == 0) ScrollInView();
}
