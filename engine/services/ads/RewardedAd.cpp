/*
 * Adds the reward step to the end of a full-screen video, then hands over to the base class's
 * closing step.
 */
#include "engine/services/ads/RewardedAd.h"

#include <utility>

#include "engine/services/ads/AdNetworkCore.h"

namespace engine {

RewardedAd::RewardedAd(std::weak_ptr<AdNetworkCore> core, std::string adUnitId)
    : FullScreenAd(std::move(core), std::move(adUnitId), AdFormat::Rewarded) {}

void RewardedAd::ended(AdNetworkCore& core, bool watched) {
  if (watched) {
    auto self = std::static_pointer_cast<RewardedAd>(shared_from_this());
    core.post([self] {
      if (self->onUserEarnedReward) self->onUserEarnedReward(self->reward);
    });
  }
  // Posted after the reward so that the game hears of the reward before onAdClosed.
  postClosed(core);
}

}  // namespace engine
