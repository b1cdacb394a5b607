#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/services/ads/FullScreenAd.h"

namespace engine {

// A primary-network rewarded ad. Created by PrimaryAdNetwork::createRewarded. A video watched to its
// end raises onUserEarnedReward before onAdClosed; one closed early raises only onAdClosed.
class RewardedAd : public FullScreenAd {
 public:
  RewardedAd(std::weak_ptr<AdNetworkCore> core, std::string adUnitId);

  std::function<void(const AdReward&)> onUserEarnedReward;
  // What the network reports as the reward: what the game set up for the ad unit.
  AdReward reward;

 protected:
  void ended(AdNetworkCore& core, bool watched) override;
};

}  // namespace engine
