/*
 * Plays simulated rewarded ads through the on-screen ad player and checks what the player sees,
 * which callbacks fire and what the transcript records. The fixture installs the ad services over
 * an empty scene, and its helper hands out loaded ads whose callbacks all write into one shared
 * event list. Each test then shows an ad, steps the engine past the video's length and compares
 * the events, the panel and the buttons beneath it. An ad has to be loaded before it is shown, and
 * only one can be on screen at a time.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/services/ads/InterstitialAd.h"
#include "engine/services/ads/PrimaryAdNetwork.h"
#include "engine/services/ads/RewardedAd.h"
#include "engine/setup/AdScreen.h"
#include "engine/setup/AdServices.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiQueries.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiSystem.h"
#include "tests/support/SceneTest.h"

using namespace engine;

namespace {

class AdScreenTest : public testing_support::SceneTest {
 protected:
  // The services go in through the initialiser list, so they exist before the constructor body
  // opens the empty scene.
  AdScreenTest() : screen(installAdServices(engine())) { open([](Scene&) {}); }

  // A loaded rewarded ad that records its events.
  std::shared_ptr<RewardedAd> loadedRewarded(bool skip) {
    // The 0.1 s latency is shorter than the 0.2 s stepped below, so the ad has loaded by the time
    // it is returned.
    AdNetworkSettings s;
    s.latencySeconds = 0.1;
    s.videoLengthSeconds = 2.0;
    s.skip = skip;
    engine().services().primaryAds->configure(s);
    auto ad = engine().services().primaryAds->createRewarded("unit");
    // The callbacks capture the fixture, so two ads made by this helper add to the same list and
    // their events interleave.
    ad->onAdOpening = [this] { events.push_back("opening"); };
    ad->onUserEarnedReward = [this](const AdReward&) { events.push_back("earned"); };
    ad->onAdClosed = [this] { events.push_back("closed"); };
    ad->onAdFailedToShow = [this](const AdError&) { events.push_back("failed to show"); };
    ad->loadAd({});
    stepSeconds(0.2);
    EXPECT_TRUE(ad->isLoaded());
    return ad;
  }

  AdScreen& screen;
  std::vector<std::string> events;
};

TEST_F(AdScreenTest, AVideoEarnsOnlyWhenItRunsToItsEndInRealTime) {
  struct Case {
    const char* name;
    float timeScale;
    bool skip;
    // Seconds of play before the close button is pressed; empty means nobody presses it.
    std::optional<double> pressCloseAfter;
    bool earns;
  };
  const Case cases[] = {
      {"watched", 1.0f, false, std::nullopt, true},
      {"watched on the failed panel's slow time", 0.01f, false, std::nullopt, true},
      {"watched while paused", 0.0f, false, std::nullopt, true},
      {"the skipping player closes it", 1.0f, true, std::nullopt, false},
      {"close button pressed", 1.0f, false, 1.0, false},
  };
  for (const auto& c : cases) {
    events.clear();
    engine().transcript().clear();
    // The case before may have left time slowed or stopped. The ad loads at normal speed, and the
    // case's own scale applies only from the show onwards.
    engine().time().setTimeScale(1.0f);
    auto ad = loadedRewarded(c.skip);
    engine().time().setTimeScale(c.timeScale);
    ad->show();
    ASSERT_TRUE(screen.showing()) << c.name;
    ASSERT_NE(engine().find(AdScreen::kPanelName), nullptr) << c.name;
    EXPECT_EQ(readText(engine(), AdScreen::kCountdownName), "Reward in 2") << c.name;
    if (c.pressCloseAfter) {
      stepSeconds(*c.pressCloseAfter);
      ASSERT_TRUE(clickByName(engine(), AdScreen::kCloseButtonName)) << c.name;
    }
    // Outlasts the 2 s video. At a scale of 0.01 these 2.5 s are only 0.025 s of game time, so the
    // slow and paused cases pass only if the video counts unscaled time.
    stepSeconds(2.5);
    EXPECT_FALSE(screen.showing()) << c.name;
    EXPECT_EQ(engine().find(AdScreen::kPanelName), nullptr) << c.name;
    const std::vector<std::string> expected =
        c.earns ? std::vector<std::string>{"opening", "earned", "closed"} : std::vector<std::string>{"opening", "closed"};
    EXPECT_EQ(events, expected) << c.name;
    // The transcript was cleared at the top of the loop, so exactly one entry belongs to this
    // case; the assertion on the size also guards the indexing below.
    const auto ads = engine().transcript().entries("ad");
    ASSERT_EQ(ads.size(), 1u) << c.name;
    EXPECT_EQ(ads[0]["result"], c.earns ? "finished" : "skipped") << c.name;
    EXPECT_EQ(ads[0]["kind"], "rewarded") << c.name;
  }
}

TEST_F(AdScreenTest, TheVideoCoversEveryOtherButton) {
  // A game button under the ad screen cannot be pressed while the video plays.
  auto& canvasObject = engine().scenes().activeScene()->createObject("Canvas");
  canvasObject.addComponent<Canvas>();
  auto& buttonObject = engine().scenes().activeScene()->createObject("GameButton", &canvasObject);
  buttonObject.addComponent<UiRect>().place(glm::vec2(0.5f), glm::vec2(0.0f), glm::vec2(200.0f, 80.0f));
  int clicks = 0;
  buttonObject.addComponent<Button>().onClick.addListener([&] { ++clicks; });

  auto ad = loadedRewarded(false);
  // What the game does with a watched video (a revive, say) needs the buttons under the screen at once.
  std::optional<bool> pressedOnReward;
  // Replaces the helper's recording handler. The click happens inside the callback, so the ad
  // screen must already have stopped covering the game button when the reward is given.
  ad->onUserEarnedReward = [&](const AdReward&) { pressedOnReward = clickByName(engine(), "GameButton"); };
  ad->show();
  EXPECT_FALSE(clickByName(engine(), "GameButton"));
  stepSeconds(2.5);
  EXPECT_EQ(pressedOnReward, std::optional<bool>(true));
  EXPECT_TRUE(clickByName(engine(), "GameButton"));
  // One click from inside the reward callback and one after the video; the attempt during the
  // video adds nothing.
  EXPECT_EQ(clicks, 2);
}

TEST_F(AdScreenTest, ShowingFailsWhenNotLoadedOrAnotherAdIsOnScreen) {
  auto first = loadedRewarded(false);
  auto second = loadedRewarded(false);
  auto never = engine().services().primaryAds->createInterstitial("unloaded");
  std::vector<int> failures;
  never->onAdFailedToShow = [&](const AdError& e) { failures.push_back(e.code); };
  never->show();
  first->show();
  // The first ad's "opening" is still expected below although the list is emptied after its
  // show(), so that callback must arrive later than the call itself.
  events.clear();
  second->show();
  step();
  EXPECT_EQ(failures, std::vector<int>{4});
  EXPECT_EQ(events, std::vector<std::string>({"opening", "failed to show"}));
  // The second ad was not used up by the refused show.
  EXPECT_TRUE(second->isLoaded());
}

}  // namespace
