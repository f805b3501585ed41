// The Object Pascal highlighter: its tables, what it marks in source text, and
// how its attribute sets reach the tables.
#include "HighlighterFixture.h"
#include "highlighters/OOPHighlighter.h"
#include "platform/graphics/Colors.h"

namespace {

std::string SpansOf(const std::string& Text) {
  TOOPHighlighter h(nullptr);
  auto memo = hls::Highlighted(Text, &h);
  return hls::Spans(*memo);
}

}  // namespace

TEST(OOPHighlighter, Scratch) {
  EXPECT_EQ(SpansOf("property X: Integer read FX write FX; x read y"), "");
}
