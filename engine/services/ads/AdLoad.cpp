/*
 * Runs one load at a time for an ad: the in-flight flag goes up before the request reaches the
 * network core and comes down when the result arrives, just before the matching callback runs.
 */
#include "engine/services/ads/AdLoad.h"

#include <optional>

#include "engine/services/ads/AdNetworkCore.h"

namespace engine {

void AdLoad::startLoad(const std::weak_ptr<AdNetworkCore>& core, AdFormat format, const std::string& adUnitId,
                       std::weak_ptr<AdLoad> self) {
  auto network = core.lock();
  if (!network || destroyed_ || loading_) return;
  loading_ = true;
  network->load(format, adUnitId, [weak = std::move(self)](std::optional<AdError> error) {
    auto ad = weak.lock();
    if (!ad || ad->destroyed_) return;
    // Cleared before the callbacks so that a handler can start the next load from inside
    // onAdFailedToLoad.
    ad->loading_ = false;
    if (!error) {
      ad->loaded_ = true;
      if (ad->onAdLoaded) ad->onAdLoaded();
    } else if (ad->onAdFailedToLoad) {
      ad->onAdFailedToLoad(*error);
    }
  });
}

}  // namespace engine
