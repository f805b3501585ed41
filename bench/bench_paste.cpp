// Multi-paragraph edits against the size of the text: pasting 10,000
// paragraphs into the middle, deleting them again, and undoing the paste.
// The 100,000-paragraph text is the baseline; in a 1,000,000-paragraph text
// each should cost at most three times as much, since only the paragraphs
// added or removed should count, not the text behind them.
//
// Counters: median_ms and p99_ms of each operation, vs_baseline = the same
// operation's median over the baseline's in this run.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <map>
#include <string>
#include <vector>

#include "SampleStats.h"
#include "editing/Rilomemo.h"

namespace {

std::string MakeText(int Paragraphs, const char* Word) {
  std::string Text;
  Text.reserve(size_t(Paragraphs) * 40);
  for (int i = 0; i < Paragraphs; ++i) {
    if (i) Text += "\r\n";
    Text += Word;
    Text += " words in a paragraph ";
    Text += std::to_string(i % 1000);
  }
  return Text;
}

std::map<std::string, double>& Baselines() {
  static std::map<std::string, double> b;
  return b;
}


template <typename F>
double TimeMs(F&& Fn) {
  const auto T0 = std::chrono::steady_clock::now();
  Fn();
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - T0).count();
}

void PasteAndDelete(benchmark::State& State) {
  const int Paragraphs = static_cast<int>(State.range(0));
  TRiloMemo Memo(nullptr);
  Memo.setUndoMaxSpace(1 << 30);
  const std::string Text = MakeText(Paragraphs, "plain");
  Memo.SetTextBuf(Text.c_str());
  // Regions are parsed in text order once after loading; that is not what
  // is measured here.
  Memo.ParseStartStopNow(Memo.GetParCount() - 1);
  const std::string Block = MakeText(10000, "pasted") + "\r\n";
  const Integer At = Memo.getParsOffset(Paragraphs / 2);

  std::vector<double> Paste, Delete, Undo;
  for (auto _ : State) {
    Memo.setSelStart(At);
    Memo.ForceNewUndo();
    const double P = TimeMs([&] { Memo.setSelText(Block.c_str()); });
    Memo.setSelStart(At);
    Memo.setSelLength(Integer(Block.size()));
    Memo.ForceNewUndo();
    const double D = TimeMs([&] { Memo.setSelText(""); });
    // Back to the pasted state, then undo the paste itself.
    Memo.Undo();
    const double U = TimeMs([&] { Memo.Undo(); });
    Paste.push_back(P);
    Delete.push_back(D);
    Undo.push_back(U);
    State.SetIterationTime((P + D + U) / 1000);
  }
  const bool Baseline = Paragraphs == 100000;
  const std::pair<const char*, std::vector<double>*> Ops[] = {{"paste", &Paste}, {"delete", &Delete}, {"undo", &Undo}};
  for (const auto& [Name, Samples] : Ops) {
    const double M = Summarise(*Samples).Median;
    State.counters[std::string(Name) + "_median_ms"] = M;
    State.counters[std::string(Name) + "_p99_ms"] = Summarise(*Samples).P99;
    if (Baseline) Baselines()[Name] = M;
    if (Baselines()[Name] > 0) State.counters[std::string(Name) + "_vs_baseline"] = M / Baselines()[Name];
  }
  if (Memo.GetParCount() != Paragraphs) State.SkipWithError("the text did not come back");
}

}  // namespace

BENCHMARK(PasteAndDelete)->Arg(100000)->Arg(1000000)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(15);

BENCHMARK_MAIN();
