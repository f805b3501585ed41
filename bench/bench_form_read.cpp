// Reading form objects with many properties or many named children: the
// names are looked up by index, so the time per name stays flat as the count
// grows (the fitted complexity should read N, not N^2). Splitting the same
// text into lines is the linear baseline.
#include <benchmark/benchmark.h>

#include <string>

#include "platform/Classes.h"

namespace {

std::string Form(int64_t N, bool Children) {
  std::string f = "F <TBenchNode> {\n";
  for (int64_t i = 0; i < N; ++i)
    f += Children ? "  C" + std::to_string(i) + " <TBenchNode> { Tag = 1 }\n" : "  P" + std::to_string(i) + " = 1\n";
  return f + "}\n";
}

class TBenchNode : public TComponent {
 public:
  using TComponent::TComponent;
};

void BM_SplitLinesBaseline(benchmark::State& State) {
  const std::string text = Form(State.range(0), false);
  for (auto _ : State) {
    TStringList l;
    l.setText(text);
    benchmark::DoNotOptimize(l.Count());
  }
  State.SetComplexityN(State.range(0));
}
BENCHMARK(BM_SplitLinesBaseline)->RangeMultiplier(4)->Range(1 << 10, 1 << 16)->Complexity();

void BM_ParseProperties(benchmark::State& State) {
  const std::string text = Form(State.range(0), false);
  for (auto _ : State) benchmark::DoNotOptimize(TReader(text).Document().Objects.size());
  State.SetComplexityN(State.range(0));
}
BENCHMARK(BM_ParseProperties)->RangeMultiplier(4)->Range(1 << 10, 1 << 16)->Complexity();

void BM_ParseChildren(benchmark::State& State) {
  const std::string text = Form(State.range(0), true);
  for (auto _ : State) benchmark::DoNotOptimize(TReader(text).Document().Objects.size());
  State.SetComplexityN(State.range(0));
}
BENCHMARK(BM_ParseChildren)->RangeMultiplier(4)->Range(1 << 10, 1 << 16)->Complexity();

// The children do not exist yet: each is created, named and read.
void BM_ReadChildComponents(benchmark::State& State) {
  RegisterComponentClass<TBenchNode>("TBenchNode");
  const std::string text = Form(State.range(0), true);
  for (auto _ : State) {
    TBenchNode root(nullptr);
    FormTextToComponent(text, &root);
    benchmark::DoNotOptimize(root.ComponentCount());
  }
  UnregisterComponentClass("TBenchNode");
  State.SetComplexityN(State.range(0));
}
BENCHMARK(BM_ReadChildComponents)->RangeMultiplier(4)->Range(1 << 10, 1 << 16)->Complexity();

}  // namespace

BENCHMARK_MAIN();
