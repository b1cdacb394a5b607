// The failed panel of a timed level with the real ad manager: the interstitial the level end asks for
// covers the panel while it plays, leaves nothing behind, and the revive video then brings play back.
#include <gtest/gtest.h>

#include "engine/setup/AdScreen.h"
#include "tests/game/level/LevelRig.h"

namespace {

class ReviveAfterInterstitialTest : public level_rig::LevelTest {};

TEST_F(ReviveAfterInterstitialTest, TheInterstitialEndsCleanlyAndAWatchedVideoRevives) {
  GameContent game = level_rig::smallGame({0, 0, 0, 3.0f});
  // The level end gets its interstitial.
  game.ads.count = 0.0f;
  start(game, 3);
  dismissIntro();
  ASSERT_TRUE(stepUntilShown("failedScreen", true, 10.0));

  ASSERT_TRUE(shown(engine::AdScreen::kPanelName));
  EXPECT_FALSE(engine::clickByName(engine(), "ReviveButton"));
  ASSERT_TRUE(stepUntilShown(engine::AdScreen::kPanelName, false, 10.0));
  ASSERT_TRUE(shown("failedScreen"));

  press("ReviveButton");
  EXPECT_TRUE(shown(engine::AdScreen::kPanelName));
  ASSERT_TRUE(stepUntilShown("failedScreen", false, 10.0));
  EXPECT_FALSE(shown(engine::AdScreen::kPanelName));
  EXPECT_NEAR(timer().time, 30.0f, 0.1f);
  // Play goes on under nothing: the HUD takes presses again.
  press("PauseButton");
}

}  // namespace
