// A keystroke in rilo edit on a real X server, to the end of the paint that
// shows it: the bench starts its own Xvfb, opens the editor window (memo,
// gutter, status line) on the X11 backend with a file of 1,000 paragraphs
// (the baseline) or 1,000,000, and sends a key press and release of 'y' to
// the window through the server from a second connection. The time runs
// from sending the key until the typed character is in the text and every
// window of the editor has been painted and put on the screen (the backend
// waits for the server after each picture it puts there). The large file
// should cost at most three times the small one, median and 99th percentile.
//
// Counters: median_us and p99_us per keystroke; vs_baseline and
// p99_vs_baseline = the same figures over the baseline's in this run.
// Without Xvfb (or without the X11 backend) the bench says why and skips.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "SampleStats.h"

#ifdef RILO_HAVE_X11
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include "EditorWindow.h"
#include "accessories/RiloGutter.h"
#include "platform/win/Backend.h"
#include "platform/win/Win.h"
#include "support/X11KeySender.h"

extern char** environ;

namespace {

// An Xvfb on a free display number for the whole run; DISPLAY names it.
class TBenchServer {
 public:
  TBenchServer() {
    int Fds[2];
    if (pipe(Fds) != 0) return;
    fcntl(Fds[0], F_SETFD, FD_CLOEXEC);
    std::vector<std::string> Args{"Xvfb", "-displayfd", std::to_string(Fds[1]), "-screen", "0", "800x600x24",
                                  "-nolisten", "tcp"};
    std::vector<char*> Argv;
    for (auto& A : Args) Argv.push_back(A.data());
    Argv.push_back(nullptr);
    posix_spawn_file_actions_t Actions;
    posix_spawn_file_actions_init(&Actions);
    posix_spawn_file_actions_addopen(&Actions, 2, "/dev/null", O_WRONLY, 0);
    if (posix_spawnp(&Pid, "Xvfb", &Actions, nullptr, Argv.data(), environ) != 0) Pid = -1;
    posix_spawn_file_actions_destroy(&Actions);
    close(Fds[1]);
    std::string Number;
    for (;;) {
      pollfd P{Fds[0], POLLIN, 0};
      char C;
      if (Pid < 0 || poll(&P, 1, 10000) <= 0 || read(Fds[0], &C, 1) != 1 || C == '\n') break;
      Number += C;
    }
    close(Fds[0]);
    if (Number.empty()) return;
    Name = ":" + Number;
    setenv("DISPLAY", Name.c_str(), 1);
    setenv("RILO_BACKEND", "x11", 1);
  }
  ~TBenchServer() {
    if (Pid > 0) {
      kill(Pid, SIGTERM);
      waitpid(Pid, nullptr, 0);
    }
  }
  std::string Name;

 private:
  pid_t Pid = -1;
};

TBenchServer& Server() {
  static TBenchServer S;
  return S;
}

std::string MakeFile(int Paragraphs) {
  static const char* const Lines[] = {
      "the quick brown fox jumps over the lazy dog while the editor lays out every word of this paragraph "
      "and wraps it at the window edge end",
      "plain words in a paragraph of prose that is long enough to wrap in the window, with a few more words to be "
      "sure it takes two lines",
  };
  const std::string Path = "/tmp/bench-edit-keystroke-" + std::to_string(getpid()) + "-" +
                           std::to_string(Paragraphs) + ".txt";
  std::string Text;
  Text.reserve(size_t(Paragraphs) * 130);
  for (int I = 0; I < Paragraphs; ++I) (Text += Lines[I % 2]) += '\n';
  FILE* F = std::fopen(Path.c_str(), "wb");
  if (!F) return "";
  const bool Ok = std::fwrite(Text.data(), 1, Text.size(), F) == Text.size();
  return std::fclose(F) == 0 && Ok ? Path : "";
}

std::map<std::string, TSampleStats>& Baselines() {
  static std::map<std::string, TSampleStats> B;
  return B;
}

// Every window of the editor painted: nothing left invalid anywhere.
bool AllPainted(TEditorWindow& W) {
  RECT R{};
  for (HWND H : {W.Form()->getHandle(), W.Memo()->getHandle()})
    if (GetUpdateRect(H, &R, false)) return false;
  return true;
}

void EditKeystrokeX11(benchmark::State& State) {
  if (!X11BackendBuilt()) {
    State.SkipWithError("the X11 backend is not built (libx11-dev)");
    return;
  }
  if (Server().Name.empty()) {
    State.SkipWithError("Xvfb could not be started (Debian package xvfb)");
    return;
  }
  const int Paragraphs = static_cast<int>(State.range(0));
  const std::string Path = MakeFile(Paragraphs);
  if (Path.empty()) {
    State.SkipWithError("cannot write the text file under /tmp");
    return;
  }
  TX11KeySender Sender(Server().Name);
  TEditorWindow W;
  W.Tell = [](const std::string&) {};
  W.Form()->Show();
  const bool Loaded = W.LoadFile(Path);
  std::remove(Path.c_str());
  TRiloMemo& Memo = *W.Memo();
  // Laid out to the end before timing, as background layout would have done
  // by the time a person types.
  Memo.setUpdateMode(umImmediate);
  Application->ProcessMessages();
  const unsigned long Xid = WindowBackend().NativeWindow(W.Form()->getHandle());
  if (!Sender.Ok() || !Loaded || Xid == 0 || IsHeadless()) {
    State.SkipWithError("the editor did not come up on the X server");
    return;
  }
  // The caret in the word "quick" of a paragraph in the middle, in view.
  const Integer At = Memo.getParsOffset((Paragraphs / 2) / 2 * 2) + 10;
  // Types through the server and handles what comes until the character is
  // in the text and painted; false after five seconds without it.
  auto Stroke = [&](Integer Before) {
    Sender.Stroke(Xid, 'y');
    const auto End = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!(Memo.TextLength == Before + 1 && AllPainted(W))) {
      if (std::chrono::steady_clock::now() > End) return false;
      Application->HandleMessage();
    }
    return true;
  };
  auto Place = [&] {
    Memo.setSelStart(At);
    Memo.ScrollInView();
    Application->ProcessMessages();
  };
  auto TakeBack = [&] {
    Memo.setSelStart(At);
    Memo.setSelLength(1);
    Memo.setSelText("");
    Application->ProcessMessages();
  };

  Place();
  for (int Round = 0; Round < 3; ++Round) {  // warm-up, and proof that typing arrives
    if (!Stroke(Memo.TextLength)) {
      State.SkipWithError("the key sent to the window did not type");
      return;
    }
    TakeBack();
    Place();
  }

  std::vector<double> Samples;
  for (auto _ : State) {
    const Integer Before = Memo.TextLength;
    const auto T0 = std::chrono::steady_clock::now();
    const bool Typed = Stroke(Before);
    const auto T1 = std::chrono::steady_clock::now();
    if (!Typed) {
      State.SkipWithError("a key was lost");
      break;
    }
    const double Seconds = std::chrono::duration<double>(T1 - T0).count();
    State.SetIterationTime(Seconds);
    Samples.push_back(Seconds * 1e6);
    TakeBack();  // every keystroke meets the same text
    Place();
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

BENCHMARK(EditKeystrokeX11)->Arg(1000)->Arg(1000000)->UseManualTime()->Unit(benchmark::kMicrosecond)->Iterations(500);

#else

namespace {
void EditKeystrokeX11(benchmark::State& State) { State.SkipWithError("built without the X11 backend"); }
}  // namespace
BENCHMARK(EditKeystrokeX11)->Arg(1000)->Arg(1000000);

#endif

BENCHMARK_MAIN();
