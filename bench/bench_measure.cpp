// Measuring speed: GetTextExtentPoint32A on a real font against a plain sum
// over a 256-entry table of the same bytes (the best it can do), for runs of
// several lengths.
#include <benchmark/benchmark.h>

#include <cstring>
#include <random>
#include <string>

#include "platform/gdi/Gdi.h"

namespace {

std::string SampleText(size_t Length) {
  // The fixed seed gives both benchmarks identical bytes for the same length, so their rates
  // compare directly.
  std::mt19937 Rng(42);
  std::uniform_int_distribution<int> Byte(32, 255);
  std::string S(Length, ' ');
  for (char& C : S) C = static_cast<char>(Byte(Rng));
  return S;
}

struct TMeasuringDc {
  HDC DC = CreateScreenDC();
  HFONT Font;
  TMeasuringDc() {
    LOGFONTA L;
    // A negative height asks for an em of 13 pixels; a positive one would mean the cell height.
    L.lfHeight = -13;
    std::strcpy(L.lfFaceName, "Arial");
    Font = CreateFontIndirectA(&L);
    SelectObject(DC, Font);
  }
  ~TMeasuringDc() {
    // The DC goes first because the font is still selected into it.
    DeleteDC(DC);
    DeleteObject(Font);
  }
};

void BM_GetTextExtentPoint32A(benchmark::State& State) {
  TMeasuringDc M;
  const std::string Text = SampleText(static_cast<size_t>(State.range(0)));
  for (auto _ : State) {
    SIZE S;
    GetTextExtentPoint32A(M.DC, Text.data(), static_cast<Integer>(Text.size()), &S);
    benchmark::DoNotOptimize(S);
  }
  State.SetBytesProcessed(static_cast<int64_t>(State.iterations()) * State.range(0));
}

void BM_TableSumBaseline(benchmark::State& State) {
  TMeasuringDc M;
  Integer Table[256];
  // Filled once outside the timed loop, with an entry for every possible byte value.
  GetCharWidthA(M.DC, 0, 255, Table);
  const std::string Text = SampleText(static_cast<size_t>(State.range(0)));
  for (auto _ : State) {
    // Read as unsigned, since a byte such as 200 could be negative as a plain char and index
    // before the table.
    const auto* P = reinterpret_cast<const unsigned char*>(Text.data());
    // Makes the compiler treat the pointer as changed, so the sum can't be computed once and
    // reused across iterations.
    benchmark::DoNotOptimize(P);
    int64_t W = 0;
    for (size_t I = 0; I < Text.size(); ++I) W += Table[P[I]];
    benchmark::DoNotOptimize(W);
  }
  State.SetBytesProcessed(static_cast<int64_t>(State.iterations()) * State.range(0));
}

BENCHMARK(BM_GetTextExtentPoint32A)->Arg(1)->Arg(16)->Arg(256)->Arg(4096);
BENCHMARK(BM_TableSumBaseline)->Arg(1)->Arg(16)->Arg(256)->Arg(4096);

}  // namespace

BENCHMARK_MAIN();
