#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/services/ads/AdTypes.h"

namespace engine {

class AdNetworkCore;

// The load state every primary-network ad shares: one load at a time, its result delivered on the main
// thread, and nothing delivered once the ad was destroyed.
class AdLoad {
 public:
  std::function<void()> onAdLoaded;
  std::function<void(const AdError&)> onAdFailedToLoad;

  bool destroyed() const { return destroyed_; }

 protected:
  // Asks the network for an ad of this format; `self` is the ad (held weakly, so a dropped ad hears
  // nothing). A load already under way, a destroyed ad or a gone network makes this do nothing.
  void startLoad(const std::weak_ptr<AdNetworkCore>& core, AdFormat format, const std::string& adUnitId,
                 std::weak_ptr<AdLoad> self);
  // Cancels a pending load for good.
  void markDestroyed() {
    destroyed_ = true;
    loading_ = false;
  }

  bool loading_ = false;
  bool loaded_ = false;
  bool destroyed_ = false;
};

}  // namespace engine
