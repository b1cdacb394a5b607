#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/services/ads/AdLoad.h"
#include "engine/services/ads/AdTypes.h"

namespace engine {

class AdNetworkCore;

// A primary-network banner. Created by PrimaryAdNetwork::createBanner; it shows itself where it was
// placed once loaded. Callbacks run on the main thread; none runs after destroy().
class BannerView : public std::enable_shared_from_this<BannerView>, public AdLoad {
 public:
  BannerView(std::weak_ptr<AdNetworkCore> core, std::string adUnitId, AdSize size, AdPosition position);

  // The player tapped the banner and left the game for the ad, then came back.
  std::function<void()> onAdOpening;
  std::function<void()> onAdClosed;

  // Starts a load; one already under way makes this do nothing.
  void loadAd(const AdRequest& request);
  void show() { hidden_ = false; }
  void hide() { hidden_ = true; }
  // Takes the banner off screen for good and cancels a pending load.
  void destroy();
  // A tap on a loaded, visible banner: onAdOpening, then onAdClosed a frame later.
  void click();

  bool isLoaded() const { return loaded_; }
  // Loaded, not hidden, not destroyed.
  bool isVisible() const { return loaded_ && !hidden_ && !destroyed_; }
  const std::string& adUnitId() const { return adUnitId_; }
  AdSize size() const { return size_; }
  AdPosition position() const { return position_; }

 private:
  std::weak_ptr<AdNetworkCore> core_;
  std::string adUnitId_;
  AdSize size_;
  AdPosition position_;
  bool hidden_ = false;
};

}  // namespace engine
