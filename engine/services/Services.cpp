/*
 * Builds the set of services a game runs with. The constructor makes the ad networks, analytics
 * and consent prompt, and makeSimulated fills the remaining pointers with simulated versions. Both
 * simulated overloads end there and differ only in the log they pass. Each service is owned
 * through its unique_ptr, so a front end replaces one by assigning another.
 */
#include "engine/services/Services.h"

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

Services::Services()
    : primaryAds(std::make_unique<PrimaryAdNetwork>()),
      secondaryAds(std::make_unique<SecondaryAdNetwork>()),
      analytics(std::make_unique<Analytics>()),
      trackingConsent(std::make_unique<TrackingConsent>()) {}

// Defaulted here because unique_ptr must see the complete service types to delete them, and the
// header only forward-declares them.
Services::~Services() = default;
Services::Services(Services&&) noexcept = default;
Services& Services::operator=(Services&&) noexcept = default;

namespace {

Services makeSimulated(uint64_t seed, Log* log) {
  Services services;
  services.random = std::make_unique<SeededRandom>(seed);
  // Real time is read once; after that the clock moves only through set or advance.
  services.wallClock = std::make_unique<SimulatedWallClock>(std::chrono::system_clock::now());
  services.urlOpener = std::make_unique<RecordingUrlOpener>(log);
  services.reachability = std::make_unique<SimulatedReachability>();
  services.quit = std::make_unique<SimulatedAppQuit>();
  services.screenSleep = std::make_unique<SimulatedScreenSleep>();
  services.platform = std::make_unique<SimulatedPlatformInfo>();
  services.review = std::make_unique<SimulatedReviewService>();
  return services;
}

}  // namespace

Services Services::simulated(uint64_t seed) { return makeSimulated(seed, nullptr); }

Services Services::simulated(uint64_t seed, Log& log) { return makeSimulated(seed, &log); }

}  // namespace engine
