// Highlighting speed: 250 keywords (mixed case rules, whole words) and four
// start-stop pairs over a generated 20 MB source-like text, against a baseline
// that only scans the same bytes for delimiters.
#include <benchmark/benchmark.h>

#include <memory>
#include <random>
#include <string>
#include <vector>

#include "editing/Rilomemo.h"

namespace {

// Equals 20,971,520 bytes. It is a lower bound: MakeSource stops after the token that reaches it,
// so the rates use the real size kept in Corpus::bytes.
constexpr size_t kTextSize = 20u << 20;

// Draws lowercase words of 2 to 10 letters until 250 distinct ones are found; a repeated word is
// dropped and drawn again. MakeSource continues with the same Rng, so a change in the draws here
// also changes the generated text.
std::vector<std::string> MakeKeywords(std::mt19937& Rng) {
  std::vector<std::string> words;
  std::uniform_int_distribution<int> len(2, 10), letter(0, 25);
  while (words.size() < 250) {
    std::string w;
    for (int n = len(Rng); n > 0; --n) w += char('a' + letter(Rng));
    bool dup = false;
    for (const std::string& x : words) dup = dup || x == w;
    if (!dup) words.push_back(w);
  }
  return words;
}

// Each round draws r from 0 to 99, and the ranges below act as percentages: 25 keywords (5 of them
// capitalised), 45 identifiers, 10 numbers, 10 delimiters, and the rest strings, comments and a
// few more identifiers.
std::string MakeSource(std::mt19937& Rng, const std::vector<std::string>& Keywords) {
  std::string s;
  s.reserve(kTextSize + 256);
  std::uniform_int_distribution<int> pick(0, 99), kw(0, int(Keywords.size()) - 1), letter(0, 25), len(1, 9);
  auto ident = [&] {
    std::string w;
    for (int n = len(Rng); n > 0; --n) w += char('a' + letter(Rng));
    return w;
  };
  int column = 0;
  while (s.size() < kTextSize) {
    const int r = pick(Rng);
    std::string tok;
    if (r < 25) {
      tok = Keywords[size_t(kw(Rng))];
      if (r < 5) tok[0] = char(tok[0] - 32);  // capitalised: only case-insensitive keywords match
    } else if (r < 70) {
      tok = ident();
    } else if (r < 80) {
      tok = std::to_string(pick(Rng) * 37);
    } else if (r < 90) {
      tok = std::string(1, ";,.=<>(){}"[pick(Rng) % 10]);
    } else if (r < 93) {
      tok = "\"" + ident() + " " + ident() + "\"";
    } else if (r < 95) {
      tok = "/* " + ident() + " " + Keywords[size_t(kw(Rng))] + " */";
    } else if (r < 96) {
      tok = "'" + ident();
    } else if (r < 97) {
      tok = "// " + ident() + " " + ident();
      // A line comment ends its own line and skips the wrapping below; otherwise the next tokens
      // would become part of the comment.
      s += tok + "\r\n";
      column = 0;
      continue;
    } else if (r < 98) {
      tok = "/* " + ident() + "\r\n  " + ident() + " */";  // a comment across lines
    } else {
      tok = ident();
    }
    s += tok;
    column += int(tok.size()) + 1;
    // The break comes after the token that passes column 70, so lines can be longer than that.
    // Tokens are never split.
    if (column > 70) {
      s += "\r\n";
      column = 0;
    } else {
      s += ' ';
    }
  }
  return s;
}

struct Corpus {
  std::unique_ptr<TRiloMemo> memo;
  size_t bytes = 0;
};

// The corpus is built on the first call and then shared by all benchmarks here. They call it
// before their timed loop, so building it is not measured, but each finds the memo as the previous
// one left it.
Corpus& Shared() {
  static Corpus corpus = [] {
    // The fixed seed repeats the same keywords and text on each run, which keeps the figures
    // comparable.
    std::mt19937 rng(4242);
    const std::vector<std::string> keywords = MakeKeywords(rng);
    const std::string text = MakeSource(rng, keywords);
    Corpus c;
    c.memo = std::make_unique<TRiloMemo>(nullptr);
    c.memo->setUpdateMode(umOnNeed);
    c.memo->SetTextBuf(text.c_str());
    c.bytes = text.size();
    TKeywordList* list = c.memo->getKeywords();
    list->BeginUpdate();
    for (size_t i = 0; i < keywords.size(); ++i) {
      // Indexes 0, 3, 6 up to 249 are case-sensitive, which makes 84 of the 250 keywords.
      const TWordOptions options = kWoWholeWordsOnly | (i % 3 == 0 ? kWoMatchCase : 0);
      list->AddKeyWord(keywords[i], options, TFontStyles{TFontStyle::fsBold}, Integer(i % 7) + 1, 0, -1, 0xFF);
    }
    list->EndUpdate();
    TStartStopKeyList* pairs = c.memo->getStartStopKeys();
    pairs->AddStartStopKey("/*", "*/", 0, TFontStyles{TFontStyle::fsItalic}, 20, 0, -1, 0x808080, false);
    pairs->AddStartStopKey("//", "", 0, TFontStyles{TFontStyle::fsItalic}, 20, 0, -1, 0x808080, true);
    pairs->AddStartStopKey("\"", "\"", 0, TFontStyles{}, 0, 0, -1, 0x008000, false);
    pairs->AddStartStopKey("'", "'", 0, TFontStyles{}, 0, 0, -1, 0x008000, true);
    return c;
  }();
  return corpus;
}

// Baseline: one pass over the paragraphs, testing every byte against the
// memo's delimiter set.
void BM_DelimiterScan(benchmark::State& State) {
  Corpus& c = Shared();
  for (auto _ : State) {
    size_t delimiters = 0;
    for (Integer i = 0; i < c.memo->GetParCount(); ++i) {
      const ParInfo* p = c.memo->GetParPtr(i);
      for (Integer o = 0; o < p->Length; ++o) delimiters += c.memo->IsDelimiter(p->Text[o]);
    }
    // Using the count keeps the compiler from dropping the whole scan as dead code.
    benchmark::DoNotOptimize(delimiters);
  }
  State.SetBytesProcessed(int64_t(State.iterations()) * int64_t(c.bytes));
}

// The reset comes first so that a repeated pass has its work to do again. The parse then runs up
// to the last paragraph, whose index is the count minus one.
void ParseAll(TRiloMemo& Memo) {
  Memo.ReApplyKeywords();
  Memo.ParseStartStopNow(Memo.GetParCount() - 1);
}

// Every paragraph as layout matches it before measuring: two navigators kept
// from paragraph to paragraph are put on its start and its end.
void MatchAll(TRiloMemo& Memo) {
  TRiloNavigator a(&Memo), b(&Memo);
  for (Integer i = 0; i < Memo.GetParCount(); ++i) {
    ParInfo* p = Memo.GetParPtr(i);
    const Integer start = Memo.ParStart(i);
    a.SetPos(start);
    b.SetPos(start + p->Length);
    Memo.ApplyKeywordsList(&a, &b);
    // The paragraph is fetched again, so nothing relies on p staying valid across
    // ApplyKeywordsList.
    Memo.GetParPtr(i)->KeywordsApplied = true;
  }
}

void BM_StartStopParsing(benchmark::State& State) {
  Corpus& c = Shared();
  for (auto _ : State) ParseAll(*c.memo);
  State.SetBytesProcessed(int64_t(State.iterations()) * int64_t(c.bytes));
}

void BM_KeywordMatching(benchmark::State& State) {
  Corpus& c = Shared();
  for (auto _ : State) {
    // MatchAll needs freshly parsed paragraphs without applied keywords, and the previous
    // iteration left them matched. The parse is therefore repeated with the clock stopped.
    State.PauseTiming();
    ParseAll(*c.memo);
    State.ResumeTiming();
    MatchAll(*c.memo);
  }
  State.SetBytesProcessed(int64_t(State.iterations()) * int64_t(c.bytes));
}

// The same matching with one search of the window per keyword, for comparison.
void BM_KeywordMatchingPerKeyword(benchmark::State& State) {
  Corpus& c = Shared();
  TRiloHighlightMemo::LiteralKeywordSearch = true;
  for (auto _ : State) {
    State.PauseTiming();
    ParseAll(*c.memo);
    State.ResumeTiming();
    MatchAll(*c.memo);
  }
  // The switch is static and so outlives this benchmark. Left on, it would make
  // BM_FullHighlighting, which runs next, measure the slower search.
  TRiloHighlightMemo::LiteralKeywordSearch = false;
  State.SetBytesProcessed(int64_t(State.iterations()) * int64_t(c.bytes));
}

void BM_FullHighlighting(benchmark::State& State) {
  Corpus& c = Shared();
  for (auto _ : State) {
    ParseAll(*c.memo);
    MatchAll(*c.memo);
  }
  State.SetBytesProcessed(int64_t(State.iterations()) * int64_t(c.bytes));
}

}  // namespace

// Iteration counts are fixed and small because each pass covers the whole text.
BENCHMARK(BM_DelimiterScan)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_StartStopParsing)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(BM_KeywordMatching)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(BM_KeywordMatchingPerKeyword)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_FullHighlighting)->Unit(benchmark::kMillisecond)->Iterations(2);

BENCHMARK_MAIN();
