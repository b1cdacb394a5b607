/*
 * Turns a finished run into console messages and one exit code. The code starts as the front
 * end's, goes by reference through reportBot when a bot played, and is settled last by the check
 * for unsaved progress, so the order of these steps matters.
 */
#include "app/RunReport.h"

#include <cstdio>
#include <iostream>
#include <string>

#include "engine/prefs/Prefs.h"

namespace {

void printSummary(const ConsoleTranscript& console, double simulatedSeconds, double wallSeconds) {
  // Without a coin count from the console the summary shows "?", which keeps it apart from a real
  // 0.
  const std::string coins = console.lastCoins() ? std::to_string(*console.lastCoins()) : "?";
  std::printf("done: %d level%s complete, %d failed, %s coins; simulated %.1f s in %.2f s of wall time\n",
              console.levelsComplete(), console.levelsComplete() == 1 ? "" : "s", console.levelsFailed(),
              coins.c_str(), simulatedSeconds, wallSeconds);
  // 600 simulated seconds in 2 s of wall time print 300. The caller has already made sure that
  // wallSeconds is above zero.
  std::printf("ratio simulated/real time: %.0f\n", simulatedSeconds / wallSeconds);
}

void reportBot(const Autoplay& bot, const OpenRun& run, const RunPlan& plan, const RunOutcome& outcome,
               int& exitCode) {
  if (bot.exitCode() != 0) {
    std::cout << "washday: the bot did not reach its goal: " << bot.reason() << "\n";
    exitCode = bot.exitCode();
  } else if (outcome.stoppedBySignal) {
    // Reached only when the bot has no failure code of its own, so a signal never hides the bot's
    // verdict.
    exitCode = 3;
    std::cout << "washday: stopped before the bot reached its goal\n";
  }
  if (plan.headless && outcome.wallSeconds > 0) {
    printSummary(*run.console, run.engine->time().unscaledTime(), outcome.wallSeconds);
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
