/*
 * Plays the fortune wheel's free spin and the free coins video in the real main menu, over several
 * runs of the game. Each run restarts, sets the wall clock and reopens the menu, so the spin's
 * cooldown has to carry over in stored data.
 */
#include <chrono>
#include <string>

#include <gtest/gtest.h>

#include "engine/prefs/Prefs.h"
#include "engine/ui/Button.h"
#include "game/ads/AdsManager.h"
#include "tests/game/frontend/MenuRig.h"

namespace {

using std::chrono::hours;
using std::chrono::minutes;

// The rewards as the real main menu carries them, across runs of the game.
class WheelInMainMenuTest : public frontend_test::MenuTest {
 protected:
  WheelInMainMenuTest() {
    // These subscriber lists are static and outlive a single test, so they are emptied before and
    // after each one.
    AdsManager::rewardedCompleted.clear();
    AdsManager::rewardedNotCompleted.clear();
  }
  ~WheelInMainMenuTest() override {
    AdsManager::rewardedCompleted.clear();
    AdsManager::rewardedNotCompleted.clear();
  }
  // A new run at wall-clock time t, back in the menu with the wheel panel open.
  void runAt(engine::WallTime t) {
    // Callbacks left by the previous run must not fire in the new one.
    AdsManager::rewardedCompleted.clear();
    AdsManager::rewardedNotCompleted.clear();
    restart();
    wallClock().set(t);
    openNamedMenu();
    ASSERT_TRUE(press("FortuneWheelButton"));
    step();
  }
  bool spinUsable() {
    engine::GameObject* spin = engine().find("SpinButton");
    return spin && spin->getComponent<engine::Button>()->interactable();
  }
  int coins() { return prefs().getInt("TotalCoinsEarned", 0); }
};

TEST_F(WheelInMainMenuTest, SpinIsLockedAfterUseAndFreeInARunPastTheCooldown) {
  const auto cooldown = hours(content_.freeSpin.hour) + minutes(content_.freeSpin.min);
  const engine::WallTime start = wallClock().now();
  runAt(start);
  // A fresh install waits one cooldown for its first spin.
  EXPECT_FALSE(spinUsable());

  runAt(start + cooldown + minutes(1));
  ASSERT_TRUE(spinUsable());
  const int before = coins();
  ASSERT_TRUE(press("SpinButton"));
  stepSeconds(6.0);
  EXPECT_EQ(engine().transcript().entries("grant").size(), 1u);
  // The wheel may grant something other than coins. An unchanged balance is taken as another spin,
  // which leaves the button usable.
  const bool anotherSpin = coins() == before;
  EXPECT_EQ(spinUsable(), anotherSpin);

  runAt(start + cooldown + minutes(30));
  EXPECT_EQ(spinUsable(), anotherSpin);
  // The spin was used a minute past the first cooldown, so the second ends at twice the cooldown
  // plus one minute. With 30 minutes: used at 31, locked at 60, free at 62.
  runAt(start + 2 * cooldown + minutes(2));
  EXPECT_TRUE(spinUsable());
}

TEST_F(WheelInMainMenuTest, FreeCoinsVideoPaysOnceAndTheCounterShowsIt) {
  openNamedMenu();
  stepSeconds(2.0);
  const int before = coins();
  ASSERT_TRUE(press("FreeCoinsVideoButton"));
  // The extra two seconds leave time for the result to arrive after the video ends.
  stepSeconds(content_.ads.videoSeconds + 2.0);
  EXPECT_EQ(coins(), before + content_.rewardedGrants.freeCoins);
  const auto grants = engine().transcript().entries("grant");
  ASSERT_EQ(grants.size(), 1u);
  EXPECT_EQ(grants[0]["type"], "free250");
  EXPECT_EQ(grants[0]["amount"], content_.rewardedGrants.freeCoins);
}

}  // namespace
