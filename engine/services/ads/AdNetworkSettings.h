#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace engine {

// How the simulated ad networks behave. Filled from content, then adjusted by the --ads mode.
struct AdNetworkSettings {
  // Share of loads that fill, 0 to 1. Usually 1.
  float fillRate = 1.0f;
  // Every load fails (no fill).
  bool failAll = false;
  // Seconds of simulated time from a load request to its result. Usually 0.5.
  double latencySeconds = 0.5;
  // The network cannot reach its servers: loads fail with a network error.
  bool offline = false;
  // The player closes every video early (before it counts as watched).
  bool skip = false;
  // Real seconds a video plays before it counts as watched. Usually 5.
  double videoLengthSeconds = 5.0;
  // Seed of the fill draws: the same seed and the same requests give the same results.
  uint64_t seed = 1;
};

// Latency of the "slow" mode, seconds.
inline constexpr double kSlowAdLatencySeconds = 15.0;

// Applies a --ads mode to `base`: "fill" keeps it as it is, "fail" fails every load, "slow" makes loads
// take kSlowAdLatencySeconds, "offline" cuts the networks off, "skip" closes videos early. nullopt for
// any other mode.
std::optional<AdNetworkSettings> applyAdsMode(AdNetworkSettings base, std::string_view mode);

}  // namespace engine
