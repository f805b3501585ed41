// Highlighting kept up to date while text is typed and deleted must end where
// highlighting the final text from scratch ends.
#include <random>

#include "HighlightFixture.h"

namespace {

// Each round starts again from the origin text with its own run of edits.
constexpr int kRounds = 100;

void Configure(TRiloMemo& Memo, bool Keywords) {
  TStartStopKeyList* pairs = Memo.getStartStopKeys();
  pairs->AddStartStopKey("/*", "*/", 0, hl::Styles(0), 1, 0, -1, -1, false);
  pairs->AddStartStopKey("'", "'", 0, hl::Styles(0), 0, 0, -1, -1, false);
  pairs->AddStartStopKey("//", "", 0, hl::Styles(0), 3, 0, -1, -1, true);
  if (Keywords) {
    Memo.getKeywords()->AddKeyWord("if", kWoWholeWordsOnly, hl::Styles(hl::kBold), 4, 0, -1, -1);
    Memo.getKeywords()->AddKeyWord("x", 0, hl::Styles(0), 5, 0, -1, -1);
  }
}

std::string Text(TRiloMemo& Memo) {
  std::string s(size_t(Memo.GetTextLen()) + 1, '\0');
  Memo.GetTextBuf(s.data(), Memo.GetTextLen() + 1);
  s.resize(size_t(Memo.GetTextLen()));
  return s;
}

}  // namespace

class IncrementalHighlight : public ::testing::TestWithParam<bool> {};

TEST_P(IncrementalHighlight, EditsEndWhereHighlightingFromScratchEnds) {
  const bool keywords = GetParam();
  const char* atoms[] = {"/*", "*/", "'", "//", "if ", "x", " ", "ab", "\r\n"};
  std::mt19937 rng(keywords ? 5 : 6);
  for (int round = 0; round < kRounds; ++round) {
    auto memo = hl::MakeMemo("start\r\nif a /* b\r\nc */ x\r\n'q' end");
    Configure(*memo, keywords);
    hl::Rehighlight(*memo);
    for (int step = 0; step < 25; ++step) {
      const Integer len = memo->GetTextLen();
      const Integer at = Integer(rng() % unsigned(len + 1));
      const std::string before = Text(*memo) + "\n" + hl::DumpRecords(*memo);
      std::string op;
      if (rng() % 3 == 0 && len > 0) {
        memo->setSelStart(at);
        memo->setSelLength(Integer(1 + rng() % 3));
        memo->SetSelTextBuf("");
        op = "delete at " + std::to_string(at);
      } else {
        memo->setSelStart(at);
        memo->setSelLength(0);
        const char* atom = atoms[rng() % (sizeof atoms / sizeof *atoms)];
        memo->SetSelTextBuf(atom);
        op = std::string("insert '") + atom + "' at " + std::to_string(at);
      }
      ASSERT_TRUE(hl::RecordsSound(*memo));
      hl::HighlightAll(*memo);
      ASSERT_TRUE(hl::RecordsSound(*memo));
      const std::string text = Text(*memo);
      auto fresh = hl::MakeMemo(text);
      Configure(*fresh, keywords);
      hl::Rehighlight(*fresh);
      ASSERT_EQ(hl::LevelMap(*memo), hl::LevelMap(*fresh)) << "round " << round << " step " << step << " " << op
                                                           << "\nbefore:\n" << before << "after:\n" << text << "\n"
                                                           << hl::DumpRecords(*memo);
      ASSERT_EQ(hl::ContextMap(*memo), hl::ContextMap(*fresh)) << "round " << round << " step " << step << "\n"
                                                               << text;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(PairsAndKeywords, IncrementalHighlight, ::testing::Values(false, true));
