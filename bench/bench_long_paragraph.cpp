// One paragraph of 100 MB (words, no breaks) in a headless window 800 pixels
// wide with word wrap: a keystroke at its start, middle and end, each next to
// one memmove of the paragraph's bytes measured in the same run. A keystroke
// may move the bytes behind it once; everything else it does should be
// proportional to the edit and the lines it re-lays, so each should stay
// within three memmoves.
//
// Counters: median_ms and p99_ms per keystroke, vs_memmove = median over the
// memmove's median.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "SampleStats.h"
#include "editing/Rilomemo.h"
#include "platform/Forms.h"

namespace {

constexpr size_t kBytes = 100u * 1000u * 1000u;

double MemmoveMedianMs = 0;


void Memmove(benchmark::State& State) {
  std::vector<char> Buf(kBytes + 64, 'a');
  std::vector<double> Samples;
  for (auto _ : State) {
    const auto T0 = std::chrono::steady_clock::now();
    std::memmove(Buf.data() + 1, Buf.data(), kBytes);
    benchmark::DoNotOptimize(Buf.data());
    const double Ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - T0).count();
    State.SetIterationTime(Ms / 1000);
    Samples.push_back(Ms);
  }
  MemmoveMedianMs = Summarise(Samples).Median;
  State.counters["median_ms"] = MemmoveMedianMs;
  State.counters["p99_ms"] = Summarise(Samples).P99;
}

struct TLongParagraph {
  std::unique_ptr<TForm> Form;
  TRiloMemo* Memo = nullptr;
  TLongParagraph() {
    std::string Text;
    Text.reserve(kBytes + 16);
    static const char* const Words[] = {"long", "paragraph", "without", "a", "break", "words", "wrap", "here"};
    for (size_t i = 0; Text.size() < kBytes; ++i) {
      Text += Words[(i * 7 + i / 5) % 8];
      Text.push_back(' ');
    }
    Form = std::make_unique<TForm>(nullptr);
    Form->SetBounds(0, 0, 840, 640);
    Memo = new TRiloMemo(Form.get());
    Memo->getFont()->setName("DejaVu Sans");
    Memo->setParent(Form.get());
    Memo->SetBounds(0, 0, 800, 600);
    Memo->HandleNeeded();
    Memo->SetTextBuf(Text.c_str());
    Memo->setUpdateMode(umImmediate);
    Application->ProcessMessages();
  }
};

TLongParagraph& Shared() {
  static TLongParagraph p;
  return p;
}

void Keystroke(benchmark::State& State) {
  TRiloMemo& Memo = *Shared().Memo;
  const Integer Len = Memo.GetParPtr(0)->Length;
  const Integer At = State.range(0) == 0 ? 0 : State.range(0) == 1 ? Len / 2 : Len;
  std::vector<double> Samples;
  for (auto _ : State) {
    Memo.setSelStart(At);
    const auto T0 = std::chrono::steady_clock::now();
    Memo.setSelText("y");
    const double Ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - T0).count();
    State.SetIterationTime(Ms / 1000);
    Samples.push_back(Ms);
    Memo.setSelStart(At);
    Memo.setSelLength(1);
    Memo.setSelText("");
  }
  const double M = Summarise(Samples).Median;
  State.counters["median_ms"] = M;
  State.counters["p99_ms"] = Summarise(Samples).P99;
  if (MemmoveMedianMs > 0) State.counters["vs_memmove"] = M / MemmoveMedianMs;
  State.SetLabel(State.range(0) == 0 ? "start" : State.range(0) == 1 ? "middle" : "end");
}

}  // namespace

BENCHMARK(Memmove)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(30);
BENCHMARK(Keystroke)->DenseRange(0, 2)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(30);

BENCHMARK_MAIN();
