/*
 * Builds a Services with simulated implementations; both public overloads share one helper and
 * differ only in the log pointer they pass. The ad, analytics and consent members are not assigned
 * there, since their default initialisers have already created them.
 */
#include "engine/services/Services.h"

namespace engine {
namespace {

Services makeSimulated(uint64_t seed, Log* log) {
  Services services;
  services.random = std::make_unique<SeededRandom>(seed);
  // Starts at the real time, so equal seeds repeat the random numbers but not the dates.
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

// The opener keeps this pointer, so log must outlive it or be replaced through setLog().
Services Services::simulated(uint64_t seed, Log& log) { return makeSimulated(seed, &log); }

}  // namespace engine
