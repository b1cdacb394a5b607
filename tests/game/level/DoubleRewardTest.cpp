// The complete panel's doubled reward: a watched video pays the level's reward a second time, once.
#include <string>

#include <gtest/gtest.h>

#include "engine/prefs/Prefs.h"
#include "engine/setup/AdScreen.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiRect.h"
#include "tests/game/level/LevelRig.h"

namespace {

using level_rig::LevelTest;
using level_rig::smallGame;

class DoubleRewardTest : public LevelTest {
 protected:
  // Level 1 of a two-level game (reward 200) completed with 1000 coins in the wallet.
  void completeLevelOne() {
    prefs().setInt("TotalCoinsEarned", 1000);
    start(smallGame({0.0f, 0.0f}), 1);
    dismissIntro();
    endLevel(true);
    ASSERT_TRUE(shown("completeScreen"));
  }
  int balance() { return prefs().getInt("TotalCoinsEarned", -1); }
  bool interactable(const std::string& name) { return engine::buttonInteractable(engine(), name).value_or(false); }
  // Presses the button and steps until its video (if any) is over and its outcome has landed.
  bool pressAndWatch(const std::string& name) {
    const bool pressed = engine::clickByName(engine(), name);
    step();
    EXPECT_TRUE(stepUntilShown(engine::AdScreen::kPanelName, false));
    stepSeconds(0.2);
    return pressed;
  }
};

TEST_F(DoubleRewardTest, AWatchedVideoPaysTheLevelRewardOnceMore) {
  completeLevelOne();
  ASSERT_EQ(balance(), 1200);
  ASSERT_TRUE(interactable("DoubleRewardButton"));

  EXPECT_TRUE(pressAndWatch("DoubleRewardButton"));
  EXPECT_EQ(balance(), 1400);
  EXPECT_EQ(text("LevelRewardText"), "400");
  stepSeconds(3.0);
  EXPECT_EQ(text("TotalCoinsText"), "1400");
  EXPECT_FALSE(interactable("DoubleRewardButton"));
  // The video did not reopen play: the panel stays and its way on still works.
  EXPECT_TRUE(shown("completeScreen"));
  EXPECT_FALSE(shown("PauseButton"));
  EXPECT_TRUE(interactable("NextButton"));

  // Spent: another press asks for nothing and pays nothing.
  EXPECT_FALSE(pressAndWatch("DoubleRewardButton"));
  EXPECT_EQ(balance(), 1400);
  EXPECT_EQ(engine().transcript().entries("grant").size(), 1u);
}

TEST_F(DoubleRewardTest, WithoutAVideoNothingIsPaidAndTheOfferStays) {
  prefs().setInt("TotalCoinsEarned", 1000);
  GameRunSettings settings;
  settings.adsMode = "fail";
  start(smallGame({0.0f, 0.0f}), 1, settings);
  dismissIntro();
  endLevel(true);
  ASSERT_TRUE(shown("completeScreen"));

  pressAndWatch("DoubleRewardButton");
  EXPECT_EQ(balance(), 1200);
  EXPECT_EQ(text("LevelRewardText"), "200");
  EXPECT_TRUE(interactable("DoubleRewardButton"));
}

TEST_F(DoubleRewardTest, TheOfferOverlapsNoOtherButtonOfThePanel) {
  completeLevelOne();
  auto rectOf = [this](const std::string& name) {
    engine::GameObject* o = engine().find(name);
    EXPECT_NE(o, nullptr) << name;
    return o ? o->getComponent<engine::UiRect>()->screenRect() : engine::CanvasRect{};
  };
  const engine::CanvasRect offer = rectOf("DoubleRewardButton");
  const engine::CanvasRect card = rectOf("CompleteCard");
  EXPECT_GT(offer.size().x, 0.0f);
  EXPECT_TRUE(card.contains(offer.min) && card.contains(offer.max - glm::vec2(1.0f))) << "inside its card";
  for (const char* other : {"NextButton", "HomeButton", "RestartButton", "RateUsButton", "TotalCoinsText",
                            "LevelRewardText"}) {
    const engine::CanvasRect r = rectOf(other);
    const bool apart = offer.max.x <= r.min.x || r.max.x <= offer.min.x || offer.max.y <= r.min.y ||
                       r.max.y <= offer.min.y;
    EXPECT_TRUE(apart) << other;
  }
}

}  // namespace
