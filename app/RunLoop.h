#pragma once

#include <memory>

#include "app/OpenRun.h"
#include "app/RunPlan.h"
#include "game/bots/Autoplay.h"

// How the loop ended.
struct RunOutcome {
  // The bot of an autoplay run, for its verdict; null otherwise.
  std::unique_ptr<Autoplay> bot;
  // 0, or the desktop front end's code when the window could not run.
  int frontEndCode = 0;
  bool stoppedBySignal = false;
  double wallSeconds = 0.0;
};

// Runs the started game until the frame cap, the quit service, a signal, the window closing or the
// bot's end, headless or in the desktop window; then shuts the engine down (OnApplicationQuit and the
// final save).
RunOutcome runLoop(OpenRun& run, const RunPlan& plan);
