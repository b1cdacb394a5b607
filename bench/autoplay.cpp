// The whole game played headless by the bot through the real binary (SQLite store in a fresh data dir,
// every scene and level): simulated seconds over the wall time of the whole process, start-up included.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <regex>
#include <string>
#include <vector>

#include "tests/support/GameProcess.h"

namespace {

struct Played {
  bool ok = false;
  std::string output;
  double simulatedSeconds = 0.0;
};

// Plays the whole game once and reads the simulated time the run reports at its end.
Played playWholeGame(const std::filesystem::path& data) {
  Played played;
  const testing_support::GameRun run =
      testing_support::runGame({"--headless", "--autoplay", "--seed", "1", "--data-dir", data.string()});
  played.output = run.output;
  std::smatch match;
  static const std::regex kSimulated(R"(simulated ([0-9.]+) s in)");
  if (std::regex_search(played.output, match, kSimulated)) played.simulatedSeconds = std::stod(match[1].str());
  played.ok = run.status == 0 && played.simulatedSeconds > 0;
  return played;
}

double gSimulated = 0.0;
double gWall = 0.0;

void wholeGameAutoplay(benchmark::State& state) {
  const testing_support::TempDir dir("washday-bench-autoplay");
  double simulated = 0.0, wall = 0.0;
  int run = 0;
  for (auto _ : state) {
    const std::filesystem::path data = dir.path() / std::to_string(run++);
    const auto start = std::chrono::steady_clock::now();
    const Played played = playWholeGame(data);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    state.SetIterationTime(seconds);
    if (!played.ok) {
      std::fprintf(stderr, "%s\n", played.output.c_str());
      state.SkipWithError("the autoplay run failed");
      break;
    }
    simulated += played.simulatedSeconds;
    wall += seconds;
  }
  if (wall <= 0.0) return;
  state.counters["simulated_s"] = simulated / static_cast<double>(run);
  state.counters["sim_per_wall"] = simulated / wall;
  gSimulated = simulated;
  gWall = wall;
}
BENCHMARK(wholeGameAutoplay)->Name("autoplay/whole-game")->Iterations(3)->UseManualTime()->Unit(benchmark::kSecond);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  if (gWall <= 0.0) {
    std::printf("ratio simulated/real time: not measured\n");
    return 1;
  }
  std::printf("ratio simulated/real time: %.0f\n", gSimulated / gWall);
  return 0;
}
