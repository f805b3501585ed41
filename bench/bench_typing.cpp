// Typing speed: one character inserted in the middle of a text with keywords
// and start-stop pairs, through setSelText and the update that follows it.
// The 1,000-paragraph text is the baseline; the 1,000,000-paragraph text
// should cost at most three times as much per keystroke.
//
// Counters: median_us and p99_us per keystroke; vs_baseline = median over the
// baseline's median (reported on the large text).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

#include "editing/Rilomemo.h"
#include "highlight/KeywordList.h"
#include "highlight/StartStopKeyList.h"

namespace {

double BaselineMedian = 0;

std::string MakeText(int Paragraphs) {
  static const char* const Lines[] = {"begin x := 'text'; { note } end;", "  if a > b then (* block *) c := d;",
                                      "plain words in a paragraph of prose", "end"};
  std::string Text;
  Text.reserve(size_t(Paragraphs) * 36);
  for (int i = 0; i < Paragraphs; ++i) {
    if (i) Text += "\r\n";
    Text += Lines[i % 4];
  }
  return Text;
}

void Typing(benchmark::State& State) {
  const int Paragraphs = static_cast<int>(State.range(0));
  TRiloMemo Memo(nullptr);
  Memo.getKeywords()->AddKeyWord("begin", kWoWholeWordsOnly, TFontStyles{TFontStyle::fsBold}, 1, 0, -1, -1);
  Memo.getKeywords()->AddKeyWord("end", kWoWholeWordsOnly, TFontStyles{TFontStyle::fsBold}, 2, 0, -1, -1);
  Memo.getKeywords()->AddKeyWord("if", kWoWholeWordsOnly, TFontStyles{TFontStyle::fsBold}, 3, 0, -1, -1);
  Memo.getStartStopKeys()->AddStartStopKey("{", "}", 0, TFontStyles{TFontStyle::fsItalic}, 4, 0, -1, -1, false);
  Memo.getStartStopKeys()->AddStartStopKey("(*", "*)", 0, TFontStyles{TFontStyle::fsItalic}, 5, 0, -1, -1, false);
  Memo.getStartStopKeys()->AddStartStopKey("'", "'", 0, TFontStyles{}, 6, 0, -1, -1, true);
  const std::string Text = MakeText(Paragraphs);
  Memo.SetTextBuf(Text.c_str());

  // Inside the word "x" of "begin x := ..." of a middle paragraph.
  const int Par = (Paragraphs / 2) & ~3;
  const Integer At = Memo.getParsOffset(Par) + 7;
  // One untimed keystroke lets parsing catch up to the edited paragraph.
  Memo.setSelStart(At);
  Memo.setSelText("y");
  Memo.setSelStart(At);
  Memo.setSelLength(1);
  Memo.setSelText("");

  std::vector<double> Samples;
  for (auto _ : State) {
    Memo.setSelStart(At);
    const auto T0 = std::chrono::steady_clock::now();
    Memo.setSelText("y");
    const auto T1 = std::chrono::steady_clock::now();
    const double Seconds = std::chrono::duration<double>(T1 - T0).count();
    State.SetIterationTime(Seconds);
    Samples.push_back(Seconds * 1e6);
    // Take the character out again so every keystroke sees the same text.
    Memo.setSelStart(At);
    Memo.setSelLength(1);
    Memo.setSelText("");
  }
  std::sort(Samples.begin(), Samples.end());
  if (Samples.empty()) return;
  const double Median = Samples[Samples.size() / 2];
  const double P99 = Samples[std::min(Samples.size() - 1, Samples.size() * 99 / 100)];
  State.counters["median_us"] = Median;
  State.counters["p99_us"] = P99;
  if (Paragraphs == 1000) BaselineMedian = Median;
  if (BaselineMedian > 0) State.counters["vs_baseline"] = Median / BaselineMedian;
}

}  // namespace

BENCHMARK(Typing)->Arg(1000)->Arg(1000000)->UseManualTime()->Unit(benchmark::kMicrosecond)->Iterations(2000);

BENCHMARK_MAIN();
