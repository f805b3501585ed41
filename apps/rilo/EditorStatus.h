// The status line of rilo edit: where the caret is and whether the text has
// unsaved changes, e.g. "Offset 52   Paragraph 3   Line 4   Column 7   Modified".
//
// Offset is the caret's absolute position as the memo counts it (from 0,
// two characters for each paragraph break); paragraph, line (display line,
// after word wrap) and column are counted from 1, as people count them.
// "Selected N" follows while N characters are selected.
#pragma once

#include <string>

class TRiloMemo;

std::string EditorStatusText(TRiloMemo& Memo);
