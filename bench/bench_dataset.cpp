// Cost of the dataset layer over plain statements on SQLite: opening a table
// of 10,000 records against the SELECT it runs, and posting one changed field
// (a transaction whose UPDATE checks every column of the row against the
// values read) against a transaction with an UPDATE by key alone.
// The file is synced off (PRAGMA synchronous = OFF) so that disk flushes,
// equal on both sides, do not hide the statements' own cost.
//
// Counters: median_us and p99_us per operation; vs_baseline = median over the
// median of the plain statement measured just before.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "platform/db/DB.h"

namespace {

constexpr int kRows = 10000;

struct TBenchStore {
  std::string Folder;
  TDatabase Db{nullptr};
  TBenchStore() {
    char templ[] = "/tmp/rilo-bench-XXXXXX";
    Folder = mkdtemp(templ);
    Db.Open("SQLite", Folder + "/bench.db");
    Db.ExecSQL("PRAGMA synchronous = OFF");
    Db.ExecSQL("CREATE TABLE notes (id INTEGER PRIMARY KEY, title VARCHAR(40), body TEXT, price REAL)");
    Db.StartTransaction();
    const std::string body(500, 'x');
    for (int i = 1; i <= kRows; ++i)
      Db.ExecSQL("INSERT INTO notes VALUES (?1, ?2, ?3, ?4)",
                 {TDBValue::Integer(i), TDBValue::Text("title " + std::to_string(i)), TDBValue::Text(body),
                  TDBValue::Real(i * 0.25)});
    Db.Commit();
  }
  ~TBenchStore() {
    Db.Close();
    std::filesystem::remove_all(Folder);
  }
};

TBenchStore& Store() {
  static TBenchStore s;
  return s;
}

double Baseline[2] = {0, 0};

void Measure(benchmark::State& State, const std::function<void()>& Op, int Slot, bool IsBaseline) {
  std::vector<double> samples;
  for (auto _ : State) {
    const auto t0 = std::chrono::steady_clock::now();
    Op();
    const double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    State.SetIterationTime(s);
    samples.push_back(s * 1e6);
  }
  if (samples.empty()) return;
  std::sort(samples.begin(), samples.end());
  const double median = samples[samples.size() / 2];
  State.counters["median_us"] = median;
  State.counters["p99_us"] = samples[std::min(samples.size() - 1, samples.size() * 99 / 100)];
  if (IsBaseline) Baseline[Slot] = median;
  else if (Baseline[Slot] > 0) State.counters["vs_baseline"] = median / Baseline[Slot];
}

bool Available(benchmark::State& State) {
  if (IsDriverAvailable("SQLite")) return true;
  State.SkipWithError("built without the SQLite driver");
  return false;
}

void OpenPlainSelect(benchmark::State& State) {
  if (!Available(State)) return;
  TDatabase& db = Store().Db;
  Measure(State, [&] { benchmark::DoNotOptimize(db.Execute("SELECT id, title, body, price FROM notes ORDER BY id")); },
          0, true);
}

void OpenTable(benchmark::State& State) {
  if (!Available(State)) return;
  TTable t(nullptr);
  t.setDatabase(&Store().Db);
  t.setTableName("notes");
  Measure(State, [&] {
    t.Open();
    t.Close();
  }, 0, false);
}

void PostPlainUpdate(benchmark::State& State) {
  if (!Available(State)) return;
  TDatabase& db = Store().Db;
  int n = 0;
  Measure(State, [&] {
    db.StartTransaction();
    db.ExecSQL("UPDATE notes SET title = ?1 WHERE id = ?2",
               {TDBValue::Text("plain " + std::to_string(++n)), TDBValue::Integer(kRows / 2)});
    db.Commit();
  }, 1, true);
}

void PostTable(benchmark::State& State) {
  if (!Available(State)) return;
  TTable t(nullptr);
  t.setDatabase(&Store().Db);
  t.setTableName("notes");
  t.Open();
  t.setRecNo(kRows / 2);
  int n = 0;
  Measure(State, [&] {
    t.Edit();
    t.FieldByName("title")->setAsString("table " + std::to_string(++n));
    t.Post();
  }, 1, false);
}

}  // namespace

BENCHMARK(OpenPlainSelect)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(50);
BENCHMARK(OpenTable)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(50);
BENCHMARK(PostPlainUpdate)->UseManualTime()->Unit(benchmark::kMicrosecond)->Iterations(2000);
BENCHMARK(PostTable)->UseManualTime()->Unit(benchmark::kMicrosecond)->Iterations(2000);

BENCHMARK_MAIN();
