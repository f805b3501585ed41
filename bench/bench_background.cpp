// Background layout of a generated 20 MB text in a memo on a headless form:
// the total time to lay everything out through 25 ms slices (the message loop
// running between them), side by side with one FormatNow over all paragraphs.
// Counters: the ratio of the two (goal <= 1.2), the number of slices and the
// longest single slice observed, so the application stays responsive.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <random>
#include <string>

#include "editing/Rilomemo.h"
#include "platform/Forms.h"
#include "platform/win/Win.h"

namespace {

using Clock = std::chrono::steady_clock;

double MillisecondsSince(Clock::time_point Start) {
  return std::chrono::duration<double, std::milli>(Clock::now() - Start).count();
}

// About 20 MB of words in paragraphs from empty to several wrapped lines.
const std::string& Text() {
  static const std::string text = [] {
    static const char* const kWords[] = {"background", "layout", "of",    "a",     "long",   "text",
                                         "in",         "slices", "keeps", "the",   "window", "responsive",
                                         "while",      "lines",  "wrap",  "at",    "word",   "breaks"};
    constexpr size_t kTarget = 20u * 1000u * 1000u;
    std::mt19937 rng(20261222);
    std::string s;
    s.reserve(kTarget + 1024);
    while (s.size() < kTarget) {
      const uint32_t r = rng();
      const int words = (r % 20 == 0) ? 0 : (r % 50 == 1) ? 60 + int(r >> 27) : 3 + int((r >> 8) % 25);
      for (int w = 0; w < words; ++w) {
        if (w) s.push_back(' ');
        s += kWords[rng() % (sizeof(kWords) / sizeof(kWords[0]))];
      }
      s += "\r\n";
    }
    return s;
  }();
  return text;
}

// A memo with a window, holding the text, nothing of it laid out yet.
struct Setup {
  explicit Setup(TUpdateMode Mode) {
    Form = new TForm(nullptr);
    Form->SetBounds(0, 0, 680, 520);
    Memo = new TRiloMemo(Form);
    Memo->setUpdateMode(umOnNeed);
    Memo->setParent(Form);
    Memo->SetBounds(0, 0, 640, 480);
    Memo->HandleNeeded();
    Application->ProcessMessages();
    Memo->SetTextBuf(Text().c_str());
    Application->ProcessMessages();
    Memo->setUpdateMode(Mode == umBackground ? umOnNeed : Mode);
  }
  ~Setup() {
    delete Form;
    Application->ProcessMessages();
  }
  TForm* Form = nullptr;
  TRiloMemo* Memo = nullptr;
};

// Records when each background message reaches the memo (listeners are told
// before the memo handles a message), so that the gap between two of them
// bounds the slice in between.
class TSliceClock : public TComponent {
 public:
  explicit TSliceClock(TRiloMemo* AMemo) : TComponent(nullptr), Memo(AMemo) {}
  void Notification(TComponent* AComponent, TOperation Operation) override {
    if (Operation != TRiloMemo::kListenerNotification) {
      TComponent::Notification(AComponent, Operation);
      return;
    }
    if (Memo->getLastMessage().Msg != RM_UPDATEBKG) return;
    const Clock::time_point Now = Clock::now();
    if (Slices > 0) Longest = std::max(Longest, std::chrono::duration<double, std::milli>(Now - Last).count());
    Last = Now;
    ++Slices;
  }
  TRiloMemo* Memo;
  Clock::time_point Last;
  double Longest = 0;
  int Slices = 0;
};

// Mean time of the baseline over its iterations, for the ratio.
double FormatNowTotalMs = 0;
int FormatNowRuns = 0;

void BM_FormatNowAll(benchmark::State& State) {
  for (auto _ : State) {
    Setup S(umOnNeed);
    const Clock::time_point Start = Clock::now();
    S.Memo->FormatNow(0, S.Memo->GetParCount() - 1, true);
    const double Ms = MillisecondsSince(Start);
    FormatNowTotalMs += Ms;
    ++FormatNowRuns;
    State.SetIterationTime(Ms / 1000.0);
    State.counters["paragraphs"] = S.Memo->GetParCount();
    State.counters["lines"] = S.Memo->TotalLines;
  }
}

void BM_BackgroundSlices(benchmark::State& State) {
  double TotalMs = 0;
  int Runs = 0;
  double Longest = 0;
  for (auto _ : State) {
    Setup S(umOnNeed);
    TSliceClock SliceClock(S.Memo);
    S.Memo->getListeners()->Add(&SliceClock);
    const Clock::time_point Start = Clock::now();
    // The first slice runs at once, then each one posts the next.
    S.Memo->setUpdateMode(umBackground);
    while (GetQueueLength() > 0) Application->ProcessMessages();
    const double Ms = MillisecondsSince(Start);
    State.SetIterationTime(Ms / 1000.0);
    Integer Formatted = 0;
    for (Integer i = 0; i < S.Memo->GetParCount(); ++i) Formatted += S.Memo->GetParPtr(i)->Formatted ? 1 : 0;
    if (Formatted != S.Memo->GetParCount()) State.SkipWithError("background layout did not finish");
    State.counters["slices"] = SliceClock.Slices + 1;
    Longest = std::max(Longest, SliceClock.Longest);
    TotalMs += Ms;
    ++Runs;
    S.Memo->getListeners()->Remove(&SliceClock);
  }
  State.counters["longest_slice_ms"] = Longest;
  if (FormatNowRuns > 0 && Runs > 0)
    State.counters["ratio_vs_formatnow"] = (TotalMs / Runs) / (FormatNowTotalMs / FormatNowRuns);
}

}  // namespace

BENCHMARK(BM_FormatNowAll)->Unit(benchmark::kMillisecond)->Iterations(3)->UseManualTime();
BENCHMARK(BM_BackgroundSlices)->Unit(benchmark::kMillisecond)->Iterations(3)->UseManualTime();

BENCHMARK_MAIN();
