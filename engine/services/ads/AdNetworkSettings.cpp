/*
 * Maps a mode word onto a copy of the settings, changing at most one field and leaving the
 * caller's values as they were.
 */
#include "engine/services/ads/AdNetworkSettings.h"

#include <algorithm>

namespace engine {

std::optional<AdNetworkSettings> applyAdsMode(AdNetworkSettings base, std::string_view mode) {
  if (mode == "fill") return base;
  if (mode == "fail") {
    base.failAll = true;
    return base;
  }
  if (mode == "slow") {
    // Only ever lengthens the wait: 0.5 becomes 15, while 20 stays 20.
    base.latencySeconds = std::max(base.latencySeconds, kSlowAdLatencySeconds);
    return base;
  }
  if (mode == "offline") {
    base.offline = true;
    return base;
  }
  if (mode == "skip") {
    base.skip = true;
    return base;
  }
  return std::nullopt;
}

}  // namespace engine
