/*
 * Tests the simulated ad networks on two levels. BareNetwork drives the primary network with a
 * clock set by hand and its own queue, which pins down due times, order and seeded outcomes
 * without an engine. AdNetworkEngineTest installs both networks in an engine and steps frames, so
 * results come from a worker thread and reach the callbacks on the main thread. Callbacks are set
 * before loadAd, and nothing is reported until the clock moves and the queue is drained. The mode
 * names and the retry delays are checked on their own.
 */
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/base/MainThreadQueue.h"
#include "engine/services/ads/AdNetworkSettings.h"
#include "engine/services/ads/BannerView.h"
#include "engine/services/ads/InterstitialAd.h"
#include "engine/services/ads/PrimaryAdNetwork.h"
#include "engine/services/ads/RetryBackoff.h"
#include "engine/services/ads/RewardedAd.h"
#include "engine/services/ads/SecondaryAdNetwork.h"
#include "engine/setup/AdServices.h"
#include "tests/support/SceneTest.h"

using namespace engine;

namespace {

// A network driven by hand: its own queue and clock, no engine.
struct BareNetwork {
  MainThreadQueue queue;
  double now = 0.0;
  // Declared after the queue and the clock value, so it is destroyed first, while both of the
  // things it was given still exist.
  PrimaryAdNetwork network;

  // The network gets a pointer to the queue and a clock that captures this, so a BareNetwork has
  // to stay where it was built and must not be copied or moved.
  explicit BareNetwork(AdNetworkSettings settings) : network(settings) {
    network.attach(AdNetworkHost{&queue, nullptr, [this] { return now; }, nullptr});
  }
  // The order matters: the clock moves first so that the pump sees the new time, and the queue is
  // drained last so that the callbacks have run when this returns.
  void advanceTo(double t) {
    now = t;
    network.pump();
    queue.drain();
  }
};

// Results of `n` interstitial loads, in request order.
std::vector<bool> fills(uint64_t seed, int n) {
  AdNetworkSettings s;
  // An even chance of filling lets the seed show in the results; a rate of 0 would give the same
  // answers for any seed.
  s.fillRate = 0.5f;
  s.seed = seed;
  BareNetwork bare(s);
  std::vector<std::shared_ptr<InterstitialAd>> ads;
  // Empty until the load answers, which keeps a missing answer apart from a failed one.
  std::vector<std::optional<bool>> results(n);
  for (int i = 0; i < n; ++i) {
    ads.push_back(bare.network.createInterstitial("unit"));
    // The index is captured by value because the loop variable moves on and is gone before the
    // callback runs.
    ads.back()->onAdLoaded = [&results, i] { results[i] = true; };
    ads.back()->onAdFailedToLoad = [&results, i](const AdError&) { results[i] = false; };
    ads.back()->loadAd({});
  }
  bare.advanceTo(1.0);
  std::vector<bool> out;
  for (auto& r : results) {
    EXPECT_TRUE(r.has_value());
    // A missing answer has already failed the expectation above; value_or keeps it from throwing
    // as well.
    out.push_back(r.value_or(false));
  }
  return out;
}

TEST(AdNetwork, SameSeedGivesTheSameFills) {
  const auto first = fills(7, 48);
  EXPECT_EQ(first, fills(7, 48));
  // With 48 loads at even odds, two different seeds agreeing throughout by chance is practically
  // ruled out.
  EXPECT_NE(first, fills(8, 48));
}

TEST(AdNetwork, NothingArrivesBeforeItsDueTimeAndEverythingDueArrivesInOrder) {
  AdNetworkSettings s;
  s.latencySeconds = 0.5;
  BareNetwork bare(s);
  std::vector<std::string> arrived;
  auto a = bare.network.createInterstitial("a");
  auto b = bare.network.createInterstitial("b");
  a->onAdLoaded = [&] { arrived.push_back("a"); };
  b->onAdLoaded = [&] { arrived.push_back("b"); };
  a->loadAd({});
  b->loadAd({});
  // Both loads are asked for at time 0 and fall due at 0.5, so 0.49 is just short. The next call
  // lands on the due time exactly, which already counts as due.
  bare.advanceTo(0.49);
  EXPECT_TRUE(arrived.empty());
  bare.advanceTo(0.5);
  EXPECT_EQ(arrived, (std::vector<std::string>{"a", "b"}));
}

// Tests hold a network's deliveries to play a network whose callbacks come late: nothing gets through,
// posted or due, until the release, and then each arrives once, in order.
TEST(AdNetwork, HeldDeliveriesWaitForTheReleaseThenArriveOnceInOrder) {
  AdNetworkSettings s;
  s.latencySeconds = 0.5;
  BareNetwork bare(s);
  std::vector<std::string> arrived;
  auto a = bare.network.createInterstitial("a");
  a->onAdLoaded = [&] { arrived.push_back("load"); };
  AdNetworkCore& core = bare.network.core();
  core.holdDeliveries();
  // Falls due at 0.5, long before the clock reaches 5.0 below, so the hold alone keeps it back.
  a->loadAd({});
  core.post([&] { arrived.push_back("first post"); });
  core.post([&] { arrived.push_back("second post"); });
  bare.advanceTo(5.0);
  EXPECT_TRUE(arrived.empty());
  core.releaseDeliveries();
  bare.advanceTo(5.1);
  // A second round after the release would show a delivery that was made twice.
  bare.advanceTo(5.2);
  // The posts come ahead of the load, although the load was asked for first.
  EXPECT_EQ(arrived, (std::vector<std::string>{"first post", "second post", "load"}));
  // Holding and releasing with nothing waiting must not bring back what has already arrived.
  core.holdDeliveries();
  core.releaseDeliveries();
  bare.advanceTo(5.3);
  EXPECT_EQ(arrived.size(), 3u);
}

TEST(AdNetwork, ModesChangeOnlyTheirOwnSetting) {
  AdNetworkSettings base;
  // Set explicitly so that the "fill" row can tell that the latency was left alone and the "slow"
  // row that it was replaced.
  base.latencySeconds = 0.5;
  struct Case {
    const char* mode;
    std::function<bool(const AdNetworkSettings&)> holds;
  };
  const Case cases[] = {
      {"fill", [](const AdNetworkSettings& s) { return !s.failAll && !s.offline && !s.skip && s.latencySeconds == 0.5; }},
      {"fail", [](const AdNetworkSettings& s) { return s.failAll && !s.offline && !s.skip; }},
      {"slow", [](const AdNetworkSettings& s) { return s.latencySeconds == kSlowAdLatencySeconds && !s.failAll; }},
      {"offline", [](const AdNetworkSettings& s) { return s.offline && !s.failAll; }},
      {"skip", [](const AdNetworkSettings& s) { return s.skip && !s.failAll && !s.offline; }},
  };
  for (const auto& c : cases) {
    auto s = applyAdsMode(base, c.mode);
    ASSERT_TRUE(s.has_value()) << c.mode;
    EXPECT_TRUE(c.holds(*s)) << c.mode;
  }
  // An unknown or empty name gives no settings at all instead of falling back to the base.
  EXPECT_FALSE(applyAdsMode(base, "sometimes").has_value());
  EXPECT_FALSE(applyAdsMode(base, "").has_value());
}

TEST(RetryBackoff, DoublesFromFifteenSecondsToFiveMinutesAndResets) {
  RetryBackoff backoff;
  // Doubling 240 would give 480, so the limit of 300 takes over and then holds.
  for (double expected : {15.0, 30.0, 60.0, 120.0, 240.0, 300.0, 300.0, 300.0}) EXPECT_EQ(backoff.next(), expected);
  backoff.reset();
  EXPECT_EQ(backoff.next(), 15.0);
}

class AdNetworkEngineTest : public testing_support::SceneTest {
 protected:
  // The services are installed before a test body runs, because primary() and secondary()
  // dereference pointers that the installation sets.
  AdNetworkEngineTest() {
    installAdServices(engine());
    open([](Scene&) {});
  }
  PrimaryAdNetwork& primary() { return *engine().services().primaryAds; }
  SecondaryAdNetwork& secondary() { return *engine().services().secondaryAds; }
  double now() { return engine().time().unscaledTime(); }
  void configure(AdNetworkSettings s) {
    primary().configure(s);
    secondary().configure(s);
  }
  // Steps until `done` holds, at most `maxSeconds`; false when it never did.
  bool stepUntil(const std::function<bool()>& done, double maxSeconds) {
    const double end = now() + maxSeconds;
    while (!done()) {
      // The condition is asked before the deadline on each round, so a result that arrives in the
      // very last step still counts.
      if (now() > end) return false;
      step();
    }
    return true;
  }
};

TEST_F(AdNetworkEngineTest, LoadCallbacksRunOnTheMainThreadAfterTheLatency) {
  AdNetworkSettings s;
  s.latencySeconds = 0.5;
  configure(s);
  auto ad = primary().createInterstitial("unit");
  // Doubles as the sign that the callback ran, which is what the wait below looks for.
  std::optional<std::thread::id> calledOn;
  double loadedAt = 0.0;
  ad->onAdLoaded = [&] {
    calledOn = std::this_thread::get_id();
    loadedAt = now();
  };
  const double requested = now();
  ad->loadAd({});
  ASSERT_TRUE(stepUntil([&] { return calledOn.has_value(); }, 2.0));
  EXPECT_EQ(*calledOn, std::this_thread::get_id());
  // The result was handed over by the worker thread, not made on this one.
  EXPECT_NE(primary().core().worker().workerId(), std::thread::id{});
  // A default id stands for no thread, so the check above shows that a worker exists and this one
  // that it is not the test's own thread.
  EXPECT_NE(primary().core().worker().workerId(), std::this_thread::get_id());
  EXPECT_GE(loadedAt - requested, 0.5);
  // The hand-over may take up to two frames beyond the latency; the tiny extra absorbs
  // floating-point error.
  EXPECT_LE(loadedAt - requested, 0.5 + 2 * dt() + 1e-9);
  EXPECT_TRUE(ad->isLoaded());
}

TEST_F(AdNetworkEngineTest, LoadOutcomeFollowsTheSettings) {
  struct Case {
    const char* name;
    std::function<void(AdNetworkSettings&)> set;
    // Empty when the load is expected to succeed; otherwise the code that the failure must carry.
    std::optional<int> errorCode;
  };
  const Case cases[] = {
      {"fill", [](AdNetworkSettings&) {}, std::nullopt},
      {"fail all", [](AdNetworkSettings& s) { s.failAll = true; }, 3},
      {"offline", [](AdNetworkSettings& s) { s.offline = true; }, 2},
      {"no fill rate", [](AdNetworkSettings& s) { s.fillRate = 0.0f; }, 3},
  };
  for (const auto& c : cases) {
    // Fresh settings for each row, so one row's change does not carry over into the next.
    AdNetworkSettings s;
    c.set(s);
    configure(s);
    auto ad = primary().createRewarded("unit");
    bool loaded = false;
    std::optional<AdError> error;
    ad->onAdLoaded = [&] { loaded = true; };
    ad->onAdFailedToLoad = [&](const AdError& e) { error = e; };
    ad->loadAd({});
    // Waits for either outcome, so a wrong result fails the checks below at once instead of
    // running out the time.
    ASSERT_TRUE(stepUntil([&] { return loaded || error; }, 2.0)) << c.name;
    EXPECT_EQ(loaded, !c.errorCode.has_value()) << c.name;
    EXPECT_EQ(ad->isLoaded(), !c.errorCode.has_value()) << c.name;
    if (c.errorCode) {
      EXPECT_EQ(error->code, *c.errorCode) << c.name;
    }
  }
}

TEST_F(AdNetworkEngineTest, DestroyedAdsReportNothing) {
  auto banner = primary().createBanner("unit", AdSize::Banner, AdPosition::Top);
  bool called = false;
  banner->onAdLoaded = [&] { called = true; };
  banner->loadAd({});
  // Destroyed while its load is still under way, so the result has to be dropped when it falls
  // due.
  banner->destroy();
  stepSeconds(2.0);
  EXPECT_FALSE(called);
  EXPECT_FALSE(banner->isVisible());
}

TEST_F(AdNetworkEngineTest, SecondaryPlacementsLoadAfterInitialisationAndReloadAfterShowing) {
  AdNetworkSettings s;
  s.latencySeconds = 0.5;
  s.videoLengthSeconds = 1.0;
  configure(s);
  // Before initialisation the call has no visible effect; the same call further down, once a
  // placement is ready, does show the banner.
  secondary().showBanner("banner");
  EXPECT_FALSE(secondary().bannerVisible());
  secondary().initialize("app", true, {"rewardedVideo"});
  EXPECT_FALSE(secondary().isInitialized());
  ASSERT_TRUE(stepUntil([&] { return secondary().isReady("rewardedVideo"); }, 2.0));
  EXPECT_TRUE(secondary().isReady());
  // Readiness is tracked by name: a placement that was not passed to initialize is not ready, even
  // though the network as a whole is.
  EXPECT_FALSE(secondary().isReady("elsewhere"));
  secondary().showBanner("banner");
  secondary().setBannerPosition(AdPosition::TopCenter);
  EXPECT_TRUE(secondary().bannerVisible());
  EXPECT_EQ(secondary().bannerPosition(), AdPosition::TopCenter);

  std::optional<ShowResult> result;
  secondary().show("rewardedVideo", [&](ShowResult r) { result = r; });
  // Showing uses up the loaded ad at once. The last wait in the test then sees the placement
  // become ready again without a new request from here.
  EXPECT_FALSE(secondary().isReady("rewardedVideo"));
  ASSERT_TRUE(stepUntil([&] { return result.has_value(); }, 3.0));
  EXPECT_EQ(*result, ShowResult::Finished);
  EXPECT_TRUE(stepUntil([&] { return secondary().isReady("rewardedVideo"); }, 2.0));
}

TEST_F(AdNetworkEngineTest, SecondaryShowOfAPlacementThatIsNotReadyFailsOnALaterFrame) {
  secondary().initialize("app", false);
  std::optional<ShowResult> result;
  secondary().show("rewardedVideo", [&](ShowResult r) { result = r; });
  // The callback must not run inside show(), so a caller can finish its own work before it hears
  // of the failure.
  EXPECT_FALSE(result.has_value());
  step();
  EXPECT_EQ(result, ShowResult::Failed);
}

TEST_F(AdNetworkEngineTest, FailedPlacementLoadsAreRetriedWithBackoff) {
  AdNetworkSettings s;
  s.latencySeconds = 0.5;
  s.failAll = true;
  configure(s);
  secondary().initialize("app", false);
  // The five gaps add up to 467.5 s and the next would be about 300 s more, so 500 s holds the
  // first request and exactly five retries.
  stepSeconds(500.0);
  std::vector<double> times;
  for (const auto& r : secondary().loadHistory()) {
    // The history can hold requests for other ids, and mixing them in would spoil the gaps.
    if (r.id == SecondaryAdNetwork::kDefaultPlacement) times.push_back(r.requestedAt);
  }
  // Each gap is the 0.5 s until the failure is known plus the backoff that starts then: 0.5 + 15,
  // 0.5 + 30 and so on up to 0.5 + 240.
  const double gaps[] = {15.5, 30.5, 60.5, 120.5, 240.5};
  ASSERT_EQ(times.size(), std::size(gaps) + 1);
  for (std::size_t i = 0; i < std::size(gaps); ++i) {
    // Delivery and the retry each round up to whole frames.
    EXPECT_GE(times[i + 1] - times[i], gaps[i]) << "retry " << i + 1;
    EXPECT_LE(times[i + 1] - times[i], gaps[i] + 4 * dt()) << "retry " << i + 1;
  }
}

}  // namespace
