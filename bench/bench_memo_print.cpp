// Printing a styled text of 10,000 paragraphs (Liberation Serif 10 pt on A4
// at 300 dots per inch, inline bold and italic, coloured keywords, a
// highlighted region now and then, a page break every 1,000 paragraphs) to a
// PDF file with the printer component: a fresh snapshot, its layout for the
// printer, every page drawn with header and footer, and the document written.
// The baseline, measured in the same loop, is laying the same text out for
// the same page width on the same printer canvas (FormatText alone).
// Reported: pages per second; the ratio of printing to that layout; and the
// ratio of the printer's own preparation (snapshot, highlighting, layout,
// pagination) to it. Most of a job is the PDF that cairo writes (bench_print
// compares the printer with cairo alone), so the goals are for the rest: the
// preparation within 2 times the plain layout, and at least 100 pages a
// second in all, so that a document of a few hundred pages prints in a few
// seconds.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "accessories/rmprint.h"
#include "editing/Rilomemo.h"
#include "platform/gdi/Gdi.h"
#include "platform/printers/Printer.h"

namespace {

constexpr int kParagraphs = 10000;

std::string GenerateText() {
  static const char* const kWords[] = {"the",  "keeper", "wound", "lamp",  "every", "four",  "hours", "and",
                                       "sea",  "fog",    "storm", "light", "over",  "stone", "gulls", "boat",
                                       "tide", "wick",   "glass", "cold",  "night", "island"};
  std::mt19937 Rng(20261222);
  std::string Text;
  for (int P = 0; P < kParagraphs; ++P) {
    if (P > 0 && P % 1000 == 0) Text += '\f';
    const int Words = P % 7 == 0 ? 3 : 12 + int(Rng() % 60);
    for (int W = 0; W < Words; ++W) {
      if (W) Text += ' ';
      const uint32_t Q = Rng();
      const char Code = Q % 41 == 0 ? '\x02' : Q % 43 == 0 ? '\x01' : Q % 97 == 0 ? '\x03' : 0;
      if (Code) Text += Code;
      Text += kWords[Q % (sizeof(kWords) / sizeof(kWords[0]))];
      if (Code) Text += Code;
    }
    Text += "\r\n";
  }
  return Text;
}

void StyleMemo(TRiloMemo& M, const std::string& Text) {
  M.setUpdateMode(umOnNeed);
  M.getFont()->setName("Liberation Serif");
  M.getFont()->setSize(10);
  M.getKeywords()->AddKeyWord("lamp", kWoWholeWordsOnly, TFontStyles{TFontStyle::fsBold}, 1, 0, -1, 0x13458B);
  M.getKeywords()->AddKeyWord("storm", kWoWholeWordsOnly, TFontStyles{TFontStyle::fsBold}, 1, 0, -1, 0x0000B0);
  M.getKeywords()->AddKeyWord("fog", kWoWholeWordsOnly, TFontStyles{TFontStyle::fsItalic}, 1, 0, -1, 0x9F7F5F);
  M.SetTextBuf(Text.c_str());
}

double Seconds(std::chrono::steady_clock::duration D) { return std::chrono::duration<double>(D).count(); }

double Percentile(std::vector<double> V, double Q) {
  std::sort(V.begin(), V.end());
  const size_t I = std::min(V.size() - 1, static_cast<size_t>(Q * (V.size() - 1) + 0.5));
  return V[I];
}

// FormatText of a memo like the printer's copy, for the page's text width.
double LayOut(TRiloMemo& M) {
  const TPrinterMetrics Metrics = TPrinterMetrics::OfPrinter();
  std::string Device, Driver, Port;
  DEVMODE Mode;
  Printer()->GetPrinter(Device, Driver, Port, Mode);
  HDC DC = CreateDC(Driver, Device, Port, &Mode);
  TCanvas Canvas;
  Canvas.setHandle(DC);
  Canvas.getFont()->setPixelsPerInch(Metrics.LogPixelsY);
  const auto T0 = std::chrono::steady_clock::now();
  M.ReApplyKeywords();
  M.FormatText(&Canvas, Metrics.PhysicalWidth - 225 - 150);
  const double T = Seconds(std::chrono::steady_clock::now() - T0);
  Canvas.setHandle(nullptr);
  DeleteDC(DC);
  return T;
}

void BM_PrintMemoVsLayout(benchmark::State& State) {
  const std::string Text = GenerateText();
  const std::string Pdf =
      (std::filesystem::temp_directory_path() / ("bench-memo-print-" + std::to_string(getpid()) + ".pdf")).string();
  Printer()->setFileName(Pdf);
  Printer()->setLpstatPath("/nonexistent");

  TRiloMemo Source(nullptr);
  StyleMemo(Source, Text);
  Source.getStartStopKeys()->AddStartStopKey("(", ")", 0, TFontStyles(), 1, 0, 0xE8F4F4, -1, true);
  TRiloMemoPrinter MP(nullptr);
  MP.setHeader("Benchmark, page {p}");
  MP.setFooter("{p}");
  TRiloMemo Plain(nullptr);
  StyleMemo(Plain, Text);
  Plain.setMarginsValue(0, 0);

  std::vector<double> Print, Prepare, Layout;
  Integer Pages = 0, Lines = 0;
  bool PrintFirst = false;
  for (auto _ : State) {
    auto RunPrint = [&] {
      const auto T0 = std::chrono::steady_clock::now();
      MP.setMemoToPrint(&Source);  // a fresh snapshot, laid out again
      MP.FormatPrint();
      Prepare.push_back(Seconds(std::chrono::steady_clock::now() - T0));
      MP.Print();
      const double T = Seconds(std::chrono::steady_clock::now() - T0);
      Print.push_back(T);
      State.SetIterationTime(T);
      Pages = MP.getPageCount();
      Lines = MP.getPrintCopy()->TotalLines;
    };
    auto RunLayout = [&] { Layout.push_back(LayOut(Plain)); };
    if (PrintFirst) {
      RunPrint();
      RunLayout();
    } else {
      RunLayout();
      RunPrint();
    }
    PrintFirst = !PrintFirst;
  }
  State.counters["pages"] = Pages;
  State.counters["lines"] = Lines;
  State.counters["print_median_ms"] = 1000 * Percentile(Print, 0.5);
  State.counters["print_p99_ms"] = 1000 * Percentile(Print, 0.99);
  State.counters["prepare_median_ms"] = 1000 * Percentile(Prepare, 0.5);
  State.counters["prepare_p99_ms"] = 1000 * Percentile(Prepare, 0.99);
  State.counters["prepare_ratio"] = Percentile(Prepare, 0.5) / Percentile(Layout, 0.5);
  State.counters["layout_median_ms"] = 1000 * Percentile(Layout, 0.5);
  State.counters["layout_p99_ms"] = 1000 * Percentile(Layout, 0.99);
  State.counters["pages_per_s"] = Pages / Percentile(Print, 0.5);
  State.counters["ratio"] = Percentile(Print, 0.5) / Percentile(Layout, 0.5);
  std::filesystem::remove(Pdf);
}

}  // namespace

BENCHMARK(BM_PrintMemoVsLayout)->Unit(benchmark::kMillisecond)->Iterations(8)->UseManualTime();

BENCHMARK_MAIN();
