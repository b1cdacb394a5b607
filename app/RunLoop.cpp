#include "app/RunLoop.h"

#include <atomic>
#include <chrono>
#include <csignal>
#include <optional>
#include <string>

#include "engine/core/Engine.h"
#include "engine/log/Log.h"

#ifdef WASHDAY_HAVE_DESKTOP
#include "desktop/DesktopApp.h"
#include "desktop/FrameLoop.h"
#endif

namespace {

// The signal that asked the run to stop, 0 while none has.
std::atomic<int> gStopSignal{0};

void onSignal(int signal) { gStopSignal = signal; }

}  // namespace

// Ctrl-C, a kill and a closed terminal each end the run the normal way (quit hooks, final save). Each
// handler is one-shot: a second Ctrl-C while the save hangs ends the process at once.
void installStopSignalHandlers() {
  struct sigaction action {};
  action.sa_handler = onSignal;
  action.sa_flags = SA_RESETHAND;
  sigemptyset(&action.sa_mask);
  for (int signal : {SIGINT, SIGTERM, SIGHUP}) sigaction(signal, &action, nullptr);
}

namespace {

std::unique_ptr<Autoplay> makeBot(engine::Engine& eng, const AppOptions& o) {
  AutoplayOptions botOptions;
  botOptions.level = o.level;
  botOptions.stopAfterLevel = o.stopAfterLevel;
  botOptions.maxSeconds = o.maxSeconds;
  botOptions.noFire = o.noFire;
  botOptions.revive = o.revive;
  return std::make_unique<Autoplay>(eng, botOptions);
}

}  // namespace

int runLoop(OpenRun& run, const RunPlan& plan, const std::function<int(const RunOutcome&)>& finish) {
  engine::Engine& eng = *run.engine;
  const AppOptions& o = plan.options;
  const std::unique_ptr<Autoplay> bot = plan.autoplay ? makeBot(eng, o) : nullptr;

  const auto wallStart = std::chrono::steady_clock::now();
  auto keepGoing = [&] {
    if (gStopSignal || eng.quitRequested()) return false;
    if (o.frames && eng.frameCount() >= static_cast<uint64_t>(*o.frames)) return false;
    if (bot && bot->finished()) return false;
    return true;
  };
  auto beforeFrame = [&] {
    if (bot) bot->update();
  };
  // Everything after the loop: the quit hooks and the final commit, then the caller's verdict.
  auto endRun = [&](int frontEndCode) {
    RunOutcome outcome;
    outcome.bot = bot.get();
    outcome.frontEndCode = frontEndCode;
    outcome.signal = gStopSignal;
    if (outcome.signal) run.log->info("stopped by signal " + std::to_string(outcome.signal));
    eng.shutdown();
    outcome.wallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
    return finish(outcome);
  };
  if (plan.headless) {
    while (keepGoing()) {
      beforeFrame();
      if (bot && bot->finished()) break;
      eng.step();
    }
    return endRun(0);
  }
#ifdef WASHDAY_HAVE_DESKTOP
  DesktopOptions desktop;
  desktop.screenshot = o.screenshot;
  desktop.frames = o.frames;
  desktop.stepsPerFrame = o.stepsPerFrame;
  if (o.window) {
    desktop.width = o.window->width;
    desktop.height = o.window->height;
  }
  desktop.quality = o.quality;
  desktop.dataDir = o.dataDir;
  std::optional<int> endCode;
  const int desktopCode = runDesktop(eng, desktop, keepGoing, beforeFrame, [&](int code) {
    endCode = endRun(code);
    desktop::endProgram(*endCode);
  });
  return endCode ? *endCode : endRun(desktopCode);
#else
  return endRun(0);
#endif
}
