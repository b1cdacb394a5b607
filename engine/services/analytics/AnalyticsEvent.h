#pragma once

#include <cstdint>
#include <string>
#include <variant>
#include <vector>

#include "engine/services/WallClock.h"

namespace engine {

// Status of a progression event.
enum class ProgressionStatus { Start, Complete, Fail };

// A custom-event parameter value: a 32-bit integer or a text.
using AnalyticsValue = std::variant<int32_t, std::string>;

struct AnalyticsParameter {
  std::string name;
  AnalyticsValue value;
  bool operator==(const AnalyticsParameter&) const = default;
};

// One event as the sinks receive it.
struct AnalyticsEvent {
  enum class Kind { Progression, Custom };
  Kind kind = Kind::Custom;
  // Progression events only.
  ProgressionStatus status = ProgressionStatus::Start;
  // The progression name or the custom event's name.
  std::string name;
  // Custom events only, in the order given.
  std::vector<AnalyticsParameter> parameters;
  // Simulated seconds since the run started (unscaled).
  double simulatedTime = 0.0;
  // Wall clock when it was sent.
  WallTime wallTime{};
};

// "start", "complete" or "fail".
const char* progressionStatusName(ProgressionStatus status);

}  // namespace engine
