// Typing speed against the size of the text: one character inserted in the
// middle of a text with keywords and start-stop pairs, through setSelText and
// the update that follows it, with no window and in a wrapped headless window;
// and 10,000 one-character inserts at random positions with undo on.
// The 1,000-paragraph text is the baseline; a 1,000,000-paragraph text should
// cost at most three times as much per keystroke.
//
// Counters: median_us and p99_us per keystroke (mean_us for the random
// inserts); vs_baseline = the same figure over the baseline's in this run.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "SampleStats.h"
#include "editing/Rilomemo.h"
#include "highlight/KeywordList.h"
#include "highlight/StartStopKeyList.h"
#include "platform/Forms.h"

namespace {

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

// A memo holding the text, alone or in a headless form 800 pixels wide with
// word wrap, laid out completely before timing starts.
struct TTypingMemo {
  std::unique_ptr<TForm> Form;
  std::unique_ptr<TRiloMemo> Alone;
  TRiloMemo* Memo = nullptr;

  TTypingMemo(int Paragraphs, bool Windowed) {
    if (Windowed) {
      Form = std::make_unique<TForm>(nullptr);
      Form->SetBounds(0, 0, 840, 640);
      Memo = new TRiloMemo(Form.get());
      Memo->getFont()->setName("DejaVu Sans");
      Memo->setParent(Form.get());
      Memo->SetBounds(0, 0, 800, 600);
      Memo->HandleNeeded();
    } else {
      Alone = std::make_unique<TRiloMemo>(nullptr);
      Memo = Alone.get();
    }
    Memo->getKeywords()->AddKeyWord("begin", kWoWholeWordsOnly, TFontStyles{TFontStyle::fsBold}, 1, 0, -1, -1);
    Memo->getKeywords()->AddKeyWord("end", kWoWholeWordsOnly, TFontStyles{TFontStyle::fsBold}, 2, 0, -1, -1);
    Memo->getKeywords()->AddKeyWord("if", kWoWholeWordsOnly, TFontStyles{TFontStyle::fsBold}, 3, 0, -1, -1);
    Memo->getStartStopKeys()->AddStartStopKey("{", "}", 0, TFontStyles{TFontStyle::fsItalic}, 4, 0, -1, -1, false);
    Memo->getStartStopKeys()->AddStartStopKey("(*", "*)", 0, TFontStyles{TFontStyle::fsItalic}, 5, 0, -1, -1, false);
    Memo->getStartStopKeys()->AddStartStopKey("'", "'", 0, TFontStyles{}, 6, 0, -1, -1, true);
    const std::string Text = MakeText(Paragraphs);
    Memo->SetTextBuf(Text.c_str());
    // Regions are parsed in text order: the first edit far into a fresh text
    // would parse everything before it once. That belongs to loading, not typing.
    Memo->ParseStartStopNow(Memo->GetParCount() - 1);
    if (Windowed) {
      Memo->setUpdateMode(umImmediate);  // lays out all that is pending
      Application->ProcessMessages();
    }
  }
};

// Baselines by benchmark family, measured earlier in the same run.
std::map<std::string, TSampleStats>& Baselines() {
  static std::map<std::string, TSampleStats> b;
  return b;
}

void Report(benchmark::State& State, const std::string& Family, bool IsBaseline, const TSampleStats& F) {
  State.counters["median_us"] = F.Median;
  State.counters["p99_us"] = F.P99;
  State.counters["mean_us"] = F.Mean;
  if (IsBaseline) Baselines()[Family] = F;
  const auto it = Baselines().find(Family);
  if (it != Baselines().end() && it->second.Median > 0) {
    State.counters["vs_baseline"] = F.Median / it->second.Median;
    State.counters["p99_vs_baseline"] = F.P99 / it->second.P99;
    State.counters["mean_vs_baseline"] = F.Mean / it->second.Mean;
  }
}

void Typing(benchmark::State& State) {
  const int Paragraphs = static_cast<int>(State.range(0));
  const bool Windowed = State.range(1) != 0;
  TTypingMemo T(Paragraphs, Windowed);
  TRiloMemo& Memo = *T.Memo;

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
  Report(State, Windowed ? "typing-window" : "typing", Paragraphs == 1000, Summarise(Samples));
}

// 10,000 one-character inserts at random positions, undo on: each one a new
// place, so no pending shift stays where it was.
void RandomInserts(benchmark::State& State) {
  const int Paragraphs = static_cast<int>(State.range(0));
  TTypingMemo T(Paragraphs, false);
  TRiloMemo& Memo = *T.Memo;
  Memo.setUndoMaxSpace(1 << 30);
  std::vector<double> Samples;
  for (auto _ : State) {
    std::mt19937 Rng(20261222);
    double Total = 0;
    for (int i = 0; i < 10000; ++i) {
      const Integer Pos = Integer(Rng() % unsigned(Memo.TextLength + 1));
      Memo.setSelStart(Pos);
      Memo.ForceNewUndo();
      const auto T0 = std::chrono::steady_clock::now();
      Memo.setSelText("q");
      const auto T1 = std::chrono::steady_clock::now();
      const double Seconds = std::chrono::duration<double>(T1 - T0).count();
      Total += Seconds;
      Samples.push_back(Seconds * 1e6);
    }
    State.SetIterationTime(Total);
    State.PauseTiming();
    while (Memo.getCanUndo()) Memo.Undo();
    State.ResumeTiming();
  }
  Report(State, "random-inserts", Paragraphs == 1000, Summarise(Samples));
}

}  // namespace

BENCHMARK(Typing)
    ->Args({1000, 0})
    ->Args({1000000, 0})
    ->Args({1000, 1})
    ->Args({1000000, 1})
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(2000);
BENCHMARK(RandomInserts)->Arg(1000)->Arg(1000000)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(2);

BENCHMARK_MAIN();
