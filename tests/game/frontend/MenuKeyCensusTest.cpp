// The menu, the daily reward, the wheel and the store keep to the game's keys, each with its kind, as
// level play does.
#include <map>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/prefs/Prefs.h"
#include "game/ads/AdsManager.h"
#include "tests/game/frontend/MenuRig.h"
#include "tests/support/KeyCensus.h"

namespace {

class MenuKeyCensusTest : public frontend_test::MenuTest {
 protected:
  MenuKeyCensusTest() {
    AdsManager::rewardedCompleted.clear();
    AdsManager::rewardedNotCompleted.clear();
  }
};

TEST_F(MenuKeyCensusTest, MenuWheelAndStoreTouchOnlyTheGamesKeysWithTheirKinds) {
  // The daily-reward panel's own keys live in the same store; the game never touches them itself.
  const std::map<std::string, engine::PrefKind> panelKeys = {
      {"DailyRewardLastClaimDay", engine::PrefKind::Int},
      {"DailyRewardStreak", engine::PrefKind::Int},
  };
  // Enough coins for the store, and a free-spin stamp that does not parse (the cooldown is long over).
  prefs().setInt("TotalCoinsEarned", 1000);
  prefs().setString("Timer", "not a date");
  std::vector<engine::PrefAccess> seen;
  prefs().setAccessRecorder([&seen](const engine::PrefAccess& a) { seen.push_back(a); });

  openNamedMenu();
  ASSERT_TRUE(press("DailyRewardButton"));
  ASSERT_TRUE(press("ClaimDailyRewardButton"));
  ASSERT_TRUE(press("DailyRewardPopupOkButton"));
  ASSERT_TRUE(press("CloseDailyRewardButton"));
  ASSERT_TRUE(press("FortuneWheelButton"));
  ASSERT_TRUE(press("SpinButton"));
  stepSeconds(6.0);
  ASSERT_TRUE(press("WheelCongratsOkButton"));
  ASSERT_TRUE(press("CloseWheelButton"));
  ASSERT_TRUE(press("PlayButton"));
  ASSERT_TRUE(press("ModeButton0"));
  ASSERT_TRUE(press("ModeSelectButton"));
  ASSERT_TRUE(press("StoreRightButton"));
  ASSERT_TRUE(press("BuyPlayerButton"));
  ASSERT_TRUE(press("SelectPlayerButton"));
  ASSERT_TRUE(press("LevelButton0"));
  engine().setApplicationPaused(true);

  testing_support::expectOnlyCensusKeys(seen, panelKeys);
  std::set<std::string> written;
  for (const auto& a : seen) {
    if (a.type == engine::PrefAccessType::Write) written.insert(a.key);
  }
  for (const char* key : {"TotalCoinsEarned", "UnlockedPlayer1", "currentSelectedPlayer", "SelectedMode",
                          "SelectedLevel", "Timer"}) {
    EXPECT_TRUE(written.count(key)) << key << " was not written";
  }
}

}  // namespace
