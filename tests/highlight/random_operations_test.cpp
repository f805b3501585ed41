// Fixed-seed runs of styling operations against a naive model of the styled
// characters, and mixed runs with parsing and matching that must keep every
// invariant.
#include <random>

#include "HighlightFixture.h"

using hl::ContextMap;
using hl::MakeMemo;
using hl::RecordsSound;
using hl::Styles;

namespace {

// The text's characters in order (paragraph breaks left out), each with the
// context of the application span over it, -1 for none.
class StyleModel {
 public:
  explicit StyleModel(TRiloMemo& Memo) {
    for (Integer i = 0; i < Memo.GetParCount(); ++i) {
      ParInfo* p = Memo.GetParPtr(i);
      for (Integer o = 0; o < p->Length; ++o) pos_.push_back(Memo.ParStart(i) + o);
      breaks_.push_back(Integer(pos_.size()));
    }
    ctx_.assign(pos_.size(), -1);
  }
  // Characters whose positions lie in [A, B).
  std::pair<size_t, size_t> Range(Integer A, Integer B) const {
    if (B < A) std::swap(A, B);
    const size_t lo = size_t(std::lower_bound(pos_.begin(), pos_.end(), A) - pos_.begin());
    const size_t hi = size_t(std::lower_bound(pos_.begin(), pos_.end(), B) - pos_.begin());
    return {lo, hi};
  }
  void Set(Integer A, Integer B, Integer Ctx) {
    auto [lo, hi] = Range(A, B);
    for (size_t i = lo; i < hi; ++i) ctx_[i] = Ctx;
  }
  // Removes the run of one span that governs the character before position P.
  void ClearAt(Integer P) {
    const size_t idx = Range(0, P).second;
    if (idx == 0 || ctx_[idx - 1] < 0) return;
    const Integer c = ctx_[idx - 1];
    size_t lo = idx - 1, hi = idx;
    while (lo > 0 && ctx_[lo - 1] == c) --lo;
    while (hi < ctx_.size() && ctx_[hi] == c) ++hi;
    for (size_t i = lo; i < hi; ++i) ctx_[i] = -1;
  }
  void ClearAll() { ctx_.assign(ctx_.size(), -1); }
  std::string Map() const {
    std::string s;
    size_t b = 0;
    for (size_t i = 0; i <= ctx_.size(); ++i) {
      while (b < breaks_.size() - 1 && Integer(i) == breaks_[b]) {
        s += '|';
        ++b;
      }
      if (i == ctx_.size()) break;
      const Integer c = ctx_[i];
      s += c < 0 ? '.' : c < 10 ? char('0' + c) : char('a' + (c - 10) % 26);
    }
    return s;
  }

 private:
  std::vector<Integer> pos_;
  std::vector<Integer> breaks_;  // character count after each paragraph
  std::vector<Integer> ctx_;
};

std::string RandomText(std::mt19937& Rng, int Paragraphs) {
  std::string s;
  std::uniform_int_distribution<int> len(0, 12), ch(0, 5);
  const char* alphabet = "ab /*x";
  for (int p = 0; p < Paragraphs; ++p) {
    if (p) s += "\r\n";
    for (int n = len(Rng); n > 0; --n) s += alphabet[ch(Rng)];
  }
  return s;
}

}  // namespace

TEST(RandomOperations, ApplicationSpansFollowTheModel) {
  std::mt19937 rng(20240611);
  for (int round = 0; round < 30; ++round) {
    auto memo = MakeMemo(RandomText(rng, 1 + int(rng() % 6)));
    memo->ReApplyKeywords();
    StyleModel model(*memo);
    Integer nextCtx = 1;
    for (int step = 0; step < 40; ++step) {
      std::uniform_int_distribution<Integer> pos(0, memo->GetTextLen());
      const Integer a = pos(rng), b = pos(rng);
      const std::string before = hl::DumpRecords(*memo);
      std::string op;
      switch (rng() % 6) {
        case 0:
        case 1:
          op = "SetDynStyle";
          memo->SetDynStyle(a, b, Styles(0), rng() % 2 == 0, nextCtx, 0, -1, -1);
          model.Set(a, b, nextCtx);
          nextCtx = nextCtx % 35 + 1;
          break;
        case 2:
          op = "ClearStyleRange";
          memo->ClearStyleRange(a, b);
          model.Set(a, b, -1);
          break;
        case 3:
        {
          op = "ClearStyle";
          // At a paragraph start or on its LF the state in force is the one
          // after a record at the previous CR, which the character model cannot
          // see; positions after a character read that character's style.
          TRiloNavigator at(memo.get());
          at.SetPos(a);
          if (at.GetOffset() == 0 || at.GetOffset() > at.GetPar()->Length) break;
          memo->ClearStyle(a);
          model.ClearAt(a);
        }
          break;
        case 4: {
          op = "parse";  // no pairs: application records must come through untouched
          TRiloNavigator s(memo.get()), e(memo.get());
          s.SetPos(Min(a, b));
          e.SetPos(Max(a, b));
          memo->ApplyStartStopKeyList(&s, &e);
          memo->ParseStartStopNow(Integer(rng() % unsigned(memo->GetParCount())));
          break;
        }
        default:
          if (rng() % 4 == 0) {
            op = "ReApplyKeywords";
            memo->ReApplyKeywords();
            model.ClearAll();
          }
      }
      ASSERT_TRUE(RecordsSound(*memo)) << op << " " << a << " " << b;
      ASSERT_EQ(ContextMap(*memo), model.Map()) << "round " << round << " step " << step << " " << op << " " << a
                                                << " " << b << "\nbefore:\n" << before << "after:\n" << hl::DumpRecords(*memo);
    }
  }
}

TEST(RandomOperations, MixedHighlightingKeepsTheInvariants) {
  std::mt19937 rng(77);
  for (int round = 0; round < 30; ++round) {
    const std::string text = RandomText(rng, 1 + int(rng() % 8));
    auto memo = MakeMemo(text);
    memo->getStartStopKeys()->AddStartStopKey("/*", "*/", 0, Styles(0), 1, 0, -1, -1, false);
    memo->getStartStopKeys()->AddStartStopKey("x", "", 0, Styles(0), 0, 0, -1, -1, true);
    memo->getKeywords()->AddKeyWord("ab", 0, Styles(hl::kBold), 2, 0, -1, -1);
    memo->getKeywords()->AddKeyWord("b", kWoWholeWordsOnly, Styles(0), 3, 0, -1, -1);
    for (int step = 0; step < 40; ++step) {
      std::uniform_int_distribution<Integer> pos(0, memo->GetTextLen());
      const Integer a = pos(rng), b = pos(rng);
      TRiloNavigator s(memo.get()), e(memo.get());
      s.SetPos(Min(a, b));
      e.SetPos(Max(a, b));
      switch (rng() % 7) {
        case 0: memo->SetDynStyle(a, b, Styles(0), false, Integer(rng() % 3), 0, -1, -1); break;
        case 1: memo->ClearStyle(a); break;
        case 2: memo->ClearStyleRange(a, b); break;
        case 3: memo->ParseStartStopNow(Integer(rng() % unsigned(memo->GetParCount()))); break;
        case 4: memo->ApplyStartStopKeyList(&s, &e); break;
        case 5: memo->ApplyKeywordsList(&s, &e); break;
        default:
          if (rng() % 3 == 0) memo->ReApplyKeywords();
      }
      ASSERT_TRUE(RecordsSound(*memo)) << "round " << round << " step " << step;
    }
    // Recomputing from scratch gives what a fresh memo computes.
    hl::Rehighlight(*memo);
    auto fresh = MakeMemo(text);
    fresh->getStartStopKeys()->AddStartStopKey("/*", "*/", 0, Styles(0), 1, 0, -1, -1, false);
    fresh->getStartStopKeys()->AddStartStopKey("x", "", 0, Styles(0), 0, 0, -1, -1, true);
    fresh->getKeywords()->AddKeyWord("ab", 0, Styles(hl::kBold), 2, 0, -1, -1);
    fresh->getKeywords()->AddKeyWord("b", kWoWholeWordsOnly, Styles(0), 3, 0, -1, -1);
    hl::Rehighlight(*fresh);
    EXPECT_EQ(hl::LevelMap(*memo), hl::LevelMap(*fresh)) << text;
    EXPECT_EQ(ContextMap(*memo), ContextMap(*fresh)) << text;
  }
}
