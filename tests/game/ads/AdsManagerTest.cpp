/*
 * Runs the ad manager against two simulated networks and checks which ads it asks for, shows and
 * reports. A test calls start(), which can adjust the services before the first frame, then
 * triggers ads and steps simulated time. Results are read from the primary network's load history,
 * the transcript's "ad" entries, the ad screen and the static rewarded events. Loads take 0.5 s,
 * videos 2 s and the interstitial wait is 3 s, so the step lengths are picked around those values.
 * Tests that call start() in a loop end each pass with restart().
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/services/PlatformInfo.h"
#include "engine/services/ScreenSleep.h"
#include "engine/services/SimulatedPlatformInfo.h"
#include "engine/services/ads/BannerView.h"
#include "engine/services/ads/PrimaryAdNetwork.h"
#include "engine/services/ads/SecondaryAdNetwork.h"
#include "tests/game/ads/AdsRig.h"

namespace {

using engine::AdFormat;

class AdsManagerTest : public AdsRig {};

// The wait between interstitials is 3 s of scaled time: 310 s at scale 0.01 is 3.1 s and lets the
// second attempt through, while 100 s at the same scale is only 1 s and does not.
TEST_F(AdsManagerTest, InterstitialAttemptsArePacedByGameTime) {
  struct Case {
    const char* name;
    float timeScale;
    double waitSeconds;
    bool secondGetsThrough;
  };
  const Case cases[] = {
      {"1 s later", 1.0f, 1.0, false},
      {"after the interval", 1.0f, 3.1, true},
      {"3.1 s on the failed panel (0.01)", 0.01f, 3.1, false},
      {"100 s at 0.01 is 1 s of game time", 0.01f, 100.0, false},
      {"310 s at 0.01", 0.01f, 310.0, true},
      {"paused for 100 s", 0.0f, 100.0, false},
  };
  AdsManager& ads = start();
  for (const auto& c : cases) {
    // A zero count lets the first attempt through whatever the last case left behind, and scale 1
    // undoes that case's slow or paused clock.
    ads.count = 0.0f;
    engine().time().setTimeScale(1.0f);
    const int before = loads(AdFormat::Interstitial);
    ads.ShowInterstitialAd();
    // An attempt that gets through makes the manager ask the primary network for one more
    // interstitial, so the load count tells whether an attempt was let through or held back.
    EXPECT_EQ(loads(AdFormat::Interstitial), before + 1) << c.name;
    engine().time().setTimeScale(c.timeScale);
    stepSeconds(c.waitSeconds);
    ads.ShowInterstitialAd();
    EXPECT_EQ(loads(AdFormat::Interstitial), before + (c.secondGetsThrough ? 2 : 1)) << c.name;
    stepSeconds(2.5);
  }
}

TEST_F(AdsManagerTest, InterstitialComesFromThePrimaryNetworkThenTheSecondary) {
  struct Case {
    const char* name;
    const char* primaryMode;
    const char* secondaryMode;
    const char* network;
  };
  const Case cases[] = {
      {"both can serve", "fill", "fill", "primary"},
      {"primary empty", "fail", "fill", "secondary"},
      {"neither", "fail", "fail", nullptr},
  };
  for (const auto& c : cases) {
    // start() takes a single mode, so tune gives each network its own settings here, before the
    // first frame and so before the first loads.
    AdsManager& ads = start("fill", kSettleSeconds, [&] {
      services().primaryAds->configure(settingsFor(c.primaryMode));
      services().secondaryAds->configure(settingsFor(c.secondaryMode));
    });
    engine().transcript().clear();
    ads.ShowInterstitialAd();
    EXPECT_EQ(screen().showing(), c.network != nullptr) << c.name;
    // The result is read once the ad has ended; 2.5 s leaves half a second over the 2 s video
    // length.
    stepSeconds(2.5);
    const auto entries = engine().transcript().entries("ad");
    // An attempt that finds no ad still writes one entry, with the result "unavailable".
    ASSERT_EQ(entries.size(), 1u) << c.name;
    EXPECT_EQ(entries[0]["kind"], "interstitial") << c.name;
    if (c.network) {
      EXPECT_EQ(entries[0]["network"], c.network) << c.name;
      EXPECT_EQ(entries[0]["result"], "finished") << c.name;
    } else {
      EXPECT_EQ(entries[0]["result"], "unavailable") << c.name;
    }
    restart();
  }
}

// The 3 s wait runs from the attempt itself, not from an ad being shown: 1.0 s after it a request
// is held back, and at 1.0 + 2.1 = 3.1 s one gets through.
TEST_F(AdsManagerTest, AnOfflineAttemptShowsNothingAndStillStartsTheWait) {
  AdsManager& ads = start();
  const int before = loads(AdFormat::Interstitial);
  setOnline(false);
  ads.ShowInterstitialAd();
  EXPECT_FALSE(screen().showing());
  EXPECT_EQ(loads(AdFormat::Interstitial), before);
  setOnline(true);
  stepSeconds(1.0);
  ads.ShowInterstitialAd();
  // The device is online again here, so the wait alone holds this attempt back.
  EXPECT_EQ(loads(AdFormat::Interstitial), before);
  stepSeconds(2.1);
  ads.ShowInterstitialAd();
  EXPECT_EQ(loads(AdFormat::Interstitial), before + 1);
  EXPECT_TRUE(screen().showing());
}

// The secondary network is tried first, and the primary serves when it has nothing. A video
// watched to the end raises rewardedCompleted once, a skipped one raises rewardedNotCompleted
// once, and a request that shows nothing raises neither and returns false.
TEST_F(AdsManagerTest, ARewardedVideoRaisesExactlyOneOutcome) {
  struct Case {
    const char* name;
    const char* primaryMode;
    const char* secondaryMode;
    bool offlineAtRequest;
    bool offlineDuringVideo;
    const char* network;  // nullptr: nothing shown
    bool earns;
    // Whether the "AdManager: Secondary" event is expected. It goes with a watched secondary
    // video, but custom events are dropped offline, so losing the connection mid-video loses the
    // event and keeps the reward.
    bool secondaryEvent;
  };
  const Case cases[] = {
      {"secondary watched", "fill", "fill", false, false, "secondary", true, true},
      {"secondary skipped", "fill", "skip", false, false, "secondary", false, false},
      {"secondary watched as the connection drops", "fill", "fill", false, true, "secondary", true, false},
      {"primary watched", "fill", "fail", false, false, "primary", true, false},
      {"primary skipped", "skip", "fail", false, false, "primary", false, false},
      {"nothing loaded", "fail", "fail", false, false, nullptr, false, false},
      {"offline", "fill", "fill", true, false, nullptr, false, false},
  };
  for (const auto& c : cases) {
    AdsManager& ads = start("fill", kSettleSeconds, [&] {
      services().primaryAds->configure(settingsFor(c.primaryMode));
      services().secondaryAds->configure(settingsFor(c.secondaryMode));
    });
    int completed = 0;
    int notCompleted = 0;
    AdsManager::rewardedCompleted.subscribe(nullptr, "count", [&] { ++completed; });
    AdsManager::rewardedNotCompleted.subscribe(nullptr, "count", [&] { ++notCompleted; });
    engine().transcript().clear();
    if (c.offlineAtRequest) setOnline(false);
    const int rewardedLoads = loads(AdFormat::Rewarded);

    EXPECT_EQ(ads.ShowRewardedVideoAd(), c.network != nullptr) << c.name;
    if (c.network && std::string(c.network) == "primary") {
      // The next rewarded ad is on its way before this video has ended.
      EXPECT_EQ(loads(AdFormat::Rewarded), rewardedLoads + 1) << c.name;
    }
    if (c.offlineDuringVideo) {
      // One second is halfway through the 2 s video, so the connection goes while it is still
      // playing.
      stepSeconds(1.0);
      setOnline(false);
    }
    stepSeconds(3.0);

    EXPECT_EQ(completed, c.earns ? 1 : 0) << c.name;
    // Groups as (network && !earns) ? 1 : 0, so a skipped video expects 1 and a request that
    // showed nothing expects 0.
    EXPECT_EQ(notCompleted, c.network && !c.earns ? 1 : 0) << c.name;
    // With its outcome out, the video no longer holds the back key or the next video back.
    EXPECT_FALSE(ads.adCoversGame()) << c.name;
    int secondaryEvents = 0;
    for (const auto& e : memory->custom()) {
      if (e.name != "AdManager: Secondary") continue;
      ++secondaryEvents;
      EXPECT_EQ(e.parameters, (std::vector<engine::AnalyticsParameter>{{"Rewareded Event ", std::string("Completed")}}));
    }
    EXPECT_EQ(secondaryEvents, c.secondaryEvent ? 1 : 0) << c.name;
    const auto entries = engine().transcript().entries("ad");
    ASSERT_EQ(entries.size(), 1u) << c.name;
    EXPECT_EQ(entries[0]["result"], c.network ? (c.earns ? "finished" : "skipped") : "unavailable") << c.name;
    if (c.network) {
      EXPECT_EQ(entries[0]["network"], c.network) << c.name;
    }
    // The events are static and the lambdas refer to this pass's counters, so the subscriptions
    // must go before the counters do.
    AdsManager::rewardedCompleted.clear();
    AdsManager::rewardedNotCompleted.clear();
    restart();
  }
}

TEST_F(AdsManagerTest, SubscribersRunInSubscriptionOrderOncePerSubscription) {
  AdsManager& ads = start();
  std::vector<std::string> calls;
  AdsManager::rewardedCompleted.subscribe(nullptr, "replay", [&] { calls.push_back("replay"); });
  AdsManager::rewardedCompleted.subscribe(nullptr, "grant", [&] { calls.push_back("grant"); });
  AdsManager::rewardedCompleted.subscribe(nullptr, "replay", [&] { calls.push_back("replay again"); });
  ASSERT_TRUE(ads.ShowRewardedVideoAd());
  stepSeconds(3.0);
  EXPECT_EQ(calls, (std::vector<std::string>{"replay", "grant", "replay again"}));

  calls.clear();
  // Two subscriptions carry this name, yet one call removes just one of them, the later: "replay
  // again" is gone afterwards and the first still runs.
  AdsManager::rewardedCompleted.unsubscribe(nullptr, "replay");
  ASSERT_TRUE(ads.ShowRewardedVideoAd());
  stepSeconds(3.0);
  EXPECT_EQ(calls, (std::vector<std::string>{"replay", "grant"}));
}

// Catches the short reload after a first secondary video, when isReady() is true but
// isReady(rewardedPlacementId) is false, and expects the manager to fall back to the primary
// network.
TEST_F(AdsManagerTest, ASecondaryVideoNeedsItsOwnPlacementReadyNotTheDefaultOne) {
  AdsManager& ads = start();
  int completed = 0;
  AdsManager::rewardedCompleted.subscribe(nullptr, "count", [&] { ++completed; });
  ASSERT_TRUE(ads.ShowRewardedVideoAd());
  while (screen().showing()) step();
  // Its result arrives a frame after the screen closed.
  step();
  ASSERT_EQ(completed, 1);
  // The rewarded placement is reloading now; only the default one is ready.
  ASSERT_TRUE(services().secondaryAds->isReady());
  // Holds only during the 0.5 s reload, which is why the loop above steps single frames; a longer
  // wait would let the placement fill again.
  ASSERT_FALSE(services().secondaryAds->isReady(ads.rewardedPlacementId));
  engine().transcript().clear();
  ASSERT_TRUE(ads.ShowRewardedVideoAd());
  stepSeconds(3.0);
  const auto entries = engine().transcript().entries("ad");
  ASSERT_EQ(entries.size(), 1u);
  EXPECT_EQ(entries[0]["network"], "primary");
  EXPECT_EQ(completed, 2);
}

TEST_F(AdsManagerTest, ARewardedRequestWhileAnAdIsOnScreenShowsNothing) {
  // Both kinds of ad must block the request: a rewarded video on the first pass, an interstitial
  // on the second.
  for (const bool interstitialFirst : {false, true}) {
    AdsManager& ads = start();
    int completed = 0;
    int notCompleted = 0;
    AdsManager::rewardedCompleted.subscribe(nullptr, "count", [&] { ++completed; });
    AdsManager::rewardedNotCompleted.subscribe(nullptr, "count", [&] { ++notCompleted; });
    if (interstitialFirst) {
      ads.ShowInterstitialAd();
    } else {
      ASSERT_TRUE(ads.ShowRewardedVideoAd());
    }
    ASSERT_TRUE(screen().showing());
    EXPECT_FALSE(ads.ShowRewardedVideoAd()) << interstitialFirst;
    stepSeconds(3.0);
    EXPECT_FALSE(screen().showing());
    // Only the ad that was on screen has an outcome; the refused request none.
    EXPECT_EQ(completed, interstitialFirst ? 0 : 1) << interstitialFirst;
    EXPECT_EQ(notCompleted, 0) << interstitialFirst;
    // Once the screen is clear the next request gets its video.
    EXPECT_TRUE(ads.ShowRewardedVideoAd()) << interstitialFirst;
    // The request just accepted has a video running; with the subscribers cleared, its outcome
    // can't reach counters that are about to go out of scope.
    AdsManager::rewardedCompleted.clear();
    AdsManager::rewardedNotCompleted.clear();
    restart();
  }
}

// Each gap is the 0.5 s a load takes to fail plus the back-off, which doubles from 15 s to 240 s
// and then stops at 300 s, where doubling would give 480.
TEST_F(AdsManagerTest, FailedBannerAndRewardedLoadsBackOffAndSuccessResets) {
  start("fail", 0.0);
  // The six gaps add up to 768 s and a seventh would end near 1068.5 s, so 800 s holds exactly
  // seven requests per format.
  stepSeconds(800.0);
  const double gaps[] = {15.5, 30.5, 60.5, 120.5, 240.5, 300.5};
  for (AdFormat format : {AdFormat::Banner, AdFormat::Rewarded}) {
    std::vector<double> times;
    for (const auto& r : services().primaryAds->loadHistory()) {
      // The history mixes formats that retry side by side, so gaps only make sense within one
      // format.
      if (r.format == format) times.push_back(r.requestedAt);
    }
    ASSERT_EQ(times.size(), std::size(gaps) + 1) << engine::adFormatName(format);
    for (std::size_t i = 0; i < std::size(gaps); ++i) {
      // Delivery and the retry wait each round up to whole frames.
      EXPECT_GE(times[i + 1] - times[i], gaps[i]) << engine::adFormatName(format) << " retry " << i + 1;
      EXPECT_LE(times[i + 1] - times[i], gaps[i] + 4 * dt()) << engine::adFormatName(format) << " retry " << i + 1;
    }
  }

  // The next retry fills; a later failure starts again at 15 s.
  services().primaryAds->configure(settingsFor("fill"));
  // The pending retry is due about 268 s from now and its load takes 0.5 s, so 301 s covers both.
  stepSeconds(301.0);
  ASSERT_TRUE(AdsManager::Instance->bannerView->isLoaded());
  services().primaryAds->configure(settingsFor("fail"));
  AdsManager::Instance->ShowBanner();
  // Taken after ShowBanner, so a later increase can only come from a retry.
  const std::size_t requested = services().primaryAds->loadHistory().size();
  // 15.0 s falls short of the 0.5 s failure plus the 15 s back-off, and the 16.1 s reached below
  // passes it. Without the reset the retry would still be minutes away.
  stepSeconds(15.0);
  EXPECT_EQ(services().primaryAds->loadHistory().size(), requested);
  stepSeconds(1.1);
  ASSERT_EQ(services().primaryAds->loadHistory().size(), requested + 1);
  EXPECT_EQ(services().primaryAds->loadHistory().back().format, AdFormat::Banner);
}

TEST_F(AdsManagerTest, ARetryFallingDueOfflineWaitsForTheConnection) {
  AdsManager& ads = start("fail", 0.0);
  // The first load fails after 0.5 s, which puts its retry at about 15.5 s, well inside the 60 s
  // offline.
  stepSeconds(1.0);
  auto bannerLoads = [&] {
    std::size_t n = 0;
    for (const auto& r : services().primaryAds->loadHistory()) n += r.format == AdFormat::Banner;
    return n;
  };
  const std::size_t before = bannerLoads();
  ASSERT_GE(before, 1u);
  // Offline across the first retry's due time: nothing is asked for.
  setOnline(false);
  stepSeconds(60.0);
  EXPECT_EQ(bannerLoads(), before);
  // Back online, the banner is asked for again within the longest back-off, and loads.
  services().primaryAds->configure(settingsFor("fill"));
  setOnline(true);
  stepSeconds(301.0);
  EXPECT_GT(bannerLoads(), before);
  ASSERT_TRUE(ads.bannerView);
  EXPECT_TRUE(ads.bannerView->isLoaded());
}

TEST_F(AdsManagerTest, ARunThatStartsOfflineStartsNoNetwork) {
  struct Case {
    const char* name;
    const char* mode;
    // The mode "offline" cuts the device off by itself; the other case cuts it by hand.
    bool cutByHand;
  };
  const Case cases[] = {{"--ads offline", "offline", false}, {"device offline", "fill", true}};
  for (const auto& c : cases) {
    AdsManager& ads = start(c.mode, 2.0, [&] {
      if (c.cutByHand) setOnline(false);
    });
    EXPECT_TRUE(services().primaryAds->loadHistory().empty()) << c.name;
    EXPECT_FALSE(services().secondaryAds->isInitialized()) << c.name;
    EXPECT_FALSE(ads.isBannerShown) << c.name;
    EXPECT_FALSE(ads.ShowRewardedVideoAd()) << c.name;
    restart();
  }
}

// The first manager survives the scene change, so its reference stays usable. Its count carries on
// to just over 1 after 1 s and the frames around it; a reset would leave it near 0.
TEST_F(AdsManagerTest, ALaterManagerRemovesItselfAndThePacingGoesOn) {
  AdsManager& first = start();
  first.ShowInterstitialAd();
  stepSeconds(1.0);
  open([](engine::Scene& s) { s.createObject("AdsManager").addComponent<AdsManager>(); }, "Next");
  step();
  EXPECT_EQ(AdsManager::Instance.get(), &first);
  EXPECT_EQ(engine().findObjectsOfType<AdsManager>().size(), 1u);
  EXPECT_GT(first.count, 1.0f);
  EXPECT_LT(first.count, 2.0f);
  EXPECT_EQ(services().screenSleep->sleepTimeout(), engine::ScreenSleep::kNeverSleep);
}

TEST_F(AdsManagerTest, IosUsesItsOwnIds) {
  struct Case {
    engine::RuntimePlatform platform;
    const char* appId;
    const char* bannerId;
  };
  // Set before start(), which builds the manager from this content. The Linux player is expected
  // to take the Android ids.
  content.ads.Secondary_ID_APP_Android = "app-android";
  content.ads.Secondary_ID_APP_iOS = "app-ios";
  content.ads.Primary_Banner_Android = "banner-android";
  content.ads.Primary_Banner_iOS = "banner-ios";
  const Case cases[] = {{engine::RuntimePlatform::LinuxPlayer, "app-android", "banner-android"},
                        {engine::RuntimePlatform::Android, "app-android", "banner-android"},
                        {engine::RuntimePlatform::IPhonePlayer, "app-ios", "banner-ios"}};
  for (const auto& c : cases) {
    start("fill", kSettleSeconds, [&] { dynamic_cast<engine::SimulatedPlatformInfo&>(*services().platform).setPlatform(c.platform); });
    EXPECT_EQ(services().secondaryAds->appId(), c.appId);
    // The banner is the first load asked of the primary network, so front() holds its id.
    EXPECT_EQ(services().primaryAds->loadHistory().front().id, c.bannerId);
    restart();
  }
}

}  // namespace
