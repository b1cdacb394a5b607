// Whole desktop frames of the shipped game in a real window: level 0 with the player standing at a car
// and the jet on, stepped, drawn and presented exactly as the game's own loop does. Software GL (Mesa's
// rasteriser) at 1280x720 and 1920x1080 in the low tier (what software GL gets by default), and 1280x720
// in the high tier for the ratio between them. Needs an X display: without one it starts itself again
// under xvfb-run, and without that it says so and skips.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdio>
#include <ctime>
#include <cstdlib>
#include <map>
#include <memory>
#include <string>
#include <vector>


#include "desktop/DesktopSession.h"
#include "desktop/gl/Gl.h"
#include "support/JetOnLevel.h"
#include "support/RecordingReporter.h"

namespace {

// Frames drawn before measuring: the rasteriser compiles each shader variant on first use.
constexpr int kWarmUpFrames = 30;
constexpr int kMeasuredFrames = 120;
constexpr int kRounds = 3;
// Set in the copy started under xvfb-run, so it never starts a third.
const char* const kUnderXvfb = "WASHDAY_BENCH_UNDER_XVFB";

std::map<std::string, double> gFrameSeconds;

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
  auto frame = [&] {
    session.pollEvents();
    session.beginFrame();
    session.step(true);
    session.present();
    // Everything drawn is counted, not just handed to the driver.
    glFinish();
  };
  for (int i = 0; i < kWarmUpFrames; ++i) frame();
  const double cpuBefore = processCpuSeconds();
  for (auto _ : state) frame();
  // CPU time of every thread (the rasteriser's included) a frame: steadier than the frame time on a busy
  // machine, where the rasteriser's threads wait for a core.
  state.counters["cpu_ms_all_threads"] =
      (processCpuSeconds() - cpuBefore) * 1000.0 / static_cast<double>(state.iterations());
  state.counters["particles"] = static_cast<double>(liveStream(eng) ? liveStream(eng)->particleCount() : 0);
  if (!liveStream(eng)) state.SkipWithError("the jet went off during the measurement");
}

std::string keyOf(int width, int height, engine::QualityTier tier) {
  return std::to_string(width) + "x" + std::to_string(height) + "/" + engine::qualityName(tier);
}

void printFps(const std::string& label, const std::string& key) {
  const auto it = gFrameSeconds.find(key);
  if (it == gFrameSeconds.end() || it->second <= 0.0) std::printf("%s: not measured\n", label.c_str());
  else std::printf("%s: %.1f\n", label.c_str(), 1.0 / it->second);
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

  struct Case {
    int width, height;
    engine::QualityTier tier;
  };
  // Rounds of every case in turn, each figure the best round's: other work on the machine only ever slows a
  // round down, and interleaving spreads a busy spell over all the cases instead of tilting one.
  for (int round = 0; round < kRounds; ++round) {
    for (const Case c : {Case{1280, 720, engine::QualityTier::Low}, Case{1920, 1080, engine::QualityTier::Low},
                         Case{1280, 720, engine::QualityTier::High}}) {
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
  printFps("fps high tier software 1280x720", keyOf(1280, 720, engine::QualityTier::High));
  const auto low = gFrameSeconds.find(keyOf(1280, 720, engine::QualityTier::Low));
  const auto high = gFrameSeconds.find(keyOf(1280, 720, engine::QualityTier::High));
  if (low == gFrameSeconds.end() || high == gFrameSeconds.end() || high->second <= 0.0) {
    std::printf("ratio low/high tier frame time 1280x720: not measured\n");
    return 1;
  }
  std::printf("ratio low/high tier frame time 1280x720: %.2f\n", low->second / high->second);
  return 0;
}
