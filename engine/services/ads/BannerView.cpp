/*
 * Loads a banner through the shared AdLoad logic and simulates a tap on it, doing nothing once the
 * network is gone.
 */
#include "engine/services/ads/BannerView.h"

#include <utility>

#include "engine/services/ads/AdNetworkCore.h"

namespace engine {

BannerView::BannerView(std::weak_ptr<AdNetworkCore> core, std::string adUnitId, AdSize size, AdPosition position)
    : core_(std::move(core)), adUnitId_(std::move(adUnitId)), size_(size), position_(position) {}

void BannerView::loadAd(const AdRequest& /*request*/) { startLoad(core_, AdFormat::Banner, adUnitId_, weak_from_this()); }

void BannerView::destroy() { markDestroyed(); }

void BannerView::click() {
  auto core = core_.lock();
  if (!core || !isVisible()) return;
  if (onAdOpening) onAdOpening();
  // Held weakly so the queued close event does not keep a dropped banner alive. destroyed_ is
  // tested again when it runs, since onAdOpening may have destroyed the banner.
  std::weak_ptr<BannerView> weak = weak_from_this();
  core->post([weak] {
    if (auto self = weak.lock(); self && !self->destroyed_ && self->onAdClosed) self->onAdClosed();
  });
}

}  // namespace engine
