#pragma once

#include <functional>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

namespace bench_support {

// The console table as usual, and each measured benchmark's name and real time per iteration (seconds)
// handed to `record`, for the ratio lines printed after the table.
class RecordingReporter : public benchmark::ConsoleReporter {
 public:
  using Record = std::function<void(const std::string& name, double seconds)>;
  // No colour: the escape codes would run into the ratio lines printed after the table.
  explicit RecordingReporter(Record record) : benchmark::ConsoleReporter(OO_Tabular), record_(std::move(record)) {}
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs) {
      if (run.run_type == Run::RT_Iteration && !run.error_occurred) {
        record_(run.benchmark_name(), run.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(run.time_unit));
      }
    }
    ConsoleReporter::ReportRuns(runs);
  }

 private:
  Record record_;
};

}  // namespace bench_support
