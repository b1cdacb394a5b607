/*
 * Gives the analytics service its clocks and log, and does nothing when the engine has no such
 * service.
 */
#include "engine/setup/AnalyticsSetup.h"

#include <chrono>

#include "engine/core/Engine.h"
#include "engine/services/analytics/Analytics.h"

namespace engine {

void attachAnalytics(Engine& engine) {
  Analytics* analytics = engine.services().analytics.get();
  if (!analytics) return;
  analytics->setClocks([&engine] { return engine.time().unscaledTime(); },
                       [&engine] {
                         // Looked up at each stamp, so a replaced wall clock takes effect at once.
                         const auto& wall = engine.services().wallClock;
                         return wall ? wall->now() : std::chrono::system_clock::now();
                       });
  analytics->setLog(&engine.log());
}

}  // namespace engine
