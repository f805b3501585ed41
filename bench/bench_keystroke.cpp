// A keystroke as a person makes it, to the painted window: WM_KEYDOWN,
// WM_CHAR and WM_KEYUP are sent to a focused memo on a shown headless form,
// the character goes through KeyPress and the
// update path (replacement, layout, invalidation, caret), and the time stops
// when the WM_PAINT that follows has ended. The memo holds a wrapped text of
// 1,000 paragraphs (the baseline) or 1,000,000; a keystroke in the large one
// should cost at most three times as much, median and 99th percentile.
//
// Counters: median_us and p99_us per keystroke; vs_baseline and
// p99_vs_baseline = the same figures over the baseline's in this run.
#include <benchmark/benchmark.h>

#include <chrono>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "SampleStats.h"
#include "editing/Rilomemo.h"
#include "highlight/KeywordList.h"
#include "platform/Forms.h"
#include "platform/win/Win.h"

namespace {

// Paragraphs of about 150 characters: each wraps once in an 800-pixel window.
std::string MakeText(int Paragraphs) {
  static const char* const Lines[] = {
      "begin the quick brown fox jumps over the lazy dog while the memo lays out every word of this paragraph "
      "and wraps it at the window edge end",
      "plain words in a paragraph of prose that is long enough to wrap in the window, with a few more words to be "
      "sure it takes two lines",
      "if a keyword stands here then it is drawn in bold by the highlighting of the memo, and the rest of the "
      "paragraph is drawn plainly",
  };
  std::string Text;
  Text.reserve(size_t(Paragraphs) * 140);
  for (int i = 0; i < Paragraphs; ++i) {
    if (i) Text += "\r\n";
    Text += Lines[i % 3];
  }
  return Text;
}

struct TKeyMemo {
  std::unique_ptr<TForm> Form;
  TRiloMemo* Memo = nullptr;

  explicit TKeyMemo(int Paragraphs) {
    Form = std::make_unique<TForm>(nullptr);
    Form->SetBounds(0, 0, 820, 640);
    Memo = new TRiloMemo(Form.get());
    Memo->getFont()->setName("DejaVu Sans");
    Memo->setParent(Form.get());
    Memo->SetBounds(0, 0, 800, 600);
    Memo->getKeywords()->AddKeyWord("begin", kWoWholeWordsOnly, TFontStyles{TFontStyle::fsBold}, 1, 0, -1, -1);
    Memo->getKeywords()->AddKeyWord("if", kWoWholeWordsOnly, TFontStyles{TFontStyle::fsBold}, 2, 0, -1, -1);
    const std::string Text = MakeText(Paragraphs);
    Memo->SetTextBuf(Text.c_str());
    Memo->setUpdateMode(umImmediate);  // everything laid out before timing
    Form->Show();
    Memo->SetFocus();
    Application->ProcessMessages();
  }
};

std::map<std::string, TSampleStats>& Baselines() {
  static std::map<std::string, TSampleStats> B;
  return B;
}

void Keystroke(benchmark::State& State) {
  const int Paragraphs = static_cast<int>(State.range(0));
  TKeyMemo K(Paragraphs);
  TRiloMemo& Memo = *K.Memo;
  HWND Wnd = Memo.getHandle();
  // In the word "quick" of a paragraph in the middle, brought into view.
  const int Par = (Paragraphs / 2) / 3 * 3;
  const Integer At = Memo.getParsOffset(Par) + 10;
  Memo.setSelStart(At);
  Memo.ScrollInView();
  UpdateWindow(Wnd);

  // A whole keystroke: the key goes down, types its character and comes up.
  auto Stroke = [Wnd] {
    SendMessage(Wnd, WM_KEYDOWN, 'Y', 1);
    SendMessage(Wnd, WM_CHAR, 'y', 1);
    SendMessage(Wnd, WM_KEYUP, 'Y', 0xC0000001);
  };
  auto TakeBack = [&] {
    Memo.setSelStart(At);
    Memo.setSelLength(1);
    Memo.setSelText("");
    UpdateWindow(Wnd);
  };
  // The keystroke must reach the text and leave its line to be painted.
  for (int Round = 0; Round < 2; ++Round) {
    const Integer Before = Memo.TextLength;
    Memo.setSelStart(At);
    UpdateWindow(Wnd);
    Stroke();
    RECT Dirty{};
    const bool Invalid = GetUpdateRect(Wnd, &Dirty, false);
    UpdateWindow(Wnd);
    if (Memo.TextLength != Before + 1 || (Round == 1 && !Invalid) || GetUpdateRect(Wnd, &Dirty, false)) {
      State.SkipWithError("the keystroke did not type and paint");
      return;
    }
    TakeBack();
  }

  std::vector<double> Samples;
  for (auto _ : State) {
    Memo.setSelStart(At);
    UpdateWindow(Wnd);
    const auto T0 = std::chrono::steady_clock::now();
    Stroke();
    UpdateWindow(Wnd);
    const auto T1 = std::chrono::steady_clock::now();
    const double Seconds = std::chrono::duration<double>(T1 - T0).count();
    State.SetIterationTime(Seconds);
    Samples.push_back(Seconds * 1e6);
    TakeBack();  // every keystroke meets the same text
  }
  const TSampleStats F = Summarise(Samples);
  State.counters["median_us"] = F.Median;
  State.counters["p99_us"] = F.P99;
  if (Paragraphs == 1000) Baselines()["keystroke"] = F;
  const auto It = Baselines().find("keystroke");
  if (It != Baselines().end() && It->second.Median > 0) {
    State.counters["vs_baseline"] = F.Median / It->second.Median;
    State.counters["p99_vs_baseline"] = F.P99 / It->second.P99;
  }
}

}  // namespace

BENCHMARK(Keystroke)->Arg(1000)->Arg(1000000)->UseManualTime()->Unit(benchmark::kMicrosecond)->Iterations(2000);

BENCHMARK_MAIN();
