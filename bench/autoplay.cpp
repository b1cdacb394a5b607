// The whole game played headless by the bot through the real binary (SQLite store in a fresh data dir,
// every scene and level): simulated seconds over the wall time of the whole process, start-up included.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <regex>
#include <string>
#include <vector>

extern char** environ;

namespace {

struct Played {
  bool ok = false;
  std::string output;
  double simulatedSeconds = 0.0;
};

// Runs the binary with args (no shell) and returns what it printed.
Played runBinary(std::vector<std::string> args) {
  Played played;
  int fds[2];
  if (pipe2(fds, O_CLOEXEC) != 0) return played;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
  posix_spawn_file_actions_adddup2(&actions, fds[1], STDERR_FILENO);
  args.insert(args.begin(), WASHDAY_BINARY);
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  pid_t pid = 0;
  const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  close(fds[1]);
  if (spawned != 0) {
    close(fds[0]);
    played.output = std::string("cannot start ") + argv[0];
    return played;
  }
  char buffer[4096];
  for (ssize_t n; (n = read(fds[0], buffer, sizeof buffer)) > 0;) played.output.append(buffer, static_cast<size_t>(n));
  close(fds[0]);
  int status = 0;
  waitpid(pid, &status, 0);
  std::smatch match;
  static const std::regex kSimulated(R"(simulated ([0-9.]+) s in)");
  if (std::regex_search(played.output, match, kSimulated)) played.simulatedSeconds = std::stod(match[1].str());
  played.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0 && played.simulatedSeconds > 0;
  return played;
}

double gSimulated = 0.0;
double gWall = 0.0;

void wholeGameAutoplay(benchmark::State& state) {
  std::string pattern = (std::filesystem::temp_directory_path() / "washday-bench-autoplay-XXXXXX").string();
  if (!mkdtemp(pattern.data())) {
    state.SkipWithError("cannot make a temp dir");
    return;
  }
  const std::filesystem::path dir = pattern;
  double simulated = 0.0, wall = 0.0;
  int run = 0;
  for (auto _ : state) {
    const std::filesystem::path data = dir / std::to_string(run++);
    const auto start = std::chrono::steady_clock::now();
    Played played = runBinary({"--headless", "--autoplay", "--seed", "1", "--data-dir", data.string()});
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
  std::error_code ec;
  std::filesystem::remove_all(dir, ec);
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
