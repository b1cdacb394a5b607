/*
 * Drives the mode and level selection screens from stored prefs and checks what a player would
 * see: panels shown, sprites, captions and whether a tap lands. The tests store their prefs first
 * and open the menu afterwards, because the screens are expected to reflect the values found at
 * that point. One helper jumps to the level screen through the menu handler and another condenses
 * its four buttons into a string such as "ovll", while the mode and back tests walk the buttons in
 * order.
 */
#include <gtest/gtest.h>

#include "engine/prefs/Prefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/frontend/MainMenuScriptHandler.h"
#include "tests/game/frontend/MenuRig.h"

namespace {

class SelectionTest : public frontend_test::MenuTest {
 protected:
  void openLevels() {
    openNamedMenu();
    // The handler is reached through its static pointer, so the menu has to be open before this
    // call. It skips the mode and store screens.
    MainMenuScriptHandler::mmsh->showLevelSelection();
    step();
  }
  // 'o' open, 'v' offered for a video, 'l' locked, per level button; '?' for an overlay whose caption
  // does not say which.
  std::string lockStates() {
    std::string out;
    for (int i = 0; i < 4; ++i) {
      // The overlay is taken by position, as the second child of the level button, so reordering
      // those children breaks this helper.
      engine::GameObject* overlay = engine().find("LevelButton" + std::to_string(i))->child(1);
      if (!overlay->activeSelf()) {
        out += 'o';
      } else {
        // An offer needs both an enabled button and the star sprite. With only one of them the
        // overlay counts as locked, and its caption must then read "Locked".
        const bool offer = overlay->getComponent<engine::Button>()->enabled() &&
                           overlay->getComponent<engine::Image>()->sprite == "video-offer-star";
        const std::string caption = text("LevelLock" + std::to_string(i) + "Label");
        // The caption is compared first: a star overlay captioned "Locked" yields '?', which no
        // expected string contains, so the case fails.
        out += caption != (offer ? "Watch to unlock" : "Locked") ? '?' : offer ? 'v' : 'l';
      }
    }
    return out;
  }
};

TEST_F(SelectionTest, StoredProgressDecidesWhichLevelsAreOpenLockedOrOffered) {
  struct Case {
    int unlocked;
    const char* states;
  };
  // A stored n opens levels 0 to n and offers n + 1: 2 gives "ooov", and 3 leaves nothing to
  // offer.
  const Case cases[] = {
      {0, "ovll"}, {2, "ooov"}, {3, "oooo"},
      // Values no game write makes: past the last level opens all, below 0 opens the first.
      {99, "oooo"}, {-5, "ovll"},
  };
  for (const Case& c : cases) {
    restart();
    prefs().setInt("TotalLevelsUnlocked", c.unlocked);
    openLevels();
    EXPECT_EQ(lockStates(), c.states) << c.unlocked;
  }
}

TEST_F(SelectionTest, AnOpenLevelStartsTheLoadAndALockedOneDoesNothing) {
  // Levels 0 and 1 are open, 2 is offered and 3 is locked.
  prefs().setInt("TotalLevelsUnlocked", 1);
  prefs().setInt("SelectedLevel", 0);
  openLevels();
  // Calling the handler directly bypasses the overlay, so this proves that the handler itself
  // refuses a locked level.
  MainMenuScriptHandler::mmsh->selectLevel(3);
  step();
  EXPECT_FALSE(shown("LoadingPanel"));
  EXPECT_EQ(prefs().getInt("SelectedLevel", -1), 0);
  // A locked level's button lies under its overlay: a tap cannot reach it.
  EXPECT_FALSE(engine::clickByName(engine(), "LevelButton3"));
  ASSERT_TRUE(press("LevelButton1"));
  EXPECT_TRUE(shown("LoadingPanel"));
  EXPECT_EQ(prefs().getInt("SelectedLevel", -1), 1);
}

TEST_F(SelectionTest, OnlyModeZeroCanBeConfirmedWhateverIsChosen) {
  openNamedMenu();
  press("PlayButton");
  press("ModeButton1");
  // A locked mode is still stored as the choice; only confirming it is barred.
  EXPECT_EQ(prefs().getInt("SelectedMode", -1), 1);
  EXPECT_FALSE(engine::buttonInteractable(engine(), "ModeSelectButton").value());
  EXPECT_EQ(engine::findImage(engine(), "SelectedModeImage")->sprite, "mode-locked:Rush");
  EXPECT_FALSE(engine::clickByName(engine(), "ModeSelectButton"));
  press("ModeButton0");
  EXPECT_TRUE(engine::buttonInteractable(engine(), "ModeSelectButton").value());
  EXPECT_EQ(engine::findImage(engine(), "SelectedModeImage")->sprite, "mode:Classic");
}

// A stored "ModesUnlocked" below 0 (no game write makes one) must not lock the first mode away.
TEST_F(SelectionTest, ANegativeModesUnlockedStillLeavesTheFirstModePlayable) {
  // The second value is the smallest int, written as a subtraction because 2147483648 does not fit
  // in an int.
  for (const int stored : {-1, -2147483647 - 1}) {
    restart();
    prefs().setInt("ModesUnlocked", stored);
    openNamedMenu();
    press("PlayButton");
    EXPECT_FALSE(shown("ModeLock0")) << stored;
    EXPECT_TRUE(shown("ModeLock1")) << stored;
    press("ModeButton0");
    EXPECT_TRUE(engine::buttonInteractable(engine(), "ModeSelectButton").value()) << stored;
    EXPECT_EQ(engine::findImage(engine(), "SelectedModeImage")->sprite, "mode:Classic") << stored;
  }
}

TEST_F(SelectionTest, BackGoesOneStepAndTheExitMenuOpensOnlyFromTheMainPanel) {
  openNamedMenu();
  press("PlayButton");
  press("ModeButton0");
  press("ModeSelectButton");
  step();
  press("SelectPlayerButton");
  ASSERT_TRUE(shown("LevelSelection"));
  const char* expected[] = {"SelectionScreen", "ModeSelectionScreen", "MainMenuPanel"};
  for (const char* screen : expected) {
    pressBack();
    EXPECT_TRUE(shown(screen)) << screen;
    EXPECT_FALSE(shown("ExitMenu")) << screen;
  }
  pressBack();
  EXPECT_TRUE(shown("ExitMenu"));
  // Pins the dialog's place among the canvas children; a panel inserted before it shifts the index
  // and fails here.
  EXPECT_EQ(engine().find("Canvas")->child(6)->name(), "ExitMenu");
}

}  // namespace

namespace {

TEST_F(SelectionTest, AWatchedVideoOpensTheOfferedLevelAndMovesTheOffer) {
  prefs().setInt("TotalLevelsUnlocked", 0);
  openLevels();
  ASSERT_EQ(lockStates(), "ovll");
  // Time for the first video to load.
  stepSeconds(2.0);
  ASSERT_TRUE(press("LevelLock1"));
  stepSeconds(content_.ads.videoSeconds + content_.ads.latency + 3.0);
  EXPECT_EQ(prefs().getInt("TotalLevelsUnlocked", 0), 1);
  // The level screen was not reopened, so the overlays must have refreshed in place.
  EXPECT_EQ(lockStates(), "oovl");
}

}  // namespace
