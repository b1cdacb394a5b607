/*
 * Prepares the ad and analytics services of a run, then puts the two scripts that use them into a
 * scene. The service half turns the content's ad numbers and the mode into one settings value,
 * gives that same value to both networks and then attaches ads and analytics to the engine. The
 * scene half copies content into the new manager's public fields, with the static instance
 * references deciding whether anything is created.
 */
#include "game/ads/RunServices.h"

#include "engine/core/Engine.h"
#include "engine/log/Log.h"
#include "engine/services/Services.h"
#include "engine/services/SimulatedReachability.h"
#include "engine/services/ads/AdNetworkSettings.h"
#include "engine/services/ads/PrimaryAdNetwork.h"
#include "engine/services/ads/SecondaryAdNetwork.h"
#include "engine/services/analytics/Analytics.h"
#include "engine/services/analytics/JsonLinesAnalyticsSink.h"
#include "engine/setup/AdServices.h"
#include "engine/setup/AnalyticsSetup.h"
#include "game/ads/AdsManager.h"
#include "game/ads/StatsScript.h"

namespace {

// An empty result from applyAdsMode means the mode was not recognised. The content's own numbers
// then stand unmodified: a fill rate of 0.8 stays 0.8, with the same seed.
engine::AdNetworkSettings networkSettings(const AdsDef& ads, const std::string& mode, uint64_t seed,
                                          engine::Log& log) {
  engine::AdNetworkSettings base;
  base.fillRate = ads.fillRate;
  base.latencySeconds = ads.latency;
  base.videoLengthSeconds = ads.videoSeconds;
  base.seed = seed;
  if (auto adjusted = engine::applyAdsMode(base, mode)) return *adjusted;
  log.error("ads: unknown mode \"" + mode + "\"; using fill");
  return base;
}

}  // namespace

void setUpRunServices(engine::Engine& eng, const GameContent& content, const std::string& adsMode,
                      const std::filesystem::path& dataDir, uint64_t seed) {
  engine::Services& services = eng.services();
  const engine::AdNetworkSettings settings = networkSettings(content.ads, adsMode, seed, eng.log());
  if (services.primaryAds) services.primaryAds->configure(settings);
  if (services.secondaryAds) services.secondaryAds->configure(settings);
  if (settings.offline) {
    // Only the simulated reachability can be switched off; with any other implementation, or none,
    // the cast gives null and nothing changes here.
    if (auto* reach = dynamic_cast<engine::SimulatedReachability*>(services.reachability.get())) {
      reach->set(engine::NetworkReachability::NotReachable);
    }
  }
  engine::installAdServices(eng);
  engine::attachAnalytics(eng);
  // An empty dataDir adds no file sink. Only a sink that opened is announced.
  if (services.analytics && !dataDir.empty()) {
    auto& sink = services.analytics->addSink<engine::JsonLinesAnalyticsSink>(dataDir / "events.jsonl", &eng.log());
    if (sink.ok()) eng.log().info("analytics: events go to " + sink.path().string());
  }
}

namespace {

void buildAdsManager(engine::Scene& scene, const GameContent& content) {
  engine::GameObject& object = scene.createObject("AdsManager");
  auto& ads = object.addComponent<AdsManager>();
  const AdsDef& a = content.ads;
  ads.Primary_Banner_Android = a.Primary_Banner_Android;
  ads.Primary_Interstitial_Android = a.Primary_Interstitial_Android;
  ads.Primary_Rewarded_Android = a.Primary_Rewarded_Android;
  ads.Primary_Banner_iOS = a.Primary_Banner_iOS;
  ads.Primary_Interstitial_iOS = a.Primary_Interstitial_iOS;
  ads.Primary_Rewarded_iOS = a.Primary_Rewarded_iOS;
  ads.Secondary_ID_APP_Android = a.Secondary_ID_APP_Android;
  ads.Secondary_ID_APP_iOS = a.Secondary_ID_APP_iOS;
  ads.rewardedPlacementId = a.rewardedPlacementId;
  ads.bannerPlacementId = a.bannerPlacementId;
  ads.isTesting = a.isTesting;
  ads.count = a.count;
  ads.frequency = a.frequency;

  const LinksDef& l = content.links;
  ads.launch_AccountName = static_cast<launchingAccountName>(l.launch_AccountName);
  // Bounded by both sizes: five links in the content leave entries 5 to 7 empty, and a ninth link
  // is ignored.
  for (std::size_t i = 0; i < ads.moreAppsLinks.size() && i < l.moreAppsLinks.size(); ++i) {
    ads.moreAppsLinks[i] = l.moreAppsLinks[i];
  }
  ads.rateAppsLink = l.rateAppsLink;
  ads.fbLink = l.fbLink;
  ads.gPlusLink = l.gPlusLink;
}

}  // namespace

void buildAdsAndStats(engine::Scene& scene, const GameContent& content) {
  // The two checks are independent, so a living manager does not keep a missing reporter from
  // being created.
  if (!AdsManager::Instance) buildAdsManager(scene, content);
  if (!StatsScript::instance) scene.createObject("StatsScript").addComponent<StatsScript>();
}
