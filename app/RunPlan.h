#pragma once

#include <optional>

#include "app/Options.h"

// What the run is for, from the options: the options themselves, and whether it runs headless and the
// bot plays (a desktop run without a display, or a build without the desktop, falls back to both).
struct RunPlan {
  AppOptions options;
  bool headless = false;
  bool autoplay = false;
};

// The plan for these options, saying on the console when it falls back to the headless autoplay;
// nullopt (said on stderr) when the options cannot run together: exit code 2.
std::optional<RunPlan> planRun(const AppOptions& options);
