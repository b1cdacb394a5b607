#pragma once

#include <optional>

#include "app/DemoFolder.h"
#include "app/Options.h"
#include "game/content/GameContent.h"

// What the run is for, from the options: the options themselves (levels checked against the content),
// the content, and whether it runs headless and the bot plays (a desktop run without a display, or a
// build without the desktop, falls back to the bot's demo). A run the player does not play (the bot's,
// a headless one) without --data-dir plays in a fresh demo folder, removed with the plan.
struct RunPlan {
  AppOptions options;
  GameContent content;
  bool headless = false;
  bool autoplay = false;
  std::optional<DemoFolder> demo;
};

// A plan, or the exit code of why there is none (said on stderr): 2 options that cannot run together,
// bad content or a level outside it; 1 no folder for the demo.
struct RunPlanning {
  std::optional<RunPlan> plan;
  int exitCode = 0;
};

RunPlanning planRun(const AppOptions& options);
