#pragma once

#include <functional>

#include "app/OpenRun.h"
#include "app/RunPlan.h"
#include "game/bots/Autoplay.h"

// How the loop ended.
struct RunOutcome {
  // The bot of an autoplay run, for its verdict; null otherwise.
  const Autoplay* bot = nullptr;
  // 0, or the desktop front end's code when the window could not run.
  int frontEndCode = 0;
  // SIGINT, SIGTERM or SIGHUP when one of them stopped the run; 0 otherwise.
  int signal = 0;
  double wallSeconds = 0.0;
};

// From here on SIGINT, SIGTERM and SIGHUP stop the run at its next frame instead of killing the process
// (one that arrives before the loop starts ends the run before its first frame).
void installStopSignalHandlers();

// Runs the started game until the frame cap, the quit service, a signal, the window closing or the
// bot's end, headless or in the desktop window; then shuts the engine down (OnApplicationQuit and the
// final save) and returns what finish(outcome) returns. In the browser the page's frames drive the
// loop: this does not return, and the program ends with finish's code on the last frame.
int runLoop(OpenRun& run, const RunPlan& plan, const std::function<int(const RunOutcome&)>& finish);
