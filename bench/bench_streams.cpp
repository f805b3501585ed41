// Stream and form-file speed. A memory stream filled by many small writes is
// compared with appending to a std::string (the baseline growth cost), and
// reading a 20000-line "Strings" list from form text with splitting the same
// lines out of plain text.
#include <benchmark/benchmark.h>

#include <string>

#include "platform/Classes.h"

namespace {

void BM_StringAppendBaseline(benchmark::State& State) {
  const int64_t n = State.range(0);
  for (auto _ : State) {
    std::string s;
    // Takes the first four bytes of the 64-bit counter, the same bytes BM_MemoryStreamSmallWrites
    // writes, so both fill equal buffers: 1048576 appends of 4 bytes make 4194304 bytes.
    for (int64_t i = 0; i < n; ++i) s.append(reinterpret_cast<const char*>(&i), 4);
    benchmark::DoNotOptimize(s.data());
  }
  State.SetBytesProcessed(State.iterations() * n * 4);
}
BENCHMARK(BM_StringAppendBaseline)->Arg(1 << 20);

void BM_MemoryStreamSmallWrites(benchmark::State& State) {
  const int64_t n = State.range(0);
  for (auto _ : State) {
    // Created anew in each iteration, so growth from an empty stream is part of the time.
    TMemoryStream m;
    for (int64_t i = 0; i < n; ++i) m.WriteBuffer(&i, 4);
    benchmark::DoNotOptimize(m.Memory());
  }
  State.SetBytesProcessed(State.iterations() * n * 4);
}
BENCHMARK(BM_MemoryStreamSmallWrites)->Arg(1 << 20);

std::string Lines() {
  std::string text;
  for (int i = 0; i < 20000; ++i) text += "line " + std::to_string(i) + " with some words and a \"quote\"\r\n";
  return text;
}

// The text is built before the loop; only splitting it into a new list is timed.
void BM_SplitPlainTextBaseline(benchmark::State& State) {
  const std::string text = Lines();
  for (auto _ : State) {
    TStringList l;
    l.setText(text);
    benchmark::DoNotOptimize(l.Count());
  }
  State.SetBytesProcessed(State.iterations() * int64_t(text.size()));
}
BENCHMARK(BM_SplitPlainTextBaseline);

struct THolder : TPersistent {
  TStringList Lines;
  // Names the list for the filer; the reading and writing benchmarks below both go through this
  // definition.
  void DefineProperties(TFiler* F) override { F->DefinePersistent("Lines", &Lines); }
};

void BM_ReadStringsFromFormText(benchmark::State& State) {
  THolder source;
  source.Lines.setText(Lines());
  // Written once, outside the timed loop, so that only reading counts.
  const std::string form = PersistentToFormText(&source, "THolder");
  for (auto _ : State) {
    THolder h;
    FormTextToPersistent(form, &h);
    benchmark::DoNotOptimize(h.Lines.Count());
  }
  // Counts the bytes of the form text, not of the plain lines, so compare time per iteration with
  // the plain-text baseline rather than bytes per second.
  State.SetBytesProcessed(State.iterations() * int64_t(form.size()));
}
BENCHMARK(BM_ReadStringsFromFormText);

void BM_WriteStringsToFormText(benchmark::State& State) {
  THolder source;
  source.Lines.setText(Lines());
  // Using the size of the result keeps the optimizer from dropping it.
  for (auto _ : State) benchmark::DoNotOptimize(PersistentToFormText(&source, "THolder").size());
}
BENCHMARK(BM_WriteStringsToFormText);

}  // namespace

BENCHMARK_MAIN();
