// The bot plays shipped levels in-process, as `washday --headless --level K --autoplay` does.
#include <string>

#include <gtest/gtest.h>

#include "game/bots/Autoplay.h"
#include "engine/prefs/Prefs.h"
#include "engine/settings/PlayerSettings.h"
#include "game/content/ContentLoader.h"
#include "tests/game/level/LevelRig.h"

namespace {

using level_rig::LevelTest;

class BotTest : public LevelTest {
 protected:
  // Runs the bot on `level` of the shipped content until it finishes (or a cap of simulated time).
  Autoplay& play(int level, AutoplayOptions options, double capSeconds = 700.0) {
    // Reads the content from the source tree, so a change to the shipped game can change the
    // results here.
    ContentResult shipped = loadContentFile(WASHDAY_SOURCE_DIR "/content/game.json");
    EXPECT_TRUE(shipped.ok());
    start(shipped.value(), level);
    // Overrides whatever level the caller put in the options, so the bot and the opened scene
    // agree.
    options.level = level;
    bot_ = std::make_unique<Autoplay>(engine(), options);
    // Measured in unscaled time, because a paused game has a time scale of 0 and scaled time would
    // never reach the cap.
    const double until = engine().time().unscaledTime() + capSeconds;
    while (!bot_->finished() && engine().time().unscaledTime() < until) {
      bot_->update();
      // The bot acts first and the frame then carries it out; no further frame runs once it has
      // finished, so the end state stays as the bot left it.
      if (!bot_->finished()) step();
    }
    // A fatal assertion can't be used in a function that returns a value, so callers still get the
    // bot after a timeout.
    EXPECT_TRUE(bot_->finished()) << "the bot was still playing";
    return *bot_;
  }

  // Held by the fixture so the reference from play() stays valid; the next play() replaces the bot
  // and ends it.
  std::unique_ptr<Autoplay> bot_;
};

TEST_F(BotTest, WashesTheFirstLevelCleanAndIsPaid) {
  prefs().setInt("TotalCoinsEarned", 40);
  Autoplay& bot = play(0, {});
  EXPECT_EQ(bot.exitCode(), 0) << bot.reason();
  EXPECT_EQ(events("level_complete"), 1);
  EXPECT_TRUE(announced("completeScreen"));
  EXPECT_EQ(prefs().getInt("TotalLevelsUnlocked", 0), 1);
  // The 40 coins stored beforehand plus 100 earned by the level.
  EXPECT_EQ(prefs().getInt("TotalCoinsEarned", 0), 140);
  EXPECT_EQ(text("TotalCoinsText"), "140");
}

TEST_F(BotTest, ATimedLevelLeftDryFailsAndARevivedOneFailsAgainThirtySecondsLater) {
  struct Case {
    bool revive;
    int failures;
  };
  const Case cases[] = {{false, 1}, {true, 2}};
  for (const Case& c : cases) {
    AutoplayOptions options;
    options.noFire = true;
    options.revive = c.revive;
    Autoplay& bot = play(3, options);
    EXPECT_EQ(bot.exitCode(), 0) << bot.reason();
    const auto failed = engine().transcript().entries("level_failed");
    ASSERT_EQ(static_cast<int>(failed.size()), c.failures) << c.revive;
    EXPECT_EQ(events("level_complete"), 0);
    if (c.revive) {
      // The watched video brings 30 s back; the countdown fails at 0.5 s left.
      double watchedAt = -1.0;
      // Interstitials and unfinished videos are skipped. If none matches, watchedAt stays at -1
      // and the check below fails.
      for (const auto& ad : engine().transcript().entries("ad")) {
        if (ad.value("kind", "") == "rewarded" && ad.value("result", "") == "finished") watchedAt = ad.at("t");
      }
      ASSERT_GE(watchedAt, failed[0].at("t").get<double>());
      EXPECT_NEAR(failed[1].at("t").get<double>() - watchedAt, 29.5, 0.2);
    }
  }
}

// The bot holds fire through a level; with the toggle setting its one press starts the stream and the
// level's end puts it out, so it plays either way.
using SettingsSprayModeBot = BotTest;

TEST_F(SettingsSprayModeBot, WashesTheFirstLevelWhetherSprayIsHeldOrToggled) {
  for (auto mode : {engine::SprayMode::Hold, engine::SprayMode::Toggle}) {
    restart();
    engine::playerSettings(engine())->spray = mode;
    Autoplay& bot = play(0, {});
    EXPECT_EQ(bot.exitCode(), 0) << (mode == engine::SprayMode::Hold ? "hold: " : "toggle: ") << bot.reason();
    EXPECT_EQ(events("level_complete"), 1);
  }
}

}  // namespace
