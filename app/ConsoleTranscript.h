#pragma once

#include <chrono>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/log/Transcript.h"

// What the console shows of a run's transcript. Verbose: a line for every screen, panel, press, coin
// change, grant, ad and progress reading. Otherwise only progress, at most one line per second of wall
// time per level. It also keeps the figures of the run's summary.
class ConsoleTranscript {
 public:
  using Clock = std::chrono::steady_clock;

  ConsoleTranscript(engine::Transcript& transcript, bool verbose);
  // The readable line of an entry, or empty for entries not worth a line.
  static std::string describe(const nlohmann::json& entry);

  // Whether a progress reading of `level` at `now` gets a line (quiet mode): a second after the level's
  // first reading, then a second after the last printed line.
  bool progressLineDue(int level, Clock::time_point now);

  int levelsComplete() const { return state_->levelsComplete; }
  int levelsFailed() const { return state_->levelsFailed; }
  std::optional<long long> lastCoins() const { return state_->lastCoins; }

 private:
  // Shared with the transcript's listener, which may outlive this object.
  struct State {
    bool verbose = false;
    std::map<int, Clock::time_point> nextProgress;
    int levelsComplete = 0;
    int levelsFailed = 0;
    std::optional<long long> lastCoins;
  };
  static void onEntry(State& state, const nlohmann::json& entry);
  static bool progressLineDue(State& state, int level, Clock::time_point now);

  std::shared_ptr<State> state_ = std::make_shared<State>();
};
