#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/services/ads/AdLoad.h"
#include "engine/services/ads/AdTypes.h"

namespace engine {

class AdNetworkCore;

// A primary-network ad that covers the screen (interstitial or rewarded): load it, ask isLoaded(),
// show() it once. Callbacks run on the main thread, show events from the frame after the call. destroy()
// cancels a pending load; a show already on screen runs to its end with its callbacks.
class FullScreenAd : public std::enable_shared_from_this<FullScreenAd>, public AdLoad {
 public:
  virtual ~FullScreenAd() = default;

  std::function<void()> onAdOpening;
  std::function<void(const AdError&)> onAdFailedToShow;
  std::function<void()> onAdClosed;

  // Starts a load; one already under way makes this do nothing.
  void loadAd(const AdRequest& request);
  // True once a load filled, until the ad is shown.
  bool isLoaded() const { return loaded_ && !destroyed_; }
  // Shows a loaded ad: onAdOpening, then when it ends onAdClosed. Not loaded, destroyed, or another ad
  // on screen: onAdFailedToShow.
  void show();
  void destroy();
  const std::string& adUnitId() const { return adUnitId_; }

 protected:
  FullScreenAd(std::weak_ptr<AdNetworkCore> core, std::string adUnitId, AdFormat format);
  // Posts what follows the end of the video (rewarded ads add the reward before onAdClosed).
  virtual void ended(AdNetworkCore& core, bool watched);
  void postClosed(AdNetworkCore& core);

 private:
  void failToShow(AdNetworkCore& core, AdError error);

  std::weak_ptr<AdNetworkCore> core_;
  std::string adUnitId_;
  AdFormat format_;
};

}  // namespace engine
