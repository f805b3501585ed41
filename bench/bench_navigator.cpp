// Resolving random positions and random display lines with a navigator over
// the generated 100 MB text, next to a binary search over a vector of
// paragraph starts. The counter ns_per_lookup is the figure to watch.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <random>
#include <vector>

#include "GeneratedText.h"
#include "editing/Rilomemo.h"

namespace {

constexpr int kLookups = 1 << 16;

TRiloMemo& LoadedMemo() {
  static TRiloMemo* memo = [] {
    auto* m = new TRiloMemo(nullptr);
    const std::string& text = GeneratedText();
    TProtMemStream stream(text.data(), int64_t(text.size()));
    m->LoadFromStream(&stream);
    return m;
  }();
  return *memo;
}

std::vector<Integer> RandomValues(Integer Below, uint32_t Seed) {
  std::mt19937 rng(Seed);
  std::vector<Integer> v(kLookups);
  for (auto& x : v) x = Integer(rng() % uint32_t(Below));
  return v;
}

// Seconds per lookup (the output prints them with an n suffix for nanoseconds).
void Report(benchmark::State& state) {
  state.SetItemsProcessed(int64_t(state.iterations()) * kLookups);
  state.counters["ns_per_lookup"] =
      benchmark::Counter(double(state.iterations()) * kLookups, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_NavigatorRandomPositions(benchmark::State& state) {
  TRiloMemo& memo = LoadedMemo();
  const auto positions = RandomValues(memo.TextLength + 1, 1);
  TRiloNavigator nav(&memo);
  for (auto _ : state) {
    for (Integer p : positions) {
      nav.SetPos(p);
      nav.Invalidate();  // a fresh lookup every time, not a cached move
      benchmark::DoNotOptimize(nav.GetParNb());
    }
  }
  Report(state);
}

void BM_NavigatorRandomLines(benchmark::State& state) {
  TRiloMemo& memo = LoadedMemo();
  const auto lines = RandomValues(memo.TotalLines, 2);
  TRiloNavigator nav(&memo);
  for (auto _ : state) {
    for (Integer l : lines) {
      nav.SetLineNb(l);
      benchmark::DoNotOptimize(nav.Pos);
    }
  }
  Report(state);
}

void BM_BaselineBinarySearchOfStarts(benchmark::State& state) {
  TRiloMemo& memo = LoadedMemo();
  std::vector<Integer> starts(size_t(memo.GetParCount()));
  for (Integer i = 0; i < memo.GetParCount(); ++i) starts[size_t(i)] = memo.ParStart(i);
  const auto positions = RandomValues(memo.TextLength + 1, 1);
  for (auto _ : state) {
    for (Integer p : positions) {
      auto it = std::upper_bound(starts.begin(), starts.end(), p);
      benchmark::DoNotOptimize(it);
    }
  }
  Report(state);
}

}  // namespace

BENCHMARK(BM_NavigatorRandomPositions)->MinTime(0.2);
BENCHMARK(BM_NavigatorRandomLines)->MinTime(0.2);
BENCHMARK(BM_BaselineBinarySearchOfStarts)->MinTime(0.2);

BENCHMARK_MAIN();
