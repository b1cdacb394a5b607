#pragma once

#include <nlohmann/json.hpp>

#include "engine/log/Transcript.h"

// Prints the transcript as lines a person can read: screens, panels, presses, coins, grants, outcomes.
class ConsoleTranscript {
 public:
  ConsoleTranscript(engine::Transcript& transcript, bool enabled);
  // The readable line of an entry, or empty for entries not worth a line (progress is printed by the bot).
  static std::string describe(const nlohmann::json& entry);
};
