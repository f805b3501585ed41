// The native stream and the exporters against the plain-text streams, on a
// 20 MB prefix of the generated text (about 400,000 paragraphs): loading a
// native stream next to loading the same text as plain text, saving it next
// to saving plain text, and the RTF and HTML exports next to plain saving.
// Each iteration times both sides in alternating order; the counters give the
// median and the 99th percentile of the per-iteration time ratios.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "GeneratedText.h"
#include "editing/Rilomemo.h"
#include "io/RiloToFormat.h"

namespace {

const std::string& Text() {
  static const std::string text = [] {
    const std::string& all = GeneratedText();
    const size_t end = all.find("\r\n", 20u * 1000u * 1000u);
    return all.substr(0, end);
  }();
  return text;
}

std::unique_ptr<TRiloMemo> LoadedMemo() {
  auto memo = std::make_unique<TRiloMemo>(nullptr);
  memo->setUpdateMode(umOnNeed);
  TProtMemStream stream(Text().data(), int64_t(Text().size()));
  memo->LoadFromStream(&stream);
  return memo;
}

const std::string& NativeBytes() {
  static const std::string bytes = [] {
    auto memo = LoadedMemo();
    TStringStream s;
    memo->SaveToNativeStream(&s);
    return s.DataString();
  }();
  return bytes;
}

double Seconds(const std::function<void()>& Fn) {
  const auto t0 = std::chrono::steady_clock::now();
  Fn();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

// Times Measured and Baseline once per iteration, in alternating order, and
// reports the median and 99th percentile of Measured / Baseline.
void CompareRuns(benchmark::State& State, const std::function<void()>& Measured,
                 const std::function<void()>& Baseline) {
  std::vector<double> ratios;
  bool measuredFirst = false;
  for (auto _ : State) {
    double m = 0, b = 0;
    if (measuredFirst) {
      m = Seconds(Measured);
      b = Seconds(Baseline);
    } else {
      b = Seconds(Baseline);
      m = Seconds(Measured);
    }
    measuredFirst = !measuredFirst;
    ratios.push_back(m / b);
    State.SetIterationTime(m);
  }
  std::sort(ratios.begin(), ratios.end());
  State.counters["ratio_median"] = ratios[ratios.size() / 2];
  State.counters["ratio_p99"] = ratios[std::min(ratios.size() - 1, size_t(double(ratios.size()) * 0.99))];
}

void BM_NativeLoadVsPlainLoad(benchmark::State& State) {
  const std::string& native = NativeBytes();
  CompareRuns(
      State,
      [&] {
        TRiloMemo memo(nullptr);
        TProtMemStream s(native.data(), int64_t(native.size()));
        memo.LoadFromNativeStream(&s, false);
        benchmark::DoNotOptimize(memo.GetParCount());
      },
      [&] {
        TRiloMemo memo(nullptr);
        TProtMemStream s(Text().data(), int64_t(Text().size()));
        memo.LoadFromStream(&s);
        benchmark::DoNotOptimize(memo.GetParCount());
      });
  State.counters["native_MB"] = double(native.size()) / 1e6;
}

void BM_NativeSaveVsPlainSave(benchmark::State& State) {
  auto memo = LoadedMemo();
  CompareRuns(
      State,
      [&] {
        TMemoryStream s;
        memo->SaveToNativeStream(&s);
        benchmark::DoNotOptimize(s.getSize());
      },
      [&] {
        TMemoryStream s;
        memo->SaveToStream(&s);
        benchmark::DoNotOptimize(s.getSize());
      });
}

template <typename Exporter>
void BM_ExportVsPlainSave(benchmark::State& State) {
  auto memo = LoadedMemo();
  Exporter exporter(nullptr);
  exporter.setRiloMemo(memo.get());
  exporter.setDynFormat(false);  // the text has no tables: only the writing is timed
  CompareRuns(
      State,
      [&] {
        TMemoryStream s;
        exporter.SaveToStream(&s);
        benchmark::DoNotOptimize(s.getSize());
      },
      [&] {
        TMemoryStream s;
        memo->SaveToStream(&s);
        benchmark::DoNotOptimize(s.getSize());
      });
}

void BM_MemoRtfVsPlainSave(benchmark::State& State) {
  auto memo = LoadedMemo();
  CompareRuns(
      State,
      [&] {
        TMemoryStream s;
        memo->SaveToRTFStream(&s, true);
        benchmark::DoNotOptimize(s.getSize());
      },
      [&] {
        TMemoryStream s;
        memo->SaveToStream(&s);
        benchmark::DoNotOptimize(s.getSize());
      });
}

}  // namespace

BENCHMARK(BM_NativeLoadVsPlainLoad)->Unit(benchmark::kMillisecond)->Iterations(9)->UseManualTime();
BENCHMARK(BM_NativeSaveVsPlainSave)->Unit(benchmark::kMillisecond)->Iterations(9)->UseManualTime();
BENCHMARK(BM_ExportVsPlainSave<TRiloToRTF>)->Unit(benchmark::kMillisecond)->Iterations(9)->UseManualTime();
BENCHMARK(BM_ExportVsPlainSave<TRiloToHTML>)->Unit(benchmark::kMillisecond)->Iterations(9)->UseManualTime();
BENCHMARK(BM_MemoRtfVsPlainSave)->Unit(benchmark::kMillisecond)->Iterations(9)->UseManualTime();

BENCHMARK_MAIN();
