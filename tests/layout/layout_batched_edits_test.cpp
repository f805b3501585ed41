// Several edits of one paragraph inside one update bracket are laid out
// together when the bracket closes; the result must equal a layout from
// scratch, also when a later edit lies before an earlier one (early stop
// after the first edited line would keep the stale lines of the other edit).
#include <memory>
#include <string>
#include <vector>

#include "LayoutTestMemo.h"
#include "editing/MemoStrings.h"
#include "platform/Forms.h"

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

class BatchedEdits : public ::testing::TestWithParam<BatchedCase> {
 protected:
  void SetUp() override {
    Form = std::make_unique<TForm>(nullptr);
    Form->SetBounds(0, 0, 400, 300);
    Memo = new TRiloMemo(Form.get());
    Memo->getFont()->setName(TestFontFace);
    Memo->setParent(Form.get());
    Memo->SetBounds(0, 0, 130, 200);
    Memo->setUpdateMode(umImmediate);
    Memo->HandleNeeded();
    Application->ProcessMessages();
  }
  std::vector<LineShape> FromScratch() {
    Memo->FormatNow(0, Memo->GetParCount() - 1, true);
    return ShapesOf(Memo->GetParPtr(0));
  }
  std::unique_ptr<TForm> Form;  // owns the memo
  TRiloMemo* Memo = nullptr;
};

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
