/*
 * Takes a run from command line to exit code; each stage needs the one before, and the first to
 * fail ends the run with its own code.
 */
#include "app/Run.h"

#include <cstdio>
#include <iostream>

#include "app/AppIdentity.h"
#include "app/OpenRun.h"
#include "app/Options.h"
#include "app/RunLoop.h"
#include "app/RunPlan.h"
#include "app/RunReport.h"
#include "game/scenes/GameRun.h"

namespace {

GameRunStart gameStart(const AppOptions& o) {
  GameRunStart start;
  start.settings.adsMode = o.ads;
  start.settings.dataDir = o.dataDir;
  start.settings.seed = o.seed;
  start.level = o.level;
  return start;
}

}  // namespace

int runApp(int argc, char** argv) {
  ParsedOptions parsed = parseOptions(argc, argv);
  if (parsed.exitCode) {
    std::fputs(parsed.message.c_str(), *parsed.exitCode == 0 ? stdout : stderr);
    return *parsed.exitCode;
  }
  installStopSignalHandlers();
  RunPlanning planning = planRun(parsed.options);
  if (!planning.plan) return planning.exitCode;
  RunPlan* plan = &*planning.plan;
  // Declared after planning, so destroyed first: the run is gone before the plan removes its demo
  // folder.
  RunOpening opening = openRun(*plan);
  if (!opening.run) return opening.exitCode;
  OpenRun& run = *opening.run;
  // Uses the plan's options, not the parsed ones: planRun may have pointed dataDir at a demo
  // folder.
  if (!startGameRun(*run.engine, run.content, gameStart(plan->options))) {
    std::cerr << "washday: the first scene could not be opened (see "
              << (plan->options.dataDir / app_identity::kLogFile).string() << ")\n";
    return 1;
  }
  // Reporting is passed in as a callback because in the browser runLoop does not return.
  return runLoop(run, *plan, [&](const RunOutcome& outcome) { return reportOutcome(run, *plan, outcome); });
}
