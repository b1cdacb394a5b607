#pragma once

#include "app/OpenRun.h"
#include "app/RunLoop.h"
#include "app/RunPlan.h"

// Says how the run ended (progress that could not be saved, the bot's verdict, the speed of a headless
// autoplay) and returns the process exit code: 1 when progress could not be saved, else the front end's
// failure, else 3 when the bot did not reach its goal or a signal stopped it first, else 0.
int reportOutcome(const OpenRun& run, const RunPlan& plan, const RunOutcome& outcome);
