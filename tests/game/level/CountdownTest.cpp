#include <string>

#include <gtest/gtest.h>

#include "tests/game/level/LevelRig.h"

namespace {

using level_rig::LevelTest;
using level_rig::smallGame;

const glm::vec4 kRed{1.0f, 0.0f, 0.0f, 1.0f};
const glm::vec4 kWhite{1.0f};

TEST(CountdownLabel, RoundsOnceThenSplitsMinutesAndSeconds) {
  struct Case {
    float seconds;
    const char* label;
  };
  const Case cases[] = {
      {75.0f, "Time: 01:15"},  {119.6f, "Time: 02:00"}, {119.4f, "Time: 01:59"}, {60.0f, "Time: 01:00"},
      {59.5f, "Time: 01:00"},  {59.49f, "Time: 00:59"}, {10.0f, "Time: 00:10"}, {9.4f, "Time: 00:09"},
      {0.49f, "Time: 00:00"},  {-3.0f, "Time: 00:00"},  {600.0f, "Time: 10:00"}, {5999.4f, "Time: 99:59"},
      {6000.0f, "Time: 100:00"},
  };
  for (const Case& c : cases) EXPECT_EQ(TimerScript::timeLabel(c.seconds), c.label) << c.seconds;
}

class CountdownTest : public LevelTest {
 protected:
  // A timed level at index 3, where OK releases the countdown.
  void startTimed(float seconds) {
    start(smallGame({0, 0, 0, seconds}), 3);
    dismissIntro();
  }
  engine::Text& label() { return *controller().timerText; }
};

TEST_F(CountdownTest, TurnsRedForTheLastTenSecondsAndFailsOnce) {
  startTimed(12.0f);
  EXPECT_TRUE(shown("TimerObj"));
  stepSeconds(1.0);
  EXPECT_EQ(label().text, "Time: 00:11");
  EXPECT_EQ(label().color, kWhite);
  stepSeconds(2.0);
  EXPECT_EQ(label().text, "Time: 00:09");
  EXPECT_EQ(label().color, kRed);
  stepSeconds(8.9);
  EXPECT_EQ(events("level_failed"), 1);
  EXPECT_TRUE(timer().stopTimer);
  stepSeconds(2.1);
  EXPECT_TRUE(shown("failedScreen"));
  EXPECT_TRUE(announced("failedScreen"));
  EXPECT_FLOAT_EQ(timeScale(), 0.01f);
  stepSeconds(5.0);
  EXPECT_EQ(events("level_failed"), 1);
}

TEST_F(CountdownTest, ARevivedLevelCountsThirtySecondsOnOneChainAndFailsAgain) {
  startTimed(3.0f);
  stepSeconds(5.1);
  ASSERT_TRUE(shown("failedScreen"));
  EXPECT_FALSE(shown("PauseButton"));
  press("ReviveButton");
  ASSERT_TRUE(stepUntilShown("failedScreen", false));
  // The revive's first cycle has already counted its frame.
  EXPECT_NEAR(timer().time, 30.0f, 0.05f);
  EXPECT_TRUE(shown("PauseButton"));
  EXPECT_TRUE(shown("Joystick"));
  stepSeconds(1.0);
  // One chain of cycles: a second of play is a second off the clock, and the label is white again.
  EXPECT_NEAR(timer().time, 29.0f, 0.1f);
  EXPECT_EQ(label().color, kWhite);
  // Another revive while it runs starts no second chain.
  timer().Revive();
  stepSeconds(1.0);
  EXPECT_NEAR(timer().time, 29.0f, 0.1f);
  stepSeconds(29.0);
  EXPECT_EQ(events("level_failed"), 2);
  stepSeconds(2.1);
  EXPECT_TRUE(shown("failedScreen"));
}

TEST_F(CountdownTest, NoWatchedVideoNoRevive) {
  struct Case {
    const char* ads;
  };
  // Videos that never load, and videos the player closes early.
  for (const Case& c : {Case{"fail"}, Case{"skip"}}) {
    GameRunSettings settings;
    settings.adsMode = c.ads;
    start(smallGame({0, 0, 0, 3}), 3, settings);
    dismissIntro();
    stepSeconds(5.1);
    ASSERT_TRUE(shown("failedScreen")) << c.ads;
    press("ReviveButton");
    stepSeconds(10.0);
    EXPECT_TRUE(shown("failedScreen")) << c.ads;
    EXPECT_FALSE(shown("PauseButton")) << c.ads;
    EXPECT_TRUE(timer().stopTimer) << c.ads;
  }
}

TEST_F(CountdownTest, StandsStillWhileTheGameIsStoppedOrTheCountdownIsHeld) {
  struct Case {
    const char* what;
    int level;
    bool dismiss;
  };
  const Case cases[] = {
      {"objective dialog open (time scale 0)", 3, false},
      {"level 1: the panel holds the countdown for the whole level", 1, true},
  };
  for (const Case& c : cases) {
    TimerScript::canRunTimer = false;
    start(smallGame({0, 20, 0, 20}), c.level);
    if (c.dismiss) dismissIntro();
    step(3);
    const std::string before = label().text;
    const float left = timer().time;
    stepSeconds(3.0);
    EXPECT_GT(left, 19.9f) << c.what;
    EXPECT_FLOAT_EQ(timer().time, left) << c.what;
    EXPECT_EQ(label().text, before) << c.what;
    EXPECT_EQ(events("level_failed"), 0) << c.what;
  }
}

// Home from the pause panel with a second left: the level is being left, so the clock stops and the
// player is not told they failed a level they chose to leave.
TEST_F(CountdownTest, StopsWhileTheLevelIsBeingLeft) {
  startTimed(2.0f);
  stepSeconds(1.0);
  press("PauseButton");
  ASSERT_TRUE(shown("HomeButton"));
  press("HomeButton");
  stepSeconds(3.0);
  EXPECT_EQ(events("level_failed"), 0);
}

TEST_F(CountdownTest, AnUntimedLevelHidesTheTimerAndAVideoOnlyGivesTheHudBack) {
  start(smallGame({0, 0, 0, 0}), 3);
  dismissIntro();
  EXPECT_FALSE(shown("TimerObj"));
  stepSeconds(3.0);
  EXPECT_FLOAT_EQ(timer().time, 1200.0f);
  controller().levelFail_CompleteStatusEvent(false);  // a stray report: the panel comes, no countdown
  stepSeconds(2.1);
  ASSERT_TRUE(shown("failedScreen"));
  AdsManager::rewardedCompleted.raise();
  step();
  EXPECT_FALSE(shown("failedScreen"));
  EXPECT_TRUE(shown("PauseButton"));
  EXPECT_TRUE(shown("Joystick"));
  EXPECT_FALSE(timer().countdownRunning());
}

}  // namespace

namespace {

// The allotted time is playing time: the countdown starts when the player gets the controls, on the first
// play, on a restart (the held flag of an earlier load is gone by then) and behind a cut scene.
TEST_F(CountdownTest, WaitsUntilThePlayerHasTheControls) {
  struct Case {
    const char* name;
    bool cutScene;
    bool restartFirst;
  };
  const Case cases[] = {
      {"first play, objective panel up", false, false},
      {"restart, objective panel up", false, true},
      {"cut scene, OK pressed during it", true, false},
  };
  for (const Case& c : cases) {
    GameContent game = smallGame({0, 0, 0, 20});
    if (c.cutScene) {
      game.levels[3].containsCutScene = true;
      game.levels[3].cutSceneDuration = 3.0f;
    }
    TimerScript::canRunTimer = false;
    start(game, 3);
    if (c.restartFirst) {
      dismissIntro();
      start(game, 3);
    }
    if (c.cutScene) {
      press("OkButton");
      // OK during the cut scene does not hand the controls back before it ends.
      EXPECT_FALSE(shown("PauseButton")) << c.name;
      EXPECT_FALSE(shown("Joystick")) << c.name;
    }
    stepSeconds(2.0);
    EXPECT_GT(timer().time, 19.99f) << c.name;
    // Held, the box already shows the whole time rather than nothing.
    EXPECT_EQ(label().text, "Time: 00:20") << c.name;
    ASSERT_TRUE(stepUntilShown(c.cutScene ? "ObjOkButton" : "OkButton", true, 5.0)) << c.name;
    dismissIntro();
    EXPECT_TRUE(shown("PauseButton")) << c.name;
    EXPECT_TRUE(shown("Joystick")) << c.name;
    stepSeconds(1.0);
    EXPECT_NEAR(timer().time, 19.0f, 0.1f) << c.name;
  }
}

}  // namespace

namespace {

// Red strictly below ten seconds; the time is up at half a second or less.
TEST(CountdownRules, RedBelowTenAndUpAtHalfASecond) {
  struct Case {
    float seconds;
    bool red;
    bool up;
  };
  const Case cases[] = {
      {10.01f, false, false}, {10.0f, false, false}, {9.99f, true, false},
      {0.51f, true, false},   {0.5f, true, true},    {0.0f, true, true},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(TimerScript::labelIsRed(c.seconds), c.red) << c.seconds;
    EXPECT_EQ(TimerScript::timeIsUp(c.seconds), c.up) << c.seconds;
  }
}

}  // namespace
