#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/prefs/Prefs.h"
#include "game/bots/MenuPilot.h"
#include "tests/game/frontend/MenuRig.h"

namespace {

using MenuPilotTest = frontend_test::MenuTest;

TEST_F(MenuPilotTest, FromTheFirstStartToALevelThroughTheScreensAlone) {
  // A returning wallet on a fresh profile: 700 coins, three levels open.
  prefs().setInt("FirstTimeComing_1", 1);
  prefs().setInt("TotalCoinsEarned", 700);
  prefs().setInt("TotalLevelsUnlocked", 2);
  setDate(2026, 5, 1);
  openMenu();
  MenuPilot pilot(engine(), MenuPilotOptions{});
  for (int frame = 0; frame < 60 * 60 && !pilot.finished() && !shown("LoadingPanel"); ++frame) {
    pilot.update();
    step();
  }
  ASSERT_FALSE(pilot.finished()) << pilot.reason();
  ASSERT_TRUE(shown("LoadingPanel"));
  EXPECT_EQ(prefs().getString("text"), "Bot");
  // The day's 50 coins and the free-coins video's 250, then the dearest item the 1000 cover.
  EXPECT_EQ(prefs().getInt("currentSelectedPlayer", -1), 2);
  EXPECT_EQ(prefs().getInt("UnlockedPlayer2", 0), 1);
  EXPECT_EQ(prefs().getInt("UnlockedPlayer1", 0), 0);
  EXPECT_EQ(coins(), 400);
  EXPECT_EQ(prefs().getInt("SelectedMode", -1), 0);
  EXPECT_EQ(prefs().getInt("SelectedLevel", -1), 2);
  // Every scene opened and every press is in the transcript, in order.
  const auto scenes = engine().transcript().entries("scene");
  ASSERT_FALSE(scenes.empty());
  EXPECT_EQ(scenes.back().value("name", ""), "MainMenu");
  std::vector<std::string> presses;
  for (const auto& e : engine().transcript().entries("button")) presses.push_back(e.value("name", ""));
  const std::vector<std::string> route{"AvatarOkButton", "FreeCoinsVideoButton", "PlayButton", "ModeButton0", "ModeSelectButton",
                                       "BuyPlayerButton", "SelectPlayerButton", "LevelButton2"};
  auto at = presses.begin();
  for (const std::string& name : route) {
    at = std::find(at, presses.end(), name);
    EXPECT_NE(at, presses.end()) << name << " missing or out of order";
  }
}

}  // namespace
