#include "app/RunReport.h"

#include <cstdio>
#include <iostream>

#include "engine/prefs/Prefs.h"

namespace {

void reportBot(const Autoplay& bot, const OpenRun& run, const RunPlan& plan, const RunOutcome& outcome,
               int& exitCode) {
  if (bot.exitCode() != 0) {
    std::cout << "washday: the bot did not reach its goal: " << bot.reason() << "\n";
    exitCode = bot.exitCode();
  } else if (outcome.stoppedBySignal) {
    exitCode = 3;
    std::cout << "washday: stopped before the bot reached its goal\n";
  }
  if (plan.headless && outcome.wallSeconds > 0) {
    const double simulated = run.engine->time().unscaledTime();
    std::printf("simulated %.1f s in %.2f s of wall time\n", simulated, outcome.wallSeconds);
    std::printf("ratio simulated/real time: %.0f\n", simulated / outcome.wallSeconds);
  }
}

}  // namespace

int reportOutcome(const OpenRun& run, const RunPlan& plan, const RunOutcome& outcome) {
  engine::Prefs& prefs = run.engine->prefs();
  // Changes still held in memory after the last try at quit are lost with this process.
  if (prefs.unsaved()) {
    std::cerr << "washday: progress not saved: " << prefs.saveFailure() << "; this run's changes could not be written to "
              << plan.options.dataDir.string() << "\n";
  }
  int exitCode = outcome.frontEndCode;
  if (outcome.bot) reportBot(*outcome.bot, run, plan, outcome, exitCode);
  // The data folder could not be used: that outranks how the bot did.
  if (prefs.unsaved()) exitCode = 1;
  return exitCode;
}
