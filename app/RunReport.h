#pragma once

#include "app/OpenRun.h"
#include "app/RunLoop.h"
#include "app/RunPlan.h"

// Says how the run ended (progress that could not be saved, the bot's verdict, the speed of a headless
// autoplay, the signal that stopped it) and returns the process exit code: 1 when progress could not be
// saved, else 128 + the signal (130 SIGINT, 143 SIGTERM, 129 SIGHUP), else 3 when the bot or a --level
// run did not reach its goal, else the front end's code (0 when it ran as asked).
int reportOutcome(const OpenRun& run, const RunPlan& plan, const RunOutcome& outcome);
