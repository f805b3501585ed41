// Printing 20 pages of 60 text lines each (Liberation Serif 10 pt at 300
// dots per inch) to a PDF file through the printer's canvas, next to a
// baseline that shows the same glyphs at the same places with cairo's own
// text calls straight onto a PDF surface. The goal: the printer within 3
// times the baseline, so that printing a long document stays a matter of a
// second or two.
#include <benchmark/benchmark.h>

#include <cairo-pdf.h>
#include <cairo.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/gdi/Gdi.h"
#include "platform/printers/Printer.h"

namespace {

constexpr int kPages = 20, kLines = 60;

const std::vector<std::string>& Lines() {
  static const std::vector<std::string> L = [] {
    std::vector<std::string> Out;
    for (int I = 0; I < kLines; ++I)
      Out.push_back("Line " + std::to_string(I) +
                    ": the quick brown fox jumps over the lazy dog, and prints itself as text.");
    return Out;
  }();
  return L;
}

std::string Scratch(const char* Name) {
  return (std::filesystem::temp_directory_path() / (std::string(Name) + std::to_string(getpid()) + ".pdf")).string();
}

double Seconds(std::chrono::steady_clock::duration D) { return std::chrono::duration<double>(D).count(); }

void PrintWithPrinter(TPrinter& P) {
  P.BeginDoc();
  TCanvas* C = P.getCanvas();
  C->getFont()->setName("Liberation Serif");
  C->getFont()->setSize(10);
  C->getBrush()->setStyle(bsClear);
  for (int Page = 0; Page < kPages; ++Page) {
    if (Page) P.NewPage();
    for (int L = 0; L < kLines; ++L) C->TextOut(150, 150 + L * 50, Lines()[static_cast<size_t>(L)]);
    C->MoveTo(150, 140);
    C->LineTo(2200, 140);
  }
  P.EndDoc();
}

// cairo alone: the same glyphs at about the same places.
void PrintWithCairo(const std::string& File) {
  cairo_surface_t* S = cairo_pdf_surface_create(File.c_str(), 595.2, 841.92);
  cairo_t* Cr = cairo_create(S);
  cairo_scale(Cr, 72.0 / 300, 72.0 / 300);
  cairo_select_font_face(Cr, "Liberation Serif", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
  cairo_set_font_size(Cr, 42);
  for (int Page = 0; Page < kPages; ++Page) {
    for (int L = 0; L < kLines; ++L) {
      cairo_move_to(Cr, 226, 226 + 38 + L * 50);
      cairo_show_text(Cr, Lines()[static_cast<size_t>(L)].c_str());
    }
    cairo_rectangle(Cr, 226, 216, 2050, 1);
    cairo_fill(Cr);
    cairo_show_page(Cr);
  }
  cairo_destroy(Cr);
  cairo_surface_finish(S);
  cairo_surface_destroy(S);
}

double Percentile(std::vector<double> V, double Q) {
  std::sort(V.begin(), V.end());
  const size_t I = std::min(V.size() - 1, static_cast<size_t>(Q * (V.size() - 1) + 0.5));
  return V[I];
}

// Both in every iteration, in alternating order; the iteration time is the printer's.
void BM_PrintVsBaseline(benchmark::State& State) {
  TPrinter P;
  const std::string Ours = Scratch("bench-print-"), Theirs = Scratch("bench-cairo-");
  P.setFileName(Ours);
  std::vector<double> Printer, Baseline;
  bool PrinterFirst = false;
  for (auto _ : State) {
    auto RunPrinter = [&] {
      const auto T0 = std::chrono::steady_clock::now();
      PrintWithPrinter(P);
      const auto T1 = std::chrono::steady_clock::now();
      Printer.push_back(Seconds(T1 - T0));
      State.SetIterationTime(Seconds(T1 - T0));
    };
    auto RunBaseline = [&] {
      const auto T0 = std::chrono::steady_clock::now();
      PrintWithCairo(Theirs);
      Baseline.push_back(Seconds(std::chrono::steady_clock::now() - T0));
    };
    if (PrinterFirst) {
      RunPrinter();
      RunBaseline();
    } else {
      RunBaseline();
      RunPrinter();
    }
    PrinterFirst = !PrinterFirst;
  }
  State.counters["printer_median_ms"] = 1000 * Percentile(Printer, 0.5);
  State.counters["printer_p99_ms"] = 1000 * Percentile(Printer, 0.99);
  State.counters["baseline_median_ms"] = 1000 * Percentile(Baseline, 0.5);
  State.counters["baseline_p99_ms"] = 1000 * Percentile(Baseline, 0.99);
  State.counters["ratio"] = Percentile(Printer, 0.5) / Percentile(Baseline, 0.5);
  State.counters["pages_per_s"] = kPages / Percentile(Printer, 0.5);
  std::filesystem::remove(Ours);
  std::filesystem::remove(Theirs);
}

}  // namespace

BENCHMARK(BM_PrintVsBaseline)->Unit(benchmark::kMillisecond)->Iterations(12)->UseManualTime();

BENCHMARK_MAIN();
