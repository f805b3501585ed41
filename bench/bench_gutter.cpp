// The gutter and the data-aware memo at work.
//
// GutterFollowsScroll: a one-line scroll of a 1000 x 800 memo with a gutter
// beside it, the gutter following by moving its pixels (subject), against the
// same scroll with the gutter painted again in full (baseline). Goal: the
// subject is no slower than the baseline (the moved pixels save the numbers'
// drawing).
//
// PaintedCopy: painting the data-aware memo as a copy for the current record
// of a SQLite table of 200 notes (moving to the next record each time),
// against a plain memo loaded with the same text and painted onto a bitmap.
// Goal: the copy costs at most 3 x the plain paint (it reuses one hidden memo
// but makes its window for each copy).
//
// Counters as in bench_paint: <name>_median_us, <name>_p99_us, ratio_median,
// ratio_p99 (subject over baseline).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "SampleStats.h"
#include "accessories/RiloGutter.h"
#include "accessories/Rilodb.h"
#include "platform/Forms.h"
#include "platform/db/DB.h"
#include "platform/graphics/Bitmap.h"
#include "platform/win/Win.h"

namespace {

template <typename F>
double Micros(F&& Work) {
  const auto T0 = std::chrono::steady_clock::now();
  Work();
  return std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - T0).count();
}

template <typename TBase, typename TSubject>
void Compare(benchmark::State& State, const char* Base, const char* Subject, TBase&& RunBase, TSubject&& RunSubject) {
  std::vector<double> B, S;
  for (auto _ : State) {
    B.push_back(Micros(RunBase));
    S.push_back(Micros(RunSubject));
    State.SetIterationTime(S.back() / 1e6);
  }
  const TSampleStats FB = Summarise(B), FS = Summarise(S);
  State.counters[std::string(Base) + "_median_us"] = FB.Median;
  State.counters[std::string(Base) + "_p99_us"] = FB.P99;
  State.counters[std::string(Subject) + "_median_us"] = FS.Median;
  State.counters[std::string(Subject) + "_p99_us"] = FS.P99;
  State.counters["ratio_median"] = FS.Median / FB.Median;
  State.counters["ratio_p99"] = FS.P99 / FB.P99;
}

std::string Numbered(int Count) {
  std::string S;
  for (int I = 1; I <= Count; ++I)
    S += "line " + std::to_string(I) + " of a text with numbered lines beside it" + (I < Count ? "\r\n" : "");
  return S;
}

void GutterFollowsScroll(benchmark::State& State) {
  auto Form = std::make_unique<TForm>(nullptr);
  Form->SetBounds(0, 0, 1040, 800);
  auto* Memo = new TRiloMemo(Form.get());
  Memo->setBorderStyle(bsNone);
  Memo->setScrollBars(ssNone);
  Memo->setUpdateMode(umImmediate);
  Memo->getFont()->setName("DejaVu Sans");
  Memo->setParent(Form.get());
  Memo->SetBounds(40, 0, 1000, 800);
  auto* Gutter = new TRiloGutter(Form.get());
  Gutter->getFont()->setName("DejaVu Sans");
  Gutter->setParent(Form.get());
  Gutter->SetBounds(0, 0, 40, 800);
  Gutter->SetRiloMemo(Memo);
  Form->Show();
  const std::string Text = Numbered(3000);
  Memo->SetTextBuf(Text.c_str());
  Memo->setTopLine(1000);
  for (int I = 0; I < 3; ++I) {
    Application->ProcessMessages();
    UpdateWindow(Form->getHandle());
  }
  int Step = 0;
  auto ScrollOnce = [&](bool RepaintGutter) {
    Memo->setTopLine(1000 + ((Step++ & 1) ? 0 : 1));
    if (RepaintGutter) Gutter->Invalidate();
    UpdateWindow(Memo->getHandle());
    UpdateWindow(Form->getHandle());
  };
  Compare(
      State, "full_gutter", "moved_gutter", [&] { ScrollOnce(true); }, [&] { ScrollOnce(false); });
}

void PaintedCopy(benchmark::State& State) {
  char Templ[] = "/tmp/rilo-bench-gutter-XXXXXX";
  if (!mkdtemp(Templ)) {
    State.SkipWithError("no temporary folder");
    return;
  }
  const std::string Dir = Templ;
  {
    TDatabase Db(nullptr);
    Db.Open(SQLiteDriverName, Dir + "/notes.db");
    Db.ExecSQL("CREATE TABLE notes (id INTEGER PRIMARY KEY, body TEXT)");
    for (int I = 1; I <= 200; ++I)
      Db.ExecSQL("INSERT INTO notes (id, body) VALUES (?1, ?2)",
                 {TDBValue::Integer(I), TDBValue::Text("Note " + std::to_string(I) +
                                                       "\r\nwith a \x02" "bold\x02 word and a second paragraph "
                                                       "long enough to wrap in a memo 300 pixels wide.")});
    TTable T(nullptr);
    T.setDatabase(&Db);
    T.setTableName("notes");
    TDataSource Source(nullptr);
    Source.setDataSet(&T);
    auto Form = std::make_unique<TForm>(nullptr);
    Form->SetBounds(0, 0, 320, 140);
    auto* Memo = new TDBRiloMemo(Form.get());
    Memo->setParent(Form.get());
    Memo->SetBounds(0, 0, 300, 120);
    Memo->SetDataSource(&Source);
    Memo->SetDataField("body");
    auto* Plain = new TRiloMemo(Form.get());
    Plain->setUpdateMode(umOnNeed);
    Plain->setParent(Form.get());
    Plain->SetBounds(0, 0, 300, 120);
    Plain->setVisible(false);
    Form->Show();
    T.Open();
    TBitmap Target(300, 120);
    auto NextRecord = [&T] {
      T.Next();
      if (T.Eof()) T.First();
    };
    Compare(
        State, "plain_paint", "copy_paint",
        [&] {
          Plain->getLines()->setText(T.FieldByName("body")->getAsString());
          SendMessage(Plain->getHandle(), WM_PAINT, reinterpret_cast<WPARAM>(Target.DC()), 0);
        },
        [&] {
          PaintControlCopy(Memo, Target.DC());
          NextRecord();
        });
    Memo->SetDataSource(nullptr);
  }
  std::filesystem::remove_all(Dir);
}

}  // namespace

BENCHMARK(GutterFollowsScroll)->UseManualTime()->Unit(benchmark::kMicrosecond)->Iterations(400);
BENCHMARK(PaintedCopy)->UseManualTime()->Unit(benchmark::kMicrosecond)->Iterations(400);

BENCHMARK_MAIN();
