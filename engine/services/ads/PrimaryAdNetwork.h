#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/services/ads/AdNetworkCore.h"
#include "engine/services/ads/AdNetworkSettings.h"
#include "engine/services/ads/AdTypes.h"

namespace engine {

class BannerView;
class InterstitialAd;
class RewardedAd;

// The primary ad network, simulated in-process: separate banner, interstitial and rewarded ad objects,
// each created with an ad unit id, given callbacks and loaded with a request. Loads finish after the
// settings' latency (simulated time) and their callbacks reach the main thread through the engine's
// queue, posted by a worker thread. Main thread only.
class PrimaryAdNetwork {
 public:
  explicit PrimaryAdNetwork(AdNetworkSettings settings = {});
  ~PrimaryAdNetwork();

  // Replaces the settings (and restarts the seeded fill draws). Ad objects made earlier keep loading.
  void configure(const AdNetworkSettings& settings) { core_->configure(settings); }
  const AdNetworkSettings& settings() const { return core_->settings(); }
  // Connects the network to a running engine (installAdServices does it).
  void attach(AdNetworkHost host) { core_->attach(std::move(host)); }
  // Once a frame: delivers the results due by now.
  void pump() { core_->pump(); }

  // Starts the network; onComplete runs on the main thread after the latency. Ads may be loaded before.
  void initialize(std::function<void()> onComplete);
  bool initialized() const { return *initialized_; }

  std::shared_ptr<BannerView> createBanner(std::string adUnitId, AdSize size, AdPosition position);
  std::shared_ptr<InterstitialAd> createInterstitial(std::string adUnitId);
  std::shared_ptr<RewardedAd> createRewarded(std::string adUnitId);

  // Every load asked for, oldest first.
  const std::vector<AdLoadRecord>& loadHistory() const { return core_->loadHistory(); }
  AdNetworkCore& core() { return *core_; }

 private:
  std::shared_ptr<AdNetworkCore> core_;
  std::shared_ptr<bool> initialized_ = std::make_shared<bool>(false);
};

}  // namespace engine
