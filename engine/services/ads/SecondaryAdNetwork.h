#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/services/ads/AdNetworkCore.h"
#include "engine/services/ads/AdNetworkSettings.h"
#include "engine/services/ads/AdTypes.h"

namespace engine {

// The secondary ad network, simulated in-process: placement based. Initialised with an app id and a
// test-mode flag; once initialised it loads its default placement and the placements the app named,
// reloads each after it is shown and retries a failed load with a back-off (15 s doubling to 5 min).
// Results reach the main thread through the engine's queue, posted by a worker thread. Main thread only.
class SecondaryAdNetwork {
 public:
  // The placement isReady() and show() without a name use.
  static constexpr const char* kDefaultPlacement = "video";

  explicit SecondaryAdNetwork(AdNetworkSettings settings = {});
  ~SecondaryAdNetwork();

  void configure(const AdNetworkSettings& settings);
  const AdNetworkSettings& settings() const;
  // Connects the network to a running engine (installAdServices does it).
  void attach(AdNetworkHost host);
  // Once a frame: delivers the results due by now.
  void pump();

  // Starts the network; it reports initialised after the latency (never while cut off). A second call
  // is ignored with a warning.
  void initialize(std::string appId, bool testMode, std::vector<std::string> placements = {});
  bool isInitialized() const;
  // Whether the default placement has a video loaded.
  bool isReady() const { return isReady(kDefaultPlacement); }
  bool isReady(const std::string& placement) const;
  // Shows the default placement, with no result callback.
  void show();
  // Shows a placement; onResult(Finished | Skipped | Failed) runs on the main thread afterwards.
  // A placement that is not ready, or another ad on screen, gives Failed at the next frame.
  void show(const std::string& placement, std::function<void(ShowResult)> onResult);

  // Shows the banner of a placement (only once initialised).
  void showBanner(const std::string& placement);
  void setBannerPosition(AdPosition position);
  // Hides the banner; `destroy` also forgets its placement.
  void hideBanner(bool destroy = false);
  bool bannerVisible() const;
  const std::string& bannerPlacement() const;
  AdPosition bannerPosition() const;

  const std::string& appId() const;
  bool testMode() const;
  // Every placement load asked for, oldest first.
  const std::vector<AdLoadRecord>& loadHistory() const;
  AdNetworkCore& core();

 private:
  struct State;
  std::shared_ptr<State> state_;
};

}  // namespace engine
