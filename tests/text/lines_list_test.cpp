// The line accessor of a paragraph.
#include <gtest/gtest.h>

#include "platform/Exceptions.h"
#include "text/LinesList.h"

namespace {

// Follows one paragraph from a single line to two and back, checking where each line is stored and
// which indexes are refused.
TEST(LinesList, LineZeroLivesInTheParagraphAndTheRestInMoreLines) {
  ParInfo p{};
  p.LineCount = 1;
  TLinesList lines;
  lines.Par = &p;
  EXPECT_EQ(lines.GetLinesPointer(0), &p.FirstLineInfo);
  EXPECT_THROW(lines.GetLinesPointer(1), ERangeError);
  LineInfo li{};
  li.Start = 5;
  li.Stop = 9;
  EXPECT_EQ(lines.Add(li), 1);
  EXPECT_EQ(lines.GetCount(), 2);
  EXPECT_EQ(lines.GetLinesPointer(1), &p.MoreLines[0]);
  LineInfo out{};
  lines.GetItem(1, out);
  EXPECT_EQ(out.Stop, 9);
  EXPECT_THROW(lines.GetItem(2, out), ERangeError);
  EXPECT_THROW(lines.GetLinesPointer(-1), ERangeError);
  lines.SetCount(1);
  EXPECT_EQ(p.MoreLines, nullptr);
  EXPECT_THROW(lines.SetCount(MaxInt), EOutOfMemory);
  EXPECT_EQ(p.LineCount, 1);  // unchanged by the refused size
}

}  // namespace
