/*
 * Turns transcript entries into console lines and keeps the run's tallies. The constructor
 * registers a listener that hands each entry to onEntry, which updates the shared State first and
 * then decides about printing, so the figures are right in quiet mode too. Progress entries go
 * through a per-level rate limit, while other events are printed in verbose mode when describe has
 * words for them.
 */
#include "app/ConsoleTranscript.h"

#include <cstdio>

namespace {

std::string str(const nlohmann::json& e, const char* key) {
  if (!e.contains(key)) return "?";
  const auto& v = e[key];
  return v.is_string() ? v.get<std::string>() : v.dump();
}

void printLine(const nlohmann::json& entry, const std::string& line) {
  char stamp[32];
  std::snprintf(stamp, sizeof stamp, "[%8.2f] ", entry.value("t", 0.0));
  // The line goes out in one write and is flushed at once, so a reader on a pipe sees it while the
  // run is still going.
  std::fputs((stamp + line + "\n").c_str(), stdout);
  std::fflush(stdout);
}

}  // namespace

ConsoleTranscript::ConsoleTranscript(engine::Transcript& transcript, bool verbose) {
  state_->verbose = verbose;
  // The lambda copies the shared pointer and does not capture this.
  transcript.addListener([state = state_](const nlohmann::json& entry) { onEntry(*state, entry); });
}

void ConsoleTranscript::onEntry(State& state, const nlohmann::json& entry) {
  const std::string event = entry.value("event", "");
  if (event == "level_complete") ++state.levelsComplete;
  if (event == "level_failed") ++state.levelsFailed;
  if (event == "coins" && entry.contains("total") && entry["total"].is_number()) {
    state.lastCoins = entry["total"].get<long long>();
  }
  if (event == "progress") {
    const int level = entry.value("level", -1);
    if (state.verbose || progressLineDue(state, level, Clock::now())) printLine(entry, describe(entry));
    return;
  }
  if (!state.verbose) return;
  if (const std::string line = describe(entry); !line.empty()) printLine(entry, line);
}

bool ConsoleTranscript::progressLineDue(int level, Clock::time_point now) { return progressLineDue(*state_, level, now); }

bool ConsoleTranscript::progressLineDue(State& state, int level, Clock::time_point now) {
  // A first reading at 10.0 s only sets the deadline to 11.0 and prints nothing. One at 10.4 is
  // dropped, and one at 11.3 prints and moves the deadline to 12.3, counted from the print.
  auto [it, first] = state.nextProgress.try_emplace(level, now + std::chrono::seconds(1));
  if (first || now < it->second) return false;
  it->second = now + std::chrono::seconds(1);
  return true;
}

std::string ConsoleTranscript::describe(const nlohmann::json& e) {
  const std::string event = e.value("event", "");
  if (event == "scene") return "screen: " + str(e, "name");
  if (event == "panel") return "panel: " + str(e, "name");
  if (event == "button") return "press: " + str(e, "name");
  if (event == "coins") return "coins: " + str(e, "total");
  if (event == "grant") return "grant: " + str(e, "type") + " +" + str(e, "amount");
  if (event == "level_complete") return "level " + str(e, "level") + " complete (event)";
  if (event == "level_failed") return "level " + str(e, "level") + " failed";
  if (event == "ad") return "ad: " + str(e, "kind") + " " + str(e, "result");
  if (event == "fire") return e.value("on", false) ? "spray on" : "spray off";
  if (event == "progress" && e.contains("value") && e["value"].is_number()) {
    char line[64];
    std::snprintf(line, sizeof line, "progress level %s: %.2f", str(e, "level").c_str(), e["value"].get<double>());
    return line;
  }
  return {};
}
