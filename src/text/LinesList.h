// Accessor over the display lines of one paragraph.
#pragma once
#include "platform/Export.h"
RILO_BEGIN_EXPORTS

#include "platform/Types.h"
#include "platform/classes/Object.h"
#include "text/Records.h"

// Owns nothing and may be re-pointed at any paragraph at any time. Line 0 is
// the paragraph's FirstLineInfo, lines 1 .. LineCount - 1 are in MoreLines.
// Changing the line count does not renumber the paragraphs behind: whoever
// changes it shifts their first lines (TParagraphsList::ShiftFrom).
class TLinesList : public TObject {
 public:
  ParInfo* Par = nullptr;

  Integer GetCount() const { return Par->LineCount; }
  LineInfo* GetLinesPointer(Integer Index) const;  // ERangeError "List index out of bounds"
  void GetItem(Integer Index, LineInfo& Line) const;
  void SetItem(Integer Index, const LineInfo& Line);
  void SetCount(Integer N);  // EOutOfMemory above 2147483647 div 36 records
  Integer Add(const LineInfo& Line);
};

RILO_END_EXPORTS
