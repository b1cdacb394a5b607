// Whole desktop frames of the shipped game in a real window: level 0 with the player standing at a car
// and the jet on, stepped, drawn and presented exactly as the game's own loop does. Software GL (Mesa's
// rasteriser) at 1280x720 and 1920x1080 in the low tier (what software GL gets by default), and 1280x720
// in the high tier for the ratio between them; the frame time's percentiles, swap to swap; the low tier
// again with the rasteriser on two threads and the game held to two cores (a copy of this program started
// for those rounds); and the time from starting the game's binary to its first frame on screen. Needs an X
// display: without one it starts itself again under xvfb-run, and without that it says so and skips.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "desktop/DesktopSession.h"
#include "desktop/FrameTimes.h"
#include "desktop/gl/Gl.h"
#include "support/ChildRun.h"
#include "support/JetOnLevel.h"
#include "support/RecordingReporter.h"
#include "tests/support/GameProcess.h"

namespace {

// Frames drawn before measuring: the rasteriser compiles each shader variant on first use.
constexpr int kWarmUpFrames = 30;
constexpr int kMeasuredFrames = 120;
// On a shared machine the speed of every core drifts by a third and more over tens of seconds (other
// tenants, not this program), so each figure is the best of five rounds rather than three.
constexpr int kRounds = 5;
// Set in the copy started under xvfb-run, so it never starts a third.
const char* const kUnderXvfb = "WASHDAY_BENCH_UNDER_XVFB";
// Set in the copy that runs the two-thread rounds: it measures only those.
const char* const kTwoThreadRounds = "WASHDAY_BENCH_TWO_THREAD_ROUNDS";
constexpr int kLaunches = 5;

std::map<std::string, double> gFrameSeconds;
// Per case, each round's swap-to-swap percentiles.
std::map<std::string, std::vector<desktop::FrameTimes::Summary>> gPacing;

double steadySeconds() {
  return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

bool onPath(const std::string& program) {
  const char* path = std::getenv("PATH");
  std::string dirs = path ? path : "";
  for (std::size_t start = 0; start <= dirs.size();) {
    const std::size_t end = std::min(dirs.find(':', start), dirs.size());
    if (access((dirs.substr(start, end - start) + "/" + program).c_str(), X_OK) == 0) return true;
    start = end + 1;
  }
  return false;
}

double processCpuSeconds() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

std::string keyOf(int width, int height, engine::QualityTier tier) {
  return std::to_string(width) + "x" + std::to_string(height) + "/" + engine::qualityName(tier);
}

void desktopFrame(benchmark::State& state, int width, int height, engine::QualityTier tier) {
  bench_support::JetOnLevel rig;
  std::string error;
  if (!rig.loadContent(error) || !rig.start(0, error)) {
    state.SkipWithError(error.c_str());
    return;
  }
  engine::Engine& eng = rig.engine();
  const auto liveStream = bench_support::liveStream;

  desktop::DesktopSession session(eng);
  desktop::DesktopSession::Options window;
  window.placement.width = width;
  window.placement.height = height;
  window.quality = tier;
  window.audio = false;
  if (!session.open(window, error)) {
    state.SkipWithError(error.c_str());
    return;
  }
  const glm::ivec2 drawn = session.window().drawableSize();
  if (drawn != glm::ivec2(width, height)) {
    state.SkipWithError(("the window came out " + std::to_string(drawn.x) + "x" + std::to_string(drawn.y)).c_str());
    return;
  }
  // No frame cap: each frame starts as soon as the last one is on screen.
  desktop::FrameTimes pacing;
  auto frame = [&] {
    session.pollEvents();
    session.beginFrame();
    session.step(true);
    session.present();
    // Everything drawn is counted, not just handed to the driver.
    glFinish();
    pacing.noteSwap(steadySeconds());
  };
  for (int i = 0; i < kWarmUpFrames; ++i) frame();
  pacing.clear();
  const double cpuBefore = processCpuSeconds();
  for (auto _ : state) frame();
  if (const auto summary = pacing.summary()) gPacing[keyOf(width, height, tier)].push_back(*summary);
  // CPU time of every thread (the rasteriser's included) a frame: steadier than the frame time on a busy
  // machine, where the rasteriser's threads wait for a core.
  state.counters["cpu_ms_all_threads"] =
      (processCpuSeconds() - cpuBefore) * 1000.0 / static_cast<double>(state.iterations());
  state.counters["particles"] = static_cast<double>(liveStream(eng) ? liveStream(eng)->particleCount() : 0);
  if (!liveStream(eng)) state.SkipWithError("the jet went off during the measurement");
}


void printFps(const std::string& label, const std::string& key) {
  const auto it = gFrameSeconds.find(key);
  if (it == gFrameSeconds.end() || it->second <= 0.0) std::printf("%s: not measured\n", label.c_str());
  else std::printf("%s: %.1f\n", label.c_str(), 1.0 / it->second);
}

// Each percentile from the round where it was lowest; nothing when no round was measured.
std::optional<desktop::FrameTimes::Summary> bestPacing(const std::string& key) {
  const auto it = gPacing.find(key);
  if (it == gPacing.end() || it->second.empty()) return std::nullopt;
  desktop::FrameTimes::Summary best = it->second.front();
  for (const auto& s : it->second) {
    best.p50 = std::min(best.p50, s.p50);
    best.p95 = std::min(best.p95, s.p95);
    best.p99 = std::min(best.p99, s.p99);
  }
  return best;
}

// The low tier's rounds again in a copy of this program, its rasteriser on two threads and held to two
// cores, the idlest (the copy's own threads and the rasteriser's alike); prints "fps software WxH 2 threads".
bool printTwoThreadFps() {
  const std::vector<int> cores = bench_support::idlestCores(2);
  std::string coreList;
  for (int c : cores) coreList += (coreList.empty() ? "" : ",") + std::to_string(c);
  std::map<std::string, std::string> found;
  const auto run = bench_support::runChild(
      {std::filesystem::read_symlink("/proc/self/exe").string(), "--benchmark_color=false"}, {{"LP_NUM_THREADS", "2"}, {kTwoThreadRounds, "1"}}, cores,
      [&found](const std::string& line, double) {
        for (const char* size : {"1280x720", "1920x1080"}) {
          const std::string label = std::string("fps software ") + size + ": ";
          if (line.rfind(label, 0) == 0) found[size] = line.substr(label.size());
        }
      });
  std::printf("two-thread rounds on cores %s\n", coreList.c_str());
  for (const char* size : {"1280x720", "1920x1080"}) {
    const auto it = found.find(size);
    std::printf("fps software %s 2 threads: %s\n", size, it == found.end() ? "not measured" : it->second.c_str());
  }
  if (run.status != 0) std::printf("the two-thread rounds failed:\n%s\n", run.output.c_str());
  return run.status == 0 && found.size() == 2;
}

// From starting the game's binary to the line it logs once its first frame is on screen, the median of a
// few fresh starts (each on an empty data folder, software GL as above).
bool printLaunchToFirstFrame() {
  std::vector<double> ms;
  std::string lastOutput;
  for (int i = 0; i < kLaunches; ++i) {
    const std::filesystem::path data =
        std::filesystem::temp_directory_path() / ("washday-bench-launch-" + std::to_string(getpid()));
    std::filesystem::remove_all(data);
    std::optional<double> shown;
    const auto run = bench_support::runChild(
        testing_support::gameArgv({"--data-dir", data.string(), "--window", "1280x720", "--frames", "1", "--verbose"}),
        {}, {},
        [&shown](const std::string& line, double at) {
          if (!shown && line.find("first frame on screen") != std::string::npos) shown = at * 1e3;
        });
    std::filesystem::remove_all(data);
    lastOutput = run.output;
    if (run.status != 0 || !shown) break;
    ms.push_back(*shown);
  }
  if (ms.size() != static_cast<std::size_t>(kLaunches)) {
    std::printf("ms launch to first frame: not measured\n%s\n", lastOutput.c_str());
    return false;
  }
  std::sort(ms.begin(), ms.end());
  std::printf("launches to first frame (ms):");
  for (double m : ms) std::printf(" %.0f", m);
  std::printf("\nms launch to first frame: %.0f\n", ms[ms.size() / 2]);
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  const char* display = std::getenv("DISPLAY");
  if (!display || !*display) {
    if (!std::getenv(kUnderXvfb) && onPath("xvfb-run")) {
      setenv(kUnderXvfb, "1", 1);
      std::vector<char*> args{const_cast<char*>("xvfb-run"), const_cast<char*>("-a"), const_cast<char*>("-s"),
                              const_cast<char*>("-screen 0 1920x1080x24")};
      for (int i = 0; i < argc; ++i) args.push_back(argv[i]);
      args.push_back(nullptr);
      execvp("xvfb-run", args.data());
    }
    std::printf("desktop frame bench skipped: no X display and no xvfb-run (Debian package xvfb)\n");
    return 0;
  }
  // The figures are for a machine without a GPU: Mesa's rasteriser, held to 4 threads unless told.
  setenv("LIBGL_ALWAYS_SOFTWARE", "1", 1);
  setenv("LP_NUM_THREADS", "4", 0);

  const bool twoThreadCopy = std::getenv(kTwoThreadRounds) != nullptr;

  struct Case {
    int width, height;
    engine::QualityTier tier;
  };
  std::vector<Case> cases{Case{1280, 720, engine::QualityTier::Low}, Case{1920, 1080, engine::QualityTier::Low}};
  if (!twoThreadCopy) cases.push_back(Case{1280, 720, engine::QualityTier::High});
  // Rounds of every case in turn, each figure the best round's: other work on the machine only ever slows a
  // round down, and interleaving spreads a busy spell over all the cases instead of tilting one.
  for (int round = 0; round < kRounds; ++round) {
    for (const Case c : cases) {
      benchmark::RegisterBenchmark(("desktop/" + keyOf(c.width, c.height, c.tier) + "/frame").c_str(),
                                   [c](benchmark::State& s) { desktopFrame(s, c.width, c.height, c.tier); })
          ->Iterations(kMeasuredFrames)
          ->UseRealTime()
          ->Unit(benchmark::kMillisecond);
    }
  }
  benchmark::Initialize(&argc, argv);
  bench_support::RecordingReporter reporter([](const std::string& name, double seconds) {
    // "desktop/<size>/<tier>/frame/..."
    const std::size_t from = name.find('/') + 1;
    double& best = gFrameSeconds[name.substr(from, name.find("/frame") - from)];
    if (best <= 0.0 || seconds < best) best = seconds;
  });
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();

  std::printf("software GL on %s threads\n", std::getenv("LP_NUM_THREADS"));
  printFps("fps software 1280x720", keyOf(1280, 720, engine::QualityTier::Low));
  printFps("fps software 1920x1080", keyOf(1920, 1080, engine::QualityTier::Low));
  if (twoThreadCopy) return 0;
  printFps("fps high tier software 1280x720", keyOf(1280, 720, engine::QualityTier::High));
  bool ok = true;
  const auto low = gFrameSeconds.find(keyOf(1280, 720, engine::QualityTier::Low));
  const auto high = gFrameSeconds.find(keyOf(1280, 720, engine::QualityTier::High));
  if (low == gFrameSeconds.end() || high == gFrameSeconds.end() || high->second <= 0.0) {
    std::printf("ratio low/high tier frame time 1280x720: not measured\n");
    ok = false;
  } else {
    std::printf("ratio low/high tier frame time 1280x720: %.2f\n", low->second / high->second);
  }
  ok = printTwoThreadFps() && ok;
  for (const Case c : cases) {
    const auto p = bestPacing(keyOf(c.width, c.height, c.tier));
    if (!p) continue;
    std::printf("frame time %s p50 / p95 / p99 (ms, swap to swap, no cap): %.2f / %.2f / %.2f\n",
                keyOf(c.width, c.height, c.tier).c_str(), p->p50 * 1e3, p->p95 * 1e3, p->p99 * 1e3);
  }
  if (const auto p = bestPacing(keyOf(1280, 720, engine::QualityTier::Low))) {
    std::printf("ratio frame p99/p50 1280x720: %.2f\n", p->p99 / p->p50);
  } else {
    std::printf("ratio frame p99/p50 1280x720: not measured\n");
    ok = false;
  }
  ok = printLaunchToFirstFrame() && ok;
  return ok ? 0 : 1;
}
