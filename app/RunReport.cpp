#include "app/RunReport.h"

#include <csignal>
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

// The bot's verdict: 3 when it did not reach its goal.
int botCode(const Autoplay& bot) {
  if (bot.exitCode() == 0) return 0;
  std::cout << "washday: the bot did not reach its goal: " << bot.reason() << "\n";
  return 3;
}

const char* signalName(int signal) {
  switch (signal) {
    case SIGINT: return "Ctrl-C (SIGINT)";
    case SIGTERM: return "SIGTERM";
    case SIGHUP: return "SIGHUP (the terminal closed)";
    default: return "a signal";
  }
}

}  // namespace

int reportOutcome(const OpenRun& run, const RunPlan& plan, const RunOutcome& outcome) {
  engine::Prefs& prefs = run.engine->prefs();
  const ConsoleTranscript& console = *run.console;
  int exitCode = outcome.frontEndCode;
  if (outcome.bot) {
    if (!outcome.signal) {
      if (const int code = botCode(*outcome.bot); code != 0) exitCode = code;
    }
    if (plan.headless && outcome.wallSeconds > 0) {
      printSummary(console, run.engine->time().unscaledTime(), outcome.wallSeconds);
    }
  }
  // A --level run is asked for that level: one that ended on the failed panel did not get there.
  if (exitCode == 0 && plan.options.level && console.levelsFailed() > 0 && console.levelsComplete() == 0) {
    exitCode = 3;
  }
  // Changes still held in memory after the last try at quit are lost with this process; that
  // outranks everything else. A folder unusable from the start was said so then, once.
  if (prefs.unsaved()) {
    if (!run.dataFolderSaidUnusable) {
      std::cerr << "washday: progress not saved: " << prefs.saveFailure()
                << "; this run's changes could not be written to " << plan.options.dataDir.string() << "\n";
    }
    return 1;
  }
  if (outcome.signal) {
    std::cerr << "washday: stopped by " << signalName(outcome.signal) << "; progress saved\n";
    return 128 + outcome.signal;
  }
  return exitCode;
}
