// Several edits of one paragraph inside one update bracket are laid out
// together when the bracket closes; the result must equal a layout from
// scratch, also when a later edit lies before an earlier one (early stop
// after the first edited line would keep the stale lines of the other edit).
#include <string>
#include <vector>

#include "WindowedLayoutFixture.h"
#include "editing/MemoStrings.h"

namespace {

struct BatchedEdit {
  Integer Lo, Hi;
  std::string Insert;
};

struct BatchedCase {
  const char* Name;
  std::string Text;  // one paragraph
  std::vector<BatchedEdit> Edits;
};

const BatchedCase kCases[] = {
    {"LaterEditFirstThenEarlier", "aaaa bbbb cccc dddd eeee ffff gggg hhhh iiii jjjj kkkk llll",
     {{50, 50, "xxxxxxxx yyyyyyyy "}, {5, 10, ""}}},
    {"EarlierEditFirstThenLater", "aaaa bbbb cccc dddd eeee ffff gggg hhhh iiii jjjj kkkk llll",
     {{5, 10, ""}, {45, 45, "xxxxxxxx yyyyyyyy "}}},
    {"TwoInsertionsFarApart", "aaaa bbbb cccc dddd eeee ffff gggg hhhh iiii jjjj kkkk llll",
     {{55, 55, "zzzzzzzzzzzz "}, {0, 0, "qq "}}},
};

void PrintTo(const BatchedCase& C, std::ostream* Out) { *Out << C.Name; }

class BatchedEdits : public TWindowedLayoutTest<BatchedCase> {};

TEST_P(BatchedEdits, BracketGivesTheLinesOfALayoutFromScratch) {
  const BatchedCase& C = GetParam();
  Memo->SetTextBuf(C.Text.c_str());
  FromScratch();
  Memo->getLines()->BeginUpdate();
  for (const BatchedEdit& E : C.Edits) {
    Memo->setSelStart(E.Lo);
    Memo->setSelLength(E.Hi - E.Lo);
    Memo->SetSelTextBuf(E.Insert.c_str());
  }
  Memo->getLines()->EndUpdate();
  const std::vector<LineShape> Incremental = ShapesOf(Memo->GetParPtr(0));
  EXPECT_EQ(FindBrokenInvariant(*Memo), 0);
  EXPECT_EQ(Incremental, FromScratch());
}

INSTANTIATE_TEST_SUITE_P(Cases, BatchedEdits, ::testing::ValuesIn(kCases),
                         [](const auto& Info) { return std::string(Info.param.Name); });

}  // namespace
