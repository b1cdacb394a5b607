// The whole-game bot takes the doubled-reward video of each complete panel once, and goes on without it
// when no video comes.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/AppIdentity.h"
#include "engine/prefs/Prefs.h"
#include "engine/prefs/SqlitePrefsBackend.h"
#include "tests/support/GameProcess.h"

using testing_support::readTranscript;
using testing_support::runGame;
using testing_support::TempDir;

namespace {

// Level completions and doubled-reward grants, in the order they happened.
std::vector<std::string> completionsAndDoubles(const std::vector<nlohmann::json>& transcript) {
  // Missing fields fall back to an empty string or -1, so an incomplete entry appears in the
  // mismatch as "complete -1" and does not throw. Grants of other types are passed over.
  std::vector<std::string> seen;
  for (const auto& e : transcript) {
    const std::string event = e.value("event", "");
    if (event == "level_complete") seen.push_back("complete " + std::to_string(e.value("level", -1)));
    if (event == "grant" && e.value("type", "") == "DoubleReward") {
      seen.push_back("double " + std::to_string(e.value("amount", -1)));
    }
  }
  return seen;
}

// Reads the store straight from disk once the game has exited. The checks use EXPECT because
// ASSERT cannot be used in a function that returns a value.
int storedCoins(const TempDir& dir) {
  engine::PrefsOpenResult opened = engine::openSqlitePrefs(dir.path() / "data", app_identity::prefsStoreNames());
  EXPECT_TRUE(opened.error.empty()) << opened.error;
  engine::Prefs prefs(std::move(opened.backend));
  return prefs.getInt("TotalCoinsEarned");
}

}  // namespace

TEST(DoubledRewardRun, TheBotDoublesEachLevelsRewardOnceWhenAVideoComes) {
  // The expected amounts come from the shipped content, so changing a reward there does not break
  // this test.
  const auto rewards = nlohmann::json::parse(std::ifstream(WASHDAY_SOURCE_DIR "/content/game.json"))["rewardPerLevels"]
                           .get<std::vector<int>>();
  ASSERT_GE(rewards.size(), 3u);
  struct Case {
    const char* ads;
    bool doubled;
  };
  for (const Case c : {Case{"fill", true}, Case{"fail", false}}) {
    // A new directory for each case, so coins and unlocked levels from the first run cannot leak
    // into the second.
    TempDir dir("washday-e2e-double");
    const auto transcript = dir.path() / "run.jsonl";
    const auto run = runGame({"--headless", "--autoplay", "--stop-after-level", "2", "--ads", c.ads, "--data-dir",
                              (dir.path() / "data").string(), "--transcript", transcript.string()});
    ASSERT_EQ(run.status, 0) << c.ads << "\n" << run.output;
    const auto events = readTranscript(transcript);

    std::vector<std::string> expected;
    // Stopping after level 2 includes level 2. With videos the list has six entries, each double
    // directly behind its own level; without them it has three. Comparing whole lists also catches
    // a reward doubled twice or out of turn.
    for (int level = 0; level <= 2; ++level) {
      expected.push_back("complete " + std::to_string(level));
      if (c.doubled) expected.push_back("double " + std::to_string(rewards[static_cast<std::size_t>(level)]));
    }
    EXPECT_EQ(completionsAndDoubles(events), expected) << c.ads;
    // The doubled coins are kept: the store holds the wallet's last total.
    const auto coins = testing_support::eventsOf(events, "coins");
    // back() needs at least one entry, so an empty list has to end the test here.
    ASSERT_FALSE(coins.empty()) << c.ads;
    EXPECT_EQ(storedCoins(dir), coins.back().value("total", -1)) << c.ads;
  }
}
