#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <cstdio>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/AppIdentity.h"
#include "engine/prefs/Prefs.h"
#include "engine/prefs/SqlitePrefsBackend.h"

namespace {

constexpr int kChangesPerFrame = 100;

// A store in a fresh temp dir, removed afterwards.
class TempStore {
 public:
  TempStore() {
    std::string pattern = (std::filesystem::temp_directory_path() / "washday-bench-XXXXXX").string();
    if (mkdtemp(pattern.data())) dir_ = pattern;
    auto opened = engine::openSqlitePrefs(dir_, app_identity::prefsStoreNames());
    if (!opened.error.empty()) std::fprintf(stderr, "%s\n", opened.error.c_str());
    prefs_ = std::make_unique<engine::Prefs>(std::move(opened.backend));
    for (int i = 0; i < kChangesPerFrame; ++i) keys_.push_back("key" + std::to_string(i));
  }
  ~TempStore() {
    prefs_.reset();
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
  }
  engine::Prefs& prefs() { return *prefs_; }
  const std::string& key(int i) const { return keys_[static_cast<std::size_t>(i)]; }

 private:
  std::filesystem::path dir_;
  std::unique_ptr<engine::Prefs> prefs_;
  std::vector<std::string> keys_;
};

// A frame in which the game changes 100 prefs; the engine commits them once at its end.
void prefsBatchCommit(benchmark::State& state) {
  TempStore store;
  int32_t value = 0;
  for (auto _ : state) {
    ++value;
    for (int i = 0; i < kChangesPerFrame; ++i) store.prefs().setInt(store.key(i), value);
    store.prefs().commitFrame();
  }
  if (!store.prefs().lastError().empty()) state.SkipWithError(store.prefs().lastError().c_str());
}
BENCHMARK(prefsBatchCommit)->Name("prefs/batch-100-changes")->Unit(benchmark::kMicrosecond);

// The same 100 changes, each committed on its own as a store without frame batching would do.
void prefsPerChangeCommit(benchmark::State& state) {
  TempStore store;
  int32_t value = 0;
  for (auto _ : state) {
    ++value;
    for (int i = 0; i < kChangesPerFrame; ++i) {
      store.prefs().setInt(store.key(i), value);
      store.prefs().save();
    }
  }
  if (!store.prefs().lastError().empty()) state.SkipWithError(store.prefs().lastError().c_str());
}
BENCHMARK(prefsPerChangeCommit)->Name("prefs/commit-per-change-100")->Unit(benchmark::kMicrosecond);

// Console output as usual, plus the real time per iteration of each run for the ratio line.
class RecordingReporter : public benchmark::ConsoleReporter {
 public:
  // No colour: the escape codes would run into the ratio line printed after the table.
  RecordingReporter() : benchmark::ConsoleReporter(OO_Tabular) {}
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs) {
      if (run.run_type == Run::RT_Iteration && !run.error_occurred) times[run.benchmark_name()] = run.GetAdjustedRealTime();
    }
    ConsoleReporter::ReportRuns(runs);
  }
  std::map<std::string, double> times;
};

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  RecordingReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  auto batch = reporter.times.find("prefs/batch-100-changes");
  auto perChange = reporter.times.find("prefs/commit-per-change-100");
  if (batch == reporter.times.end() || perChange == reporter.times.end() || batch->second <= 0) {
    std::printf("ratio prefs batch/per-change: not measured\n");
    return 1;
  }
  std::printf("ratio prefs batch/per-change: %.1f\n", perChange->second / batch->second);
  return 0;
}
