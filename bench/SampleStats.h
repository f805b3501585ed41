// Median, 99th percentile and mean of timed samples, for the benchmarks that
// report per-operation figures rather than Google Benchmark's averages.
#pragma once

#include <algorithm>
#include <vector>

struct TSampleStats {
  double Median = 0, P99 = 0, Mean = 0;
};

inline TSampleStats Summarise(std::vector<double> Samples) {
  TSampleStats F;
  if (Samples.empty()) return F;
  std::sort(Samples.begin(), Samples.end());
  F.Median = Samples[Samples.size() / 2];
  F.P99 = Samples[std::min(Samples.size() - 1, Samples.size() * 99 / 100)];
  double Sum = 0;
  for (double s : Samples) Sum += s;
  F.Mean = Sum / double(Samples.size());
  return F;
}
