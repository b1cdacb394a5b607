/*
 * Advances the wall clock and the review service once per frame, in the Time phase, by the same
 * step.
 */
#include "engine/setup/ServiceTicker.h"

#include <chrono>

#include "engine/core/Engine.h"
#include "engine/services/ReviewService.h"
#include "engine/services/WallClock.h"

namespace engine {

void ServiceTicker::run(FramePhase phase, Engine& engine) {
  if (phase != FramePhase::Time) return;
  // Unscaled, so slowed or paused game time does not hold these services back.
  const double delta = engine.time().unscaledDeltaSeconds();
  Services& services = engine.services();
  if (services.wallClock) services.wallClock->advance(std::chrono::duration<double>(delta));
  if (services.review) services.review->tick(delta);
}

}  // namespace engine
