/*
 * Owns the network core and builds ad objects that hold it weakly. An ad may therefore outlive the
 * network, and its load and show calls then do nothing. Initialisation is a timed callback on the
 * same core, so it completes only while pump is being called.
 */
#include "engine/services/ads/PrimaryAdNetwork.h"

#include <utility>

#include "engine/services/ads/BannerView.h"
#include "engine/services/ads/InterstitialAd.h"
#include "engine/services/ads/RewardedAd.h"

namespace engine {

namespace {
// Keeps the two networks' fill draws apart when they share a seed.
constexpr uint64_t kPrimarySalt = 0x5052494d41525931ull;
}  // namespace

PrimaryAdNetwork::PrimaryAdNetwork(AdNetworkSettings settings)
    : core_(std::make_shared<AdNetworkCore>(kPrimarySalt, settings)) {}

PrimaryAdNetwork::~PrimaryAdNetwork() = default;

void PrimaryAdNetwork::initialize(std::function<void()> onComplete) {
  // Held weakly because the callback may run after the network is destroyed; then neither the flag
  // nor onComplete is touched. The flag is set before onComplete, so the handler already sees
  // initialized() as true.
  std::weak_ptr<bool> flag = initialized_;
  core_->after(core_->settings().latencySeconds, [flag, onComplete = std::move(onComplete)] {
    auto initialized = flag.lock();
    if (!initialized) return;
    *initialized = true;
    if (onComplete) onComplete();
  });
}

std::shared_ptr<BannerView> PrimaryAdNetwork::createBanner(std::string adUnitId, AdSize size, AdPosition position) {
  return std::make_shared<BannerView>(core_, std::move(adUnitId), size, position);
}

std::shared_ptr<InterstitialAd> PrimaryAdNetwork::createInterstitial(std::string adUnitId) {
  return std::make_shared<InterstitialAd>(core_, std::move(adUnitId));
}

std::shared_ptr<RewardedAd> PrimaryAdNetwork::createRewarded(std::string adUnitId) {
  return std::make_shared<RewardedAd>(core_, std::move(adUnitId));
}

}  // namespace engine
