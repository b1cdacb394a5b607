/*
 * Takes a loaded full-screen ad through one showing. show checks the state, asks the presenter to
 * put the video up and, once accepted, uses up the load and posts onAdOpening. The presenter's end
 * callback leads to ended, which posts the closing event; refusals go through failToShow instead.
 */
#include "engine/services/ads/FullScreenAd.h"

#include <utility>

#include "engine/services/ads/AdNetworkCore.h"
#include "engine/services/ads/AdPresenter.h"

namespace engine {

FullScreenAd::FullScreenAd(std::weak_ptr<AdNetworkCore> core, std::string adUnitId, AdFormat format)
    : core_(std::move(core)), adUnitId_(std::move(adUnitId)), format_(format) {}

void FullScreenAd::loadAd(const AdRequest& /*request*/) { startLoad(core_, format_, adUnitId_, weak_from_this()); }

void FullScreenAd::destroy() { markDestroyed(); }

void FullScreenAd::failToShow(AdNetworkCore& core, AdError error) {
  core.warn("ad network: " + adUnitId_ + " cannot be shown: " + error.message);
  // The strong reference keeps the ad alive until the event has run, even if the game drops it
  // first.
  auto self = shared_from_this();
  core.post([self, error = std::move(error)] {
    if (self->onAdFailedToShow) self->onAdFailedToShow(error);
  });
}

void FullScreenAd::show() {
  auto core = core_.lock();
  if (!core) return;
  // Needs its own test because markDestroyed leaves loaded_ as it was.
  if (destroyed_) return failToShow(*core, AdError{4, "the ad was destroyed"});
  if (!loaded_) return failToShow(*core, AdError{4, "the ad is not loaded"});
  AdPresenter* screen = core->presenter();
  if (!screen) return failToShow(*core, AdError{0, "no ad screen"});
  if (screen->showing()) return failToShow(*core, AdError{4, "another ad is on screen"});

  const bool rewarded = format_ == AdFormat::Rewarded;
  AdPresentation ad;
  ad.network = "primary";
  ad.kind = rewarded ? "rewarded" : "interstitial";
  ad.title = rewarded ? "Rewarded video" : "Advertisement";
  ad.lengthSeconds = core->settings().videoLengthSeconds;
  // The skipping player closes the video halfway, well before it counts as watched.
  if (core->settings().skip) ad.closeAfterSeconds = ad.lengthSeconds * 0.5;

  // The end callback owns the ad, so a dropped ad still gets its closing event. It holds the
  // network weakly: if that is gone by the end, nothing more is posted.
  auto self = shared_from_this();
  std::weak_ptr<AdNetworkCore> weakCore = core_;
  if (!screen->present(ad, [self, weakCore](bool watched) {
        if (auto c = weakCore.lock()) self->ended(*c, watched);
      })) {
    // present can still refuse after the showing() test. loaded_ is untouched here, so the ad can
    // be shown later without a new load.
    return failToShow(*core, AdError{4, "another ad is on screen"});
  }
  loaded_ = false;
  core->post([self] {
    if (self->onAdOpening) self->onAdOpening();
  });
}

// An early close makes no difference here; RewardedAd overrides this to use it.
void FullScreenAd::ended(AdNetworkCore& core, bool /*watched*/) { postClosed(core); }

void FullScreenAd::postClosed(AdNetworkCore& core) {
  auto self = shared_from_this();
  core.post([self] {
    if (self->onAdClosed) self->onAdClosed();
  });
}

}  // namespace engine
