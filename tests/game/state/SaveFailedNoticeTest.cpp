/*
 * Makes the preference store refuse commits during a level and checks that a notice appears, is
 * announced, and leaves once commits succeed again.
 */
#include <gtest/gtest.h>

#include "engine/prefs/Prefs.h"
#include "game/state/SaveFailedNotice.h"
#include "tests/game/level/LevelRig.h"

namespace {

using level_rig::LevelTest;
using level_rig::smallGame;

class SaveFailedNoticeTest : public LevelTest {
 protected:
  // The static pointer outlives a single test, so it is cleared before a level starts.
  SaveFailedNoticeTest() { SaveFailedNotice::instance = nullptr; }
};

TEST_F(SaveFailedNoticeTest, ShowsWhileCommitsFailAndGoesOnceOneSucceeds) {
  start(smallGame({0}), 0);
  step(3);
  EXPECT_FALSE(shown("SaveFailedNotice"));

  prefsBackend().setFailCommits(true);
  prefs().setInt("TotalCoinsEarned", 120);
  step(2);
  ASSERT_TRUE(shown("SaveFailedNotice"));
  EXPECT_EQ(text("SaveFailedNoticeText"), "Progress can't be saved: the save file cannot be written");
  EXPECT_TRUE(announced("SaveFailedNotice"));
  // It is a notice, not a wall: the level's own buttons still take presses.
  dismissIntro();
  EXPECT_TRUE(shown("PauseButton"));

  prefsBackend().setFailCommits(false);
  stepSeconds(2.0);
  EXPECT_FALSE(shown("SaveFailedNotice"));
  // Reads the backend itself: the 120 written during the failure arrived without being set again.
  EXPECT_EQ(std::get<int32_t>(prefsBackend().stored().at("TotalCoinsEarned")), 120);
}

}  // namespace
