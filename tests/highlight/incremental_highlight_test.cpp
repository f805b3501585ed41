// Highlighting kept up to date while text is typed and deleted must end where
// highlighting the final text from scratch ends.
#include <functional>
#include <random>
#include <vector>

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

// Each round types and deletes at random places from Origin, and after every
// edit compares the records with a memo that highlights the text from scratch.
void EditAtRandom(const std::function<void(TRiloMemo&)>& Setup, const std::vector<const char*>& Atoms,
                  const char* Origin, unsigned Seed) {
  std::mt19937 rng(Seed);
  for (int round = 0; round < kRounds; ++round) {
    auto memo = hl::MakeMemo(Origin);
    Setup(*memo);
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
        const char* atom = Atoms[rng() % Atoms.size()];
        memo->SetSelTextBuf(atom);
        op = std::string("insert '") + atom + "' at " + std::to_string(at);
      }
      ASSERT_TRUE(hl::RecordsSound(*memo));
      hl::HighlightAll(*memo);
      ASSERT_TRUE(hl::RecordsSound(*memo));
      const std::string text = Text(*memo);
      auto fresh = hl::MakeMemo(text);
      Setup(*fresh);
      hl::Rehighlight(*fresh);
      ASSERT_EQ(hl::LevelMap(*memo), hl::LevelMap(*fresh)) << "round " << round << " step " << step << " " << op
                                                           << "\nbefore:\n" << before << "after:\n" << text << "\n"
                                                           << hl::DumpRecords(*memo);
      ASSERT_EQ(hl::ContextMap(*memo), hl::ContextMap(*fresh)) << "round " << round << " step " << step << "\n"
                                                               << text;
    }
  }
}

}  // namespace

class IncrementalHighlight : public ::testing::TestWithParam<bool> {};

TEST_P(IncrementalHighlight, EditsEndWhereHighlightingFromScratchEnds) {
  const bool keywords = GetParam();
  EditAtRandom([keywords](TRiloMemo& Memo) { Configure(Memo, keywords); },
               {"/*", "*/", "'", "//", "if ", "x", " ", "ab", "\r\n"}, "start\r\nif a /* b\r\nc */ x\r\n'q' end",
               keywords ? 5 : 6);
}

INSTANTIATE_TEST_SUITE_P(PairsAndKeywords, IncrementalHighlight, ::testing::Values(false, true));

// Keywords that are the pieces of start keys: "(" repeated is the key "((((",
// "<" and "!" begin and lie inside "<!--", "b" lies inside the whole-word key
// "dbe". Keyword spans then cover the characters of the keys the edits make
// and break.
TEST(IncrementalHighlight, KeywordsInsideStartKeys) {
  auto setup = [](TRiloMemo& Memo) {
    TStartStopKeyList* pairs = Memo.getStartStopKeys();
    pairs->AddStartStopKey("((((", "", 0, hl::Styles(0), 0, 0, -1, -1, false);
    pairs->AddStartStopKey("<!--", "", 0, hl::Styles(0), 0, 0, -1, -1, true);
    pairs->AddStartStopKey("dbe", ";", kWoWholeWordsOnly, hl::Styles(0), 6, 0, -1, -1, false);
    pairs->AddStartStopKey("'", "'", 0, hl::Styles(0), 7, 0, -1, -1, true);
    Memo.getKeywords()->AddKeyWord("(", 0, hl::Styles(0), 1, 0, -1, -1);
    Memo.getKeywords()->AddKeyWord("<!", 0, hl::Styles(hl::kBold), 2, 0, -1, -1);
    Memo.getKeywords()->AddKeyWord("!", 0, hl::Styles(0), 3, 0, -1, -1);
    Memo.getKeywords()->AddKeyWord("b", 0, hl::Styles(0), 4, 0, -1, -1);
    Memo.getKeywords()->AddKeyWord("-", 0, hl::Styles(0), 5, 0, -1, -1);
  };
  EditAtRandom(setup, {"(", "((", "<", "!", "-", "d", "b", "e", " ", ";", "'", "a", "\r\n"},
               "((((a\r\n<!-- b (((\r\ndbe ab; c", 7);
}
