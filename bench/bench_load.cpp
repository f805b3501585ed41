// Loading a generated 100 MB text with LoadFromStream, next to a baseline that
// reads the same bytes in the same chunks and splits them into a
// std::vector<std::string>. Counters: the time ratio (goal <= 1.0) and the
// heap bytes per paragraph beyond the characters themselves (goal <= 120; the
// text slabs are heap blocks, so they are counted).
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "GeneratedText.h"
#include "editing/Rilomemo.h"

namespace {

constexpr Integer kChunk = 65500;

size_t HeapInUse() {
  const struct mallinfo2 mi = mallinfo2();
  return mi.uordblks + mi.hblkhd;
}

// The baseline: the same chunked reads, a break at CR or LF (CR LF as one).
std::vector<std::string> SplitBaseline(TStream& Stream) {
  std::vector<std::string> pars;
  std::string current;
  std::unique_ptr<char[]> buf(new char[kChunk]);
  char last = 0;
  for (;;) {
    const Integer got = Stream.Read(buf.get(), kChunk);
    if (got <= 0) break;
    Integer seg = 0;
    for (Integer i = 0; i < got; ++i) {
      const char c = buf[i];
      if (c != '\r' && c != '\n') continue;
      current.append(buf.get() + seg, size_t(i - seg));
      seg = i + 1;
      if (current.empty() && last == '\r' && c == '\n') {
        last = 0;
        continue;
      }
      pars.emplace_back(std::move(current));
      current.clear();
      last = c;
    }
    current.append(buf.get() + seg, size_t(got - seg));
  }
  pars.emplace_back(std::move(current));
  return pars;
}

double Seconds(std::chrono::steady_clock::duration D) { return std::chrono::duration<double>(D).count(); }

void BM_LoadFromStream(benchmark::State& state) {
  const std::string& text = GeneratedText();
  for (auto _ : state) {
    state.PauseTiming();
    auto memo = std::make_unique<TRiloMemo>(nullptr);
    TProtMemStream stream(text.data(), int64_t(text.size()));
    state.ResumeTiming();
    memo->LoadFromStream(&stream);
    benchmark::DoNotOptimize(memo->GetParCount());
    state.PauseTiming();
    memo.reset();
    state.ResumeTiming();
  }
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(text.size()));
}

void BM_BaselineVectorOfStrings(benchmark::State& state) {
  const std::string& text = GeneratedText();
  for (auto _ : state) {
    TProtMemStream stream(text.data(), int64_t(text.size()));
    auto pars = std::make_unique<std::vector<std::string>>(SplitBaseline(stream));
    benchmark::DoNotOptimize(pars->size());
    state.PauseTiming();
    pars.reset();
    state.ResumeTiming();
  }
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(text.size()));
}

// Both loads timed in the same iteration, in alternating order so that neither
// always runs on the heap the other has just freed; the ratio compares like
// with like.
void BM_LoadVsBaseline(benchmark::State& state) {
  const std::string& text = GeneratedText();
  double load = 0, base = 0;
  double memoBytesPerPar = 0, baseBytesPerPar = 0, paragraphs = 0;
  size_t charBytes = 0;
  auto runBaseline = [&] {
    const size_t before = HeapInUse();
    const auto t0 = std::chrono::steady_clock::now();
    TProtMemStream stream(text.data(), int64_t(text.size()));
    std::vector<std::string> pars = SplitBaseline(stream);
    const auto t1 = std::chrono::steady_clock::now();
    base += Seconds(t1 - t0);
    charBytes = 0;
    for (const auto& p : pars) charBytes += p.size();
    baseBytesPerPar = (double(HeapInUse() - before) - double(charBytes)) / double(pars.size());
  };
  auto runMemo = [&] {
    auto memo = std::make_unique<TRiloMemo>(nullptr);
    const size_t before = HeapInUse();
    const auto t0 = std::chrono::steady_clock::now();
    TProtMemStream stream(text.data(), int64_t(text.size()));
    memo->LoadFromStream(&stream);
    const auto t1 = std::chrono::steady_clock::now();
    load += Seconds(t1 - t0);
    paragraphs = memo->GetParCount();
    size_t textBytes = 0;
    for (Integer i = 0; i < memo->GetParCount(); ++i) textBytes += size_t(memo->GetParPtr(i)->Length);
    memoBytesPerPar = (double(HeapInUse() - before) - double(textBytes)) / paragraphs;
    state.SetIterationTime(Seconds(t1 - t0));
  };
  bool memoFirst = false;
  for (auto _ : state) {
    if (memoFirst) {
      runMemo();
      runBaseline();
    } else {
      runBaseline();
      runMemo();
    }
    memoFirst = !memoFirst;
  }
  state.counters["ratio"] = load / base;
  state.counters["paragraphs"] = paragraphs;
  state.counters["memo_bytes_per_par"] = memoBytesPerPar;
  state.counters["baseline_bytes_per_par"] = baseBytesPerPar;
}

}  // namespace

BENCHMARK(BM_LoadFromStream)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_BaselineVectorOfStrings)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_LoadVsBaseline)->Unit(benchmark::kMillisecond)->Iterations(4)->UseManualTime();

BENCHMARK_MAIN();
