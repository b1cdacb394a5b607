#pragma once

#include <functional>
#include <string>

#include "engine/services/Reachability.h"
#include "engine/services/Services.h"
#include "engine/services/SimulatedReachability.h"
#include "engine/services/ads/AdNetworkSettings.h"
#include "engine/services/ads/AdTypes.h"
#include "engine/services/ads/PrimaryAdNetwork.h"
#include "engine/services/analytics/Analytics.h"
#include "engine/services/analytics/MemoryAnalyticsSink.h"
#include "engine/setup/AdScreen.h"
#include "game/ads/AdsManager.h"
#include "game/ads/RunServices.h"
#include "game/ads/StatsScript.h"
#include "game/content/GameContent.h"
#include "tests/support/SceneTest.h"

// A run with the ad manager and analytics reporter built as the boot scene builds them, quick
// simulated networks (0.5 s loads, 2 s videos, 3 s pacing) and a memory analytics sink.
class AdsRig : public testing_support::SceneTest {
 protected:
  AdsRig() {
    AdsManager::rewardedCompleted.clear();
    AdsManager::rewardedNotCompleted.clear();
    content.ads.frequency = 3.0f;
    content.ads.latency = 0.5f;
    content.ads.videoSeconds = 2.0f;
  }
  ~AdsRig() override {
    AdsManager::rewardedCompleted.clear();
    AdsManager::rewardedNotCompleted.clear();
  }

  // Seconds until both networks have their first ads: the secondary one initialises (one latency) before
  // it loads its placements (another), each delivered a frame late.
  static constexpr double kSettleSeconds = 1.5;

  // Opens a scene holding the run services, lets `tune` adjust them before the first frame, then steps
  // `settle` seconds so the first ads have loaded.
  AdsManager& start(const std::string& mode = "fill", double settle = kSettleSeconds,
                    const std::function<void()>& tune = {}) {
    setUpRunServices(engine(), content, mode, {}, 7);
    open([&](engine::Scene& s) { buildAdsAndStats(s, content); });
    memory = &services().analytics->addSink<engine::MemoryAnalyticsSink>();
    if (tune) tune();
    stepSeconds(settle);
    return *AdsManager::Instance;
  }
  // The content's network settings under a --ads mode.
  engine::AdNetworkSettings settingsFor(const std::string& mode) {
    engine::AdNetworkSettings s;
    s.latencySeconds = content.ads.latency;
    s.videoLengthSeconds = content.ads.videoSeconds;
    s.seed = 7;
    return *engine::applyAdsMode(s, mode);
  }

  engine::Services& services() { return engine().services(); }
  void setOnline(bool online) {
    dynamic_cast<engine::SimulatedReachability&>(*services().reachability)
        .set(online ? engine::NetworkReachability::ReachableViaLocalAreaNetwork
                    : engine::NetworkReachability::NotReachable);
  }
  // Primary-network loads of this format asked for so far.
  int loads(engine::AdFormat format) {
    int n = 0;
    for (const auto& r : services().primaryAds->loadHistory()) n += r.format == format ? 1 : 0;
    return n;
  }
  engine::AdScreen& screen() { return *engine().system<engine::AdScreen>(); }

  GameContent content;
  engine::MemoryAnalyticsSink* memory = nullptr;
};
