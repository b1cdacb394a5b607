/*
 * Drives the gameplay scene through the LevelTest fixture and checks what a player would notice:
 * active objects, panels, labels, time scale, stored values and the active scene. Prefs that
 * choose what gets loaded are set before start(), which stores "SelectedLevel", opens the scene
 * and steps it. Tests that reach a level's end dismiss the intro first and then report the outcome
 * through endLevel(). controller() reads the static instance on each call, so a reference kept
 * from it holds only until the scene reloads.
 */
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/input/Input.h"
#include "engine/prefs/Prefs.h"
#include "engine/services/PlatformInfo.h"
#include "engine/services/RecordingUrlOpener.h"
#include "game/audio/SoundManager.h"
#include "tests/game/level/LevelRig.h"

namespace {

using level_rig::LevelTest;
using level_rig::smallGame;

// Level and gun come from separate stored indices, here 2 of five and 1 of three. The loops check
// every entry, so a second level or gun left on fails as surely as a missing one.
TEST_F(LevelTest, StartsTheStoredLevelWithTheStoredGun) {
  prefs().setInt("currentSelectedPlayer", 1);
  GameplayScript_Handler& gp = start(smallGame({0, 0, 0, 0, 0}), 2);
  EXPECT_EQ(gp.currentLevel, 2);
  EXPECT_EQ(gp.selectedLevel, 2);
  for (int i = 0; i < 5; ++i) EXPECT_EQ(gp.Levels[i]->activeSelf(), i == 2) << "level " << i;
  for (int i = 0; i < 3; ++i) EXPECT_EQ(gp.Guns[i]->activeSelf(), i == 1) << "gun " << i;
  EXPECT_EQ(prefs().getInt("ComingFromGP", 0), 1);
  SoundManager& sound = *SoundManager::_SoundManager;
  EXPECT_EQ(sound.musicSource->clip(), sound.gamePlaySound);
  EXPECT_FLOAT_EQ(sound.musicSource->volume(), 0.65f);
  // The player stands on the level's spawn point, the HUD buttons wait for the intro.
  EXPECT_FLOAT_EQ(gp.Player_Controller->transform().position().z, -10.0f);
  EXPECT_FALSE(shown("PauseButton"));
}

TEST_F(LevelTest, ProgressBarsNumberOnlyVehiclesThatShareAKind) {
  GameContent game = smallGame({0, 0});
  // The copy shares the type "crate", which is what forces the numbering; it is then moved 4 units
  // aside. Pushing a vector's own element is allowed even when push_back reallocates.
  game.levels[1].vehicles.push_back(game.levels[1].vehicles.front());
  game.levels[1].vehicles.back().position.x = 4.0f;
  start(game, 0);
  EXPECT_EQ(text("ProgressLabel0"), "crate");
  start(game, 1);
  EXPECT_EQ(text("ProgressLabel0"), "crate 1");
  EXPECT_EQ(text("ProgressLabel1"), "crate 2");
}

// Index 9 is past the two levels and 7 is past the three guns of smallGame(). Each table has to
// reject its own index and log its own message.
TEST_F(LevelTest, StoredIndicesPastTheTablesLeaveEverythingOffAndPlayGoesOn) {
  prefs().setInt("currentSelectedPlayer", 7);
  GameplayScript_Handler& gp = start(smallGame({0, 0}), 9);
  for (const auto& level : gp.Levels) EXPECT_FALSE(level->activeSelf());
  for (const auto& gun : gp.Guns) EXPECT_FALSE(gun->activeSelf());
  EXPECT_TRUE(log().contains("SelectedLevel 9 has no level"));
  EXPECT_TRUE(log().contains("currentSelectedPlayer 7 has no gun"));
  // The scene stays usable: it pauses and goes home like any other.
  step(10);
  // Nothing is stepped between this call and the checks, so the panel and the time scale must both
  // change within the call itself.
  gp.pauseGameDialoug();
  EXPECT_TRUE(shown("PausePanel"));
  EXPECT_FLOAT_EQ(timeScale(), 0.01f);
}

TEST_F(LevelTest, EachPanelSetsItsTimeScale) {
  struct Case {
    const char* what;
    std::function<void()> act;
    float timeScale;
  };
  // One level of play, in order: every place that sets the time scale, and the value it leaves.
  start(smallGame({0, 0}), 0);
  // One reference can serve the whole table because no row reloads the scene.
  GameplayScript_Handler& gp = controller();
  const Case cases[] = {
      {"the objective dialog of the intro", [&] { step(2); }, 0.0f},
      {"its OK", [&] { dismissIntro(); }, 1.0f},
      {"pause", [&] { press("PauseButton"); }, 0.01f},
      {"back key on the pause panel", [&] { engine().input().pressKey(engine::Key::Escape); step(); }, 0.01f},
      {"resume", [&] { engine().input().releaseKey(engine::Key::Escape); press("ResumeButton"); }, 1.0f},
      {"info dialog", [&] { press("InfoButton"); }, 0.0f},
      {"its OK", [&] { press("ObjOkButton"); }, 1.0f},
      {"failed panel", [&] { endLevel(false); }, 0.01f},
      {"rating prompt closed", [&] { gp.ShowRateUsPanel(); gp.NoRating(); }, 1.0f},
      {"revive button asks for a video", [&] { press("ReviveButton"); }, 1.0f},
  };
  // The rows are one continuous session, so their order matters. For example, the failed panel
  // appears after 2 s of game time, which passes within endLevel() only because the info dialog's
  // OK has just put the scale back to 1.
  for (const Case& c : cases) {
    c.act();
    EXPECT_FLOAT_EQ(timeScale(), c.timeScale) << c.what;
  }
  EXPECT_FALSE(shown("PausePanel"));
}

// Level 1 pays 150 + 50 * 1 = 200, so a balance of 1000 ends at 1200. Counting from zero by 25
// takes 48 steps, which fits in the 80 frames sampled below.
TEST_F(LevelTest, CompletePanelCountsUpThenSlowsTime) {
  start(smallGame({0, 0}), 1);
  dismissIntro();
  prefs().setInt("TotalCoinsEarned", 1000);
  endLevel(true);
  ASSERT_TRUE(shown("completeScreen"));
  EXPECT_EQ(text("LevelRewardText"), "200");
  // The count-up runs on real time at one step of 25 per frame and ends on the total.
  std::vector<int> seen;
  for (int i = 0; i < 80; ++i) {
    seen.push_back(std::stoi(text("TotalCoinsText")));
    step();
  }
  EXPECT_EQ(seen.back(), 1200);
  for (std::size_t i = 1; i < seen.size(); ++i) EXPECT_LE(seen[i] - seen[i - 1], 25) << i;
  EXPECT_FLOAT_EQ(timeScale(), 0.01f);
  EXPECT_EQ(prefs().getInt("TotalCoinsEarned", 0), 1200);
}

TEST_F(LevelTest, MenuMovesLeaveTheLevelTheWayTheButtonSays) {
  struct Case {
    const char* what;
    int level;
    const char* button;
    double before;      // seconds within which the scene must not have changed
    double after;       // seconds by which it must have
    const char* scene;  // the scene then
    int selected;       // stored "SelectedLevel" then
  };
  const Case cases[] = {
      {"next reloads at once, one level on", 0, "NextButton", 0.0, 0.05, "Gameplay", 1},
      {"restart reloads after the loading time", 1, "RestartButton", 1.4, 1.6, "Gameplay", 1},
      {"next after the last level goes home", 2, "NextButton", 1.4, 1.6, "MainMenu", 2},
  };
  for (const Case& c : cases) {
    start(smallGame({0, 0, 0}), c.level);
    // The static instance is replaced on a reload, so it cannot tell the old controller from the
    // new one. This reference follows the old object and tests false once that is destroyed.
    engine::Ref<GameplayScript_Handler> before(controller());
    dismissIntro();
    endLevel(true);
    ASSERT_TRUE(shown("completeScreen")) << c.what;
    // Clicked directly because press() would also step a frame, and the time limits of the row
    // count from the click.
    ASSERT_TRUE(engine::clickByName(engine(), c.button)) << c.what;
    if (c.before > 0.0) {
      stepSeconds(c.before);
      EXPECT_TRUE(before) << c.what << ": left too early";
    }
    // Steps only the rest of the window: 1.6 - 1.4 = 0.2 s for the delayed moves, the full 0.05 s
    // for the immediate one.
    stepSeconds(c.after - c.before);
    step();
    EXPECT_EQ(engine().scenes().activeScene()->name(), c.scene) << c.what;
    EXPECT_EQ(prefs().getInt("SelectedLevel", -1), c.selected) << c.what;
    // The main menu row stops here, since controller() would dereference the instance of a scene
    // that has been left.
    if (std::string(c.scene) == "Gameplay") {
      ASSERT_TRUE(GameplayScript_Handler::instance) << c.what;
      EXPECT_FALSE(before) << c.what << ": the old controller is still there";
      EXPECT_EQ(controller().currentLevel, c.selected) << c.what;
    }
  }
}

TEST_F(LevelTest, RatingPromptOpensTheStorePageAndStaysOpen) {
  start(smallGame({0}), 0);
  dismissIntro();
  controller().ShowRateUsPanel();
  ASSERT_TRUE(shown("RateUsPopup"));
  press("RateButton");
  // A cast to a reference throws std::bad_cast if the engine was given another kind of opener, so
  // a wrong setup cannot pass unnoticed.
  auto& urls = dynamic_cast<engine::RecordingUrlOpener&>(*engine().services().urlOpener);
  ASSERT_EQ(urls.opened().size(), 1u);
  // A default GameContent supplies the expected prefix because smallGame() leaves the links at
  // their defaults.
  EXPECT_EQ(urls.opened().front(), GameContent{}.links.storePagePrefix +
                                        engine().services().platform->appIdentifier());
  EXPECT_TRUE(shown("RateUsPopup"));
  press("NoThanksButton");
  EXPECT_FALSE(shown("RateUsPopup"));
}

}  // namespace
