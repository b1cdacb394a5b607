/*
 * Checks what the end of a level does to the player's progress: unlocks, coins, panels, the review
 * request, analytics and the keys written to the store. Tests seed the store where a balance or
 * unlock matters, start a level without a countdown, dismiss the intro and report an outcome.
 * endLevel() also steps past the 2 s wait before the panel; tests that need to look inside that
 * wait call the controller directly. The store survives the restart between table rows, so rows
 * that depend on a stored value set it again.
 */
#include <algorithm>
#include <cstdint>
#include <limits>
#include <map>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/prefs/Prefs.h"
#include "engine/services/SimulatedReviewService.h"
#include "engine/services/analytics/Analytics.h"
#include "engine/services/analytics/MemoryAnalyticsSink.h"
#include "game/state/StoreScriptHandler.h"
#include "tests/game/level/LevelRig.h"
#include "tests/support/KeyCensus.h"

namespace {

using level_rig::LevelTest;
using level_rig::smallGame;

// A time of 0 makes smallGame() build the level without a countdown, so no timer can decide the
// outcome before the test reports one.
std::vector<float> untimed(int levels) { return std::vector<float>(static_cast<std::size_t>(levels), 0.0f); }

// The rows cover the highest level (150 + 150 = 300 and one more unlock), a replay below it (1000
// + 200, no unlock), the last of ten levels (50 + 600, nothing left to unlock) and a balance 10
// short of the int32 maximum, which must stop at the maximum instead of wrapping.
TEST_F(LevelTest, CompletionPaysTheLevelsRewardAndUnlocksOnlyFromTheHighestLevel) {
  struct Case {
    int unlocked;
    int played;
    int32_t balance;
    int unlockedAfter;
    int32_t balanceAfter;
  };
  // Ten levels; level k pays 150 + 50 k.
  const Case cases[] = {
      {3, 3, 0, 4, 300},
      {4, 1, 1000, 4, 1200},
      {9, 9, 50, 9, 650},
      {0, 0, std::numeric_limits<int32_t>::max() - 10, 1, std::numeric_limits<int32_t>::max()},
  };
  for (const Case& c : cases) {
    prefs().setInt("TotalLevelsUnlocked", c.unlocked);
    prefs().setInt("TotalCoinsEarned", c.balance);
    start(smallGame(untimed(10)), c.played);
    dismissIntro();
    endLevel(true);
    EXPECT_TRUE(shown("completeScreen")) << c.played;
    EXPECT_TRUE(announced("completeScreen")) << c.played;
    EXPECT_EQ(events("level_complete"), 1) << c.played;
    EXPECT_EQ(prefs().getInt("TotalLevelsUnlocked", -1), c.unlockedAfter) << c.played;
    EXPECT_EQ(prefs().getInt("TotalCoinsEarned", -1), c.balanceAfter) << c.played;
    const auto coins = engine().transcript().entries("coins");
    ASSERT_FALSE(coins.empty()) << c.played;
    // Read as 64 bits so that a total logged above the int32 range would show up as a mismatch
    // instead of being narrowed first.
    EXPECT_EQ(coins.back().at("total").get<int64_t>(), c.balanceAfter) << c.played;
    EXPECT_EQ(text("LevelRewardText"), std::to_string(150 + 50 * c.played)) << c.played;
  }
}

// Once an outcome is accepted, later reports change nothing until a revive reopens the level. The
// third row sends two completions after the revive and still expects a single reward of 150.
TEST_F(LevelTest, TheFirstEndReportDecidesAndARevivedLevelIsPaidOnce) {
  struct Case {
    const char* what;
    std::vector<bool> reports;  // in order, each followed by the end panel's 2 s
    bool revive;                // a watched video between the first report and the rest
    const char* panel;
    int32_t paid;
  };
  const Case cases[] = {
      {"complete, then a failure", {true, false}, false, "completeScreen", 150},
      {"failed, then a completion from behind the panel", {false, true}, false, "failedScreen", 0},
      {"failed, revived, then complete twice", {false, true, true}, true, "completeScreen", 150},
  };
  for (const Case& c : cases) {
    prefs().setInt("TotalCoinsEarned", 0);
    start(smallGame(untimed(2)), 0);
    dismissIntro();
    for (std::size_t i = 0; i < c.reports.size(); ++i) {
      endLevel(c.reports[i]);
      if (i == 0 && c.revive) {
        // The revive offer: a rewarded video, watched to its end, puts the level back into play.
        ASSERT_TRUE(shown("failedScreen")) << c.what;
        press("ReviveButton");
        // The rewarded video has a simulated latency and a length of 2 s, so the revive comes some
        // time after the press. Waiting for the failed panel to go makes sure the next report
        // meets a level back in play.
        ASSERT_TRUE(stepUntilShown("failedScreen", false)) << c.what;
        EXPECT_TRUE(shown("PauseButton")) << c.what;
      }
    }
    const std::string other = std::string(c.panel) == "completeScreen" ? "failedScreen" : "completeScreen";
    EXPECT_TRUE(shown(c.panel)) << c.what;
    EXPECT_FALSE(shown(other)) << c.what;
    EXPECT_EQ(prefs().getInt("TotalCoinsEarned", 0), c.paid) << c.what;
    // The event count is tied to the payment: one "level_complete" when coins were paid and none
    // when the failure stood, however many reports came in.
    EXPECT_EQ(events("level_complete"), c.paid > 0 ? 1 : 0) << c.what;
  }
}

// A quit in the wait before the panel must not lose the level: the unlock and the reward are stored in
// the frame the outcome is decided, and the panel then shows what was paid.
TEST_F(LevelTest, TheUnlockAndTheRewardAreStoredBeforeThePanelShows) {
  prefs().setInt("TotalLevelsUnlocked", 0);
  prefs().setInt("TotalCoinsEarned", 100);
  start(smallGame(untimed(3)), 0);
  dismissIntro();
  // endLevel() would step past the wait, and the point here is the state one frame after the
  // report. Level 0 pays 150, so 100 becomes 250 while the panel is still hidden.
  controller().levelFail_CompleteStatusEvent(true);
  step();
  ASSERT_FALSE(shown("completeScreen"));
  EXPECT_EQ(prefs().getInt("TotalLevelsUnlocked", -1), 1);
  EXPECT_EQ(prefs().getInt("TotalCoinsEarned", -1), 250);
  stepSeconds(2.1);
  ASSERT_TRUE(shown("completeScreen"));
  EXPECT_EQ(text("LevelRewardText"), "150");
  EXPECT_EQ(prefs().getInt("TotalCoinsEarned", -1), 250) << "paid once";
  EXPECT_EQ(prefs().getInt("TotalLevelsUnlocked", -1), 1);
}

// The total counts up 25 a step while that takes at most 100 steps, and in bigger steps above, so a rich
// wallet never holds the panel.
TEST_F(LevelTest, TheCountUpTakesAtMostAHundredStepsWhateverTheTotal) {
  struct Case {
    int32_t balance;  // level 0 pays 150 on top
    bool stepsOf25;
  };
  // 2350 + 150 = 2500 is exactly 100 steps of 25, the largest total that keeps the small step. The
  // last row also has its total capped at the int32 maximum.
  const Case cases[] = {{0, true}, {2350, true}, {1000000, false}, {std::numeric_limits<int32_t>::max() - 10, false}};
  for (const Case& c : cases) {
    // Added in 64 bits before capping, because the last row's sum would overflow int32.
    const int64_t total = std::min<int64_t>(int64_t{c.balance} + 150, std::numeric_limits<int32_t>::max());
    prefs().setInt("TotalCoinsEarned", c.balance);
    start(smallGame(untimed(2)), 0);
    dismissIntro();
    // Reported without endLevel(), whose 2.1 s could run past the first values of the count-up
    // before any were recorded.
    controller().levelFail_CompleteStatusEvent(true);
    std::set<std::string> seen;
    // The panel's time scale drops once the count-up is over.
    for (int frame = 0; frame < 600 && timeScale() != 0.01f; ++frame) {
      step();
      if (shown("completeScreen")) seen.insert(text("TotalCoinsText"));
    }
    EXPECT_FLOAT_EQ(timeScale(), 0.01f) << c.balance << ": the count-up did not end";
    EXPECT_EQ(text("TotalCoinsText"), std::to_string(total)) << c.balance;
    // The scene's own text, each value counted, and the final total.
    EXPECT_LE(seen.size(), 103u) << c.balance;
    // The count starts from zero, so "25" is its first value with the small step and is skipped by
    // a larger one. A set holds a value at most once, so count() is 0 or 1.
    EXPECT_EQ(seen.count("25") == 1, c.stepsOf25) << c.balance;
  }
}

TEST_F(LevelTest, AVideoWatchedOnTheCompletePanelLeavesItInPlace) {
  start(smallGame(untimed(2)), 0);
  dismissIntro();
  endLevel(true);
  ASSERT_TRUE(shown("completeScreen"));
  // Raises the event of a finished video without playing one. The same signal after a failure
  // leads to a revive, but a completed level must not go back into play, so the HUD stays hidden.
  AdsManager::rewardedCompleted.raise();
  step();
  EXPECT_TRUE(shown("completeScreen"));
  EXPECT_FALSE(shown("PauseButton"));
  EXPECT_FALSE(shown("Joystick"));
}

// Level 0 requests a review and launches it only if the request succeeds; level 1 does not even
// request. In the error row the request still counts, but no launch may follow.
TEST_F(LevelTest, OnlyTheFirstLevelAsksForAReview) {
  struct Case {
    int level;
    engine::ReviewErrorCode requestError;
    int requests;
    int launches;
  };
  const Case cases[] = {
      {0, engine::ReviewErrorCode::NoError, 1, 1},
      {1, engine::ReviewErrorCode::NoError, 0, 0},
      {0, engine::ReviewErrorCode::ServiceUnavailable, 1, 0},
  };
  for (const Case& c : cases) {
    start(smallGame(untimed(2)), c.level);
    // Fetched after start(), since from the second row on that call restarts the app.
    auto& review = dynamic_cast<engine::SimulatedReviewService&>(*engine().services().review);
    review.setRequestError(c.requestError);
    dismissIntro();
    endLevel(true);
    step(5);
    EXPECT_EQ(review.requestCount(), c.requests) << c.level;
    EXPECT_EQ(review.launchCount(), c.launches) << c.level;
    // No review info may be left on the controller, whether the review was launched, refused or
    // never requested.
    EXPECT_FALSE(controller()._playReviewInfo) << c.level;
  }
}

TEST_F(LevelTest, LevelPlayTouchesOnlyTheGamesKeysWithTheirKinds) {
  std::vector<engine::PrefAccess> seen;
  // Installed before start() so that accesses made while the scene loads are recorded too,
  // including the fixture's own write of "SelectedLevel".
  prefs().setAccessRecorder([&seen](const engine::PrefAccess& a) { seen.push_back(a); });
  start(smallGame(untimed(3)), 0);
  dismissIntro();
  endLevel(true);
  press("NextButton");
  step(3);
  ASSERT_EQ(controller().currentLevel, 1);
  testing_support::expectOnlyCensusKeys(seen);
  std::set<std::string> written;
  for (const engine::PrefAccess& a : seen) {
    if (a.type == engine::PrefAccessType::Write) written.insert(a.key);
  }
  // Compares whole sets, so a key that is no longer written fails the test just like a new one.
  EXPECT_EQ(written,
            (std::set<std::string>{"SelectedLevel", "TotalLevelsUnlocked", "TotalCoinsEarned", "ComingFromGP"}));
}

// The level played has index 1: the progression name carries 01, while the event parameter carries
// 2.
TEST_F(LevelTest, EachOutcomeIsReportedToAnalyticsEvenWithoutAWallet) {
  using engine::AnalyticsEvent;
  using engine::ProgressionStatus;
  struct Case {
    bool complete;
    bool wallet;
    ProgressionStatus status;
    const char* parameter;
  };
  const Case cases[] = {
      {true, true, ProgressionStatus::Complete, "Level Complete"},
      {true, false, ProgressionStatus::Complete, "Level Complete"},
      {false, true, ProgressionStatus::Fail, "Level Failed"},
  };
  for (const Case& c : cases) {
    prefs().setInt("TotalCoinsEarned", 500);
    start(smallGame(untimed(3)), 1);
    auto& sink = engine().services().analytics->addSink<engine::MemoryAnalyticsSink>();
    // Removes the wallet before the intro is dismissed, so frames pass between its destruction and
    // the end report. Analytics must still get its events, although nothing can be paid.
    if (!c.wallet) engine::destroy(StoreScriptHandler::storeScript->gameObject());
    dismissIntro();
    endLevel(c.complete);
    const auto progression = sink.progression();
    ASSERT_EQ(progression.size(), 1u) << c.parameter;
    EXPECT_EQ(progression[0].status, c.status);
    EXPECT_EQ(progression[0].name, "Mode : Level 01");
    const auto custom = sink.custom();
    ASSERT_EQ(custom.size(), 1u) << c.parameter;
    EXPECT_EQ(custom[0].name, "Level Status");
    EXPECT_EQ(custom[0].parameters, (std::vector<engine::AnalyticsParameter>{{c.parameter, int32_t{2}}}));
    // Only a completion with a wallet pays.
    EXPECT_EQ(prefs().getInt("TotalCoinsEarned", 0), c.complete && c.wallet ? 700 : 500) << c.parameter;
    if (!c.wallet) {
      EXPECT_EQ(text("TotalCoinsText"), "0");
    }
  }
}

}  // namespace
