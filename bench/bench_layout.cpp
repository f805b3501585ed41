// Laying out a generated 20 MB text (word wrap on, 800 pixels, DejaVu Sans
// 11 pt, with inline bold and italic codes and dynamic bold spans), next to a
// baseline that only sums the font's advance table over the same bytes. Both
// report bytes per second; the goal is layout within 3 times the baseline,
// which the third benchmark measures by timing the two in turn.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "editing/Rilomemo.h"

namespace {

constexpr size_t kTextBytes = 20u << 20;
constexpr Integer kWidth = 800;

// Paragraphs of 20 to 120 words of 1 to 12 letters; about one word in 25 is
// bold or italic through a pair of inline codes.
std::string GenerateText() {
  std::mt19937 rng(20261222);
  std::uniform_int_distribution<int> wordLen(1, 12), parWords(20, 120), letter(0, 25), styled(0, 24);
  std::string text;
  text.reserve(kTextBytes + 1024);
  while (text.size() < kTextBytes) {
    const int words = parWords(rng);
    for (int w = 0; w < words; ++w) {
      if (w) text += ' ';
      const int kind = styled(rng);
      if (kind == 0) text += '\x02';
      if (kind == 1) text += '\x01';
      const int n = wordLen(rng);
      for (int i = 0; i < n; ++i) text += static_cast<char>('a' + letter(rng));
      if (kind == 0) text += '\x02';
      if (kind == 1) text += '\x01';
    }
    text += "\r\n";
  }
  return text;
}

struct LayoutData {
  std::string Text;
  std::unique_ptr<TRiloMemo> Memo;
  HDC DC = nullptr;
  HFONT Font = nullptr;
  Integer Advance[256] = {};

  LayoutData() : Text(GenerateText()) {
    Memo = std::make_unique<TRiloMemo>(nullptr);
    Memo->getFont()->setName("DejaVu Sans");
    Memo->getFont()->setSize(11);
    Memo->setApplyKeywords(false);
    Memo->setApplyStartStopKeys(false);
    Memo->SetTextBuf(Text.c_str());
    // A dynamic bold span in every tenth paragraph.
    Memo->BeginUpdateCounter();
    for (Integer p = 0; p < Memo->GetParCount(); p += 10) {
      const Integer start = Memo->getParsOffset(p) + 5;
      Memo->SetDynStyle(start, start + 20, TFontStyles{TFontStyle::fsBold}, false, 0, 0, -1, -1);
    }
    Memo->EndUpdateCounter();
    DC = CreateScreenDC();
    Memo->FormatWithDC(DC, kWidth);  // first pass: parsing flags and record arrays settle

    LOGFONTA lf = Memo->getFont()->LogFont();
    Font = CreateFontIndirectA(&lf);
  }
  ~LayoutData() {
    Memo->setMeasureDC(nullptr, 0);
    Memo.reset();
    DeleteDC(DC);
    DeleteObject(Font);
  }
};

LayoutData& Data() {
  static LayoutData data;
  return data;
}

void BM_LayoutParagraphs(benchmark::State& state) {
  LayoutData& d = Data();
  for (auto _ : state) {
    d.Memo->FormatWithDC(d.DC, kWidth);
    benchmark::DoNotOptimize(d.Memo->TotalLines);
  }
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(d.Text.size()));
  state.counters["lines"] = d.Memo->TotalLines;
}

// The advance table of the memo's font, read as layout reads it.
void ReadAdvances(LayoutData& d) {
  HDC dc = CreateScreenDC();
  HGDIOBJ old = SelectObject(dc, d.Font);
  GetCharWidthA(dc, 0, 255, d.Advance);
  SelectObject(dc, old);
  DeleteDC(dc);
}

// The least any layout must do: one advance-table lookup per byte.
__attribute__((noinline)) int64_t AdvanceSum(const std::string& Text, const Integer* Advance) {
  int64_t sum = 0;
  for (unsigned char c : Text) sum += Advance[c];
  return sum;
}

void BM_AdvanceSumBaseline(benchmark::State& state) {
  LayoutData& d = Data();
  ReadAdvances(d);
  for (auto _ : state) benchmark::DoNotOptimize(AdvanceSum(d.Text, d.Advance));
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(d.Text.size()));
}

// The baseline and the layout in turn, each timed on its own, so that the
// load other processes put on the machine touches both alike: reports the
// median and the 90th percentile of the per-iteration ratios of layout time
// to baseline time.
void BM_LayoutOverBaseline(benchmark::State& state) {
  using Clock = std::chrono::steady_clock;
  LayoutData& d = Data();
  ReadAdvances(d);
  std::vector<double> ratios;
  for (auto _ : state) {
    const auto t0 = Clock::now();
    benchmark::DoNotOptimize(AdvanceSum(d.Text, d.Advance));
    const auto t1 = Clock::now();
    d.Memo->FormatWithDC(d.DC, kWidth);
    benchmark::DoNotOptimize(d.Memo->TotalLines);
    const auto t2 = Clock::now();
    ratios.push_back(std::chrono::duration<double>(t2 - t1).count() / std::chrono::duration<double>(t1 - t0).count());
  }
  std::sort(ratios.begin(), ratios.end());
  if (!ratios.empty()) {
    state.counters["ratio_median"] = ratios[ratios.size() / 2];
    state.counters["ratio_p90"] = ratios[std::min(ratios.size() - 1, ratios.size() * 9 / 10)];
  }
}

// Several repetitions, so that the figures are medians.
BENCHMARK(BM_AdvanceSumBaseline)->Unit(benchmark::kMillisecond)->Repetitions(9)->ReportAggregatesOnly(true);
BENCHMARK(BM_LayoutParagraphs)->Unit(benchmark::kMillisecond)->Repetitions(9)->ReportAggregatesOnly(true);
BENCHMARK(BM_LayoutOverBaseline)->Unit(benchmark::kMillisecond)->Repetitions(9)->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
