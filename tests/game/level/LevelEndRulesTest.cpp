// Rules of a level's end that a changed comparison or clock would quietly break.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/services/analytics/Analytics.h"
#include "engine/services/analytics/MemoryAnalyticsSink.h"
#include "tests/game/level/LevelRig.h"

namespace {

using level_rig::LevelTest;
using level_rig::smallGame;

int interstitialAttempts(engine::Engine& engine) {
  int n = 0;
  for (const auto& e : engine.transcript().entries("ad")) n += e.value("kind", "") == "interstitial" ? 1 : 0;
  return n;
}

// Every way through a level asks for at most one interstitial per load of the scene, whatever the pacing.
TEST_F(LevelTest, OneInterstitialRequestPerLoadOfTheLevel) {
  struct Case {
    const char* name;
    std::vector<const char*> presses;  // after the intro; "end" reports completion
  };
  const Case cases[] = {
      {"pause, resume, pause, resume, end", {"pause", "ResumeButton", "pause", "ResumeButton", "end"}},
      {"end, then home", {"end", "HomeButton"}},
      {"pause, restart", {"pause", "RestartButton"}},
  };
  for (const Case& c : cases) {
    GameContent game = smallGame({0, 0});
    // No pacing, and no ad ever loads: every attempt shows up as one "unavailable" line.
    game.ads.count = 0.0f;
    game.ads.frequency = 0.0f;
    GameRunSettings settings;
    settings.adsMode = "fail";
    start(game, 0, settings);
    dismissIntro();
    const int before = interstitialAttempts(engine());
    for (const char* what : c.presses) {
      if (std::string(what) == "pause") {
        controller().pauseGameDialoug();
        step();
      } else if (std::string(what) == "end") {
        endLevel(true);
      } else {
        press(what);
      }
    }
    stepSeconds(0.5);
    EXPECT_EQ(interstitialAttempts(engine()) - before, 1) << c.name;
  }
}

TEST_F(LevelTest, TheLevelEndWaitIsGameTime) {
  start(smallGame({0}), 0);
  dismissIntro();
  controller().pauseGameDialoug();
  controller().levelFail_CompleteStatusEvent(true);
  // Two seconds at time scale 0.01 are two hundred of play.
  stepSeconds(2.1);
  EXPECT_FALSE(shown("completeScreen"));
  press("ResumeButton");
  stepSeconds(2.1);
  EXPECT_TRUE(shown("completeScreen"));
}

TEST_F(LevelTest, ARestartIsReportedWithTheLevelNumber) {
  start(smallGame({0, 0, 0}), 2);
  auto& sink = engine().services().analytics->addSink<engine::MemoryAnalyticsSink>();
  dismissIntro();
  controller().pauseGameDialoug();
  step();
  press("RestartButton");
  bool sent = false;
  for (const auto& e : sink.custom()) sent = sent || e.name == "Level Restarted: 3";
  EXPECT_TRUE(sent);
}

TEST_F(LevelTest, CompletionStopsTheCountdown) {
  TimerScript::canRunTimer = false;
  start(smallGame({0, 0, 0, 30}), 3);
  dismissIntro();
  stepSeconds(1.0);
  endLevel(true);
  const float left = timer().time;
  stepSeconds(5.0);
  EXPECT_FLOAT_EQ(timer().time, left);
  EXPECT_EQ(events("level_failed"), 0);
}

}  // namespace
