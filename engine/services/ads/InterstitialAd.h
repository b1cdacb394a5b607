/*
 * Fixes the format to Interstitial and leaves loading, showing and closing to FullScreenAd, whose
 * end step ignores whether the video was watched.
 */
#pragma once

#include <memory>
#include <string>
#include <utility>

#include "engine/services/ads/FullScreenAd.h"

namespace engine {

// A primary-network interstitial. Created by PrimaryAdNetwork::createInterstitial.
class InterstitialAd : public FullScreenAd {
 public:
  InterstitialAd(std::weak_ptr<AdNetworkCore> core, std::string adUnitId)
      : FullScreenAd(std::move(core), std::move(adUnitId), AdFormat::Interstitial) {}
};

}  // namespace engine
