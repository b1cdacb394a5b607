#pragma once

#include <cstdint>
#include <memory>

#include "engine/services/AppQuit.h"
#include "engine/services/PlatformInfo.h"
#include "engine/services/Random.h"
#include "engine/services/Reachability.h"
#include "engine/services/ReviewService.h"
#include "engine/services/ScreenSleep.h"
#include "engine/services/UrlOpener.h"
#include "engine/services/WallClock.h"
// The simulated kinds too: tests reach them through the struct's pointers.
#include "engine/services/RecordingUrlOpener.h"
#include "engine/services/SeededRandom.h"
#include "engine/services/SimulatedAppQuit.h"
#include "engine/services/SimulatedPlatformInfo.h"
#include "engine/services/SimulatedReachability.h"
#include "engine/services/SimulatedReviewService.h"
#include "engine/services/SimulatedScreenSleep.h"
#include "engine/services/SimulatedWallClock.h"
#include "engine/services/ads/PrimaryAdNetwork.h"
#include "engine/services/ads/SecondaryAdNetwork.h"
#include "engine/services/analytics/Analytics.h"
#include "engine/services/analytics/TrackingConsent.h"

namespace engine {

class Log;

// The platform services the game reaches through the engine. A plain struct: front ends fill in the
// real implementations they have and keep the simulated rest.
struct Services {
  std::unique_ptr<Random> random;
  std::unique_ptr<WallClock> wallClock;
  std::unique_ptr<UrlOpener> urlOpener;
  std::unique_ptr<Reachability> reachability;
  std::unique_ptr<AppQuit> quit;
  std::unique_ptr<ScreenSleep> screenSleep;
  std::unique_ptr<PlatformInfo> platform;
  std::unique_ptr<ReviewService> review;
  // The two ad networks (simulated in-process; installAdServices attaches them to an engine, the run
  // configures them), analytics and the iOS tracking-consent prompt. Made with every Services.
  std::unique_ptr<PrimaryAdNetwork> primaryAds = std::make_unique<PrimaryAdNetwork>();
  std::unique_ptr<SecondaryAdNetwork> secondaryAds = std::make_unique<SecondaryAdNetwork>();
  std::unique_ptr<Analytics> analytics = std::make_unique<Analytics>();
  std::unique_ptr<TrackingConsent> trackingConsent = std::make_unique<TrackingConsent>();

  // Every service simulated: seeded random, a simulated wall clock starting at the real time now,
  // a recording URL opener (messages to stderr), reachable network, review finishing after a tick.
  static Services simulated(uint64_t seed);
  // The same, with the URL opener logging to log.
  static Services simulated(uint64_t seed, Log& log);
};

}  // namespace engine
