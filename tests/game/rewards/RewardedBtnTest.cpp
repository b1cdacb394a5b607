#include <cstdint>
#include <functional>
#include <limits>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/prefs/Prefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/rewards/RewardedBtn.h"
#include "game/scenes/RewardedButtons.h"
#include "game/state/PrefKeys.h"
#include "tests/game/rewards/RewardsRig.h"

namespace {

constexpr int kLevels = 10;
constexpr double kVideoDone = 3.0;

class RewardedBtnTest : public RewardsRig {
 protected:
  RewardedBtnTest() { content.rewardPerLevels = {100, 100}; }

  // The menu-like scene plus a button "VideoButton" of `type`, a stand-in gameplay controller (level 1,
  // reward line) and menu controller (ten level buttons, one coin counter), neither of them woken.
  RewardedBtn& openWithButton(AdType type, const std::string& adsMode = "fill") {
    openMenu(adsMode, [&](engine::Scene& s) {
      engine::GameObject& canvas = makeCanvas(s, "VideoCanvas", 5);
      button_ = &buildRewardedButton(s, canvas, "VideoButton", "Video", type, content, {0.5f, 0.5f}, {0.0f, 0.0f});
      makeStandIns(s, canvas);
    });
    return *button_;
  }
  void makeStandIns(engine::Scene& s, engine::GameObject& canvas) {
    engine::GameObject& gameplayObject = s.createObject("GameplayStandIn");
    gameplayObject.setActive(false);
    auto& gameplay = gameplayObject.addComponent<GameplayScript_Handler>();
    gameplay.selectedLevel = 1;
    gameplay.levelRewardText = makeText(s, canvas, "LevelRewardText", "100", {0.5f, 0.5f}, {0, 0}, {100, 40});
    GameplayScript_Handler::instance = gameplay;

    engine::GameObject& menuObject = s.createObject("MenuStandIn");
    menuObject.setActive(false);
    auto& menu = menuObject.addComponent<MainMenuScriptHandler>();
    for (int i = 0; i < kLevels; ++i) menu.Levels.push_back(s.createObject("Level" + std::to_string(i), &menuObject));
    menu.otherCoinsText.push_back(makeText(s, canvas, "MenuCoins", "", {0.5f, 0.5f}, {0, 0}, {100, 40}));
    MainMenuScriptHandler::mmsh.reset();
    menu.takeLiveMenu();
  }
  void watchVideo(const std::string& button = "VideoButton") {
    ASSERT_TRUE(press(button));
    stepSeconds(kVideoDone);
  }
  std::vector<nlohmann::json> grants() { return engine().transcript().entries("grant"); }
  bool subscribed() { return button_ && button_->waitingForVideo(); }
  void fresh() {
    AdsManager::rewardedCompleted.clear();
    AdsManager::rewardedNotCompleted.clear();
    restart();
    prefs().deleteAll();
    prefs().flush();
    button_ = nullptr;
  }

  RewardedBtn* button_ = nullptr;
};

TEST_F(RewardedBtnTest, EachTypeGrantsItsRewardOncePerWatchedVideo) {
  struct Case {
    AdType type;
    int unlockedBefore;
    int grantAmount;  // -1: no grant
    std::function<void()> check;
  };
  std::vector<std::string> heard;
  const std::vector<Case> cases = {
      {AdType::free250, 0, 250,
       [this] {
         EXPECT_EQ(balance(), 1250);
         EXPECT_EQ(text("MenuCoins"), "1250");
       }},
      {AdType::freeBonusLevel, 0, 1,
       [this] {
         EXPECT_EQ(prefs().getInt("BonusLevel", 0), 1);
         EXPECT_EQ(engine().scenes().activeScene()->name(), "MainMenu");
       }},
      {AdType::claimSkin, 0, 1,
       [&heard] { EXPECT_EQ(heard, (std::vector<std::string>{"skin stored: 1"})); }},
      {AdType::RevivePlayer, 0, 1,
       [&heard] { EXPECT_EQ(heard, (std::vector<std::string>{"skin stored: 0"})); }},
      {AdType::DoubleReward, 0, 100,
       [this] {
         EXPECT_EQ(balance(), 1100);
         EXPECT_EQ(text("LevelRewardText"), "200");
       }},
      {AdType::LevelUnlock, 8, 1,
       [this] { EXPECT_EQ(prefs().getInt("TotalLevelsUnlocked", 0), 9); }},
      {AdType::LevelUnlock, 9, -1,
       [this] { EXPECT_EQ(prefs().getInt("TotalLevelsUnlocked", 0), 9); }},
  };
  for (const Case& c : cases) {
    const std::string name = adTypeName(c.type) + std::string(" from ") + std::to_string(c.unlockedBefore);
    heard.clear();
    engine().scenes().addToBuildList("Splash", [](engine::Scene&) {});
    engine().scenes().addToBuildList("MainMenu", [](engine::Scene&) {});
    RewardedBtn& button = openWithButton(c.type);
    button.myEvent.addListener([&heard, this] {
      heard.push_back("skin stored: " + std::to_string(prefs().getInt("FinalMermaid", 0)));
    });
    prefs().setInt("TotalCoinsEarned", 1000);
    prefs().setInt("TotalLevelsUnlocked", c.unlockedBefore);

    watchVideo();
    step();
    c.check();
    const auto g = grants();
    if (c.grantAmount < 0) {
      EXPECT_TRUE(g.empty()) << name;
    } else {
      ASSERT_EQ(g.size(), 1u) << name;
      EXPECT_EQ(g[0]["type"], adTypeName(c.type)) << name;
      EXPECT_EQ(g[0]["amount"], c.grantAmount) << name;
    }
    // The next watched video, asked for by someone else, grants nothing more.
    AdsManager::rewardedCompleted.raise();
    EXPECT_EQ(grants().size(), g.size()) << name;
    fresh();
  }
}

TEST_F(RewardedBtnTest, PressWithoutAWatchedVideoIsWithdrawn) {
  // fail: nothing loads; offline: nothing is shown; skip: the player closes the video early.
  for (const std::string mode : {"fail", "offline", "skip"}) {
    openWithButton(AdType::free250, mode);
    watchVideo();
    EXPECT_FALSE(subscribed()) << mode;
    AdsManager::rewardedCompleted.raise();
    EXPECT_EQ(balance(), 0) << mode;
    EXPECT_TRUE(grants().empty()) << mode;
    fresh();
  }
}

TEST_F(RewardedBtnTest, RepeatedPressesWaitForOneVideo) {
  RewardedBtn& button = openWithButton(AdType::free250);
  ASSERT_TRUE(press("VideoButton"));
  step(10);
  // The video covers the screen; a second request can only come from code.
  button.ShowRewardedAd();
  stepSeconds(kVideoDone);
  EXPECT_EQ(balance(), 250);
  watchVideo();
  EXPECT_EQ(balance(), 500);
  EXPECT_EQ(grants().size(), 2u);
}

// The video's result comes a frame or more after the ad closes; a tap in between may hide or remove the
// button. The grant belongs to the watched video, not to the button being on screen.
TEST_F(RewardedBtnTest, AWatchedVideoPaysWhateverHappenedToItsButton) {
  enum class Then { hidden, destroyed };
  struct Case {
    const char* name;
    AdType type;
    Then then;
    int balanceAfter;
    int grantsAfter;
    // The unlock key the grant sets, if any; the other one stays unset.
    const std::string* keySet = nullptr;
  };
  const Case cases[] = {
      {"free coins, button hidden", AdType::free250, Then::hidden, 250, 1},
      {"free coins, button gone", AdType::free250, Then::destroyed, 250, 1},
      {"doubled reward, button hidden", AdType::DoubleReward, Then::hidden, 100, 1},
      // The level it doubled is gone with its button: logged and dropped.
      {"doubled reward, button gone", AdType::DoubleReward, Then::destroyed, 0, 0},
      {"bonus level, button gone", AdType::freeBonusLevel, Then::destroyed, 0, 1, &PrefKeys::BonusLevel},
      {"skin, button hidden", AdType::claimSkin, Then::hidden, 0, 1, &PrefKeys::FinalMermaid},
      {"skin, button gone", AdType::claimSkin, Then::destroyed, 0, 1, &PrefKeys::FinalMermaid},
      {"revive, button hidden", AdType::RevivePlayer, Then::hidden, 0, 1},
      // Nothing is left to revive once the level's button is gone.
      {"revive, button gone", AdType::RevivePlayer, Then::destroyed, 0, 0},
  };
  for (const Case& c : cases) {
    RewardedBtn& button = openWithButton(c.type);
    ASSERT_TRUE(press("VideoButton")) << c.name;
    step();
    ASSERT_TRUE(button.waitingForVideo()) << c.name;
    if (c.then == Then::destroyed) {
      engine::destroy(button.gameObject());
      button_ = nullptr;
    } else {
      button.gameObject().setActive(false);
    }
    stepSeconds(kVideoDone);
    EXPECT_EQ(balance(), c.balanceAfter) << c.name;
    EXPECT_EQ(grants().size(), static_cast<std::size_t>(c.grantsAfter)) << c.name;
    for (const std::string* key : {&PrefKeys::BonusLevel, &PrefKeys::FinalMermaid}) {
      const bool wanted = c.keySet == key;
      EXPECT_EQ(prefs().getInt(*key, 0), wanted ? 1 : 0) << c.name << ": " << *key;
    }
    // Nothing of the press is left to run on a later video.
    EXPECT_EQ(AdsManager::rewardedCompleted.size(), 0u) << c.name;
    AdsManager::rewardedCompleted.raise();
    EXPECT_EQ(balance(), c.balanceAfter) << c.name;
    fresh();
  }
}

TEST_F(RewardedBtnTest, FailuresStopNeitherOtherSubscribersNorTheWithdrawal) {
  // A listener that throws ahead of the button does not keep the button from its grant.
  openWithButton(AdType::free250);
  AdsManager::rewardedCompleted.subscribe(nullptr, "faulty", [] { throw std::runtime_error("boom"); });
  watchVideo();
  EXPECT_EQ(balance(), 250);
  fresh();

  // A grant that fails (a level outside the reward table) is still withdrawn, and pays nothing.
  RewardedBtn& button = openWithButton(AdType::DoubleReward);
  GameplayScript_Handler::instance->selectedLevel = 5;
  int after = 0;
  AdsManager::rewardedCompleted.subscribe(nullptr, "after", [&after] { ++after; });
  watchVideo();
  EXPECT_EQ(after, 1);
  EXPECT_FALSE(button.waitingForVideo());
  EXPECT_EQ(balance(), 0);
  EXPECT_EQ(text("LevelRewardText"), "100");
}

TEST_F(RewardedBtnTest, DoubleRewardIsPaidOncePerCompletedLevel) {
  RewardedBtn& button = openWithButton(AdType::DoubleReward);
  prefs().setInt("TotalCoinsEarned", 100);
  watchVideo();
  EXPECT_EQ(balance(), 200);
  EXPECT_FALSE(button.gameObject().getComponent<engine::Button>()->interactable());
  EXPECT_FALSE(press("VideoButton"));
  // Even asked for directly, a second video pays nothing more.
  button.ShowRewardedAd();
  stepSeconds(kVideoDone);
  EXPECT_EQ(balance(), 200);
  EXPECT_EQ(grants().size(), 1u);
}

}  // namespace

namespace {

TEST_F(RewardedBtnTest, FreeCoinsStopAtTheLargestBalance) {
  openWithButton(AdType::free250);
  prefs().setInt("TotalCoinsEarned", std::numeric_limits<int32_t>::max() - 100);
  watchVideo();
  EXPECT_EQ(balance(), std::numeric_limits<int32_t>::max());
}

}  // namespace
