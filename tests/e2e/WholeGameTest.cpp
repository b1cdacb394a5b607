// The whole game played by the bot through the real binary: determinism, saves across restarts, a kill
// at a random moment, a revived timed level, and ad networks that never fill.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/AppIdentity.h"
#include "engine/prefs/Prefs.h"
#include "engine/prefs/SqlitePrefsBackend.h"
#include "tests/support/GameProcess.h"

using testing_support::eventsOf;
using testing_support::GameRun;
using testing_support::readTranscript;
using testing_support::runGame;
using testing_support::TempDir;

namespace {

constexpr int kLevels = 10;

struct Played {
  GameRun run;
  std::vector<nlohmann::json> transcript;
};

Played play(const TempDir& dir, const std::string& name, std::vector<std::string> extra) {
  const auto transcript = dir.path() / (name + ".jsonl");
  std::vector<std::string> args{"--headless", "--data-dir", (dir.path() / "data").string(), "--transcript",
                                transcript.string()};
  args.insert(args.end(), extra.begin(), extra.end());
  Played p;
  p.run = runGame(args);
  p.transcript = readTranscript(transcript);
  return p;
}

std::vector<int> completedLevels(const std::vector<nlohmann::json>& transcript) {
  std::vector<int> levels;
  for (const auto& e : eventsOf(transcript, "level_complete")) levels.push_back(e.value("level", -1));
  return levels;
}

int lastCoins(const std::vector<nlohmann::json>& transcript) {
  const auto coins = eventsOf(transcript, "coins");
  return coins.empty() ? -1 : coins.back().value("total", -1);
}

// The store of a data dir as the game would read it on its next start.
struct StoreView {
  int coins, unlocked, gun;
  std::string name;
};

StoreView readStore(const TempDir& dir) {
  engine::PrefsOpenResult opened = engine::openSqlitePrefs(dir.path() / "data", app_identity::prefsStoreNames());
  EXPECT_TRUE(opened.error.empty()) << opened.error;
  EXPECT_TRUE(opened.notices.empty()) << "the store needed mending: " << opened.notices.front();
  engine::Prefs prefs(std::move(opened.backend));
  return {prefs.getInt("TotalCoinsEarned"), prefs.getInt("TotalLevelsUnlocked"),
          prefs.getInt("currentSelectedPlayer"), prefs.getString("text")};
}

nlohmann::json shippedContent() {
  return nlohmann::json::parse(std::ifstream(WASHDAY_SOURCE_DIR "/content/game.json"));
}

std::vector<int> allLevels() {
  std::vector<int> v;
  for (int k = 0; k < kLevels; ++k) v.push_back(k);
  return v;
}

}  // namespace

TEST(WholeGame, SameSeedPlaysTheSameGameTwice) {
  TempDir a("washday-e2e-a"), b("washday-e2e-b");
  const Played first = play(a, "run", {"--autoplay", "--seed", "7"});
  const Played second = play(b, "run", {"--autoplay", "--seed", "7"});
  ASSERT_EQ(first.run.status, 0) << first.run.output;
  ASSERT_EQ(second.run.status, 0) << second.run.output;
  EXPECT_EQ(completedLevels(first.transcript), allLevels());
  EXPECT_EQ(completedLevels(second.transcript), allLevels());
  EXPECT_GT(lastCoins(first.transcript), 0);
  EXPECT_EQ(lastCoins(first.transcript), lastCoins(second.transcript));
  // Not only the outcome: every press, panel, ad, grant and progress step at the same simulated moment.
  ASSERT_EQ(first.transcript.size(), second.transcript.size());
  for (std::size_t i = 0; i < first.transcript.size(); ++i) {
    ASSERT_EQ(first.transcript[i], second.transcript[i]) << "the runs part at line " << i + 1;
  }
  EXPECT_NE(first.run.output.find("ratio simulated/real time:"), std::string::npos);
}

TEST(WholeGame, ASecondRunContinuesWhereTheFirstStopped) {
  TempDir dir("washday-e2e-restart");
  const Played first = play(dir, "first", {"--autoplay", "--stop-after-level", "4"});
  ASSERT_EQ(first.run.status, 0) << first.run.output;
  EXPECT_EQ(completedLevels(first.transcript), (std::vector<int>{0, 1, 2, 3, 4}));
  const StoreView stored = readStore(dir);
  EXPECT_EQ(stored.coins, lastCoins(first.transcript));
  EXPECT_EQ(stored.unlocked, 5);
  EXPECT_FALSE(stored.name.empty());

  const Played second = play(dir, "second", {"--autoplay"});
  ASSERT_EQ(second.run.status, 0) << second.run.output;
  EXPECT_EQ(completedLevels(second.transcript), (std::vector<int>{5, 6, 7, 8, 9}));
  // The wallet goes on from what the first run left: its first change is a prize earned or an item
  // bought from that balance, never a fresh start.
  const auto coins = eventsOf(second.transcript, "coins");
  ASSERT_FALSE(coins.empty());
  const int change = coins.front().value("total", -1) - stored.coins;
  if (change < 0) {
    const auto prices = shippedContent()["costOfProduct"].get<std::vector<int>>();
    EXPECT_NE(std::find(prices.begin(), prices.end(), -change), prices.end()) << "wallet went down by " << -change;
  }
  const StoreView after = readStore(dir);
  EXPECT_EQ(after.name, stored.name);
  EXPECT_GE(after.gun, stored.gun);
}

TEST(WholeGame, AKilledRunLeavesAStoreTheNextRunFinishesFrom) {
  std::mt19937 random(20261223);
  TempDir dir("washday-e2e-kill");
  const auto killAt = std::chrono::milliseconds(std::uniform_int_distribution<int>(300, 2500)(random));
  const GameRun killed =
      runGame({"--headless", "--autoplay", "--data-dir", (dir.path() / "data").string()}, killAt);
  const StoreView stored = readStore(dir);
  EXPECT_GE(stored.coins, 0);
  EXPECT_GE(stored.unlocked, 0);
  EXPECT_LT(stored.unlocked, kLevels);

  const Played next = play(dir, "next", {"--autoplay"});
  ASSERT_EQ(next.run.status, 0) << "killed after " << killAt.count() << " ms (status " << killed.status << ")\n"
                                << next.run.output;
  // Whatever the killed run had committed, the next run plays on from there to the last level.
  const auto levels = completedLevels(next.transcript);
  ASSERT_FALSE(levels.empty());
  EXPECT_EQ(levels.back(), kLevels - 1);
  EXPECT_LE(levels.front(), stored.unlocked);
}

TEST(WholeGame, AFailedTimedLevelRevivedByAVideoFinishes) {
  // Level 3 with a time limit too short to wash the car in one go: the bot fails, watches the video,
  // and finishes inside the extra time.
  TempDir dir("washday-e2e-revive");
  nlohmann::json content = shippedContent();
  content["levels"][3]["timeAloted"] = 45;
  const auto contentFile = dir.path() / "short-level.json";
  std::ofstream(contentFile) << content.dump();

  const Played p = play(dir, "run", {"--level", "3", "--autoplay", "--revive", "--content", contentFile.string()});
  ASSERT_EQ(p.run.status, 0) << p.run.output;
  EXPECT_EQ(eventsOf(p.transcript, "level_failed").size(), 1u);
  EXPECT_EQ(completedLevels(p.transcript), (std::vector<int>{3}));
  std::set<std::string> panels;
  for (const auto& e : eventsOf(p.transcript, "panel")) panels.insert(e.value("name", ""));
  EXPECT_TRUE(panels.count("failedScreen"));
  EXPECT_TRUE(panels.count("completeScreen"));
}

TEST(WholeGame, AdNetworksThatNeverFillStillLetTheGameBePlayed) {
  TempDir dir("washday-e2e-noads");
  const Played p = play(dir, "run", {"--autoplay", "--ads", "fail"});
  ASSERT_EQ(p.run.status, 0) << p.run.output;
  EXPECT_EQ(completedLevels(p.transcript), allLevels());
  for (const auto& ad : eventsOf(p.transcript, "ad")) {
    EXPECT_NE(ad.value("result", ""), "finished") << ad.dump();
  }
}

// The seed-1 game, line by line, against its kept transcript: a refactor that changes any press, panel, ad,
// grant or progress step shows here. WASHDAY_UPDATE_TRANSCRIPT=1 (make transcript) keeps the new run as the
// reference; do that only when changing what the game does is the point of the commit.
TEST(WholeGame, SeedOnePlaysAsItsKeptTranscript) {
  namespace fs = std::filesystem;
  const fs::path reference = WASHDAY_SOURCE_DIR "/tests/transcripts/seed1.jsonl";
  TempDir dir("washday-e2e-seed1");
  const Played played = play(dir, "seed1", {"--autoplay", "--seed", "1"});
  ASSERT_EQ(played.run.status, 0) << played.run.output;
  const fs::path made = dir.path() / "seed1.jsonl";

  const char* update = std::getenv("WASHDAY_UPDATE_TRANSCRIPT");
  if (update && *update && std::string(update) != "0") {
    fs::create_directories(reference.parent_path());
    fs::copy_file(made, reference, fs::copy_options::overwrite_existing);
    GTEST_SKIP() << "kept this run as " << reference;
  }

  std::ifstream kept(reference), now(made);
  ASSERT_TRUE(kept) << "no kept transcript at " << reference << " (make transcript writes it)";
  std::string a, b;
  for (int line = 1;; ++line) {
    const bool moreKept = static_cast<bool>(std::getline(kept, a));
    const bool moreNow = static_cast<bool>(std::getline(now, b));
    if (!moreKept && !moreNow) break;
    if (moreKept != moreNow || a != b) {
      const fs::path out = fs::current_path() / "transcript-failures" / "seed1.jsonl";
      fs::create_directories(out.parent_path());
      fs::copy_file(made, out, fs::copy_options::overwrite_existing);
      FAIL() << "the seed-1 game parts from its kept transcript at line " << line << "\n  kept: "
             << (moreKept ? a : "(ended)") << "\n  now:  " << (moreNow ? b : "(ended)") << "\nthis run is in "
             << out << "; diff it with " << reference;
    }
  }
}
