#pragma once

#include <cstdint>
#include <memory>

namespace engine {

class AppQuit;
class Analytics;
class Log;
class PlatformInfo;
class PrimaryAdNetwork;
class Random;
class Reachability;
class ReviewService;
class ScreenSleep;
class SecondaryAdNetwork;
class TrackingConsent;
class UrlOpener;
class WallClock;

// The platform services the game reaches through the engine. A plain struct: front ends fill in the
// real implementations they have and keep the simulated rest. It names the services only: a file that
// calls one includes that service's header.
struct Services {
  // Makes the ad networks, analytics and the consent prompt; the other services start empty.
  Services();
  ~Services();
  Services(Services&&) noexcept;
  Services& operator=(Services&&) noexcept;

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
  std::unique_ptr<PrimaryAdNetwork> primaryAds;
  std::unique_ptr<SecondaryAdNetwork> secondaryAds;
  std::unique_ptr<Analytics> analytics;
  std::unique_ptr<TrackingConsent> trackingConsent;

  // Every service simulated: seeded random, a simulated wall clock starting at the real time now,
  // a recording URL opener (messages to stderr), reachable network, review finishing after a tick.
  static Services simulated(uint64_t seed);
  // The same, with the URL opener logging to log.
  static Services simulated(uint64_t seed, Log& log);
};

}  // namespace engine
